#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Loader.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

/// Draws everywhere except inside the mask above it, as the tutorial's dark overlay does.
class InvertedImage : public Image {
 public:
  MaterialPtr materialForRendering() override {
    MaterialPtr m = Image::materialForRendering()->Copy();
    m->SetInt("_StencilComp", 6);
    ++requests;
    return m;
  }
  int requests = 0;
};

/// Counts calls that scene data binds to a button.
class ClickCounter : public Behaviour {
 public:
  int clicks = 0;
  int lastArg = 0;
  void Add(int n) {
    ++clicks;
    lastArg = n;
  }
  static void Reflect(Reflector<ClickCounter>& r) { r.Method("Add", &ClickCounter::Add); }
};
THRONE_COMPONENT(ClickCounter)

struct Layout {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{}, size{100, 100};
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::StartCapture(&log_);
    ui_.SetScreenSize(1920, 1080);
  }
  void TearDown() override { Log::StopCapture(); }

  GameObject& MakeCanvas(int sortingOrder = 0, const char* name = "Canvas") {
    GameObject& o = world_.CreateObject(name);
    o.AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  GameObject& Element(GameObject& parent, const Layout& l, const char* name = "E") {
    GameObject& o = world_.CreateObject(name, &parent.transform());
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = l.anchorMin;
    rt->anchorMax = l.anchorMax;
    rt->pivot = l.pivot;
    rt->anchoredPosition = l.position;
    rt->sizeDelta = l.size;
    return o;
  }
  /// An element with an image and a button that counts its clicks.
  Button* MakeButton(GameObject& parent, const Layout& l, int& clicks, const char* name = "Button") {
    GameObject& o = Element(parent, l, name);
    o.AddComponent<Image>();
    auto* b = o.AddComponent<Button>();
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  /// Screen rectangle (pixels, y up) of an element after layout: lower left and upper right.
  std::pair<Vec2, Vec2> ScreenRect(GameObject& o) {
    Vec3 c[4];
    o.GetComponent<RectTransform>()->GetWorldCorners(c);
    return {{c[0].x, c[0].y}, {c[2].x, c[2].y}};
  }
  void Frame() { world_.Frame(1.0f / 60); }
  void Tap(Vec2 down, Vec2 up) {
    world_.QueuePointerEvent({PointerEventKind::Down, down});
    Frame();
    world_.QueuePointerEvent({PointerEventKind::Up, up});
    Frame();
  }
  std::vector<DrawCommand> Overlay() {
    DrawList list;
    ui_.SubmitOverlay(list, ui_.screen());
    return list.commands();
  }

  World world_;
  UiSystem& ui_ = world_.Get<UiSystem>();
  std::vector<Log::Line> log_;
};

void ExpectNear(Vec2 a, Vec2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

// ---- scaling and layout ----

TEST(CanvasScaler, ScalesFromTheReferenceResolution) {
  constexpr auto kBlend = ScreenMatchMode::MatchWidthOrHeight, kExpand = ScreenMatchMode::Expand,
                 kShrink = ScreenMatchMode::Shrink;
  struct Case { int w, h; ScreenMatchMode match; float blend; ScaleMode mode; float expected; };
  const Case cases[] = {
      {1920, 1080, kBlend, 0, ScaleMode::ScaleWithScreenSize, 1},
      {1280, 720, kBlend, 1, ScaleMode::ScaleWithScreenSize, 720.0f / 1080},
      {1280, 720, kBlend, 0, ScaleMode::ScaleWithScreenSize, 1280.0f / 1920},
      {3840, 1080, kBlend, 0, ScaleMode::ScaleWithScreenSize, 2},
      {3840, 1080, kBlend, 1, ScaleMode::ScaleWithScreenSize, 1},
      {3840, 1080, kBlend, 0.5f, ScaleMode::ScaleWithScreenSize, std::sqrt(2.0f)},
      {2400, 1080, kBlend, 1, ScaleMode::ConstantPixelSize, 1.5f},
      // Expand fits the reference on the screen: wide phones by the height, 4:3 and portrait by the width.
      {2560, 1080, kExpand, 0, ScaleMode::ScaleWithScreenSize, 1},
      {1280, 720, kExpand, 0, ScaleMode::ScaleWithScreenSize, 720.0f / 1080},
      {1024, 768, kExpand, 1, ScaleMode::ScaleWithScreenSize, 1024.0f / 1920},
      {720, 1280, kExpand, 1, ScaleMode::ScaleWithScreenSize, 720.0f / 1920},
      {1024, 768, kShrink, 0, ScaleMode::ScaleWithScreenSize, 768.0f / 1080},
      {2560, 1080, kShrink, 0, ScaleMode::ScaleWithScreenSize, 2560.0f / 1920},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.screenMatchMode = c.match;
    canvas.matchWidthOrHeight = c.blend;
    canvas.uiScaleMode = c.mode;
    canvas.scaleFactor = 1.5f;
    EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.expected, 1e-4f)
        << c.w << "x" << c.h << " " << NameOf(c.match) << " " << c.blend;
  }
  EXPECT_EQ(Canvas().screenMatchMode, kExpand) << "the default";
}

TEST_F(UiTest, AnchorsAndPivotsPlaceElementsOnScreensOfAnySize) {
  GameObject& canvas = MakeCanvas();
  struct Case { const char* name; Layout layout; Vec2 min1080, max1080; };
  const Case cases[] = {
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, {860, 490}, {1060, 590}},
      {"upper right", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {1810, 1010}, {1910, 1060}},
      {"lower left", {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}}, {30, 40}, {40, 50}},
      {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}}, {50, 50}, {1870, 1030}},
      {"top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {0, 960}, {1920, 1080}},
  };
  std::vector<GameObject*> elements;
  for (const Case& c : cases) elements.push_back(&Element(canvas, c.layout, c.name));

  // The reference screen, a smaller one of the same shape (everything scales by 2/3), and a wider
  // phone whose height matches the reference (the canvas grows wider, corners follow the edges).
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{2400, 1080}}) {
    ui_.SetScreenSize(w, h);
    ui_.Refresh();
    float s = h / 1080.0f;
    float extra = (w / s - 1920);  // canvas units beyond the reference width
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      auto [lo, hi] = ScreenRect(*elements[i]);
      // Along x an element moves with its anchors and stretches with their spread.
      float shiftLo = extra * c.layout.anchorMin.x, shiftHi = extra * c.layout.anchorMax.x;
      std::string what = std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h);
      ExpectNear(lo, Vec2{(c.min1080.x + shiftLo) * s, c.min1080.y * s}, what + " lower left");
      ExpectNear(hi, Vec2{(c.max1080.x + shiftHi) * s, c.max1080.y * s}, what + " upper right");
    }
  }
}

