#pragma once
// A horizontal value picker: pressing or dragging on its track sets the value from the
// pointer's position. Optional visuals follow the value: `fillRect`'s right anchor and
// `handleRect`'s anchors move to the normalized value.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/PointerHandler.h"

namespace Platform {

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0, maxValue = 1;  // the range of the value
  bool wholeNumbers = false;         // rounds the value to whole numbers
  bool interactable = true;          // the slider's own flag
  Event<float> onValueChanged;       // raised with the new value

  GameObject* fillRect = nullptr;    // stretched from the left to the value
  GameObject* handleRect = nullptr;  // centred on the value
  GameObject* track = nullptr;       // rectangle the pointer maps onto; the slider's own when null

  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers); raises onValueChanged when it changed and `notify`.
  void SetValue(float v, bool notify = true);
  // The value as a fraction of the range, 0 at minValue and 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true);  // sets the value from such a fraction
  bool IsInteractable() const;                           // own flag and every fade group above

  // A press or a drag on the track sets the value from the pointer (when interactable).
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 protected:
  void OnCreate() override { UpdateVisuals(); }

 private:
  void SetFromPointer(Vec2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace Platform
