#pragma once
// The on-screen back button: invisible on the home screen, fading in when the player leaves it.
// A click goes back along the screens' back map. While invisible or fading out it takes no taps.
#include "platform/Component.h"
#include "platform/TweenService.h"

namespace Fernwick {

class ScreenBackButton : public Platform::Component {
 public:
  float fadeDuration = 0.5f;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnSwitchingScreens(const std::string& from, const std::string& to);
  void Fade(float from, float to);
  void TakeInput(bool take);
  unsigned long long switchHandler_ = 0;
  Platform::TweenId fade_ = 0;
};

}  // namespace Fernwick
