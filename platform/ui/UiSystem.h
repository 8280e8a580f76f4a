#pragma once
// The UI of a world: layout, drawing and pointer routing for every canvas.
//
// Once a frame, after the tweens (LateUpdate), it lays every root canvas out for the screen,
// walks it in scene order (that is the drawing order: later siblings on top), and routes pointer
// 0 to buttons. Screen-space overlay canvases are drawn by its own pass, after the world, in
// increasing sortingOrder; world-space canvases are drawn by the world pass among the sprites,
// by their sortingOrder, seen through the main camera.
//
// Hit testing looks at the graphics from the topmost down. A graphic is hit when it is shown and
// enabled, a raycast target, not under a canvas group that lets rays through, inside its mask
// (or outside it, for the inverted kind) and the point lies in its rectangle. Canvas group alpha
// does not matter. The UI reads World's pointer state and never changes it: game code sees every
// press and release too, and asks IsPointerOverUi() when it wants to know.
#include <string>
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
class Graphic;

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
  void BeforeDestroy(GameObject&) override { stale_ = true; }
  void ObjectShownChanged(GameObject&, bool) override { stale_ = true; }
  /// After the tweens, so a tweened element is laid out and hit where it is drawn.
  int Order() const override { return 50; }

  /// Screen size used for layout and hit testing. Taken from the display each frame when there
  /// is one; tests without a display set it here.
  void SetScreenSize(int width, int height);
  /// The screen size in use.
  ScreenInfo screen() const { return screen_; }

  /// Lays out every canvas and rebuilds the hit-test list now (LateUpdate does it every frame).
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

 private:
  /// A graphic as the walk found it.
  struct Item {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;   // the root canvas it is drawn with
    float alpha = 1;            // canvas groups
    bool blocks = true;         // canvas groups let rays hit it
    int mask = -1;              // index in masks_ of the mask it is under
    bool writesMask = false;    // the graphic of a mask: writes masks_[ownMask]
    bool visible = true;        // false: a mask graphic that only shapes the stencil
    int ownMask = -1;
    Vec2 quad[4];               // its rectangle on the screen (pixels, y down), for hits
  };
  struct MaskEntry {
    int id = 0;
    int parent = -1;
    Vec2 quad[4];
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
  std::vector<Canvas*> SortedCanvases() const;
  void Walk(GameObject& o, const Rect& parentRect, float alpha, bool blocks, int mask, Canvas& root, bool isRoot);
  bool Project(const Canvas& root, Vec3 world, Vec2& screen) const;
  bool HitOk(const Item& it, Vec2 p) const;
  void Emit(const Item& it, DrawList& out, int64_t sortKey, const View* view);
  void RoutePointer();
  void ApplyTints();
  void RefreshIfStale() { if (stale_) Refresh(); }

  World& world_;
  ScreenInfo screen_{};
  bool screenFromDisplay_ = true;
  View worldView_{};
  bool hasWorldView_ = false;
  std::vector<Canvas*> canvases_;
  std::vector<Button*> buttons_;
  std::vector<Item> items_;       // world-space canvases first, then overlays; drawing order
  std::vector<MaskEntry> masks_;
  Ref<Button> pressed_;
  OverlayPass pass_;
  bool passAdded_ = false;
  bool stale_ = true;             // objects went away or changed since the last Refresh
  std::vector<UiQuad> quads_;  // scratch
};

}  // namespace engine::ui
