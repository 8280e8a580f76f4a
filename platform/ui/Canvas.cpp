/*
 * Works out how large a canvas is and how its units map to pixels, and what canvas groups allow
 * below them. For an overlay canvas, LayoutRoot takes the scale from ScaleFor and writes it to the
 * transform and RectTransform; a world-space canvas keeps its transform and only reads its size
 * and pivot. Canvas::Of and CanvasGroup::Effective both walk from an object up through its
 * parents.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace engine::ui {

// The fallbacks to 1 keep zero or negative sizes away from log2 and from the division by the scale
// in LayoutRoot.
float Canvas::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
  float byWidth = static_cast<float>(screenWidth) / referenceResolution.x;
  float byHeight = static_cast<float>(screenHeight) / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms lets opposite ratios cancel: byWidth 2 and byHeight 0.5 at m 0.5 give logs
  // 1 and -1, so scale 1, where a plain average would give 1.25.
  float logW = std::log2(byWidth), logH = std::log2(byHeight);
  float m = Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::LayoutRoot(int screenWidth, int screenHeight) {
  return LayoutRoot(screenWidth, screenHeight, GetComponent<RectTransform>());
}

Rect Canvas::LayoutRoot(int screenWidth, int screenHeight, RectTransform* rt) {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    float s = ScaleFor(screenWidth, screenHeight);
    // The screen's size in canvas units: 960 x 1080 pixels at scale 0.5 is 1920 x 2160.
    Vec2 size{screenWidth / s, screenHeight / s};
    Transform& t = transform();
    Vec3 centre{screenWidth * 0.5f, screenHeight * 0.5f, 0};
    // Written only when they differ: a write moves everything on the canvas.
    if (t.parent()) {
      if (t.position() != centre) t.SetPosition(centre);
    } else if (t.localPosition() != centre) {
      t.SetLocalPosition(centre);
    }
    if (!(t.localRotation() == Quat::Identity())) t.SetLocalRotation(Quat::Identity());
    if (t.localScale() != Vec3{s, s, 1}) t.SetLocalScale({s, s, 1});
    if (rt) {
      // The canvas drives its own rectangle.
      rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
      rt->pivot = {0.5f, 0.5f};
      rt->sizeDelta = size;
    }
    rect_ = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    return rect_;
  }
  Vec2 size = rt ? rt->sizeDelta : Vec2{100, 100};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // Puts the pivot at the local origin: size 200 x 50 with pivot (0, 1) spans x 0 to 200 and y -50
  // to 0.
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return rect_;
}

Canvas* Canvas::Of(const GameObject& o) {
  // A disabled canvas does not end the search; an enabled one further up can still be found.
  for (const GameObject* g = &o; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Canvas::OnEnabled() { world().Get<UiSystem>().AddCanvas(*this); }
void Canvas::OnDisabled() { world().Get<UiSystem>().RemoveCanvas(*this); }

void Canvas::Draw(DrawList& out, const View& view) {
  if (renderMode == RenderMode::WorldSpace) world().Get<UiSystem>().DrawWorldCanvas(*this, out, view);
}

void CanvasGroup::OnEnabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }
void CanvasGroup::OnDisabled() { world().Get<UiSystem>().ComponentChanged(gameObject()); }

CanvasGroup::State CanvasGroup::Effective(const GameObject& o) {
  State s;
  for (const GameObject* g = &o; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr) {
    bool stop = false;
    for (auto* cg : g->GetComponents<CanvasGroup>()) {
      if (!cg->enabled()) continue;
      s.alpha *= cg->alpha;
      s.interactable = s.interactable && cg->interactable;
      s.blocksRaycasts = s.blocksRaycasts && cg->blocksRaycasts;
      // Only noted here, so other groups on the same object still count before the walk stops.
      if (cg->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return s;
}

THRONE_COMPONENT(Canvas)
THRONE_COMPONENT(CanvasGroup)

}  // namespace engine::ui
