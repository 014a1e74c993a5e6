/*
 * Keeps the switch's state apart from where the knob is drawn. SetToggle stores and announces the
 * state, then MoveHandleHome brings the knob to its end, by a tween or at once. Pointer events go
 * through HandlePosition, which either drags the knob or picks a side. slide_ holds the running
 * tween's id, so code that moves the knob must cancel that tween first.
 */
#include "shell/ToggleSlider.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "shell/AnimationStyle.h"

namespace Fernwick {

void ToggleSlider::OnCreate() { SetToggle(defaultIsOn, false); }

float ToggleSlider::HalfWidth() const { return handleSlideArea ? handleSlideArea->rect().Size().x * 0.5f : 0.0f; }

// With half = 40 and the knob at x = -20 this gives (-20 + 40) / 80 = 0.25. Without a knob or a
// track width there is nothing to measure, so the state decides.
float ToggleSlider::HandleFraction() const {
  float half = HalfWidth();
  if (!handle || half <= 0) return isOn_ ? 1.0f : 0.0f;
  return std::clamp((handle->rect().anchoredPosition().x + half) / (2 * half), 0.0f, 1.0f);
}

void ToggleSlider::SetToggle(bool on, bool animate) {
  isOn_ = on;
  OnValueChanged.Raise(on);
  // MoveHandleHome reads isOn_, so a listener that set the switch again during the event still
  // finds the knob at the final state.
  MoveHandleHome(animate);
}

void ToggleSlider::MoveHandleHome(bool animate) {
  auto& tweens = scene().Service<Platform::TweenService>();
  if (slide_) tweens.Cancel(slide_);
  slide_ = 0;
  isHandleAnimating = false;
  if (!handle) {
    ApplyLook(isOn_ ? 1.0f : 0.0f);
    return;
  }
  float target = isOn_ ? HalfWidth() : -HalfWidth();
  if (animate && handleAnimSpeed > 0) {
    isHandleAnimating = true;
    auto slide = tweens.MoveLocalX(handle, target, handleAnimSpeed);
    ApplyStyle(slide, AnimationStyle::EaseOut, {});
    // The tween may outlive the widget, so its callbacks hold a weak reference.
    auto self = WeakAs<ToggleSlider>();
    // The look follows the knob in the same frame it moves.
    slide.SetOnUpdate([self](float) {
      if (ToggleSlider* toggle = self.Get(); toggle && !toggle->IsDestroyed())
        toggle->ApplyLook(toggle->HandleFraction());
    });
    slide.SetOnComplete([self] {
      ToggleSlider* toggle = self.Get();
      if (!toggle || toggle->IsDestroyed()) return;
      toggle->isHandleAnimating = false;
      toggle->slide_ = 0;
      toggle->ApplyLook(toggle->isOn_ ? 1.0f : 0.0f);
    });
    slide_ = slide.Id();
    return;
  }
  handle->rect().SetAnchoredPosition({target, 0});
  ApplyLook(isOn_ ? 1.0f : 0.0f);
}

void ToggleSlider::ApplyLook(float t) {
  if (handleColorGraphic) handleColorGraphic->SetColor(Platform::Color::Lerp(handleOffColor, handleOnColor, t));
  if (onText) onText->SetAlpha(t);
  if (offText) offText->SetAlpha(1 - t);
}

void ToggleSlider::OnUpdate(float) {
  // While sliding the tween's own updates keep the look (they run after this).
  if (isHandleMoving) ApplyLook(HandleFraction());
}

void ToggleSlider::OnPointerDown(Platform::PointerEventData& data) {
  isHandleMoving = true;
  HandlePosition(data.position, false);
}

void ToggleSlider::OnDrag(Platform::PointerEventData& data) { HandlePosition(data.position, false); }

void ToggleSlider::OnPointerUp(Platform::PointerEventData& data) {
  isHandleMoving = false;
  HandlePosition(data.position, true);
}

void ToggleSlider::HandlePosition(Platform::Vec2 screenPoint, bool ended) {
  if (!handleSlideArea) return;
  float half = HalfWidth();
  float x = std::clamp(handleSlideArea->rect().ScreenToLocal(screenPoint).x, -half, half);
  if (!ended && handleFollowsMouse) {
    if (handle) {
      if (slide_) scene().Service<Platform::TweenService>().Cancel(slide_);
      slide_ = 0;
      isHandleAnimating = false;
      handle->rect().SetAnchoredPosition({x, 0});
    }
    return;
  }
  // The exact middle, x = 0, counts as off. When the knob does not follow the finger, this already
  // runs on the press.
  if (x > 0 && !isOn_) {
    SetToggle(true, true);
  } else if (x <= 0 && isOn_) {
    SetToggle(false, true);
  } else if (ended && handleFollowsMouse) {
    // Let go on the side it already was: the state stays, and the knob goes back to its place
    // rather than staying wherever the finger left it.
    MoveHandleHome(true);
  }
}

}  // namespace Fernwick
