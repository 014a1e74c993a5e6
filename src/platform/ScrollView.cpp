/*
 * Moves a content object inside a viewport by drag, wheel, code and its own momentum. Distances
 * are worked out in the viewport's local space, with y pointing up: Bounds measures view and
 * content, and Overshoot gives the correction that closes a gap at an end. Each movement then goes
 * through MoveContent, which converts it to the content parent's space and raises onValueChanged.
 * Dragging measures velocity_ frame by frame, and once the drag ends OnUpdate spends it on gliding
 * or springing back.
 */
#include "platform/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/LayoutRebuilder.h"

namespace Platform {
namespace {

// Critically damped spring towards `target` (velocity carried between frames).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x): smoothTime 0.1 and dt 0.02 give x = 0.4 and a decay of about 0.67. It
  // stays between 0 and 1 for long frames, so the spring does not blow up.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

Vec2 ContentPositionIn(const GameObject& viewport, const GameObject& content) {
  return viewport.rect().InverseTransformPoint(content.rect().Position());
}

}  // namespace

GameObject* ScrollView::ViewportObject() const { return viewport ? viewport : gameObject(); }

// Finds the nearest view whose content holds the object. An object under a view but outside its
// content, or the view's own object, is matched against views further out.
ScrollView* ScrollView::Enclosing(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (auto* view = o->GetComponent<ScrollView>(); view && view->content)
      for (GameObject* inside = object; inside; inside = inside->parent())
        if (inside == view->content) return view;
  return nullptr;
}

void ScrollView::ScrollTo(GameObject& item, float margin) {
  if (!content) return;
  // The item's corners are read next and must reflect the current layout.
  LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  GameObject* vp = ViewportObject();
  Rect view = vp->rect().LocalRect();
  Vec2 corners[4];
  item.rect().WorldCorners(corners);
  Affine2D toView = vp->rect().WorldMatrix().Inverse();
  float left = toView.Apply(corners[0]).x, top = toView.Apply(corners[0]).y;
  for (Vec2 c : corners) {
    Vec2 p = toView.Apply(c);
    left = std::min(left, p.x);
    top = std::max(top, p.y);
  }
  // Lines up the item's left and top edges with the view's, `margin` inside. For a view from 0 to
  // 100, margin 10 and an item top at 40, the content moves up by 50.
  Vec2 delta{horizontal ? view.x + margin - left : 0, vertical ? view.y + view.height - margin - top : 0};
  velocity_ = {};
  MoveContent(delta + Overshoot(delta));
}

bool ScrollView::Shows(const GameObject& item) const {
  GameObject* vp = ViewportObject();
  Vec2 corners[4];
  item.rect().WorldCorners(corners);
  // Tests only the midpoint of two corners, so an item partly cut off can still count as shown.
  return vp->rect().ContainsScreenPoint((corners[0] + corners[2]) * 0.5f);
}

// Needs `content` to be set; callers check it first.
void ScrollView::Bounds(Rect& view, Rect& contentBounds) const {
  GameObject* vp = ViewportObject();
  view = vp->rect().LocalRect();
  Vec2 corners[4];
  content->rect().WorldCorners(corners);
  Affine2D toView = vp->rect().WorldMatrix().Inverse();
  Vec2 lo = toView.Apply(corners[0]), hi = lo;
  for (Vec2 c : corners) {
    Vec2 p = toView.Apply(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  contentBounds = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  // Content smaller than the view rests at the left and top.
  if (contentBounds.width < view.width) contentBounds.width = view.width;
  if (contentBounds.height < view.height) {
    // Grows downward to keep the top in place: in a view from 0 to 100, content from 60 to 100
    // becomes 0 to 100.
    contentBounds.y -= view.height - contentBounds.height;
    contentBounds.height = view.height;
  }
}

Vec2 ScrollView::Overshoot(Vec2 delta) const {
  Vec2 offset;
  if (!content) return offset;
  Rect view, c;
  Bounds(view, c);
  // After Bounds the content is at least as large as the view, so an axis has a gap at one end at
  // most. With a view from 0 to 100 and content from -50 to 150, a delta of 70 leaves a gap of 20
  // and returns -20.
  Vec2 min = c.Min() + delta, max = c.Max() + delta;
  if (horizontal) {
    if (min.x > view.x)
      offset.x = view.x - min.x;
    else if (max.x < view.x + view.width)
      offset.x = view.x + view.width - max.x;
  }
  if (vertical) {
    if (max.y < view.y + view.height)
      offset.y = view.y + view.height - max.y;
    else if (min.y > view.y)
      offset.y = view.y - min.y;
  }
  return offset;
}

void ScrollView::MoveContent(Vec2 delta) {
  if (!content || (delta.x == 0 && delta.y == 0)) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // The delta is in viewport units while anchoredPosition is in the parent's, so scale or rotation
  // between the two has to be converted through world space.
  Vec2 world = ViewportObject()->rect().WorldMatrix().ApplyVector(delta);
  Vec2 local = world;
  if (auto* parent = content->parent()) local = parent->rect().WorldMatrix().Inverse().ApplyVector(world);
  auto& r = content->rect();
  r.SetAnchoredPosition(r.anchoredPosition() + local);
  onValueChanged.Raise(normalizedPosition());
}

// Turns the distance pulled past an end into the distance shown, which approaches viewSize without
// reaching it: with a view of 550, pulling 100 shows 50 and pulling 1000 shows 275.
float ScrollView::Rubber(float over, float viewSize) {
  if (viewSize <= 0) return over;
  float sign = over < 0 ? -1.0f : 1.0f;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

Vec2 ScrollView::normalizedPosition() const {
  if (!content) return {};
  Rect view, c;
  Bounds(view, c);
  // 0 is the left or bottom end, 1 the right or top. A view of 100 over content of 300 starting at
  // -200 gives 200 / 200 = 1. Content pulled past an end gives values outside that range.
  auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
    float hidden = contentSize - viewSize;
    if (hidden <= 0.001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
    return (viewMin - contentMin) / hidden;
  };
  return {axis(view.x, view.width, c.x, c.width), axis(view.y, view.height, c.y, c.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  if (!content) return;
  Rect view, c;
  Bounds(view, c);
  Vec2 delta;
  // Inverts normalizedPosition; an axis given a value that is not finite stays where it is. The
  // input is not clamped.
  if (horizontal && std::isfinite(p.x)) delta.x = (view.x - p.x * (c.width - view.width)) - c.x;
  if (vertical && std::isfinite(p.y)) delta.y = (view.y - p.y * (c.height - view.height)) - c.y;
  velocity_ = {};
  MoveContent(delta);
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::OnBeginDrag(PointerEventData& data) {
  if (!content || !IsActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {};
  // From where the press began, so the content stays under the finger from the first move.
  dragStartLocal_ = ViewportObject()->rect().ScreenToLocal(data.pressPosition);
  contentStartPosition_ = ContentPositionIn(*ViewportObject(), *content);
  prevContentPosition_ = contentStartPosition_;
}

void ScrollView::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  GameObject* vp = ViewportObject();
  Vec2 pointer = vp->rect().ScreenToLocal(data.position);
  // Measured from the start of the drag rather than added up per event, so errors do not
  // accumulate.
  Vec2 target = contentStartPosition_ + (pointer - dragStartLocal_);
  Vec2 current = ContentPositionIn(*vp, *content);
  if (!horizontal) target.x = current.x;
  if (!vertical) target.y = current.y;
  // Past the ends the content follows the pointer less and less (or not at all).
  Vec2 offset = Overshoot(target - current);
  Rect view = vp->rect().LocalRect();
  // Adding the offset alone would put the content at its end; subtracting the rubber distance
  // leaves it that far past.
  if (offset.x != 0) target.x += elastic ? offset.x - Rubber(offset.x, view.width) : offset.x;
  if (offset.y != 0) target.y += elastic ? offset.y - Rubber(offset.y, view.height) : offset.y;
  MoveContent(target - current);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

bool ScrollView::OnScroll(PointerEventData& data) {
  if (!content || !IsActiveAndEnabled()) return false;
  Vec2 lines = data.scrollDelta;
  // A view that only scrolls sideways takes the vertical wheel instead; wheel up then moves the
  // content right, towards its start.
  if (horizontal && !vertical && lines.x == 0) lines.x = -lines.y;
  // Wheel up shows what is above: the content moves down.
  Vec2 delta{-lines.x * scrollSensitivity, -lines.y * scrollSensitivity};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // False means the wheel had nothing for the free axes. At an end the result is still true,
  // though the content does not move.
  if (delta.x == 0 && delta.y == 0) return false;
  velocity_ = {};
  MoveContent(delta + Overshoot(delta));
  return true;
}

void ScrollView::OnUpdate(float dt) {
  if (!content || dt <= 0) return;
  GameObject* vp = ViewportObject();
  Vec2 position = ContentPositionIn(*vp, *content);
  if (dragging_) {
    if (inertia) {
      Vec2 measured = (position - prevContentPosition_) / dt;
      // Smooths the measured velocity: at dt 0.02 it moves a fifth of the way to the new value, so
      // one jerky frame does not set the glide.
      float k = std::min(1.0f, dt * 10);
      velocity_ = velocity_ + (measured - velocity_) * k;
    }
    prevContentPosition_ = position;
    return;
  }
  Vec2 offset = Overshoot();
  if (offset == Vec2{} && velocity_ == Vec2{}) return;
  Vec2 target = position;
  float* v[2] = {&velocity_.x, &velocity_.y};
  float* p[2] = {&target.x, &target.y};
  float off[2] = {offset.x, offset.y};
  for (int axis = 0; axis < 2; ++axis) {
    // Past an end the spring takes over the glide's velocity, so the content runs out and returns
    // without a jump.
    if (elastic && off[axis] != 0) {
      *p[axis] = SmoothDamp(*p[axis], *p[axis] + off[axis], *v[axis], elasticity, dt);
      // Below 1 unit per second it counts as still, which lets the early return above apply.
      if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
    } else if (inertia) {
      *v[axis] *= std::pow(decelerationRate, dt);
      if (std::fabs(*v[axis]) < 1) *v[axis] = 0;
      *p[axis] += *v[axis] * dt;
    } else {
      *v[axis] = 0;
    }
  }
  Vec2 delta = target - position;
  if (!elastic) {
    // Hard ends: stop at them rather than push against them.
    Vec2 clamp = Overshoot(delta);
    if (clamp.x != 0) velocity_.x = 0;
    if (clamp.y != 0) velocity_.y = 0;
    delta = delta + clamp;
  }
  MoveContent(delta);
  prevContentPosition_ = ContentPositionIn(*vp, *content);
}

// Without this, a view disabled in mid-drag would come back still dragging or gliding.
void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace Platform
