#pragma once
// The UI of a world: layout, drawing and pointer routing for every canvas.
//
// Each root canvas (one not inside another canvas) keeps a tree: its shown objects in scene order
// (the drawing order: later siblings on top) with their UI components, looked up once when the
// tree is built. The UI keeps its own record of what it read, so it only works when something
// changed:
//   - a tree is built again when something in it is shown, hidden, destroyed or re-parented, or
//     a UI component on it (RectTransform, Graphic, CanvasGroup, Mask, GridLayoutGroup) is
//     enabled, disabled or added; the canvases are collected and sorted again when a canvas comes
//     or goes, a canvas' subtree is re-parented, or a canvas changes its sortingOrder or mode;
//   - after the tweens (LateUpdate) a tree is laid out again when it was built again, the screen
//     size changed, its canvas' rectangle changed, or a value its last layout read differs now:
//     a RectTransform's fields or its Transform's local x and y (RectTransform::NeedsLayout), a
//     plain object's local x and y, a canvas group's alpha, interactable, blocksRaycasts or
//     ignoreParentGroups, a mask's showMaskGraphic, a grid's settings (NeedsArrange).
// Layout makes the tree's items: its graphics in drawing order with their group alpha and masks.
// Drawing and hit testing read positions from the Transforms as they are at that moment.
//
// Screen-space overlay canvases are drawn by the UI's own pass, after the world, in increasing
// sortingOrder; world-space canvases are drawn by the world pass among the sprites, by their
// sortingOrder, seen through the main camera, each from its own items.
//
// Hit testing looks at the graphics from the topmost down. A graphic is hit when it is shown and
// enabled, a raycast target, not under a canvas group that lets rays through, inside its mask
// (or outside it, for the inverted kind) and the point lies in its rectangle. Canvas group alpha
// does not matter. The UI reads World's pointer state and never changes it: game code sees every
// press and release too, and asks IsPointerOverUi() when it wants to know.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

class Button;
class Canvas;
class CanvasGroup;
class Graphic;
class GridLayoutGroup;
class Mask;

/// A graphic under a point, and the object it is on.
struct RaycastResult {
  GameObject* gameObject = nullptr;  ///< the graphic's object
  Graphic* graphic = nullptr;  ///< the graphic hit
};

/// A UI element of an overlay canvas as it lies on the screen now (reports, layout tests).
struct ElementOnScreen {
  GameObject* object = nullptr;
  std::string path;                  ///< object names from the canvas down: "Canvas/Cards/Switch"
  float x = 0, y = 0;                ///< top-left of its box on screen, pixels, y down
  float width = 0, height = 0;       ///< size of that box in pixels
  bool button = false;               ///< carries an enabled Button
  bool topLevel = false;             ///< a direct child of its canvas
  bool stretched = false;            ///< its anchors differ: it grows with its parent
  float fontPixels = 0;              ///< a text's font size on screen, pixels; 0 for the rest
  float alpha = 1;                   ///< its graphic's colour alpha times the canvas groups' (1 without a graphic)
};

/// Lays out canvases, routes pointer 0 to buttons and draws the UI (see the top of this file).
class UiSystem : public Subsystem {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  void LateUpdate() override;
  void SceneUnloaded() override;
  void BeforeDestroy(GameObject& o) override;
  void ObjectShownChanged(GameObject& o, bool shown) override;
  void ObjectReparented(GameObject& o) override;
  /// After the tweens, so a tweened element is laid out and hit where it is drawn.
  int Order() const override { return 50; }

  /// Screen size used for layout and hit testing. Taken from the display each frame when there
  /// is one; tests without a display set it here.
  void SetScreenSize(int width, int height);
  /// The screen size in use.
  ScreenInfo screen() const { return screen_; }

  /// Builds and lays out every canvas now, whatever changed (LateUpdate does what is needed).
  void Refresh();
  /// Every graphic hit at `screenPoint` (pixels, y down), topmost first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPoint);
  /// Something of the UI would take a press at the pointer's position now.
  bool IsPointerOverUi();
  /// The button a press at `screenPoint` would go to (nullptr: none, or something above it).
  Button* ButtonAt(Vec2 screenPoint);
  /// The control a press at `screenPoint` lands on: the button on the topmost graphic hit or
  /// its parents, whether it takes clicks now or not (a card not yet paid for is still a card).
  /// nullptr when the press lands on no control. A gesture that starts on one is the control's.
  Button* ControlAt(Vec2 screenPoint);
  /// Lays out `o` and the elements above it for the current screen, shown or hidden, so that its
  /// world position is where it will be drawn (a hidden element keeps its last layout otherwise).
  void LayOutBranch(GameObject& o);
  /// Every shown element of the overlay canvases that is a direct child of its canvas, a button
  /// or a text, in drawing order, as the last layout placed it.
  std::vector<ElementOnScreen> ShownElements();

  /// Overlay canvases' quads (the UI pass does this each frame).
  void SubmitOverlay(DrawList& out, const ScreenInfo& screen);
  /// A world-space canvas' quads for `view` (its Canvas calls it from the world pass).
  void DrawWorldCanvas(Canvas& canvas, DrawList& out, const View& view);

  // Registration by the components themselves.
  /// A canvas became active.
  void AddCanvas(Canvas& c);
  /// A canvas stopped being active.
  void RemoveCanvas(Canvas& c);
  /// A button became active.
  void AddButton(Button& b);
  /// A button stopped being active.
  void RemoveButton(Button& b);
  /// A UI component of `o` was enabled, disabled or added: its tree is built again.
  void ComponentChanged(GameObject& o);

