#pragma once
// One configurable tween of its object (scale, local Y, local position, text or image alpha)
// with delay, easing, ping-pong looping, conditions that gate it (optionally retried) and
// chaining: `linkedAnimators` start with it, `animatorsToTrigger` when its tween completes.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Easing.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "support/DynamicCondition.h"
#include "support/UAnimatorReference.h"

enum class AnimationType : int {
  None = 0,
  Scale = 1,
  LocalY = 2,
  AlphaText = 3,
  LocalPosition = 4,
  AlphaImage = 5,
  Trigger = 6
};

// The stored easing numbers 0..30 are the engine's curves in the same order.
using EasingType = Platform::Ease;

const char* AnimationTypeName(AnimationType type);

class UAnimator : public Platform::Component {
 public:
  std::string id;
  int order = 0;  // for designers; not read here
  float delay = 0;
  AnimationType animationType = AnimationType::None;
  EasingType easingType = EasingType::None;
  float animTime = 0;
  bool cancelIfTweening = false;
  bool playOnAwake = false;
  bool shouldLoopPingPong = false;
  int loopCount = -1;  // round trips; -1 = for ever
  std::vector<UAnimatorReference> animatorsToTrigger;
  std::vector<UAnimatorReference> linkedAnimators;
  std::vector<DynamicCondition> conditions;
  bool shouldRetry = false;
  float retryInterval = 0;
  Platform::Vec3 desiredScale{0, 0, 0};
  bool scaleFromZero = false;
  float desiredLocalY = 0;
  float desiredAlpha = 0;
  Platform::Vec3 desiredLocalPosition{0, 0, 0};
  Platform::RectTransform* rect = nullptr;  // found on the first alpha play when unset

  void Play();

 protected:
  void OnCreate() override {
    if (playOnAwake) Play();
  }
};
