/*
 * Keeps one tree of nodes for each outermost active canvas and draws, hit-tests and clicks from
 * it. Change notifications only mark trees and flags; Update later recollects the canvases,
 * rebuilds marked trees and lays them out into flat item and mask lists. Drawing walks the items
 * forwards and hit testing walks them backwards. LateUpdate runs layout, pointer routing and
 * button tints in that order. Nodes and items hold raw pointers, so drawing and hit tests first
 * bring stale trees up to date.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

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
  // The point is outside only when it lies left of one edge and right of another, which is why the
  // winding does not matter. The tolerance of 1e-4 keeps points on an edge inside.
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    if (c > 1e-4f) pos = true;
    if (c < -1e-4f) neg = true;
  }
  return !(pos && neg);
}

/// Sibling indices from the top of the scene: compares objects in scene (drawing) order.
/// `rootIndex` holds the place of each top-level object by handle index.
std::vector<int> ScenePath(const GameObject& o, const std::vector<int>& rootIndex) {
  // Climbs from the object to its root, so the indices arrive innermost first and are reversed at
  // the end. Compared as vectors they give drawing order: {0, 2} comes before its child {0, 2, 1},
  // and both before {1}.
  std::vector<int> path;
  for (const GameObject* g = &o; g;) {
    const Transform* parent = g->transform().parent();
    if (parent) {
      path.push_back(g->transform().siblingIndex());
      g = &parent->gameObject();
    } else {
      uint32_t slot = g->handle().index;
      // A root that the table does not know gets -1 and sorts before the known ones.
      path.push_back(slot < rootIndex.size() ? rootIndex[slot] : -1);
      g = nullptr;
    }
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Gives the first component that is a T or derives from it, so Find<Graphic> also finds a Text;
// null when there is none.
template <class T> T* Find(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world), pass_(*this) { ConnectDisplay(); }

// The display may already be gone when a world shuts down (subsystems end in no fixed order),
// so the pass is not taken back here; a display never draws once its world is ending.
UiSystem::~UiSystem() = default;

void UiSystem::ConnectDisplay() {
  // Called from the constructor and again from each Update, since the display may come later than
  // this system; the flag keeps the pass from being added twice.
  if (passAdded_) return;
  if (Display* d = world_.TryGet<Display>()) {
    d->AddPass(&pass_);
    passAdded_ = true;
  }
}

void UiSystem::SetScreenSize(int width, int height) {
  screen_.width = std::max(1, width);
  screen_.height = std::max(1, height);
  // From here on Update and LayOutBranch no longer copy the display's size over this one.
  screenFromDisplay_ = false;
  relayoutAll_ = true;
}

// ---- registration and what changed -----------------------------------------------------------

void UiSystem::AddCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
  canvasesChanged_ = true;
  MarkTreeOf(c.gameObject());  // a canvas inside another is part of the outer tree
}

void UiSystem::RemoveCanvas(Canvas& c) {
  std::erase(canvases_, &c);
  // order_ may still point at the tree erased below; this flag makes Update rebuild order_ before
  // walking it.
  canvasesChanged_ = true;
  // For a canvas inside another this marks the outer tree, which stays; for an outermost one the
  // marked tree is erased just below.
  MarkTreeOf(c.gameObject());
  // At once: the canvas may be freed before the next use, and another one made where it was.
  if (auto it = trees_.find(&c); it != trees_.end()) {
    // Clears the owner entries that name this tree, which would otherwise dangle once it is
    // erased.
    ForgetNodes(*it->second);
    trees_.erase(it);
  }
}

void UiSystem::AddButton(Button& b) {
  for (const ButtonEntry& e : buttons_)
    if (e.button == &b) return;
  buttons_.push_back({&b});
  tintsStale_ = true;
}

void UiSystem::RemoveButton(Button& b) {
  std::erase_if(buttons_, [&](const ButtonEntry& e) { return e.button == &b; });
}

UiSystem::Tree* UiSystem::OwnerOf(const GameObject& o) const {
  uint32_t slot = o.handle().index;
  return slot < owner_.size() ? owner_[slot] : nullptr;
}

bool UiSystem::MarkTreeOf(const GameObject& o) {
  Tree* t = OwnerOf(o);
  // An object without a node, for instance one that was inactive when the tree was built, is
  // looked up through its parent, whose tree has to take it in.
  if (!t)
    if (const Transform* p = o.transform().parent()) t = OwnerOf(p->gameObject());
  if (t) {
    t->built = false;
    // Lets even an Update that does not check values go on to the rebuild.
    treesStale_ = true;
  }
  return t != nullptr;
}

void UiSystem::ComponentChanged(GameObject& o) { MarkTreeOf(o); }
void UiSystem::ObjectShownChanged(GameObject& o, bool) { MarkTreeOf(o); }
void UiSystem::BeforeDestroy(GameObject& o) { MarkTreeOf(o); }

void UiSystem::ObjectReparented(GameObject& o) {
  // Objects outside the moved branch keep their order; canvases in it may have moved in the
  // drawing order, or into (or out of) another canvas.
  bool touched = false;
  if (const Transform* p = o.transform().parent())
    if (Tree* t = OwnerOf(p->gameObject())) {
      t->built = false;
      touched = true;
    }
  // owner_ changes only when trees are built or dropped, so the objects of the branch still name
  // the tree they were last built into. Together with the parent's tree above, both the tree that
  // was left and the one that was joined get marked.
  auto visit = [&](auto& self, const GameObject& g) -> void {
    if (Tree* t = OwnerOf(g)) {
      t->built = false;
      touched = true;
    }
    for (const GameObject* c : g.transform().children()) self(self, *c);
  };
  visit(visit, o);
  if (touched) canvasesChanged_ = treesStale_ = true;
}

void UiSystem::SceneUnloaded() {
  // owner_ and order_ hold raw pointers into trees_, so the three are emptied together. The lists
  // of canvases and buttons are left to RemoveCanvas and RemoveButton.
  trees_.clear();
  order_.clear();
  owner_.clear();
  canvasesChanged_ = treesStale_ = true;
  pressed_ = nullptr;
}

// ---- trees: collecting, building, laying out -------------------------------------------------

void UiSystem::Recollect() {
  // Works in three passes: pick the active canvases with no canvas above them, drop the trees of
  // all others, then make missing trees and sort. A tree that stays keeps its nodes, so a change
  // of order alone causes no rebuild.
  canvasesChanged_ = false;
  std::unordered_set<const Canvas*> roots;
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out and drawn as part of the outer one.
    const Transform* p = c->transform().parent();
    if (p && Canvas::Of(p->gameObject())) continue;
    roots.insert(c);
  }
  for (auto it = trees_.begin(); it != trees_.end();) {
    if (roots.count(it->first)) {
      ++it;
      continue;
    }
    ForgetNodes(*it->second);
    it = trees_.erase(it);
  }
  struct Entry { Tree* t; std::vector<int> path; };
  // Place of each top-level object, indexed by handle slot, with -1 in the gaps. Roots in slots 5
  // and 2 give {-1, -1, 1, -1, -1, 0}.
  std::vector<int> rootIndex;
  const auto& top = world_.roots();
  for (size_t i = 0; i < top.size(); ++i) {
    uint32_t slot = top[i]->handle().index;
    if (slot >= rootIndex.size()) rootIndex.resize(slot + 1, -1);
    rootIndex[slot] = static_cast<int>(i);
  }
  std::vector<Entry> entries;
  for (Canvas* c : canvases_) {
    if (!roots.count(c)) continue;
    auto& slot = trees_[c];
    if (!slot) {
      slot = std::make_unique<Tree>();
      slot->canvas = c;
    }
    // These copies are what the order is made from; Update compares them with the canvas to notice
    // that a field was changed.
    slot->overlay = c->renderMode == RenderMode::ScreenSpaceOverlay;
    slot->sortingOrder = c->sortingOrder;
    entries.push_back({slot.get(), ScenePath(c->gameObject(), rootIndex)});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.t->overlay != b.t->overlay) return !a.t->overlay;  // world canvases lie under every overlay
    if (a.t->sortingOrder != b.t->sortingOrder) return a.t->sortingOrder < b.t->sortingOrder;
    // Equal sorting orders fall back to the scene: the later canvas is drawn later and so on top.
    return a.path < b.path;
  });
  order_.clear();
  for (auto& e : entries) order_.push_back(e.t);
}

void UiSystem::ForgetNodes(Tree& t) {
  // Only entries that still name this tree are cleared; an object may since have been built into
  // another tree, whose claim must stand.
  for (const Node& n : t.nodes)
    if (n.slot < owner_.size() && owner_[n.slot] == &t) owner_[n.slot] = nullptr;
}

void UiSystem::Build(Tree& t) {
  // Has to come before the nodes are cleared, because they are the record of which slots this tree
  // owns.
  ForgetNodes(t);
  t.nodes.clear();
  t.groups.clear();
  AddNode(t, t.canvas->gameObject(), -1);
  t.built = true;
  t.laidOut = false;
  tintsStale_ = true;  // buttons may have come under other groups
}

void UiSystem::AddNode(Tree& t, GameObject& o, int parent) {
  // Adds the object and then its children, depth first, leaving out inactive branches whole. A
  // parent therefore has a lower index than its children, which lets Layout work in one forward
  // pass and makes node order the drawing order.
  if (!o.activeInHierarchy()) return;
  Node n;
  n.object = &o;
  n.slot = o.handle().index;
  n.parent = parent;
  n.rect = Find<RectTransform>(o);
  n.grid = Find<GridLayoutGroup>(o);
  n.graphic = Find<Graphic>(o);
  n.mask = Find<Mask>(o);
  // An object's groups are a half-open range of the tree's shared list. They are added before any
  // child adds its own, so the range has no gaps.
  n.groupsBegin = static_cast<uint32_t>(t.groups.size());
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) t.groups.push_back({g});
  n.groupsEnd = static_cast<uint32_t>(t.groups.size());
  // Children refer to their parent by index, since the vector may move its nodes as it grows.
  int index = static_cast<int>(t.nodes.size());
  t.nodes.push_back(n);
  if (n.slot >= owner_.size()) owner_.resize(n.slot + 1, nullptr);
  owner_[n.slot] = &t;
  for (GameObject* child : o.transform().children()) AddNode(t, *child, index);
}

bool UiSystem::NeedsLayout(const Tree& t) const {
  // Compares the current values with those the last Layout recorded. A single difference is enough
  // to lay out the whole tree again.
  for (size_t i = 0; i < t.nodes.size(); ++i) {
    const Node& n = t.nodes[i];
    if (i > 0) {  // the canvas' own object is placed by the canvas (rootRect)
      if (n.rect) {
        if (n.rect->NeedsLayout()) return true;
      } else {
        Vec3 local = n.object->transform().localPosition();
        if (local.x != n.laidLocal.x || local.y != n.laidLocal.y) return true;
      }
    }
    if (n.grid && n.grid->enabled() && n.grid->NeedsArrange()) return true;
    if (n.mask && n.mask->showMaskGraphic != n.maskShowsGraphic) return true;
  }
  for (const GroupState& s : t.groups) {
    const CanvasGroup& g = *s.group;
    if (!(s == GroupState{s.group, g.enabled(), g.alpha, g.interactable, g.blocksRaycasts, g.ignoreParentGroups}))
      return true;
  }
  return false;
}

void UiSystem::Layout(Tree& t) {
  t.items.clear();
  t.masks.clear();
  for (Node& n : t.nodes) {
    // Parents come first in the list, so the parent's rectangle, alpha, blocking and mask already
    // belong to this pass. The pointer stays valid because no node is added here.
    const Node* p = n.parent >= 0 ? &t.nodes[static_cast<size_t>(n.parent)] : nullptr;
    Rect rect = p ? p->laidRect : t.rootRect;
    float alpha = p ? p->alpha : 1.0f;
    bool blocks = p ? p->blocks : true;
    int mask = p ? p->childMask : -1;
    if (p) {
      if (n.rect) {
        rect = n.rect->Layout(p->laidRect);
      } else {
        // A plain object groups its children: the parent's rectangle, seen from where it stands.
        Vec3 lp = n.object->transform().localPosition();
        // With a parent rectangle of (0, 0, 100, 50) and a local position of (10, 5), the children
        // see (-10, -5, 100, 50), which is the same area.
        rect = {rect.x - lp.x, rect.y - lp.y, rect.width, rect.height};
        n.laidLocal = lp.xy();
      }
    }
    for (uint32_t i = n.groupsBegin; i < n.groupsEnd; ++i) {
      GroupState& s = t.groups[i];
      const CanvasGroup& g = *s.group;
      // A group's switches are what a button's look depends on, besides its own state.
      if (s.enabled != g.enabled() || s.interactable != g.interactable) tintsStale_ = true;
      // Replaced only after the comparison above, which needs the old values.
      s = {s.group, g.enabled(), g.alpha, g.interactable, g.blocksRaycasts, g.ignoreParentGroups};
      if (!s.enabled) continue;
      // Discards what came from above before applying the group's own values: under a parent at
      // 0.5, a group at 0.8 gives 0.4, but 0.8 when it ignores parents.
      if (g.ignoreParentGroups) { alpha = 1; blocks = true; }
      alpha *= g.alpha;
      blocks = blocks && g.blocksRaycasts;
    }
    if (n.grid && n.grid->enabled()) n.grid->Arrange(rect);

    // `mask` clips this object's graphic and `childMask` clips its children. They differ only
    // where an enabled mask sits beside an enabled graphic; the graphic that forms a mask is
    // itself clipped by the mask around it.
    int childMask = mask;
    n.maskShowsGraphic = n.mask ? n.mask->showMaskGraphic : true;
    if (Graphic* g = n.graphic; g && g->enabled()) {
      Item it;
      it.graphic = g;
      it.alpha = alpha;
      it.blocks = blocks;
      it.mask = mask;
      if (n.mask && n.mask->enabled()) {
        t.masks.push_back({n.mask->id(), mask, g});
        it.writesMask = true;
        it.ownMask = static_cast<int>(t.masks.size()) - 1;
        // A hidden mask graphic still gets an item, because Emit must write its shape even when it
        // draws no colour.
        it.visible = n.mask->showMaskGraphic;
        childMask = it.ownMask;
      }
      g->RenderMaterial(mask >= 0 ? t.masks[static_cast<size_t>(mask)].id : 0);
      t.items.push_back(it);
    }
    // Stored for objects without a graphic too, since their children read these values.
    n.laidRect = rect;
    n.alpha = alpha;
    n.blocks = blocks;
    n.childMask = childMask;
  }
  t.laidOut = true;
}

void UiSystem::Update(bool checkValues) {
  ConnectDisplay();
  if (screenFromDisplay_)
    if (Display* d = world_.TryGet<Display>()) {
      ScreenInfo s = d->screen();
      if (s.width != screen_.width || s.height != screen_.height) {
        screen_ = s;
        relayoutAll_ = true;
      }
    }
  // Skipped when a recollect is already due, as order_ may then hold trees that are gone.
  if (checkValues && !canvasesChanged_)
    for (const Tree* t : order_)
      if (t->overlay != (t->canvas->renderMode == RenderMode::ScreenSpaceOverlay) ||
          t->sortingOrder != t->canvas->sortingOrder) {
        canvasesChanged_ = true;
        break;
      }
  // Between frames (drawing, hit tests) only what came or went, and the screen, are looked at.
  if (!checkValues && !canvasesChanged_ && !treesStale_ && !relayoutAll_) return;
  if (canvasesChanged_) Recollect();
  for (Tree* t : order_) {
    if (!t->built) Build(*t);
    // Read after Build, which clears laidOut, so a tree that was just built is laid out in the
    // same pass.
    bool layout = !t->laidOut || relayoutAll_;
    if (!layout && !checkValues) continue;
    // The first node is the canvas' own object. There is none when that object was inactive at the
    // build, hence the null.
    Rect root = t->canvas->LayoutRoot(screen_.width, screen_.height, t->nodes.empty() ? nullptr : t->nodes[0].rect);
    if (layout || !(root == t->rootRect) || NeedsLayout(*t)) {
      t->rootRect = root;
      Layout(*t);
    }
  }
  relayoutAll_ = false;
  treesStale_ = false;
  // The display rasterises the art for the largest scale an overlay canvas is shown at.
  float largestScale = 0;
  for (const Tree* t : order_)
    if (t->overlay) largestScale = std::max(largestScale, t->canvas->ScaleFor(screen_.width, screen_.height));
  if (Display* d = world_.TryGet<Display>()) d->SetUiScale(largestScale);
}

void UiSystem::Refresh() {
  // Sets what Update tests, so the canvases are recollected and their trees built and laid out
  // whatever the recorded values say. Unlike LateUpdate, this routes no pointer.
  canvasesChanged_ = true;
  for (auto& [canvas, tree] : trees_) tree->built = false;
  relayoutAll_ = true;
  Update(true);
  ApplyTints(true);
}

// ---- hit testing ----------------------------------------------------------------------------

bool UiSystem::Project(const Tree& t, Vec3 world, Vec2& screen) const {
  if (t.overlay) {
    // Overlay canvases use pixels as world units with y upwards, while screen points count from
    // the top: on a screen 1080 high, y 1000 becomes 80.
    screen = {world.x, static_cast<float>(screen_.height) - world.y};
    return true;
  }
  // Without a main camera a world canvas has no place on the screen, so nothing on it can be hit.
  if (!hasWorldView_) return false;
  screen = worldView_.WorldToScreen({world.x, world.y});
  return true;
}

bool UiSystem::ScreenQuad(const Tree& t, const Graphic& g, Vec2 out[4]) const {
  Rect r = g.localRect();
  const Transform& tr = g.transform();
  // The corners go around the rectangle, because InQuad takes neighbouring entries as edges.
  Vec3 corners[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
  for (int i = 0; i < 4; ++i)
    if (!Project(t, tr.TransformPoint(corners[i]), out[i])) return false;
  return true;
}

bool UiSystem::HitOk(const Tree& t, const Item& it, Vec2 p) const {
  Graphic* g = it.graphic;
  // Neither alpha nor a hidden mask graphic is looked at, so an invisible item can still take the
  // hit.
  if (!it.blocks || !g->raycastTarget || !g->isActiveAndEnabled()) return false;
  Vec2 quad[4];
  if (!ScreenQuad(t, *g, quad) || !InQuad(quad, p)) return false;
  if (it.mask < 0) return true;
  // The innermost mask decides by the graphic's own stencil test; the masks around it clip.
  const MaskEntry& inner = t.masks[static_cast<size_t>(it.mask)];
  bool outside = false;
  // A `_StencilComp` of 6 turns the test around: the graphic is then hit only outside its
  // innermost mask.
  if (const MaterialPtr& m = g->RenderMaterial(inner.id)) outside = m->GetInt("_StencilComp", 8) == 6;
  if (!ScreenQuad(t, *inner.graphic, quad) || InQuad(quad, p) == outside) return false;
  // The enclosing masks are not turned around: the point must lie inside each of them.
  for (int up = inner.parent; up >= 0; up = t.masks[static_cast<size_t>(up)].parent)
    if (!ScreenQuad(t, *t.masks[static_cast<size_t>(up)].graphic, quad) || !InQuad(quad, p)) return false;
  return true;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) {
  RefreshIfStale();
  // The camera's view is taken anew on each call, so hits follow a camera that has moved.
  hasWorldView_ = false;
  if (Camera* cam = Camera::main()) {
    worldView_ = cam->ViewFor(screen_);
    hasWorldView_ = true;
  }
  std::vector<RaycastResult> out;
  // Both lists are walked backwards, as what is drawn last lies on top; the first result is the
  // topmost hit.
  for (size_t k = order_.size(); k-- > 0;) {
    const Tree& t = *order_[k];
    for (size_t i = t.items.size(); i-- > 0;) {
      const Item& it = t.items[i];
      if (HitOk(t, it, screenPoint)) out.push_back({&it.graphic->gameObject(), it.graphic});
    }
  }
  return out;
}

bool UiSystem::IsPointerOverUi() { return !RaycastAll(world_.pointer().position).empty(); }

Button* UiSystem::ButtonAt(Vec2 screenPoint) {
  auto hits = RaycastAll(screenPoint);
  // Only the topmost hit counts, so a plain image lying over a button blocks it. From there the
  // search climbs, which lets a caption lead to the button around it and passes over buttons that
  // are switched off.
  if (hits.empty()) return nullptr;
  for (GameObject* o = hits.front().gameObject; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (Button* b : o->GetComponents<Button>())
      if (b->isActiveAndEnabled()) return b;
  return nullptr;
}

Button* UiSystem::ControlAt(Vec2 screenPoint) {
  auto hits = RaycastAll(screenPoint);
  // Climbs as ButtonAt does, but stops at the first button found, even one that is not enabled.
  if (hits.empty()) return nullptr;
  for (GameObject* o = hits.front().gameObject; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (Button* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

void UiSystem::LayOutBranch(GameObject& o) {
  if (screenFromDisplay_)
    if (Display* d = world_.TryGet<Display>()) screen_ = d->screen();
  // Places one object without using the trees: its ancestors are gathered, and the rectangle is
  // carried down from the outermost enabled canvas. An object under no such canvas is left as it
  // is.
  std::vector<GameObject*> chain;
  for (GameObject* g = &o; g; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    chain.push_back(g);
  // From the outermost canvas down, as Walk places them.
  auto root = chain.rend();
  // The chain runs upwards, so it is read in reverse; the search ends at the first match because
  // `root` then no longer equals rend().
  for (auto it = chain.rbegin(); it != chain.rend() && root == chain.rend(); ++it)
    if (Canvas* c = (*it)->GetComponent<Canvas>(); c && c->enabled()) root = it;
  if (root == chain.rend()) return;
  Rect rect = (*root)->GetComponent<Canvas>()->LayoutRoot(screen_.width, screen_.height);
  // A grid on the last object is not arranged, since none of its children is in the chain.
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
    // Depth 0 is the canvas itself and is not listed. Its direct children are, and deeper objects
    // only with an enabled button or text.
    if (rt && depth > 0 && (depth == 1 || button || (text && text->enabled()))) {
      ElementOnScreen e;
      e.object = &o;
      e.path = path;
      Vec3 corners[4];
      rt->GetWorldCorners(corners);
      float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
      for (const Vec3& c : corners) {
        // Turned to count from the top, so the smallest y is the upper edge. A rotated element
        // reports the upright box around its corners.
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
      // A font size of 32 under a vertical scale of -1.5 gives 48; a mirrored text still has a
      // positive size.
      if (text && text->enabled()) e.fontPixels = text->fontSize * std::abs(o.transform().lossyScale().y);
      if (Graphic* g = o.GetComponent<Graphic>(); g && g->enabled())
        e.alpha = g->color.a * g->tint.a * CanvasGroup::Effective(o).alpha;
      out.push_back(std::move(e));
    }
    for (GameObject* child : o.transform().children()) visit(*child, path, depth + 1);
  };
  for (const Tree* t : order_)
    if (t->overlay) visit(t->canvas->gameObject(), "", 0);
  return out;
}

// ---- the frame ------------------------------------------------------------------------------

void UiSystem::ApplyTints(bool all) {
  // A button looks pressed only while the pointer is held and the press began on it.
  Button* held = world_.pointer().held ? pressed_.get() : nullptr;
  all = all || tintsStale_;
  for (ButtonEntry& e : buttons_) {
    Button& b = *e.button;
    bool pressed = &b == held;
    const Graphic* target = b.targetGraphic.get();
    // The target is compared as well, so a newly assigned graphic receives the tint although the
    // button's state is the same.
    if (!all && pressed == e.pressed && b.interactable == e.interactable && target == e.target) continue;
    b.ApplyTint(pressed);
    e.pressed = pressed;
    e.interactable = b.interactable;
    e.target = target;
  }
  tintsStale_ = false;
}

void UiSystem::RoutePointer() {
  const PointerState& p = world_.pointer();
  // A press that meets no button stores null. Press and release are tested one after the other, so
  // both may fall in one frame and still click.
  if (p.pressedThisFrame) pressed_ = ButtonAt(p.position);
  if (p.releasedThisFrame) {
    Button* down = pressed_.get();
    // Cleared before Click, so whatever the click runs finds no press pending.
    pressed_ = nullptr;
    if (down && !p.releaseCancelled && ButtonAt(p.position) == down) down->Click();
  } else if (!p.held) {
    // The pointer is up without a reported release, so the press is dropped without a click.
    pressed_ = nullptr;
  }
}

void UiSystem::LateUpdate() {
  // Layout comes first so that the pointer meets this frame's rectangles, and the tints last so
  // that they show the press just routed.
  Update(true);
  RoutePointer();
  ApplyTints(false);
}

// ---- drawing --------------------------------------------------------------------------------

void UiSystem::Emit(const Tree& t, const Item& it, DrawList& out, int64_t sortKey, const View* view) {
  Graphic* g = it.graphic;
  if (!g->isActiveAndEnabled()) return;
  const Transform& tr = g->transform();
  auto toScreen = [&](Vec3 local) {
    Vec3 w = tr.TransformPoint(local);
    if (view) return view->WorldToScreen({w.x, w.y});
    return Vec2{w.x, static_cast<float>(screen_.height) - w.y};
  };
  // Screen pixels per local unit, for text to pick its raster size.
  Rect gr = g->localRect();
  // Measured along the width, else the height, else one unit of x when both are zero. A width of
  // 200 that covers 300 pixels gives 1.5.
  float ppu = 0;
  if (gr.width > 0) ppu = (toScreen({gr.x + gr.width, gr.y, 0}) - toScreen({gr.x, gr.y, 0})).Length() / gr.width;
  else if (gr.height > 0) ppu = (toScreen({gr.x, gr.y + gr.height, 0}) - toScreen({gr.x, gr.y, 0})).Length() / gr.height;
  else ppu = (toScreen({1, 0, 0}) - toScreen({0, 0, 0})).Length();

  // The buffer is shared by all items and Populate appends to it, so the last item's quads must go
  // first.
  quads_.clear();
  g->Populate(quads_, ppu);
  const MaterialPtr& mat = g->RenderMaterial(it.mask >= 0 ? t.masks[static_cast<size_t>(it.mask)].id : 0);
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
    // Screen y points down, so an unmirrored quad has a negative product: right (10, 0) and up (0,
    // -5) give -50.
    if (Cross(right, up) > 0) {  // mirrored by a negative scale
      c.flipX = true;
      right = -right;
    }
    // Negating y makes the angle counterclockwise as seen: an edge pointing up the screen, (0,
    // -10), gives 90 degrees.
    c.angle = std::atan2(-right.y, right.x) * kRad2Deg;
    c.color = q.color;
    c.color.a *= it.alpha;
    c.fillAmount = q.fillAmount;
    c.sortKey = sortKey;
    if (it.writesMask) {
      // Copied before the material is applied, so the mask's shape is written without the
      // material's settings.
      DrawCommand w = c;
      w.stencil = StencilOp::WriteMask;
      w.maskId = t.masks[static_cast<size_t>(it.ownMask)].id;
      out.Add(w);
      if (!it.visible) continue;
    }
    mat->Apply(c);
    // A material may ask for a stencil test where no mask applies; without this the command would
    // test against mask 0.
    if (c.maskId == 0 && (c.stencil == StencilOp::Inside || c.stencil == StencilOp::Outside)) c.stencil = StencilOp::None;
    out.Add(c);
  }
}

void UiSystem::SubmitOverlay(DrawList& out, const ScreenInfo& screen) {
  // The size handed in by the caller wins, so the layout fits the screen that is being drawn.
  if (screen.width != screen_.width || screen.height != screen_.height) {
    screen_ = screen;
    relayoutAll_ = true;
  }
  // Objects destroyed at the end of the frame must not be drawn from the items made before.
  Update(false);
  for (const Tree* t : order_) {
    if (!t->overlay) continue;
    for (const Item& it : t->items) Emit(*t, it, out, t->canvas->sortingOrder, nullptr);
  }
}

void UiSystem::DrawWorldCanvas(Canvas& canvas, DrawList& out, const View& view) {
  // Called once per world canvas: only what came or went is looked at (a new screen size
  // changes no world canvas' layout).
  RefreshIfStale();
  auto found = trees_.find(&canvas);
  // A canvas that is disabled or lies inside another has no tree of its own; the latter is drawn
  // with the outer canvas.
  if (found == trees_.end()) return;
  const Tree& t = *found->second;
  for (const Item& it : t.items) Emit(t, it, out, canvas.sortingOrder, &view);
}

}  // namespace engine::ui
