#pragma once
// A UI rectangle: anchors, pivot, anchored position, size delta, local scale and z rotation
// relative to the parent's rectangle. World space is the canvas: canvas units, origin at the
// bottom-left, y up (screen points use the same space).
#include "platform/Math.h"

namespace Platform {

class GameObject;

class RectTransform {
 public:
  explicit RectTransform(GameObject* owner) : owner_(owner) {}

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec3 localScale() const { return localScale_; }
  float localRotationZ() const { return rotationZ_; }  // degrees, counter-clockwise

  // Anchors, pivot and size delta decide sizes and so what layout does: changing them marks the
  // object for the layout pass. Position, scale and rotation never change a layout.
  void SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
  void SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    LayoutChanged();
  }
  void SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    LayoutChanged();
  }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    LayoutChanged();
  }
  void SetLocalScale(Vec3 v) { localScale_ = v; }
  void SetLocalRotationZ(float degrees) { rotationZ_ = degrees; }

  // Convenience: centred anchors at `anchor` with a fixed size.
  void SetFixed(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f});
  // Stretch to the parent with the given insets (left, bottom, right, top).
  void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // Size of the rectangle in its own units.
  Vec2 Size() const;
  void SetWidth(float w);  // adjusts sizeDelta so Size().x == w
  void SetHeight(float h);
  void SetSize(Vec2 s) {
    SetWidth(s.x);
    SetHeight(s.y);
  }
  // The rectangle in local space (relative to the pivot).
  Rect LocalRect() const;

  // Position of the pivot in the parent's local space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 p);  // moves the anchored position accordingly

  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;  // local space -> canvas space

  // World position of the pivot.
  Vec2 Position() const { return WorldMatrix().Apply({0, 0}); }
  void SetPosition(Vec2 world);
  Vec2 LossyScale() const;
  float WorldRotationZ() const;

  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  // Screen point -> local point relative to the pivot; screen points are canvas points here.
  Vec2 ScreenToLocal(Vec2 screen) const { return InverseTransformPoint(screen); }
  Vec2 LocalToScreen(Vec2 local) const { return TransformPoint(local); }
  bool ContainsScreenPoint(Vec2 screen) const { return LocalRect().Contains(ScreenToLocal(screen)); }
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void WorldCorners(Vec2 out[4]) const;

  GameObject* gameObject() const { return owner_; }
  RectTransform* parent() const;

  // Copies placement (anchors, pivot, position, size, scale, rotation).
  void CopyPlacementFrom(const RectTransform& other);

 private:
  void LayoutChanged();

  GameObject* owner_;
  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec3 localScale_{1, 1, 1};
  float rotationZ_ = 0;
};

}  // namespace Platform
