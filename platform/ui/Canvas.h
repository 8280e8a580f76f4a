#pragma once
// Canvases (the roots UI elements are laid out and drawn in) and canvas groups.
//
// A screen-space overlay canvas covers the screen. It scales its elements from a reference
// resolution (1920 x 1080 by default): scale = 2^lerp(log2(screen w / ref w), log2(screen h / ref h),
// matchWidthOrHeight). Layout places the canvas object at the screen's centre with that scale, so
// the world position of any element on it is its point on the screen in pixels (y up, origin at the
// lower left). Such a canvas should sit at the top of the scene (a parent's scale would distort it).
//
// A world-space canvas sits in the world through its Transform (its position, rotation and scale,
// e.g. 0.01 for 100 canvas units per world unit); its size is its RectTransform's sizeDelta. It is
// drawn with the world through the main camera.
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEnums.h"

namespace engine::ui {

/// A canvas is a world renderer too: a world-space one is drawn by the world pass among the
/// sprites by its sortingOrder. Overlay canvases are drawn after the world, in increasing
/// sortingOrder (ties by scene order), and ignore the world pass.
class Canvas : public Renderer2D {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  /// 0 scales by the width, 1 by the height (landscape phones keep the height), between: blends.
  float matchWidthOrHeight = 1;
  /// Pixels per canvas unit when uiScaleMode is ConstantPixelSize.
  float scaleFactor = 1;

  /// Pixels per canvas unit of an overlay canvas on a screen of that size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  /// The canvas rectangle in its own local space after the last layout (canvas units).
  Rect rect() const { return rect_; }
  /// Lays the canvas itself out for the screen: an overlay canvas covers it; a world-space one
  /// takes its RectTransform's size. Returns the rectangle its children are placed in.
  Rect LayoutRoot(int screenWidth, int screenHeight);
  /// The same with the canvas' own RectTransform already known (nullptr: it has none).
  Rect LayoutRoot(int screenWidth, int screenHeight, RectTransform* rt);

  /// The nearest enabled canvas on `o` or its parents.
  static Canvas* Of(const GameObject& o);

  void OnEnabled() override;
  void OnDisabled() override;
  void Draw(DrawList& out, const View& view) override;

  static void Reflect(Reflector<Canvas>& r) {
    r.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", static_cast<int Canvas::*>(&Canvas::sortingOrder))
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
  }

 private:
  Rect rect_{};
};

/// Fades and gates a whole branch of UI: alpha multiplies down the tree, interactable and
/// blocksRaycasts are and-ed (a group with ignoreParentGroups starts afresh).
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  /// false: buttons below do not click (they still catch the pointer) and look disabled.
  bool interactable = true;
  /// false: the pointer passes through everything below to what lies underneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// What the enabled groups on `o` and its parents allow.
  static State Effective(const GameObject& o);

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<CanvasGroup>& r) {
    r.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace engine::ui