TEST_F(UiTest, ChildrenArePlacedInTheirParentsRectangle) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = Element(canvas, {{0, 1}, {0, 1}, {0, 1}, {100, -100}, {400, 300}}, "Panel");
  GameObject& inner = Element(panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, "Inner");
  GameObject& corner = Element(inner, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}}, "Corner");
  ui_.Refresh();
  auto [lo, hi] = ScreenRect(inner);
  ExpectNear(lo, {110, 690}, "inner lower left");
  ExpectNear(hi, {490, 970}, "inner upper right");
  auto [clo, chi] = ScreenRect(corner);
  ExpectNear(clo, {440, 690}, "corner lower left");
  ExpectNear(chi, {490, 740}, "corner upper right");
  // A parent's scale reaches its children (a tweened pop).
  panel.transform().SetLocalScale(2);
  ui_.Refresh();
  EXPECT_NEAR(ScreenRect(corner).second.x - ScreenRect(corner).first.x, 100, 0.01f);
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
  GameObject& canvas = MakeCanvas();
  GameObject& e = Element(canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {10, 10}});
  ui_.Refresh();
  EXPECT_EQ(e.transform().localPosition().xy(), (Vec2{-860, -440}));
  // As a local-move tween or game code would.
  e.transform().SetLocalPosition({-800, -400, 0});
  ui_.Refresh();
  EXPECT_EQ(e.GetComponent<RectTransform>()->anchoredPosition, (Vec2{160, 140}));
  // The element keeps that offset from its anchor on another screen.
  ui_.SetScreenSize(2400, 1080);
  ui_.Refresh();
  EXPECT_EQ(ScreenRect(e).first, (Vec2{155, 135}));
}

