#pragma once
// Rectangle layout of UI elements.
//
// A UI element's rectangle is described relative to its parent's rectangle, in canvas units
// (1 unit = 1 pixel of the canvas' reference resolution; x right, y up):
//   anchorMin / anchorMax  fractions of the parent rectangle (0,0 = its lower left, 1,1 = upper right)
//   sizeDelta              size added to the distance between the anchors (with equal anchors: the size)
//   pivot                  the point of the element (0..1 of its own rectangle) that is placed
//   anchoredPosition       where the pivot sits, from the anchors' reference point
//
// The object's Transform stays the one source of rotation, scale and world position. Layout
// (UiSystem, when something in the canvas changed) writes the local x and y of the Transform
// from the rectangle; a Transform moved by other code (a local-move tween, game code) is noticed
// at the next layout and taken into anchoredPosition, so both views stay in step. z is never
// touched.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine::ui {

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
  float x = 0;       ///< left edge
  float y = 0;       ///< bottom edge
  float width = 0;   ///< size along x
  float height = 0;  ///< size along y
  Vec2 min() const { return {x, y}; }                   ///< lower left corner
  Vec2 max() const { return {x + width, y + height}; }  ///< upper right corner
  Vec2 size() const { return {width, height}; }         ///< width and height
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }  ///< middle point
  /// Edges included.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

/// The rectangle of a UI element (see the top of this file).
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};   ///< fractions of the parent rectangle; at most anchorMax
  Vec2 anchorMax{0.5f, 0.5f};   ///< fractions of the parent rectangle
  Vec2 pivot{0.5f, 0.5f};       ///< fractions of the element's own rectangle
  Vec2 anchoredPosition{};      ///< canvas units from the anchors' reference point
  Vec2 sizeDelta{100, 100};     ///< canvas units; with equal anchors the size, at least 0

  /// The element's rectangle in its own local space, relative to its pivot, canvas units.
  /// Valid after the last layout.
  Rect rect() const { return rect_; }
  /// Size of the element's rectangle after the last layout.
  Vec2 size() const { return rect_.size(); }

  /// Places the element inside `parentRect` (the parent's rectangle in the parent's local space)
  /// and writes the local x, y of the Transform. Returns the new local rectangle.
  Rect Layout(const Rect& parentRect);
  /// Whether a layout in the same parent rectangle would differ from the last one: never laid
  /// out, a field changed since, or the Transform's local x, y moved.
  bool NeedsLayout() const;

  /// Sets anchors, size and position so that the element covers the parent's rectangle.
  void Stretch();

  /// The four corners of the rectangle in world space (lower left, upper left, upper right,
  /// lower right); for a screen-space overlay canvas world space is screen pixels, y up.
  void GetWorldCorners(Vec3 out[4]) const;

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<RectTransform>& r) {
    using R = RectTransform;
    r.Field("anchorMin", &R::anchorMin, Rule().Doc("lower left anchor, fractions of the parent"))
        .Field("anchorMax", &R::anchorMax, Rule().Doc("upper right anchor, fractions of the parent"))
        .Field("pivot", &R::pivot, Rule().Doc("the point placed, fractions of the element"))
        .Field("anchoredPosition", &R::anchoredPosition, Rule().Doc("pivot from the anchors, canvas units"))
        .Field("sizeDelta", &R::sizeDelta, Rule().Doc("size added to the anchors' span, canvas units"))
        .Check("anchorMax", &R::AnchorsFault)
        .Check("sizeDelta", &R::SizeFault);
  }
  /// What is wrong with the anchors ("" when fine): anchorMax below anchorMin on an axis.
  static std::string AnchorsFault(const RectTransform& t);
  /// What is wrong with the size ("" when fine): a negative size on an axis with equal anchors.
  static std::string SizeFault(const RectTransform& t);

 private:
  /// The fields a layout reads.
  struct Inputs {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool operator==(const Inputs&) const = default;
  };
  Inputs inputs() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }

  Rect rect_{-50, -50, 100, 100};
  bool placed_ = false;   // has written the Transform at least once
  Vec2 written_{};        // local x, y last written
  Inputs laid_{};         // the fields as the last layout left them
};

}  // namespace engine::ui
