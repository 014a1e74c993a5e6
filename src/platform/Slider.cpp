/*
 * Pointer input and normalized values all funnel into SetValue, which clamps, rounds and stores
 * the value, then moves the anchors before raising the event, so listeners see visuals that
 * already match.
 */
#include "platform/Slider.h"

#include <cmath>

#include "platform/FadeGroup.h"
#include "platform/GameObject.h"

namespace Platform {

void Slider::SetValue(float v, bool notify) {
  // NaN would slip through both clamp comparisons and be stored, so non-finite input leaves the
  // value untouched.
  if (!std::isfinite(v)) return;
  // Sorting the ends lets a slider run backwards, with minValue above maxValue.
  float low = std::fmin(minValue, maxValue), high = std::fmax(minValue, maxValue);
  v = v < low ? low : (v > high ? high : v);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  // An empty range would divide by zero; it reads as 0.
  return std::fabs(range) < 1e-9f ? 0.0f : Clamp01((value_ - minValue) / range);
}

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(Lerp(minValue, maxValue, Clamp01(t)), notify); }

bool Slider::IsInteractable() const { return interactable && FadeGroup::EffectiveInteractable(gameObject()); }

void Slider::OnPointerDown(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::SetFromPointer(Vec2 screen) {
  const RectTransform& area = track ? track->rect() : rectTransform();
  Rect r = area.LocalRect();
  if (r.width <= 0) return;
  Vec2 local = area.ScreenToLocal(screen);
  // With r.x = -100 and width 200, a local x of 50 gives 0.75; positions past the ends are clamped
  // in SetNormalizedValue.
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    auto& r = fillRect->rect();
    r.SetAnchors({0, r.anchorMin().y}, {t, r.anchorMax().y});
  }
  if (handleRect) {
    auto& r = handleRect->rect();
    r.SetAnchors({t, r.anchorMin().y}, {t, r.anchorMax().y});
  }
}

}  // namespace Platform
