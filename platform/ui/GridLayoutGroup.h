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
  float left = 0;    ///< canvas units
  float right = 0;   ///< canvas units
  float top = 0;     ///< canvas units
  float bottom = 0;  ///< canvas units
  static void Reflect(Reflector<RectOffset>& r) {
    r.Field("left", &RectOffset::left, Rule().Doc("canvas units"))
        .Field("right", &RectOffset::right, Rule().Doc("canvas units"))
        .Field("top", &RectOffset::top, Rule().Doc("canvas units"))
        .Field("bottom", &RectOffset::bottom, Rule().Doc("canvas units"));
  }
};

/// Places the shown children in a grid (see the top of this file).
class GridLayoutGroup : public Behaviour {
 public:
  Vec2 cellSize{100, 100};  ///< canvas units, at least 0
  Vec2 spacing{0, 0};       ///< between cells, canvas units
  RectOffset padding;       ///< kept free inside the edges
  Corner startCorner = Corner::UpperLeft;  ///< where the first cell sits
  /// Horizontal: fill a row, then the next row.
  Axis startAxis = Axis::Horizontal;
  /// Where the block of cells sits in the space inside the padding.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;  ///< what fixes the grid's shape
  /// Columns (FixedColumnCount) or rows (FixedRowCount), at least 1.
  int constraintCount = 2;

  /// Places the children inside `rect` (this object's local rectangle).
  void Arrange(const Rect& rect);
  /// Whether a setting changed since the last Arrange (or it never arranged).
  bool NeedsArrange() const;

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<GridLayoutGroup>& r) {
    using G = GridLayoutGroup;
    r.Field("cellSize", &G::cellSize, Rule().Min(0).Doc("width and height of a cell, canvas units"))
        .Field("spacing", &G::spacing, Rule().Doc("between cells, canvas units"))
        .Field("padding", &G::padding, Rule().Doc("kept free inside the edges"))
        .Field("startCorner", &G::startCorner, Rule().Doc("where the first cell sits"))
        .Field("startAxis", &G::startAxis, Rule().Doc("Horizontal: fill a row first"))
        .Field("childAlignment", &G::childAlignment, Rule().Doc("where the block of cells sits"))
        .Field("constraint", &G::constraint, Rule().Doc("Flexible, FixedColumnCount or FixedRowCount"))
        .Field("constraintCount", &G::constraintCount, Rule().Range(1, 10000).Doc("columns or rows of a fixed constraint"));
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
