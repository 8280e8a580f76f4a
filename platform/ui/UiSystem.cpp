#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/Display.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Inside a convex quad of either winding, edges included.
bool InQuad(const Vec2 q[4], Vec2 p) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    if (c > 1e-4f) pos = true;
    if (c < -1e-4f) neg = true;
  }
  return !(pos && neg);
}

/// Sibling indices from the top of the scene: compares objects in scene (drawing) order.
std::vector<int> ScenePath(const GameObject& o) {
  std::vector<int> path;
  const GameObject* g = &o;
  while (g) {
    const Transform* parent = g->transform().parent();
    if (parent) {
      path.push_back(g->transform().siblingIndex());
      g = &parent->gameObject();
    } else {
      const auto& roots = g->world().roots();
      path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), g) - roots.begin()));
      g = nullptr;
    }
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), pass_(*this) { ConnectDisplay(); }

// The display may already be gone when a world shuts down (subsystems end in no fixed order),
// so the pass is not taken back here; a display never draws once its world is ending.
UiSystem::~UiSystem() = default;

void UiSystem::ConnectDisplay() {
  if (passAdded_) return;
  if (Display* d = world_.TryGet<Display>()) {
    d->AddPass(&pass_);
    passAdded_ = true;
  }
}

void UiSystem::SetScreenSize(int width, int height) {
  screen_.width = std::max(1, width);
  screen_.height = std::max(1, height);
  screenFromDisplay_ = false;
}

void UiSystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}
void UiSystem::RemoveCanvas(Canvas& c) { std::erase(canvases_, &c); }
void UiSystem::AddButton(Button& b) {
  if (std::find(buttons_.begin(), buttons_.end(), &b) == buttons_.end()) buttons_.push_back(&b);
}
void UiSystem::RemoveButton(Button& b) { std::erase(buttons_, &b); }

void UiSystem::SceneUnloaded() {
  items_.clear();
  masks_.clear();
  pressed_ = nullptr;
  stale_ = true;
}

// ---- layout and the hit list ----------------------------------------------------------------

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  struct Entry { Canvas* c; bool overlay; int order; std::vector<int> path; };
  std::vector<Entry> roots;
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out and drawn as part of the outer one.
    const Transform* p = c->transform().parent();
    if (p && Canvas::Of(p->gameObject())) continue;
    roots.push_back({c, c->renderMode == RenderMode::ScreenSpaceOverlay, c->sortingOrder, ScenePath(c->gameObject())});
  }
  std::sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
    if (a.overlay != b.overlay) return !a.overlay;  // world canvases lie under every overlay
    if (a.order != b.order) return a.order < b.order;
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  for (auto& e : roots) out.push_back(e.c);
  return out;
}

bool UiSystem::Project(const Canvas& root, Vec3 world, Vec2& screen) const {
  if (root.renderMode == RenderMode::ScreenSpaceOverlay) {
    screen = {world.x, static_cast<float>(screen_.height) - world.y};
    return true;
  }
  if (!hasWorldView_) return false;
  screen = worldView_.WorldToScreen({world.x, world.y});
  return true;
}

void UiSystem::Refresh() {
  ConnectDisplay();
  if (screenFromDisplay_)
    if (Display* d = world_.TryGet<Display>()) screen_ = d->screen();
  hasWorldView_ = false;
  if (Camera* cam = Camera::main()) {
    worldView_ = cam->ViewFor(screen_);
    hasWorldView_ = true;
  }
  ApplyTints();
  items_.clear();
  masks_.clear();
  stale_ = false;
  float largestScale = 0;
  for (Canvas* c : SortedCanvases()) {
    Rect r = c->LayoutRoot(screen_.width, screen_.height);
    if (c->renderMode == RenderMode::ScreenSpaceOverlay)
      largestScale = std::max(largestScale, c->ScaleFor(screen_.width, screen_.height));
    Walk(c->gameObject(), r, 1.0f, true, -1, *c, true);
  }
  // The display rasterises the art for the largest scale it is shown at.
  if (Display* d = world_.TryGet<Display>()) d->SetUiScale(largestScale);
}

