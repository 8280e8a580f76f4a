#pragma once
// Canvases (the roots UI elements are laid out and drawn in) and canvas groups.
//
// A screen-space overlay canvas covers the screen. It scales its elements from a reference
// resolution (1920 x 1080 by default). The default, Expand, takes the smaller of screen w / ref w
// and screen h / ref h, so the whole reference rectangle always fits on the screen: a layout that
// fits 1920 x 1080 fits every shape, and elements anchored to corners and edges only move apart
// (wide phones keep the height, 4:3 tablets and portrait windows the width). MatchWidthOrHeight
// blends instead: scale = 2^lerp(log2(screen w / ref w), log2(screen h / ref h), matchWidthOrHeight).
// Layout places the canvas object at the screen's centre with that scale, so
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
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;  ///< covers the screen, or sits in the world
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;  ///< how canvas units become pixels
  /// The canvas size, in canvas units, that the layout is made for.
  Vec2 referenceResolution{1920, 1080};
  /// How the scale follows the screen (see the top of this file); Expand by default.
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  /// With MatchWidthOrHeight: 0 scales by the width, 1 by the height, between: blends.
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
    r.Field("renderMode", &Canvas::renderMode, Rule().Doc("ScreenSpaceOverlay or WorldSpace"))
        .Field("sortingOrder", static_cast<int Canvas::*>(&Canvas::sortingOrder), Rule().Doc("lower is drawn first"))
        .Field("uiScaleMode", &Canvas::uiScaleMode, Rule().Doc("ConstantPixelSize or ScaleWithScreenSize"))
        .Field("referenceResolution", &Canvas::referenceResolution, Rule().Above(0).Doc("canvas units of the designed screen"))
        .Field("screenMatchMode", &Canvas::screenMatchMode, Rule().Doc("MatchWidthOrHeight, Expand or Shrink"))
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, Rule().Range(0, 1).Doc("0 scales by width, 1 by height"))
        .Field("scaleFactor", &Canvas::scaleFactor, Rule().Above(0).Doc("pixels per canvas unit, ConstantPixelSize"));
  }

 private:
  Rect rect_{};
};

/// Fades and gates a whole branch of UI: alpha multiplies down the tree, interactable and
/// blocksRaycasts are and-ed (a group with ignoreParentGroups starts afresh).
class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;  ///< 0..1, multiplies the alpha of everything below
  /// false: buttons below do not click (they still catch the pointer) and look disabled.
  bool interactable = true;
  /// false: the pointer passes through everything below to what lies underneath.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;  ///< true: the groups above do not count

  /// What the groups above an object allow.
  struct State {
    float alpha = 1;             ///< product of the alphas
    bool interactable = true;    ///< every group interactable
    bool blocksRaycasts = true;  ///< every group blocks
  };
  /// What the enabled groups on `o` and its parents allow.
  static State Effective(const GameObject& o);

  void OnEnabled() override;
  void OnDisabled() override;

  static void Reflect(Reflector<CanvasGroup>& r) {
    r.Field("alpha", &CanvasGroup::alpha, Rule().Range(0, 1).Doc("multiplies the alpha of everything below"))
        .Field("interactable", &CanvasGroup::interactable, Rule().Doc("buttons below may click"))
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, Rule().Doc("the pointer stops at what is below"))
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, Rule().Doc("starts afresh from this group"));
  }
};

}  // namespace engine::ui
