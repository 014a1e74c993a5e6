/*
 * Measures a group's children and then places them along a line, one axis at a time.
 * CalculateLayoutInput adds the children's sizes into `total_`, which GetLayoutSizes reports to
 * whoever lays out the group. SetLayout reads the same totals along the line, so it must run after
 * the calculation for that axis. Placement goes through SetChildAlongAxis, which remembers what it
 * last set for each child and skips writes that would change nothing.
 */
#include "platform/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/LayoutRebuilder.h"
#include "platform/Scene.h"

namespace Platform {
namespace {
float AxisSize(const GameObject* o, Axis axis) {
  Vec2 s = o->rect().Size();
  return axis == Axis::Horizontal ? s.x : s.y;
}
// What a child asks for on an axis: its layout sizes when the group sizes it, else its current
// size; a forced expansion makes it take a share of any surplus.
LayoutSizes ChildSizes(GameObject* child, Axis axis, bool control, bool expand) {
  LayoutSizes s =
      control ? LayoutUtility::GetSizes(child, axis) : LayoutSizes{AxisSize(child, axis), AxisSize(child, axis), 0};
  // Raises the share to at least 1; a child that asks for more keeps its larger share.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}
// Shared by all groups. While it is set, SetChildAlongAxis writes even unchanged placements, which
// restores a child whose rectangle was altered elsewhere.
bool g_forcedPass = false;
}  // namespace

void LayoutGroup::SetForcedPass(bool forced) { g_forcedPass = forced; }
bool LayoutGroup::ForcedPass() { return g_forcedPass; }

void LayoutGroup::OnCreate() { scene().Service<LayoutRebuilder>().Watch(this, this); }

LayoutSizes LayoutGroup::GetLayoutSizes(Axis axis) { return total_[int(axis)]; }

void LayoutGroup::CollectChildren() {
  children_.clear();
  for (GameObject* child : gameObject()->children())
    if (LayoutUtility::TakesPartInLayout(child)) children_.push_back(child);
  // A child that left the layout is placed afresh when it comes back (a pooled item).
  std::erase_if(placements_, [&](const Placement& p) {
    return std::find(children_.begin(), children_.end(), p.child) == children_.end();
  });
}

float LayoutGroup::AlignmentOnAxis(Axis axis) const {
  // Value 5, for example, is column 2 and row 1, giving 1.0 horizontally and 0.5 vertically.
  int a = int(childAlignment);
  // The alignments are a 3 x 3 grid read row by row: column a % 3, row a / 3.
  return axis == Axis::Horizontal ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;  // NOLINT(bugprone-integer-division)
}

float LayoutGroup::StartOffset(Axis axis, float requiredSpace) const {
  bool h = axis == Axis::Horizontal;
  float paddingSum = h ? padding.left + padding.right : padding.top + padding.bottom;
  // In a group 300 wide with padding 10 + 10, content of 200 leaves 80; centred, it starts at 10 +
  // 40 = 50. Content that is too large makes the surplus negative, so a centred group overflows on
  // both sides.
  float surplus = AxisSize(gameObject(), axis) - (requiredSpace + paddingSum);
  return (h ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(GameObject* child, Axis axis, float pos, float size) {
  int a = int(axis);
  auto it = std::find_if(placements_.begin(), placements_.end(), [&](const Placement& p) { return p.child == child; });
  if (it == placements_.end()) it = placements_.insert(placements_.end(), Placement{child});
  // The comparison is with the last placement, not with the child's actual rectangle. Each axis
  // has its own flag, so a first horizontal placement does not make the vertical one count as
  // done.
  bool unchanged = it->has[a] && std::fabs(it->pos[a] - pos) < 1e-3f && std::fabs(it->size[a] - size) < 1e-3f;
  it->has[a] = true;
  it->pos[a] = pos;
  it->size[a] = size;
  if (unchanged && !g_forcedPass) return;

  auto& r = child->rect();
  Vec2 amin = r.anchorMin(), amax = r.anchorMax(), sd = r.sizeDelta(), ap = r.anchoredPosition();
  // Anchored to the group's left edge (x) or top edge (y), so positions don't depend on the
  // group's own pivot.
  if (axis == Axis::Horizontal) {
    amin.x = amax.x = 0;
    sd.x = size;
    // The anchored position is that of the pivot, not the edge: pos 50, size 100 and pivot 0.5
    // give 100.
    ap.x = pos + size * r.pivot().x;
  } else {
    amin.y = amax.y = 1;
    sd.y = size;
    // `pos` counts downwards from the top while the rectangle's y grows upwards, so the same
    // numbers give -100.
    ap.y = -pos - size * (1 - r.pivot().y);
  }
  r.SetAnchors(amin, amax);
  r.SetSizeDelta(sd);
  r.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildPositionAlongAxis(GameObject* child, Axis axis, float pos) {
  SetChildAlongAxis(child, axis, pos, AxisSize(child, axis));
}

bool HorizontalOrVerticalLayoutGroup::LayoutSettingsChanged() {
  auto [l, r, t, b, align] = CommonSettings();
  return settings_.Changed({l, r, t, b, align, spacing, float(childControlWidth), float(childControlHeight),
                            float(childForceExpandWidth), float(childForceExpandHeight), float(reverseArrangement),
                            float(vertical_)});
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(Axis axis) {
  CollectChildren();
  bool h = axis == Axis::Horizontal;
  // True on the axis the children are lined up on: horizontal for a row, vertical for a column.
  bool along = h != vertical_;
  bool control = h ? childControlWidth : childControlHeight;
  bool expand = h ? childForceExpandWidth : childForceExpandHeight;
  float paddingSum = h ? padding.left + padding.right : padding.top + padding.bottom;

  // Along the line, children of 100 and 50 with spacing 10 and a padding sum of 20 come to 20 +
  // 110 + 60 - 10 = 180; the last step removes the spacing after the final child. Across it, the
  // largest child counts, giving 120.
  LayoutSizes total{paddingSum, paddingSum, 0};
  for (GameObject* child : children_) {
    LayoutSizes s = ChildSizes(child, axis, control, expand);
    if (along) {
      total.min += s.min + spacing;
      total.preferred += s.preferred + spacing;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min + paddingSum);
      total.preferred = std::max(total.preferred, s.preferred + paddingSum);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (along && !children_.empty()) {
    total.min -= spacing;
    total.preferred -= spacing;
  }
  // Keeps preferred at or above min, so the division in SetLayout never has a negative divisor.
  total.preferred = std::max(total.preferred, total.min);
  total_[int(axis)] = total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(Axis axis) {
  CollectChildren();
  bool h = axis == Axis::Horizontal;
  bool along = h != vertical_;
  bool control = h ? childControlWidth : childControlHeight;
  bool expand = h ? childForceExpandWidth : childForceExpandHeight;
  float size = AxisSize(gameObject(), axis);
  float paddingSum = h ? padding.left + padding.right : padding.top + padding.bottom;
  float alignment = AlignmentOnAxis(axis);

  if (!along) {
    float inner = size - paddingSum;
    for (GameObject* child : children_) {
      LayoutSizes s = ChildSizes(child, axis, control, expand);
      // Across the line a child fills the inner space only if it is flexible. With 280 inside, a
      // minimum of 50 and a preferred size of 100 it gets 100, or 280 when flexible; a minimum
      // above the inner space wins and overflows.
      float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(size, s.min) : s.preferred);
      float start = StartOffset(axis, required);
      if (control)
        SetChildAlongAxis(child, axis, start, required);
      else
        SetChildPositionAlongAxis(child, axis, start + (required - AxisSize(child, axis)) * alignment);
    }
    return;
  }

  // Relies on CalculateLayoutInput having run for this axis with the same children.
  const LayoutSizes& total = total_[int(axis)];
  float pos = h ? padding.left : padding.top;
  float flexMultiplier = 0;
  float surplus = size - total.preferred;
  // Extra space goes to flexible children by share: a size of 400 with 300 preferred and a
  // flexible total of 2 gives 50 per unit. If none is flexible, the whole line is aligned instead;
  // padding is taken off there because StartOffset adds it again.
  if (surplus > 0) {
    if (total.flexible <= 0)
      pos = StartOffset(axis, total.preferred - paddingSum);
    else
      flexMultiplier = surplus / total.flexible;
  }
  // When space is short, children shrink in step: with a total min of 100, preferred 300 and size
  // 200 the factor is 0.5, so each ends halfway between its own two sizes. Equal totals skip the
  // division by zero.
  float minToPreferred = 0;
  if (total.min != total.preferred) minToPreferred = Clamp01((size - total.min) / (total.preferred - total.min));

  // Rows run top to bottom and left to right; reversed they run the other way.
  for (std::size_t k = 0; k < children_.size(); ++k) {
    GameObject* child = children_[reverseArrangement ? children_.size() - 1 - k : k];
    LayoutSizes s = ChildSizes(child, axis, control, expand);
    float childSize = Lerp(s.min, s.preferred, minToPreferred) + s.flexible * flexMultiplier;
    if (control)
      SetChildAlongAxis(child, axis, pos, childSize);
    else
      SetChildPositionAlongAxis(child, axis, pos + (childSize - AxisSize(child, axis)) * alignment);
    // Advances by the computed slot, even when the group does not control the child's size and
    // only aligns it within that slot.
    pos += childSize + spacing;
  }
}

}  // namespace Platform
