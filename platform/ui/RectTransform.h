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
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace engine::ui {

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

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
    r.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
  }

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
