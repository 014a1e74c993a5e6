/*
 * Turns anchors, pivot, size delta, position, scale and rotation into rectangles and matrices.
 * Size() needs the parent's LocalRect(), which needs the parent's own Size(), so a query climbs to
 * the root, whose parent rectangle counts as zero. WorldMatrix() climbs the same chain, and the
 * world-space queries build on it. Results are computed anew on each call, so they follow changes
 * to an ancestor at once.
 */
#include "platform/RectTransform.h"

#include <cmath>

#include "platform/GameObject.h"

namespace Platform {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;

Rect ParentRect(const RectTransform& r) {
  if (auto* p = r.parent()) return p->LocalRect();
  return Rect{0, 0, 0, 0};
}

// The point in the parent's space that anchoredPosition is measured from, lying between the
// anchors in proportion to the pivot. With anchors 0 and 1, pivot 0.5 and a centred parent 200
// wide, x is -100 + 200 * 0.5 = 0.
Vec2 AnchorReference(const RectTransform& r) {
  Rect pr = ParentRect(r);
  Vec2 a{r.anchorMin().x + (r.anchorMax().x - r.anchorMin().x) * r.pivot().x,
         r.anchorMin().y + (r.anchorMax().y - r.anchorMin().y) * r.pivot().y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}
}  // namespace

RectTransform* RectTransform::parent() const {
  return owner_ && owner_->parent() ? &owner_->parent()->rect() : nullptr;
}

void RectTransform::LayoutChanged() {
  if (owner_) owner_->MarkLayoutDirty();
}

void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
  // Equal anchors cancel the parent's share in Size(), so the size delta is the size itself.
  SetAnchors(anchor, anchor);
  SetPivot(pivot);
  SetSizeDelta(size);
  anchoredPosition_ = position;
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
  SetAnchors({0, 0}, {1, 1});
  SetPivot({0.5f, 0.5f});
  // Insets of 10 left and 30 right in a parent 200 wide give a delta of -40, so a width of 160,
  // and a shift of -10.
  SetSizeDelta({-(left + right), -(bottom + top)});
  anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Vec2 RectTransform::Size() const {
  Rect pr = ParentRect(*this);
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

void RectTransform::SetWidth(float w) {
  Rect pr = ParentRect(*this);
  // Solves Size() for the delta, using the parent's present width; with anchors apart, a later
  // parent resize changes the width again.
  SetSizeDelta({w - pr.width * (anchorMax_.x - anchorMin_.x), sizeDelta_.y});
}

void RectTransform::SetHeight(float h) {
  Rect pr = ParentRect(*this);
  SetSizeDelta({sizeDelta_.x, h - pr.height * (anchorMax_.y - anchorMin_.y)});
}

Rect RectTransform::LocalRect() const {
  Vec2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::LocalPosition() const { return AnchorReference(*this) + anchoredPosition_; }

void RectTransform::SetLocalPosition(Vec2 p) { anchoredPosition_ = p - AnchorReference(*this); }

Affine2D RectTransform::LocalMatrix() const {
  return Affine2D::TRS(LocalPosition(), rotationZ_, {localScale_.x, localScale_.y});
}

Affine2D RectTransform::WorldMatrix() const {
  Affine2D m = LocalMatrix();
  // The parent's matrix goes on the left, so a point passes through the innermost transform first.
  for (const RectTransform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

void RectTransform::SetPosition(Vec2 world) {
  Vec2 local = world;
  if (auto* p = parent()) local = p->WorldMatrix().Inverse().Apply(world);
  SetLocalPosition(local);
}

Vec2 RectTransform::LossyScale() const {
  Affine2D m = WorldMatrix();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  float det = m.a * m.d - m.b * m.c;
  // Dividing the determinant keeps the sign, so a mirror on either axis shows as a negative y:
  // scale (-2, 3) gives sx 2, det -6 and sy -3. When x has collapsed to about zero, the y axis's
  // plain length avoids the division.
  float sy = sx > 1e-9f ? det / sx : std::sqrt(m.c * m.c + m.d * m.d);
  return {sx, sy};
}

float RectTransform::WorldRotationZ() const {
  Affine2D m = WorldMatrix();
  return std::atan2(m.b, m.a) * kRadToDeg;
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
  Rect r = LocalRect();
  Affine2D m = WorldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.height});
  out[2] = m.Apply({r.x + r.width, r.y + r.height});
  out[3] = m.Apply({r.x + r.width, r.y});
}

void RectTransform::CopyPlacementFrom(const RectTransform& o) {
  SetAnchors(o.anchorMin_, o.anchorMax_);
  SetPivot(o.pivot_);
  anchoredPosition_ = o.anchoredPosition_;
  SetSizeDelta(o.sizeDelta_);
  localScale_ = o.localScale_;
  rotationZ_ = o.rotationZ_;
}

}  // namespace Platform
