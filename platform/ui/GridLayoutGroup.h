#pragma once
// Places the shown children of its object in a grid of equal cells, in child order, row by row
// from the upper left (or another start corner). It sets each child's anchors to the upper left
// corner, its size to cellSize and its position to its cell. Switched off, it leaves the children
// where it last put them.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnums.h"

namespace engine::ui {

/// Space kept free inside the edges of a layout, canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  static void Reflect(Reflector<RectOffset>& r) {
    r.Field("left", &RectOffset::left).Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
  }
};

class GridLayoutGroup : public Behaviour {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  RectOffset padding;
  Corner startCorner = Corner::UpperLeft;
  /// Horizontal: fill a row, then the next row.
  Axis startAxis = Axis::Horizontal;
  /// Where the block of cells sits in the space inside the padding.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  /// Columns (FixedColumnCount) or rows (FixedRowCount).
  int constraintCount = 2;

  /// Places the children inside `rect` (this object's local rectangle).
  void Arrange(const Rect& rect);
  /// Whether a setting changed since the last Arrange (or it never arranged).
  bool NeedsArrange() const;

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<GridLayoutGroup>& r) {
    r.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("padding", &GridLayoutGroup::padding)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
  }

 private:
  /// The settings an arrangement reads.
  struct Settings {
    Vec2 cellSize, spacing;
    float padding[4];
    Corner startCorner;
    Axis startAxis;
    TextAnchor childAlignment;
    GridConstraint constraint;
    int constraintCount;
    bool operator==(const Settings&) const = default;
  };
  Settings settings() const;
  Settings arranged_{};
  bool hasArranged_ = false;
};

}  // namespace engine::ui
