#include "shell/ExtendedButton.h"

namespace Fernwick {

namespace {
// Sixty frames of 1/60 s add up to a hair under one second in floats; a press held for a whole
// second of frames is a hold.
constexpr float kFrameSumSlack = 1e-5f;
}  // namespace

void ExtendedButton::OnPointerDown(Platform::PointerEventData& data) {
  Button::OnPointerDown(data);
  if (!IsInteractable()) return;
  startTimer = true;
  currTime = 0;
  isBeingPressed = false;
}

void ExtendedButton::OnUpdate(float dt) {
  Button::OnUpdate(dt);
  if (!startTimer) return;
  currTime += dt;
  if (currTime + kFrameSumSlack >= TimeMax) isBeingPressed = true;
}

void ExtendedButton::OnPointerUp(Platform::PointerEventData& data) {
  Button::OnPointerUp(data);
  if (!IsInteractable() || !startTimer) return;
  bool held = isBeingPressed;
  ResetTimer();
  if (held)
    onHold.Raise();
  else
    onTap.Raise();
}

void ExtendedButton::OnDisable() {
  Button::OnDisable();
  // A press cut short by the button going away is neither a tap nor a hold.
  ResetTimer();
}

void ExtendedButton::ResetTimer() {
  startTimer = false;
  currTime = 0;
  isBeingPressed = false;
}

}  // namespace Fernwick
