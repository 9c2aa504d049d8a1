/*
 * Arranges children in a grid of equal cells. SetLayout gets the columns and rows from GridShape,
 * aligns the whole block inside the padding and then places each child once per axis, measuring
 * from the left and top edges. PreferredSize reports the size the grid asks for, from the same
 * shape except for the width of a flexible grid.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/LayoutDetail.h"

namespace engine {

using namespace layout_detail;

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
  columns = rows = 1;
  if (count <= 0) return;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    // Division rounded up, so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    rows = (count + columns - 1) / columns;
    return;
  }
  if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (count + rows - 1) / rows;
    return;
  }
  const RectTransform* self = rectTransform();
  const Vector2 size = self ? self->rect().size() : Vector2{};
  // A row of n cells has only n - 1 gaps, so one spacing is added before dividing: 320 wide,
  // unpadded, with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from
  // losing a cell that fits exactly.
  const int fitX = std::max(
      1, static_cast<int>(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
  const int fitY = std::max(
      1, static_cast<int>(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  if (startAxis == Axis::Horizontal) {
    columns = std::min(fitX, count);
    rows = (count + columns - 1) / columns;
  } else {
    rows = std::min(fitY, count);
    columns = (count + rows - 1) / rows;
  }
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  const std::vector<RectTransform*> kids = LayoutChildren();
  const int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  GridShape(n, columns, rows);
  const Vector2 size = self->rect().size();
  const Vector2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  const Vector2 a = AnchorFraction(childAlignment);
  // The free space is negative when the block is too large; the overflow is then shared out by the
  // same alignment.
  const float startX = padding.left + (size.x - padding.horizontal() - required.x) * a.x;
  const float startY = padding.top + (size.y - padding.vertical() - required.y) * (1.0f - a.y);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // Filling downwards with 3 rows, child 4 lands in column 1, row 1.
    int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    if (fromRight) col = columns - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    PlaceChild(*kids[static_cast<std::size_t>(i)], 0, startX + col * (cellSize.x + spacing.x), cellSize.x);
    PlaceChild(*kids[static_cast<std::size_t>(i)], 1, startY + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

float GridLayoutGroup::PreferredSize(int axis) const {
  const int n = static_cast<int>(LayoutChildren().size());
  int columns = 1, rows = 1;
  if (axis == 0 && constraint == Constraint::Flexible) {
    // The width is what is being asked for, so the current one is not used; a near-square shape is
    // assumed: 10 children ask for 4 columns.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  } else {
    GridShape(n, columns, rows);
  }
  if (axis == 0) return padding.horizontal() + columns * cellSize.x + (columns - 1) * spacing.x;
  return padding.vertical() + rows * cellSize.y + (rows - 1) * spacing.y;
}

}  // namespace engine
