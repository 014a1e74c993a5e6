#pragma once
// A scrollable viewport over a larger content rectangle: dragging moves the content (with
// inertia, and elastic overshoot past the ends), the mouse wheel scrolls, and the viewport
// clips drawing and raycasts. `content` should be a child of `viewport` (usually with a layout
// group and a ContentSizeFitter); `viewport` defaults to the scroll view's own object.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/PointerHandler.h"

namespace Platform {

class ScrollView : public Component, public PointerHandler {
 public:
  GameObject* content = nullptr;    // the rectangle that moves
  GameObject* viewport = nullptr;   // the window it shows through; the scroll view's own object when null
  bool horizontal = false;          // scrolls left and right
  bool vertical = true;             // scrolls up and down
  bool elastic = true;              // overshoot and spring back; otherwise clamp to the ends
  float elasticity = 0.1f;          // seconds-ish of the spring back
  bool inertia = true;              // keeps moving after a drag ends, slowing down
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 60.0f;  // canvas units per wheel line
  Event<Vec2> onValueChanged;       // normalizedPosition after each move

  // 0 = left / bottom, 1 = right / top of the content.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);  // moves the content there at once
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  Vec2 velocity() const { return velocity_; }  // of the content, canvas units per second
  void StopMovement() { velocity_ = {}; }      // ends the glide of a flick
  bool IsDragging() const { return dragging_; }

  GameObject* ViewportObject() const;  // `viewport`, or the scroll view's own object

  // The scroll view whose content holds `object` (or is it), or null.
  static ScrollView* Enclosing(GameObject* object);
  // Moves the content at once (layout settled first) so that `item`, inside the content, sits
  // `margin` below the viewport's top edge (and right of its left edge), or as near as the
  // ends of the content allow.
  void ScrollTo(GameObject& item, float margin = 0);
  // Whether the centre of `item` is inside the viewport (where a tap on it lands).
  bool Shows(const GameObject& item) const;

  // A drag moves the content; its release leaves it gliding (inertia) or springing back.
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  bool OnScroll(PointerEventData& data) override;  // the mouse wheel; true when it scrolled

 protected:
  void OnUpdate(float dt) override;
  void OnDisable() override;

 private:
  // Content bounds and viewport bounds in the viewport's local space.
  void Bounds(Rect& viewBounds, Rect& contentBounds) const;
  // How far the content must move to be back inside the ends (zero when inside).
  Vec2 Overshoot(Vec2 delta = {}) const;
  void MoveContent(Vec2 delta);
  static float Rubber(float overStretching, float viewSize);

  bool dragging_ = false;
  Vec2 velocity_{};
  Vec2 dragStartLocal_{}, contentStartPosition_{};
  Vec2 prevContentPosition_{};
};

}  // namespace Platform
