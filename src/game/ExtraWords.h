#pragma once
// The extra-words counter button of the game screen: shows how many extra words the level has,
// hides itself while there are none, and shakes when an extra word is entered again.
#include "platform/Component.h"
#include "platform/Routine.h"

namespace Platform {
class Text;
}

namespace Tessary {

class ExtraWords : public Platform::Component {
 public:
  Platform::Text* extraWordsText = nullptr;
  static constexpr float kFadeDuration = 0.2f;

  void SetNumExtraWordsFound(int value);
  // Fades the counter out and keeps it out until the next count is set (a finished level).
  void HideCounter() { targetAlpha_ = 0; }
  void Shake();
  Platform::Routine ShakeContainer();

  int ShownCount() const { return shownCount_; }
  float TargetAlpha() const { return targetAlpha_; }

 protected:
  void OnUpdate(float dt) override;

 private:
  int shownCount_ = 0;
  float targetAlpha_ = 0;
};

}  // namespace Tessary
