#pragma once
// The game's UI animation component (letter wheel, boards, coins, level items):
//   Tessary::UIAnimation::ScaleX(&rect, 1.2f, 0.2f)->Play();
#include "platform/UIAnimationCore.h"
#include "platform/UIAnimationFactory.h"

namespace Tessary {

class UIAnimation : public Platform::UIAnimationCore, public Platform::UIAnimationFactory<UIAnimation> {
 public:
  using Platform::UIAnimationFactory<UIAnimation>::Type;
  using Platform::UIAnimationFactory<UIAnimation>::Alpha;
  using Platform::UIAnimationFactory<UIAnimation>::Color;
};

}  // namespace Tessary
