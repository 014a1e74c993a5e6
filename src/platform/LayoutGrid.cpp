/*
 * Sizes and places children in equal cells, one axis at a time. CalculateLayoutInput works out the
 * space needed; SetLayout then only sizes the children in its horizontal pass and sets both
 * coordinates in its vertical one. CellCounts serves both steps and reads the group's current
 * rectangle, so a flexible grid's width must be settled before its height is calculated.
 */
#include "platform/LayoutGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace Platform {
namespace {
// Rounds up for counts of zero or more: 7 children in 3 columns need 3 rows. Zero children give 0
// when `b` is above 1, so callers raise the result to at least 1.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

bool GridLayoutGroup::LayoutSettingsChanged() {
  auto [l, r, t, b, align] = CommonSettings();
  return settings_.Changed({l, r, t, b, align, cellSize.x, cellSize.y, spacing.x, spacing.y, float(startCorner),
                            float(startAxis), float(constraint), float(constraintCount)});
}

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
  int fixed = std::max(1, constraintCount);
  Vec2 size = rectTransform().Size();
  columns = rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = fixed;
      rows = std::max(1, CeilDiv(count, columns));
      break;
    case Constraint::FixedRowCount:
      rows = fixed;
      columns = std::max(1, CeilDiv(count, rows));
      break;
    case Constraint::Flexible: {
      float w = size.x - padding.left - padding.right, hgt = size.y - padding.top - padding.bottom;
      float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
      // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 wide with cells
      // of 100 and gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a
      // column that fits exactly, and a step of zero or less falls back to one column.
      columns = stepX > 0 ? std::max(1, int(std::floor((w + spacing.x + 0.001f) / stepX))) : 1;
      rows = stepY > 0 ? std::max(1, int(std::floor((hgt + spacing.y + 0.001f) / stepY))) : 1;
      // A flexible grid fills along its start axis and grows along the other.
      if (startAxis == StartAxis::Horizontal)
        rows = std::max(1, CeilDiv(count, columns));
      else
        columns = std::max(1, CeilDiv(count, rows));
      break;
    }
  }
}

void GridLayoutGroup::CalculateLayoutInput(Axis axis) {
  CollectChildren();
  int count = int(children_.size());
  bool h = axis == Axis::Horizontal;
  int minCells = 1, preferredCells = 1;
  int fixed = std::max(1, constraintCount);
  // A flexible grid can shrink to one column but prefers a roughly square shape: 10 children ask
  // for 4 columns.
  if (h) {
    if (constraint == Constraint::FixedColumnCount)
      minCells = preferredCells = fixed;
    else if (constraint == Constraint::FixedRowCount)
      minCells = preferredCells = std::max(1, CeilDiv(count, fixed));
    else
      preferredCells = std::max(1, int(std::ceil(std::sqrt(float(count)))));
  } else {
    int columns, rows;
    CellCounts(count, columns, rows);
    minCells = preferredCells = rows;
  }
  float cell = h ? cellSize.x : cellSize.y, gap = h ? spacing.x : spacing.y;
  float paddingSum = h ? padding.left + padding.right : padding.top + padding.bottom;
  // The last cell has no gap after it: 3 cells of 100 with gaps of 10 and a padding sum of 20 need
  // 20 + 330 - 10 = 340.
  float minSize = paddingSum + (cell + gap) * minCells - gap;
  float preferred = paddingSum + (cell + gap) * preferredCells - gap;
  total_[int(axis)] = {minSize, std::max(minSize, preferred), 0};
}

void GridLayoutGroup::SetLayout(Axis axis) {
  CollectChildren();
  int count = int(children_.size());
  // Besides saving work, this guarantees a count of at least 1, which the clamps below need for
  // their upper bounds.
  if (count == 0) return;
  if (axis == Axis::Horizontal) {
    // Sizes first; positions need both axes and are set in the vertical pass.
    for (GameObject* child : children_) {
      auto& r = child->rect();
      r.SetAnchors({0, 1}, {0, 1});
      r.SetSizeDelta(cellSize);
    }
    return;
  }
  int columns, rows;
  CellCounts(count, columns, rows);
  bool byRow = startAxis == StartAxis::Horizontal;
  int perLine = byRow ? columns : rows;
  // Alignment and mirroring use the cells really occupied. With 4 children in 3 fixed columns
  // filled column by column there are 2 rows, so only 2 columns are used.
  int usedColumns = byRow ? std::clamp(columns, 1, count) : std::clamp(columns, 1, CeilDiv(count, perLine));
  int usedRows = byRow ? std::clamp(rows, 1, CeilDiv(count, perLine)) : std::clamp(rows, 1, count);
  Vec2 required{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                usedRows * cellSize.y + (usedRows - 1) * spacing.y};
  float startX = StartOffset(Axis::Horizontal, required.x), startY = StartOffset(Axis::Vertical, required.y);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < count; ++i) {
    // With 3 per line, child 5 gets x = 2, y = 1 when filling by row. Starting from the right with
    // 3 used columns turns that x into 0.
    int x = byRow ? i % perLine : i / perLine;
    int y = byRow ? i / perLine : i % perLine;
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    SetChildAlongAxis(children_[i], Axis::Horizontal, startX + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(children_[i], Axis::Vertical, startY + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace Platform
