#pragma once
// The screen framework's UI animation component (screens, popups, widgets' effects):
//   Fernwick::UIAnimation::Alpha(panel, 0.f, 1.f, 0.3f)->Play();
#include <string>

#include "platform/UIAnimationCore.h"
#include "platform/UIAnimationFactory.h"

namespace Platform {
class Text;
}

namespace Fernwick {

class UIAnimation : public Platform::UIAnimationCore, public Platform::UIAnimationFactory<UIAnimation> {
 public:
  using Platform::UIAnimationFactory<UIAnimation>::Type;
  using Platform::UIAnimationFactory<UIAnimation>::Alpha;
  using Platform::UIAnimationFactory<UIAnimation>::Color;

  // Fades the label out over half of `duration`, swaps its text, and fades it back in.
  static void SwapText(Platform::Text* label, std::string text, float duration);
};

}  // namespace Fernwick
