/*
 * Turns pointer events into clicks and a temporary shrink. A press stores the scale and reduces
 * it, and Release() restores it on pointer up, disabling or loss of interactability.
 */
#include "platform/Button.h"

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"

namespace Platform {

void Button::SetInteractable(bool value) {
  interactable = value;
  if (!value) Release();
}

bool Button::IsInteractable() const {
  return interactable && gameObject() && FadeGroup::EffectiveInteractable(gameObject());
}

void Button::Click() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick.Raise();
}

void Button::OnPointerDown(PointerEventData&) {
  // A second press while held must not store the already shrunken scale as the one to restore.
  if (!IsInteractable() || held_) return;
  held_ = true;
  scaleAtPress_ = rectTransform().localScale();
  Vec3 s = scaleAtPress_;
  rectTransform().SetLocalScale({s.x * pressedScale, s.y * pressedScale, s.z});
}

void Button::OnPointerUp(PointerEventData&) { Release(); }

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnDisable() { Release(); }

void Button::Release() {
  if (!held_) return;
  held_ = false;
  if (gameObject()) rectTransform().SetLocalScale(scaleAtPress_);
}

}  // namespace Platform
