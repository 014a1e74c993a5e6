#pragma once
// A clickable element: raises onClick when a press on it is released over it. While held it
// shrinks to `pressedScale`. Put it on an object with a Graphic (an Image) so raycasts hit it.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PointerHandler.h"

namespace Platform {

class Button : public Component, public PointerHandler {
 public:
  Event<> onClick;

  bool interactable = true;
  void SetInteractable(bool value);
  // Own flag and every fade group above (FadeGroup::EffectiveInteractable).
  bool IsInteractable() const;

  float pressedScale = 0.95f;  // scale while held, relative to the scale at the press
  bool IsHeld() const { return held_; }

  // Raises onClick as a click would (if interactable).
  void Click();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  bool HandlesDrag() const override { return false; }

 protected:
  void OnDisable() override;

 private:
  void Release();
  bool held_ = false;
  Vec3 scaleAtPress_{1, 1, 1};
};

}  // namespace Platform