void UiSystem::Walk(GameObject& o, const Rect& parentRect, float alpha, bool blocks, int mask, Canvas& root,
                    bool isRoot) {
  if (!o.activeInHierarchy()) return;
  Rect rect = parentRect;
  if (!isRoot) {
    if (auto* rt = o.GetComponent<RectTransform>()) {
      rect = rt->Layout(parentRect);
    } else {
      // A plain object groups its children: the parent's rectangle, seen from where it stands.
      Vec3 lp = o.transform().localPosition();
      rect = {parentRect.x - lp.x, parentRect.y - lp.y, parentRect.width, parentRect.height};
    }
  }
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) { alpha = 1; blocks = true; }
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
  }
  if (auto* grid = o.GetComponent<GridLayoutGroup>(); grid && grid->enabled()) grid->Arrange(rect);

  int childMask = mask;
  Graphic* g = o.GetComponent<Graphic>();
  if (g && g->enabled()) {
    Item it;
    it.graphic = g;
    it.canvas = &root;
    it.alpha = alpha;
    it.blocks = blocks;
    it.mask = mask;
    Rect gr = g->localRect();
    const Transform& t = o.transform();
    Vec3 corners[4] = {{gr.x, gr.y, 0}, {gr.x, gr.y + gr.height, 0}, {gr.x + gr.width, gr.y + gr.height, 0},
                       {gr.x + gr.width, gr.y, 0}};
    bool onScreen = true;
    for (int i = 0; i < 4; ++i) onScreen = Project(root, t.TransformPoint(corners[i]), it.quad[i]) && onScreen;
    if (Mask* m = o.GetComponent<Mask>(); m && m->enabled()) {
      MaskEntry e;
      e.id = m->id();
      e.parent = mask;
      std::copy(it.quad, it.quad + 4, e.quad);
      masks_.push_back(e);
      it.writesMask = true;
      it.ownMask = static_cast<int>(masks_.size()) - 1;
      it.visible = m->showMaskGraphic;
      childMask = it.ownMask;
    }
    g->RenderMaterial(mask >= 0 ? masks_[mask].id : 0);
    if (onScreen) items_.push_back(it);
  }
  for (GameObject* child : o.transform().children()) Walk(*child, rect, alpha, blocks, childMask, root, false);
}

// ---- hit testing ----------------------------------------------------------------------------

bool UiSystem::HitOk(const Item& it, Vec2 p) const {
  Graphic* g = it.graphic;
  if (!it.blocks || !g->raycastTarget || !g->isActiveAndEnabled()) return false;
  if (!InQuad(it.quad, p)) return false;
  if (it.mask < 0) return true;
  // The innermost mask decides by the graphic's own stencil test; the masks around it clip.
  bool outside = false;
  if (const MaterialPtr& m = g->RenderMaterial(masks_[it.mask].id)) outside = m->GetInt("_StencilComp", 8) == 6;
  if (InQuad(masks_[it.mask].quad, p) == outside) return false;
  for (int up = masks_[it.mask].parent; up >= 0; up = masks_[up].parent)
    if (!InQuad(masks_[up].quad, p)) return false;
  return true;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) {
  RefreshIfStale();
  std::vector<RaycastResult> out;
  for (size_t i = items_.size(); i-- > 0;) {
    const Item& it = items_[i];
    if (HitOk(it, screenPoint)) out.push_back({&it.graphic->gameObject(), it.graphic});
  }
  return out;
}

bool UiSystem::IsPointerOverUi() { return !RaycastAll(world_.pointer().position).empty(); }