// ---- pointer routing ----

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
  GameObject& canvas = MakeCanvas();
  int a = 0, b = 0;
  MakeButton(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {100, 100}}, a, "A");
  MakeButton(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {100, 100}}, b, "B");
  const Vec2 onA{760, 540}, onB{1160, 540}, nowhere{100, 100};

  Tap(onA, onB);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Tap(nowhere, onA);
  EXPECT_EQ(a, 0);
  Tap(onA, onA);
  EXPECT_EQ(a, 1);
  // Leaving the button and coming back before the release still clicks it.
  world_.QueuePointerEvent({PointerEventKind::Down, onB});
  Frame();
  world_.QueuePointerEvent({PointerEventKind::Move, nowhere});
  Frame();
  world_.QueuePointerEvent({PointerEventKind::Up, onB});
  Frame();
  EXPECT_EQ(b, 1);
  // The raw pointer still reaches game code: the release is there for the bow to read.
  EXPECT_TRUE(world_.pointer().releasedThisFrame);
  EXPECT_EQ(world_.pointer().position, onB);
}

TEST_F(UiTest, PressesGoToTheTopmostTargetThroughCanvasGroups) {
  // A button with a panel over it; the panel's group decides what the pointer reaches.
  struct Case {
    const char* name;
    float alpha;
    bool blocks;
    bool overlayTarget;
    bool expectClick;
  };
  const Case cases[] = {
      {"opaque panel blocks", 1, true, true, false},
      {"invisible panel still blocks", 0, true, true, false},
      {"panel letting rays through", 1, false, true, true},
      {"panel that is no raycast target", 1, true, false, true},
  };
  for (const Case& c : cases) {
    world_.ClearScene();
    GameObject& canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, {}, clicks);
    GameObject& panel = Element(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Panel");
    panel.AddComponent<Image>()->raycastTarget = c.overlayTarget;
    auto* g = panel.AddComponent<CanvasGroup>();
    g->alpha = c.alpha;
    g->blocksRaycasts = c.blocks;
    Frame();
    EXPECT_EQ(ui_.IsPointerOverUi(), true) << c.name;  // the button is there either way
    Tap({960, 540}, {960, 540});
    EXPECT_EQ(clicks, c.expectClick ? 1 : 0) << c.name;
  }
}

