#pragma once
// How a screen comes in or goes away.
#include "platform/Easing.h"
#include "platform/Event.h"
#include "shell/AnimationStyle.h"

namespace Fernwick {

struct TransitionInfo {
  enum class Type { Fade = 0, Swipe = 1 };

  bool animate = false;  // false: shown or hidden at once
  Type animationType = Type::Fade;
  float animationDuration = 0.35f;
  AnimationStyle animationStyle = AnimationStyle::Linear;
  Platform::AnimationCurve animationCurve;  // for AnimationStyle::Custom
  // Raised every time this transition runs (OnTransitionEvent).
  Platform::Event<> onTransition;
};

}  // namespace Fernwick
