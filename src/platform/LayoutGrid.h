#pragma once
// Children in a grid of equal cells, filled from a start corner row by row (or column by
// column), optionally with a fixed number of columns or rows.
#include "platform/LayoutGroup.h"

namespace Platform {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};                       // every child's size
  Vec2 spacing{0, 0};                            // between cells
  Corner startCorner = Corner::UpperLeft;        // where the first child goes
  StartAxis startAxis = StartAxis::Horizontal;   // fills rows first, or columns first
  Constraint constraint = Constraint::Flexible;  // as many columns as fit, or a fixed count
  int constraintCount = 2;                       // columns or rows for the fixed constraints (at least 1)

  // The size the grid needs along `axis`, then the children placed in their cells.
  void CalculateLayoutInput(Axis axis) override;
  void SetLayout(Axis axis) override;
  bool LayoutSettingsChanged() override;  // whether a setting changed since the last layout

  // Columns and rows used for `childCount` children at the current rectangle size.
  void CellCounts(int childCount, int& columns, int& rows) const;

 private:
  SettingsMemo<std::array<float, 13>> settings_;
};

}  // namespace Platform