TEST_F(UiTest, InteractableAndEnabledSwitchesStopClicks) {
  struct Case {
    const char* name;
    bool interactable, enabled, groupInteractable, groupOnParent;
    bool click;
  };
  const Case cases[] = {
      {"plain", true, true, true, false, true},
      {"not interactable", false, true, true, false, false},
      {"switched off", true, false, true, false, false},
      {"group not interactable", true, true, false, false, false},
      {"parent group not interactable", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    world_.ClearScene();
    GameObject& canvas = MakeCanvas();
    GameObject& holder = Element(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Holder");
    int clicks = 0;
    Button* b = MakeButton(holder, {}, clicks);
    b->interactable = c.interactable;
    b->SetEnabled(c.enabled);
    (c.groupOnParent ? holder : b->gameObject()).AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    Tap({960, 540}, {960, 540});
    EXPECT_EQ(clicks, c.click ? 1 : 0) << c.name;
    // A button that cannot click looks it; a switched-off one shows its graphic plainly.
    bool looksDisabled = c.enabled && !(c.interactable && c.groupInteractable);
    Color expected = looksDisabled ? b->disabledColor : Color::White();
    auto cmds = Overlay();
    ASSERT_EQ(cmds.size(), 1u) << c.name;
    EXPECT_EQ(cmds[0].color, expected) << c.name;
    // Click() from code obeys the same switches.
    b->Click();
    EXPECT_EQ(clicks, c.click ? 2 : 0) << c.name;
  }
}

TEST_F(UiTest, AButtonShowsItsPressedTintWhileHeld) {
  GameObject& canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(canvas, {}, clicks);
  world_.QueuePointerEvent({PointerEventKind::Down, {960, 540}});
  Frame();
  EXPECT_EQ(Overlay()[0].color, b->pressedColor);
  world_.QueuePointerEvent({PointerEventKind::Up, {960, 540}});
  Frame();
  EXPECT_EQ(Overlay()[0].color, b->normalColor);
}

TEST_F(UiTest, TheHigherCanvasIsDrawnLaterAndHitFirst) {
  GameObject& top = MakeCanvas(5, "Top");
  GameObject& bottom = MakeCanvas(1, "Bottom");
  int upper = 0, lower = 0;
  MakeButton(top, {}, upper);
  MakeButton(bottom, {}, lower);
  Frame();
  auto hits = ui_.RaycastAll({960, 540});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->transform().parent(), &top.transform());
  auto cmds = Overlay();
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_LT(cmds[0].sortKey, cmds[1].sortKey);
  Tap({960, 540}, {960, 540});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
}

TEST_F(UiTest, ListenersCanBeRemovedWhileBindingsFromDataStay) {
  std::vector<std::string> errors;
  auto& loader = world_.Get<DataLoader>();
  ASSERT_TRUE(loader.LoadSceneText(R"({ "objects": [
    { "name": "Counter", "components": [ { "type": "ClickCounter" } ] },
    { "name": "Canvas", "components": [ { "type": "Canvas", "sortingOrder": 2 } ],
      "children": [ { "name": "Play", "components": [
        { "type": "RectTransform", "sizeDelta": [300, 100] },
        { "type": "Image", "color": "#ff0000" },
        { "type": "Button", "onClick": [ { "target": "#Counter", "method": "Add", "arg": 7 } ] } ] } ] } ] })",
                                   "ui_scene", errors))
      << (errors.empty() ? "" : errors[0]);
  auto* counter = world_.FindByName("Counter")->GetComponent<ClickCounter>();
  auto* button = world_.FindByName("Play")->GetComponent<Button>();
  int listened = 0;
  button->onClick.AddListener([&] { ++listened; });
  Tap({960, 540}, {960, 540});
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->lastArg, 7);
  EXPECT_EQ(listened, 1);
  button->onClick.RemoveAllListeners();
  Tap({960, 540}, {960, 540});
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(listened, 1);
}

TEST_F(UiTest, BadUiDataNamesTheField) {
  std::vector<std::string> errors;
  auto& loader = world_.Get<DataLoader>();
  EXPECT_FALSE(loader.LoadSceneText(R"({ "objects": [ { "name": "C", "components": [
      { "type": "Canvas", "renderMode": "ScreenSpaceCamera" } ] } ] })",
                                    "bad_ui", errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("renderMode"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("ScreenSpaceCamera"), std::string::npos) << errors[0];
}

TEST_F(UiTest, AnElementDestroyedAtTheEndOfAFrameIsNeitherDrawnNorHit) {
  GameObject& canvas = MakeCanvas();
  int clicks = 0;
  Button* b = MakeButton(canvas, {}, clicks);
  Frame();
  world_.Destroy(b->gameObject());
  Frame();  // laid out in LateUpdate, destroyed after it, then drawn
  EXPECT_TRUE(Overlay().empty());
  EXPECT_TRUE(ui_.RaycastAll({960, 540}).empty());
}

// ---- grid ----

TEST_F(UiTest, GridPlacesShownChildrenInCells) {
  GameObject& canvas = MakeCanvas();
  // 440 wide: 20 + 3 x 100 + 2 x 10 = 340 fits three columns, a fourth would not.
  GameObject& grid = Element(canvas, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {440, 400}}, "Grid");
  auto* g = grid.AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->padding.left = 20;
  g->padding.top = 10;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(&Element(grid, {}, "Cell"));
  cells[2]->SetActive(false);  // hidden children take no cell
  ui_.Refresh();
  // Upper-left corners of the cells relative to the grid's upper-left corner (y up).
  const Vec2 expected[] = {{20, -10}, {130, -10}, {}, {240, -10}, {20, -65}, {130, -65}};
  for (int i : {0, 1, 3, 4, 5}) {
    Vec2 centre = cells[i]->transform().localPosition().xy();
    ExpectNear(centre - Vec2{50, -25}, expected[i], "cell " + std::to_string(i));
    EXPECT_EQ(cells[i]->GetComponent<RectTransform>()->size(), (Vec2{100, 50}));
  }

  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  ui_.Refresh();
  // The hidden child still takes no cell: the third shown child starts the second row.
  ExpectNear(cells[3]->transform().localPosition().xy() - Vec2{50, -25}, {20, -65}, "two columns, row 2");
  ExpectNear(cells[5]->transform().localPosition().xy() - Vec2{50, -25}, {20, -120}, "two columns, row 3");

  // Switched off, the grid leaves its children where they are.
  Vec2 before = cells[5]->transform().localPosition().xy();
  g->SetEnabled(false);
  g->cellSize = {300, 300};
  ui_.Refresh();
  EXPECT_EQ(cells[5]->transform().localPosition().xy(), before);
}

