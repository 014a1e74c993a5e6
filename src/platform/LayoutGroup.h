#pragma once
// Layout groups place the children that take part in layout (active, not ignoreLayout) inside
// the group's rectangle, and report the size they need to fitters and enclosing groups.
// Layout settles before drawing in frames where something it reads changed, and on
// LayoutRebuilder::ForceRebuildLayoutImmediate.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/LayoutSettings.h"
#include "platform/LayoutSource.h"
#include "platform/Math.h"

namespace Platform {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Where children sit when they don't fill the group.
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class LayoutGroup : public Component, public LayoutSource, public LayoutSettings {
 public:
  Padding padding;  // space kept free inside the group's edges
  ChildAlignment childAlignment = ChildAlignment::UpperLeft;

  // The minimum, preferred and flexible size the children need along `axis`.
  LayoutSizes GetLayoutSizes(Axis axis) override;
  // Layout passes, run by LayoutRebuilder: inputs children before parents, placement parents
  // before children; horizontal before vertical (text heights depend on widths).
  virtual void CalculateLayoutInput(Axis axis) = 0;
  virtual void SetLayout(Axis axis) = 0;

  // The frame's layout pass re-applies a child's placement on an axis only when the result on
  // that axis changed, so an animation that moves a child keeps it until the layout really
  // changes; a forced
  // rebuild (LayoutRebuilder::ForceRebuildLayoutImmediate) applies every placement.
  static void SetForcedPass(bool forced);
  static bool ForcedPass();  // whether the pass running now is a forced rebuild

 protected:
  void OnCreate() override;
  // Children that take part in layout, in sibling order.
  void CollectChildren();
  // Share of the leftover space that goes before the children: 0 left/top, 0.5 centre, 1 right/bottom.
  float AlignmentOnAxis(Axis axis) const;
  // Places a child: `pos` is its left or top edge from the group's left or top edge.
  void SetChildAlongAxis(GameObject* child, Axis axis, float pos, float size);
  void SetChildPositionAlongAxis(GameObject* child, Axis axis, float pos);
  float StartOffset(Axis axis, float requiredSpace) const;
  // The settings every group has, for LayoutSettingsChanged.
  std::array<float, 5> CommonSettings() const {
    return {padding.left, padding.right, padding.top, padding.bottom, float(childAlignment)};
  }

  std::vector<GameObject*> children_;
  LayoutSizes total_[2];

 private:
  // What this group last gave each child, per axis.
  struct Placement {
    GameObject* child = nullptr;
    float pos[2] = {0, 0}, size[2] = {0, 0};
    bool has[2] = {false, false};
  };
  std::vector<Placement> placements_;
};

// Children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;               // between neighbouring children
  bool childControlWidth = false;  // the group sets the children's widths from their sizes
  bool childControlHeight = false;
  bool childForceExpandWidth = true;  // children share spare space (when the group controls them)
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;  // the last child first

  void CalculateLayoutInput(Axis axis) override;
  void SetLayout(Axis axis) override;
  bool LayoutSettingsChanged() override;  // whether a setting changed since the last layout

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  SettingsMemo<std::array<float, 12>> settings_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Platform
