#pragma once
// A button that tells a tap from a hold: released before a second it raises onTap, after a
// second or more onHold. The hold is reported on release, not when the second passes; the
// ordinary click happens as usual.
#include "platform/Button.h"
#include "platform/Event.h"

namespace Fernwick {

class ExtendedButton : public Platform::Button {
 public:
  static constexpr float TimeMax = 1.0f;

  Platform::Event<> onTap;
  Platform::Event<> onHold;

  // ---- State ----
  bool isBeingPressed = false;  // held for TimeMax already
  float currTime = 0;           // seconds held so far
  bool startTimer = false;      // a press is being timed

  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;

 protected:
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  void ResetTimer();
};

}  // namespace Fernwick