// ---- drawing: fill, alpha, masks ----

TEST_F(UiTest, FillAndGroupAlphaReachTheDrawCommands) {
  GameObject& canvas = MakeCanvas();
  GameObject& outer = Element(canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Outer");
  outer.AddComponent<CanvasGroup>()->alpha = 0.5f;
  GameObject& bar = Element(outer, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {400, 40}}, "Bar");
  bar.AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* img = bar.AddComponent<Image>();
  img->fillAmount = 0.25f;
  img->color = {1, 0, 0, 0.8f};
  ui_.Refresh();
  auto cmds = Overlay();
  ASSERT_EQ(cmds.size(), 1u);
  EXPECT_FLOAT_EQ(cmds[0].fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(cmds[0].color.a, 0.2f);
  ExpectNear(cmds[0].position, {1160, 540}, "centre of the bar");  // pivot at the left edge
  ExpectNear(cmds[0].size, {400, 40}, "size");

  // The material's fill multiplies; out-of-range fill amounts are clamped.
  auto m = std::make_shared<Material>();
  m->SetFloat("_FillAmount", 0.5f);
  img->SetMaterial(m);
  img->fillAmount = 1.7f;
  EXPECT_FLOAT_EQ(Overlay()[0].fillAmount, 0.5f);
}

TEST_F(UiTest, MasksShapeWhatIsBelowThemAndTheInvertedKindCutsAHole) {
  GameObject& canvas = MakeCanvas();
  GameObject& hole = Element(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}}, "Hole");
  hole.AddComponent<Image>();
  Mask* mask = hole.AddComponent<Mask>();
  mask->showMaskGraphic = false;
  GameObject& inside = Element(hole, {}, "Inside");
  inside.AddComponent<Image>();
  GameObject& dark = Element(hole, {}, "Dark");
  auto* overlay = dark.AddComponent<InvertedImage>();
  overlay->color = {0, 0, 0, 0.7f};
  dark.GetComponent<RectTransform>()->sizeDelta = {1920, 1080};
  ui_.Refresh();

  auto cmds = Overlay();
  ASSERT_EQ(cmds.size(), 3u);  // the mask's shape (not shown itself), the inside image, the overlay
  EXPECT_EQ(cmds[0].stencil, StencilOp::WriteMask);
  EXPECT_EQ(cmds[0].maskId, mask->id());
  EXPECT_EQ(cmds[1].stencil, StencilOp::Inside);
  EXPECT_EQ(cmds[1].maskId, mask->id());
  EXPECT_EQ(cmds[2].stencil, StencilOp::Outside);
  EXPECT_EQ(cmds[2].maskId, mask->id());

  // The overlay takes presses everywhere but in the hole, where the inside image gets them.
  auto hitsInHole = ui_.RaycastAll({960, 540});
  ASSERT_FALSE(hitsInHole.empty());
  EXPECT_EQ(hitsInHole[0].gameObject, &inside);
  auto hitsOutside = ui_.RaycastAll({100, 100});
  ASSERT_EQ(hitsOutside.size(), 1u);
  EXPECT_EQ(hitsOutside[0].gameObject, &dark);

  // The material is asked for when something changed, not every frame.
  int asked = overlay->requests;
  Frame();
  Frame();
  Overlay();
  EXPECT_EQ(overlay->requests, asked);
  // Out of the mask, the inverted image simply draws everywhere.
  dark.transform().SetParent(&canvas.transform(), false);
  auto after = Overlay();
  ui_.Refresh();
  after = Overlay();
  EXPECT_EQ(after.back().stencil, StencilOp::None);
  EXPECT_GT(overlay->requests, asked);
}

