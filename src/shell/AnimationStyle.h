#pragma once
// The framework's easing styles (the same as UIAnimation's) expressed for the tween service, so
// screens and popups ease exactly as their configured animations would.
#include "platform/Easing.h"
#include "platform/TweenService.h"
#include "platform/UIAnimationCore.h"

namespace Fernwick {

using AnimationStyle = Platform::UIAnimationCore::Style;

// Linear: t; EaseIn: t^3; EaseOut: 1 - (1 - t)^3; Custom: the curve.
template <class T>
Platform::Tween<T>& ApplyStyle(Platform::Tween<T>& tween, AnimationStyle style, const Platform::AnimationCurve& curve) {
  switch (style) {
    case AnimationStyle::Linear:
      return tween.SetEase(Platform::Ease::Linear);
    case AnimationStyle::EaseIn:
      return tween.SetEase(Platform::Ease::EaseInCubic);
    case AnimationStyle::EaseOut:
      return tween.SetEase(Platform::Ease::EaseOutCubic);
    case AnimationStyle::Custom:
      return tween.SetEase(curve);
  }
  return tween;
}

}  // namespace Fernwick