Button* UiSystem::ButtonAt(Vec2 screenPoint) {
  auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return nullptr;
  for (GameObject* o = hits.front().gameObject; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (Button* b : o->GetComponents<Button>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

Button* UiSystem::ControlAt(Vec2 screenPoint) {
  auto hits = RaycastAll(screenPoint);
  if (hits.empty()) return nullptr;
  for (GameObject* o = hits.front().gameObject; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (Button* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

void UiSystem::LayOutBranch(GameObject& o) {
  if (screenFromDisplay_)
    if (Display* d = world_.TryGet<Display>()) screen_ = d->screen();
  std::vector<GameObject*> chain;
  for (GameObject* g = &o; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    chain.push_back(g);
  // From the outermost canvas down, as Walk places them.
  auto root = chain.rend();
  for (auto it = chain.rbegin(); it != chain.rend() && root == chain.rend(); ++it)
    if (Canvas* c = (*it)->GetComponent<Canvas>(); c && c->enabled()) root = it;
  if (root == chain.rend()) return;
  Rect rect = (*root)->GetComponent<Canvas>()->LayoutRoot(screen_.width, screen_.height);
  for (auto it = root; it != chain.rend(); ++it) {
    if (it != root) {
      if (auto* rt = (*it)->GetComponent<RectTransform>()) {
        rect = rt->Layout(rect);
      } else {
        Vec3 lp = (*it)->transform().localPosition();
        rect = {rect.x - lp.x, rect.y - lp.y, rect.width, rect.height};
      }
    }
    // A grid places its children before they lay themselves out, as Walk does.
    if (auto* grid = (*it)->GetComponent<GridLayoutGroup>(); grid && grid->enabled() && it + 1 != chain.rend())
      grid->Arrange(rect);
  }
}

std::vector<ElementOnScreen> UiSystem::ShownElements() {
  RefreshIfStale();
  std::vector<ElementOnScreen> out;
  std::function<void(GameObject&, const std::string&, int)> visit = [&](GameObject& o, const std::string& parentPath,
                                                                       int depth) {
    if (!o.activeInHierarchy()) return;
    std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    RectTransform* rt = o.GetComponent<RectTransform>();
    bool button = false;
    for (Button* b : o.GetComponents<Button>()) button = button || b->enabled();
    Text* text = o.GetComponent<Text>();
    if (rt && depth > 0 && (depth == 1 || button || (text && text->enabled()))) {
      ElementOnScreen e;
      e.object = &o;
      e.path = path;
      Vec3 corners[4];
      rt->GetWorldCorners(corners);
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const Vec3& c : corners) {
        float sy = static_cast<float>(screen_.height) - c.y;
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, sy);
        y1 = std::max(y1, sy);
      }
      e.x = x0;
      e.y = y0;
      e.width = x1 - x0;
      e.height = y1 - y0;
      e.button = button;
      e.topLevel = depth == 1;
      e.stretched = rt->anchorMin != rt->anchorMax;
      if (text && text->enabled()) e.fontPixels = text->fontSize * std::abs(o.transform().lossyScale().y);
      if (Graphic* g = o.GetComponent<Graphic>(); g && g->enabled())
        e.alpha = g->color.a * g->tint.a * CanvasGroup::Effective(o).alpha;
      out.push_back(std::move(e));
    }
    for (GameObject* child : o.transform().children()) visit(*child, path, depth + 1);
  };
  for (Canvas* c : SortedCanvases())
    if (c->renderMode == RenderMode::ScreenSpaceOverlay) visit(c->gameObject(), "", 0);
  return out;
}

// ---- the frame ------------------------------------------------------------------------------

void UiSystem::ApplyTints() {
  Button* held = world_.pointer().held ? pressed_.get() : nullptr;
  for (Button* b : buttons_) b->ApplyTint(b == held);
}

void UiSystem::RoutePointer() {
  const PointerState& p = world_.pointer();
  if (p.pressedThisFrame) pressed_ = ButtonAt(p.position);
  if (p.releasedThisFrame) {
    Button* down = pressed_.get();
    pressed_ = nullptr;
    if (down && !p.releaseCancelled && ButtonAt(p.position) == down) down->Click();
  } else if (!p.held) {
    pressed_ = nullptr;
  }
}

void UiSystem::LateUpdate() {
  Refresh();
  RoutePointer();
  ApplyTints();
}

// ---- drawing --------------------------------------------------------------------------------

void UiSystem::Emit(const Item& it, DrawList& out, int64_t sortKey, const View* view) {
  Graphic* g = it.graphic;
  if (!g->isActiveAndEnabled()) return;
  const Transform& t = g->transform();
  auto toScreen = [&](Vec3 local) {
    Vec3 w = t.TransformPoint(local);
    if (view) return view->WorldToScreen({w.x, w.y});
    return Vec2{w.x, static_cast<float>(screen_.height) - w.y};
  };
  // Screen pixels per local unit, for text to pick its raster size.
  Rect gr = g->localRect();
  float ppu = 0;
  if (gr.width > 0) ppu = (toScreen({gr.x + gr.width, gr.y, 0}) - toScreen({gr.x, gr.y, 0})).Length() / gr.width;
  else if (gr.height > 0) ppu = (toScreen({gr.x, gr.y + gr.height, 0}) - toScreen({gr.x, gr.y, 0})).Length() / gr.height;
  else ppu = (toScreen({1, 0, 0}) - toScreen({0, 0, 0})).Length();

  quads_.clear();
  g->Populate(quads_, ppu);
  const MaterialPtr& mat = g->RenderMaterial(it.mask >= 0 ? masks_[it.mask].id : 0);
  for (const UiQuad& q : quads_) {
    Rect r = q.rect;
    Vec2 s0 = toScreen({r.x, r.y, 0}), s1 = toScreen({r.x, r.y + r.height, 0});
    Vec2 s2 = toScreen({r.x + r.width, r.y + r.height, 0}), s3 = toScreen({r.x + r.width, r.y, 0});
    Vec2 right = s3 - s0, up = s1 - s0;
    DrawCommand c;
    c.texture = q.texture;
    c.u0 = q.u0; c.v0 = q.v0; c.u1 = q.u1; c.v1 = q.v1;
    c.position = (s0 + s2) * 0.5f;
    c.size = {right.Length(), up.Length()};
    if (Cross(right, up) > 0) {  // mirrored by a negative scale
      c.flipX = true;
      right = -right;
    }
    c.angle = std::atan2(-right.y, right.x) * kRad2Deg;
    c.color = q.color;
    c.color.a *= it.alpha;
    c.fillAmount = q.fillAmount;
    c.sortKey = sortKey;
    if (it.writesMask) {
      DrawCommand w = c;
      w.stencil = StencilOp::WriteMask;
      w.maskId = masks_[it.ownMask].id;
      out.Add(w);
      if (!it.visible) continue;
    }
    mat->Apply(c);
    if (c.maskId == 0 && (c.stencil == StencilOp::Inside || c.stencil == StencilOp::Outside)) c.stencil = StencilOp::None;
    out.Add(c);
  }
}

void UiSystem::SubmitOverlay(DrawList& out, const ScreenInfo& screen) {
  if (screen.width != screen_.width || screen.height != screen_.height) {
    screen_ = screen;
    Refresh();
  }
  // Objects destroyed at the end of the frame must not be drawn from the list made before.
  RefreshIfStale();
  for (const Item& it : items_)
    if (it.canvas->renderMode == RenderMode::ScreenSpaceOverlay) Emit(it, out, it.canvas->sortingOrder, nullptr);
}

void UiSystem::DrawWorldCanvas(Canvas& canvas, DrawList& out, const View& view) {
  RefreshIfStale();
  for (const Item& it : items_)
    if (it.canvas == &canvas) Emit(it, out, canvas.sortingOrder, &view);
}

}  // namespace engine::ui