// ---- text ----

TEST_F(UiTest, TextLinesAreAlignedInTheirRectangle) {
  GameObject& canvas = MakeCanvas();
  ui_.SetScreenSize(1280, 720);  // texts rasterise at the size they take on this screen
  GameObject& box = Element(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300}}, "Box");
  auto* text = box.AddComponent<Text>();
  text->text = "Wave 3";
  text->fontSize = 48;
  text->color = {1, 1, 0, 1};
  struct Case { TextAnchor a; float cx, cy; };  // expected centre of the line, as a fraction of the box
  // The box spans x 440..840 and y 260..460 on the 1280x720 screen.
  for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
    text->alignment = a;
    ui_.Refresh();
    auto cmds = Overlay();
    ASSERT_EQ(cmds.size(), 1u) << NameOf(a);
    const DrawCommand& c = cmds[0];
    EXPECT_NE(c.texture, 0u);
    EXPECT_EQ(c.color, text->color);
    float left = c.position.x - c.size.x / 2, right = c.position.x + c.size.x / 2;
    float top = c.position.y - c.size.y / 2, bottom = c.position.y + c.size.y / 2;
    if (a == TextAnchor::UpperLeft) {
      EXPECT_NEAR(left, 440, 0.5f);
      EXPECT_NEAR(top, 260, 0.5f);
    } else if (a == TextAnchor::MiddleCenter) {
      EXPECT_NEAR(c.position.x, 640, 0.5f);
      EXPECT_NEAR(c.position.y, 360, 0.5f);
    } else {
      EXPECT_NEAR(right, 840, 0.5f);
      EXPECT_NEAR(bottom, 460, 2.0f);  // the line box is a little taller than the glyphs' raster
    }
  }
  // A long text breaks between words to stay inside the width.
  text->text = "Draw the bow and release to shoot at the enemies";
  ui_.Refresh();
  auto cmds = Overlay();
  EXPECT_GT(cmds.size(), 1u);
  for (auto& c : cmds) EXPECT_LE(c.size.x, 400.5f);
  std::string joined;
  for (auto& l : text->lines()) joined += (joined.empty() ? "" : " ") + l;
  EXPECT_EQ(joined, text->text);
}

// ---- world-space canvases ----

TEST_F(UiTest, WorldSpaceCanvasesAreSeenThroughTheMainCamera) {
  GameObject& cam = world_.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>()->orthographicSize = 5;  // 1080 / 10 = 108 pixels per unit
  GameObject& canvasObj = MakeCanvas(3, "Health");
  auto* canvas = canvasObj.GetComponent<Canvas>();
  canvas->renderMode = RenderMode::WorldSpace;
  canvasObj.AddComponent<RectTransform>()->sizeDelta = {100, 20};
  canvasObj.transform().SetLocalPosition({2, 1, 0});
  canvasObj.transform().SetLocalScale(0.01f);
  GameObject& bar = Element(canvasObj, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, "Bar");
  bar.AddComponent<Image>()->fillAmount = 0.5f;
  Frame();

  EXPECT_TRUE(Overlay().empty());  // not drawn by the overlay pass
  DrawList list;
  View view = cam.GetComponent<Camera>()->ViewFor(ui_.screen());
  canvas->Draw(list, view);
  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCommand& c = list.commands()[0];
  ExpectNear(c.position, view.WorldToScreen({2, 1}), "bar centre");
  ExpectNear(c.size, Vec2{1, 0.2f} * view.pixelsPerUnit, "bar size");
  EXPECT_EQ(c.sortKey, 3);
  EXPECT_FLOAT_EQ(c.fillAmount, 0.5f);
  // And hit where it is drawn.
  EXPECT_EQ(ui_.RaycastAll(view.WorldToScreen({2.4f, 1.05f})).size(), 1u);
  EXPECT_TRUE(ui_.RaycastAll(view.WorldToScreen({2.6f, 1})).empty());
}

}  // namespace
