#pragma once
// Two small motions the tutorial and help layers start whenever they appear: a dimming layer
// that fades in instead of snapping on, and a pointing hand that keeps nudging towards what it
// points at.
#include "platform/Component.h"
#include "platform/Math.h"

namespace Quill {

// Fades the object's image from clear to its own alpha each time the object is enabled.
class FadeInOnEnable : public Platform::Component {
 public:
  float duration = 0.25f;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  float alpha_ = -1;  // the image's alpha as built
};

// Moves the object back and forth by `offset` from where it was built, for as long as it is
// enabled.
class BobOnEnable : public Platform::Component {
 public:
  Platform::Vec2 offset{0, 0};
  float halfPeriod = 0.45f;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Vec2 home_{};
  bool created_ = false;
};

}  // namespace Quill
