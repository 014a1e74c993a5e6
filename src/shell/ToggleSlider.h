#pragma once
// An on/off switch drawn as a knob on a track: a tap on either half sets that side, a drag moves
// the knob with the finger (when `handleFollowsMouse`) and the release decides by the side it
// ends on. The knob slides to its place; its colour and the "on" / "off" captions fade with it.
#include "platform/Event.h"
#include "platform/KeyActivated.h"
#include "platform/Math.h"
#include "platform/PointerHandler.h"
#include "platform/TweenService.h"
#include "shell/UIWidget.h"

namespace Platform {
class GameObject;
class Graphic;
class Text;
}  // namespace Platform

namespace Fernwick {

class ToggleSlider : public UIWidget, public Platform::PointerHandler, public Platform::KeyActivated {
 public:
  // ---- Configuration ----
  bool defaultIsOn = true;
  Platform::GameObject* handle = nullptr;           // the knob, a child of the track
  Platform::GameObject* handleSlideArea = nullptr;  // the track: the knob's x runs over ±half its width
  float handleAnimSpeed = 0.2f;                     // seconds of the slide; 0 or less: no slide
  bool handleFollowsMouse = true;
  Platform::Graphic* handleColorGraphic = nullptr;  // tinted from the off colour to the on colour
  Platform::Color handleOnColor{1, 1, 1, 1};
  Platform::Color handleOffColor{1, 1, 1, 1};
  Platform::Text* onText = nullptr;
  Platform::Text* offText = nullptr;

  // ---- State ----
  bool isHandleMoving = false;     // a finger is down on the control
  bool isHandleAnimating = false;  // the knob is sliding
  // Raised with the new state on every SetToggle, also when the state did not change.
  Platform::Event<bool> OnValueChanged;

  bool IsOn() const { return isOn_; }
  void SetToggle(bool on, bool animate);
  void Toggle() { SetToggle(!isOn_, true); }
  // Enter or Space on the focused switch flips it.
  void ActivateByKey() override { Toggle(); }

  void OnPointerDown(Platform::PointerEventData& data) override;
  void OnDrag(Platform::PointerEventData& data) override;
  void OnPointerUp(Platform::PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnUpdate(float dt) override;

 private:
  float HalfWidth() const;
  void HandlePosition(Platform::Vec2 screenPoint, bool ended);
  // Slides (or puts) the knob to the place of the current state.
  void MoveHandleHome(bool animate);
  // The look for t from 0 (off) to 1 (on).
  void ApplyLook(float t);
  // Where the knob sits now, as a fraction of the track from 0 (off) to 1 (on).
  float HandleFraction() const;

  bool isOn_ = true;
  Platform::TweenId slide_ = 0;
};

}  // namespace Fernwick