 private:
  /// A graphic of a tree as its last layout left it.
  struct Item {
    Graphic* graphic = nullptr;
    float alpha = 1;            // canvas groups
    bool blocks = true;         // canvas groups let rays hit it
    int mask = -1;              // index in the tree's masks of the mask it is under
    bool writesMask = false;    // the graphic of a mask: writes masks[ownMask]
    bool visible = true;        // false: a mask graphic that only shapes the stencil
    int ownMask = -1;
  };
  struct MaskEntry {
    int id = 0;
    int parent = -1;            // the mask it lies in
    Graphic* graphic = nullptr;  // whose rectangle it is
  };
  /// A canvas group as the last layout read it.
  struct GroupState {
    CanvasGroup* group = nullptr;
    bool enabled = true;
    float alpha = 1;
    bool interactable = true, blocksRaycasts = true, ignoreParentGroups = false;
    bool operator==(const GroupState&) const = default;
  };
  /// A shown object of a tree, its UI components, and what its last layout read and made.
  struct Node {
    GameObject* object = nullptr;
    uint32_t slot = 0;           // the object's handle index
    int parent = -1;             // index in the tree's nodes; -1: the canvas' own object
    RectTransform* rect = nullptr;  // none: a plain object, which groups its children
    GridLayoutGroup* grid = nullptr;
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    uint32_t groupsBegin = 0, groupsEnd = 0;  // its canvas groups in the tree's groups
    Vec2 laidLocal{};            // local x, y of a plain object
    bool maskShowsGraphic = true;
    Rect laidRect{};             // its rectangle, which its children are placed in
    float alpha = 1;             // group alpha and blocking for its children
    bool blocks = true;
    int childMask = -1;          // the mask its children are under
  };
  /// One root canvas and everything drawn with it.
  struct Tree {
    Canvas* canvas = nullptr;
    bool overlay = true;         // the sort key as last sorted
    int sortingOrder = 0;
    std::vector<Node> nodes;     // depth first: a parent before its children
    std::vector<GroupState> groups;
    std::vector<Item> items;     // drawing order
    std::vector<MaskEntry> masks;
    Rect rootRect{};
    bool built = false;          // false: build the nodes again before any use
    bool laidOut = false;        // false: lay out again before any use
  };
  struct ButtonEntry {
    Button* button = nullptr;
    bool pressed = false, interactable = true;  // as the tint was last applied
    const Graphic* target = nullptr;
  };
  class OverlayPass : public DrawPass {
   public:
    explicit OverlayPass(UiSystem& ui) : ui_(ui) {}
    int PassOrder() const override { return 100; }
    void Submit(DrawList& out, const ScreenInfo& screen) override { ui_.SubmitOverlay(out, screen); }
   private:
    UiSystem& ui_;
  };

  void ConnectDisplay();
  /// Brings the trees up to date: collected, sorted, built and laid out. `checkValues`: also
  /// compare what the layouts read (once a frame); otherwise only structure and screen.
  void Update(bool checkValues);
  /// Update(false) when something came or went: what drawing and hit tests need first.
  void RefreshIfStale() {
    if (canvasesChanged_ || treesStale_ || relayoutAll_) Update(false);
  }
  void Recollect();
  void Build(Tree& t);
  void AddNode(Tree& t, GameObject& o, int parent);
  void ForgetNodes(Tree& t);
  bool NeedsLayout(const Tree& t) const;
  void Layout(Tree& t);
  Tree* OwnerOf(const GameObject& o) const;
  /// Marks the tree of `o` (or of its parent) to be built again; false when neither is in one.
  bool MarkTreeOf(const GameObject& o);
  bool Project(const Tree& t, Vec3 world, Vec2& screen) const;
  bool ScreenQuad(const Tree& t, const Graphic& g, Vec2 out[4]) const;
  bool HitOk(const Tree& t, const Item& it, Vec2 p) const;
  void Emit(const Tree& t, const Item& it, DrawList& out, int64_t sortKey, const View* view);
  void RoutePointer();
  /// Tints the buttons whose state changed (all of them when `all`).
  void ApplyTints(bool all);

  World& world_;
  ScreenInfo screen_{};
  bool screenFromDisplay_ = true;
  bool relayoutAll_ = true;      // the screen changed
  View worldView_{};             // the main camera's, taken for each hit test
  bool hasWorldView_ = false;
  std::vector<Canvas*> canvases_;  // active canvases, nested ones too
  std::unordered_map<const Canvas*, std::unique_ptr<Tree>> trees_;  // the root canvases' trees
  std::vector<Tree*> order_;     // world canvases first, then overlays; by sortingOrder, scene order
  bool canvasesChanged_ = true;  // collect and sort the trees again before any use
  bool treesStale_ = true;       // some tree is to be built or laid out again
  std::vector<Tree*> owner_;     // by object handle index: the tree the object is a node of
  std::vector<ButtonEntry> buttons_;
  bool tintsStale_ = true;       // a tree was built or a group switch changed: tint all
  Ref<Button> pressed_;
  OverlayPass pass_;
  bool passAdded_ = false;
  std::vector<UiQuad> quads_;  // scratch
};

}  // namespace engine::ui
