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
  Event<> onClick;  // raised on each click

  bool interactable = true;  // the button's own flag
  // Sets the own flag; turning it off lets go of a press in progress.
  void SetInteractable(bool value);
  // Own flag and every fade group above (FadeGroup::EffectiveInteractable).
  bool IsInteractable() const;

  float pressedScale = 0.95f;            // scale while held, relative to the scale at the press
  bool IsHeld() const { return held_; }  // pressed and not yet released

  // Raises onClick as a click would (if interactable).
  void Click();

  // A press shrinks the button; its release restores the scale; a click calls Click().
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  bool HandlesDrag() const override { return false; }  // drags go on to a scroll view below

 protected:
  void OnDisable() override;

 private:
  void Release();
  bool held_ = false;
  Vec3 scaleAtPress_{1, 1, 1};
};

}  // namespace Platform
