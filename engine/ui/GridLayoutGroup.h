#pragma once
// Children in cells of one size, row by row or column by column.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  float PreferredSize(int axis) const override;

 private:
  // Columns and rows the children occupy at the current width/height.
  void GridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
