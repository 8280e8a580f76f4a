/*
 * Computes a grid's shape from the child count and the constraint, then writes anchors, size and
 * position into each child's RectTransform. Arrange() first settles columns and rows, then the
 * part of them really used, then the offset of that block, and last the cells. It works with y
 * pointing down and flips the sign only when writing a position. The settings it used are
 * remembered so that NeedsArrange() can compare them later.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/UiSystem.h"

namespace engine::ui {

GridLayoutGroup::Settings GridLayoutGroup::settings() const {
  return {cellSize, spacing, {padding.left, padding.right, padding.top, padding.bottom}, startCorner, startAxis,
          childAlignment, constraint, constraintCount};
}

// Looks at the settings alone; a new child or another rectangle does not show up here.
bool GridLayoutGroup::NeedsArrange() const { return !hasArranged_ || !(settings() == arranged_); }

void GridLayoutGroup::OnEnabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }
void GridLayoutGroup::OnDisabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }

void GridLayoutGroup::Arrange(const Rect& rect) {
  // Recorded before the early return below, so a grid without children also counts as arranged.
  arranged_ = settings();
  hasArranged_ = true;
  std::vector<RectTransform*> cells;
  for (GameObject* child : transform().children())
    if (child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
  int n = static_cast<int>(cells.size());
  if (n == 0) return;

  float innerW = rect.width - padding.left - padding.right;
  float innerH = rect.height - padding.top - padding.bottom;
  auto fit = [](float space, float cell, float gap) {
    // n cells need only n - 1 gaps, hence the extra gap: 320 units with cells of 100 and gaps of
    // 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a cell that fits exactly, and a
    // step of 0 or less yields 1 instead of a division by zero.
    return cell + gap <= 0 ? 1 : std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  int cols = 1, rows = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    // Integer division rounded up: 7 children in 3 columns need 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = (n + rows - 1) / rows;
  } else {
    cols = fit(innerW, cellSize.x, spacing.x);
    rows = fit(innerH, cellSize.y, spacing.y);
  }

  // Cells along the axis that fills first, then how many of each are actually used.
  int perLine = startAxis == Axis::Horizontal ? cols : rows;
  int usedX, usedY;
  if (startAxis == Axis::Horizontal) {
    // Two children in a row with room for five use 2 columns, so alignment acts on the cells
    // present.
    usedX = std::clamp(cols, 1, n);
    usedY = std::clamp(rows, 1, (n + perLine - 1) / perLine);
    // A flexible grid adds rows as needed, even past the height of the rectangle.
    if (constraint == GridConstraint::Flexible) usedY = (n + perLine - 1) / perLine;
  } else {
    usedY = std::clamp(rows, 1, n);
    usedX = std::clamp(cols, 1, (n + perLine - 1) / perLine);
    if (constraint == GridConstraint::Flexible) usedX = (n + perLine - 1) / perLine;
  }

  Vec2 required{usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y};
  // Offsets from the upper-left corner of the rectangle, x right, y down.
  float startX = padding.left + (innerW - required.x) * HorizontalFactor(childAlignment);
  float startY = padding.top + (innerH - required.y) * (1.0f - VerticalFactor(childAlignment));
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  for (int i = 0; i < n; ++i) {
    int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    float left = startX + (cellSize.x + spacing.x) * x;
    float down = startY + (cellSize.y + spacing.y) * y;
    RectTransform* c = cells[i];
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = cellSize;
    // The anchor is the parent's upper left corner and y points up, so the downward distance is
    // negated. With a centred pivot and cells of 100, left 110 and down 0 give (160, -50).
    c->anchoredPosition = {left + c->pivot.x * cellSize.x, -(down + (1 - c->pivot.y) * cellSize.y)};
  }
}

THRONE_COMPONENT(GridLayoutGroup)

}  // namespace engine::ui
