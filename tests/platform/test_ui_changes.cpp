// The UI works only when something changed: every change a layout reads shows at the next frame
// without an explicit Refresh, and a frame where nothing changed lays nothing out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

/// Counts how often a layout asks for its material (each layout asks once it is marked dirty).
class CountingImage : public Image {
 public:
  // Counts the call, then hands back the base class's material, so the image draws like a plain
  // Image while `asked` grows.
  MaterialPtr materialForRendering() override {
    ++asked;
    return Image::materialForRendering();
  }
  // Runs up from zero and is never reset; tests compare the values before and after a stretch of
  // frames.
  int asked = 0;
};

// Shared scene for the tests: a world, its UI system and short helpers to build elements, run a
// frame and read back what is drawn or hit. GoogleTest builds a new fixture for each test, so no
// canvas or sorting order carries over from one to the next.
class UiChangeTest : public ::testing::Test {
 protected:
  // The expected coordinates below rest on this size: the screen centre is (960, 540).
  void SetUp() override { ui_.SetScreenSize(1920, 1080); }

  // Inside the fixture this method's name hides the component type, which is why the type is
  // written `ui::Canvas` throughout.
  GameObject& Canvas(int sortingOrder = 0, const char* name = "Canvas") {
    GameObject& o = world_.CreateObject(name);
    o.AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  /// A 100 x 100 element at the canvas centre plus `offset`.
  GameObject& Element(GameObject& parent, Vec2 offset = {}, const char* name = "E") {
    GameObject& o = world_.CreateObject(name, &parent.transform());
    o.AddComponent<RectTransform>()->anchoredPosition = offset;
    return o;
  }
  // One step of the whole world at 60 frames per second. Changes are made between two calls, and
  // the expectations look at the state after the second.
  void Frame() { world_.Frame(1.0f / 60); }
  // Submits into a fresh list on each call, so the commands are those of the present state and
  // never pile up across calls.
  std::vector<DrawCommand> Overlay() {
    DrawList list;
    ui_.SubmitOverlay(list, ui_.screen());
    return list.commands();
  }
  /// The names of what a press at the screen point (y down) would hit, topmost first.
  std::vector<std::string> Hits(Vec2 p) {
    std::vector<std::string> names;
    for (auto& h : ui_.RaycastAll(p)) names.push_back(h.gameObject->name);
    return names;
  }

  World world_;
  // Bound to the system that `world_` holds, so `world_` has to stay declared above it: members
  // are initialised in declaration order.
  UiSystem& ui_ = world_.Get<UiSystem>();
};

TEST_F(UiChangeTest, EveryChangeALayoutReadsShowsAtTheNextFrame) {
  struct Case {
    const char* name;
    std::function<void(GameObject& canvas, GameObject& panel, GameObject& item)> change;
    std::function<void(GameObject& item)> check;
  };
  // Gives the position the layout wrote to the transform, in screen units with y up, whereas
  // `Hits` takes y down.
  auto centreOf = [](GameObject& o) { return o.transform().position().xy(); };
  // The cases run in this order on the same canvas, panel and item, and each starts from what the
  // earlier ones left behind. Moving, removing or inserting one can change the numbers expected
  // further down.
  const Case cases[] = {
      {"code moves the anchored position",
       [](GameObject&, GameObject&, GameObject& item) { item.GetComponent<RectTransform>()->anchoredPosition = {50, 0}; },
       [&](GameObject& item) { EXPECT_EQ(centreOf(item), (Vec2{1010, 540})); }},
      {"code stretches the panel its item is anchored in",
       [](GameObject&, GameObject& panel, GameObject& item) {
         auto* rt = item.GetComponent<RectTransform>();
         // Pins the item to the middle of the panel's right edge. These anchors stay in force for
         // all later cases.
         rt->anchorMin = rt->anchorMax = {1, 0.5f};
         rt->anchoredPosition = {};
         // With the panel centred at x = 960 and now 600 wide, its right edge lies at 960 + 300 =
         // 1260, which is where the item's centre must follow.
         panel.GetComponent<RectTransform>()->sizeDelta = {600, 100};
       },
       [&](GameObject& item) { EXPECT_EQ(centreOf(item), (Vec2{1260, 540})); }},
      {"a local-move tween drives the element",
       [](GameObject&, GameObject&, GameObject& item) { Tween::LocalMove(item, {300, 120, 0}, 0); },
       [&](GameObject& item) { EXPECT_EQ(item.GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, 120})); }},
      {"a canvas group fades",
       [](GameObject&, GameObject& panel, GameObject&) { panel.AddComponent<CanvasGroup>(); },
       nullptr},  // (a group that is only added changes nothing visible: see the next case)
      {"a canvas group's alpha changes",
       [](GameObject&, GameObject& panel, GameObject&) { panel.GetComponent<CanvasGroup>()->alpha = 0.25f; },
       [&](GameObject&) {
         auto cmds = Overlay();
         // The item's image is the one graphic in the scene so far. ASSERT leaves the lambda on a
         // mismatch, so `cmds[0]` is not read from an empty list.
         ASSERT_EQ(cmds.size(), 1u);
         EXPECT_FLOAT_EQ(cmds[0].color.a, 0.25f);
       }},
      {"a canvas group lets rays through",
       [](GameObject&, GameObject& panel, GameObject&) { panel.GetComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&](GameObject&) { EXPECT_TRUE(Hits({960, 540}).empty()); }},
      {"the item is hidden",
       [](GameObject&, GameObject&, GameObject& item) { item.SetActive(false); },
       [&](GameObject&) { EXPECT_TRUE(Overlay().empty()); }},
      {"the item is shown again",
       [](GameObject&, GameObject& panel, GameObject& item) {
         // The item still stands where the tween put it: local x 300 is exactly the panel's right
         // edge, hence anchored x 0, and it is 120 above the middle. Counted downwards that is y =
         // 540 - 120 = 420, the point pressed here.
         item.SetActive(true);
         // Undoes the earlier case; with the group still letting rays through, the press would
         // find nothing.
         panel.GetComponent<CanvasGroup>()->blocksRaycasts = true;
       },
       [&](GameObject&) { EXPECT_EQ(Hits({1260, 420}), (std::vector<std::string>{"Item"})); }},
      {"its image is switched off",
       [](GameObject&, GameObject&, GameObject& item) { item.GetComponent<Image>()->SetEnabled(false); },
       [&](GameObject&) { EXPECT_TRUE(Hits({1260, 420}).empty()); }},
      {"a new element gets an image",
       [this](GameObject&, GameObject& panel, GameObject&) {
         GameObject& badge = Element(panel, {-300, 0}, "Badge");
         // Lets the bare element be laid out first, so that the image added afterwards is the sole
         // change the next frame has to notice.
         Frame();
         badge.AddComponent<Image>();
       },
       [&](GameObject&) { EXPECT_EQ(Hits({660, 540}), (std::vector<std::string>{"Badge"})); }},
      {"the item moves to another panel",
       [this](GameObject& canvas, GameObject&, GameObject& item) {
         GameObject& corner = Element(canvas, {}, "Corner");
         auto* rt = corner.GetComponent<RectTransform>();
         // Puts the corner's lower left at (0, 0), so it covers 0 to 100 both ways. The item,
         // anchored at (1, 0.5) of it, lands at (100, 50).
         rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
         item.GetComponent<Image>()->SetEnabled(true);
         // Drops the 120 left by the tween, which would otherwise put the centre at y = 170.
         item.GetComponent<RectTransform>()->anchoredPosition = {};
         // Passing false keeps the local layout values instead of the world position, so the item
         // is placed afresh by its new parent.
         item.transform().SetParent(&corner.transform(), false);
       },
       [&](GameObject& item) { EXPECT_EQ(centreOf(item), (Vec2{100, 50})); }},
  };
  GameObject& canvas = Canvas();
  GameObject& panel = Element(canvas, {}, "Panel");
  GameObject& item = Element(panel, {}, "Item");
  item.AddComponent<Image>();
  // Settles the starting layout, so the first case is measured against a UI that has already been
  // laid out.
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change(canvas, panel, item);
    Frame();
    // The case that merely adds a group has no check; it prepares the group that the following
    // cases change.
    if (c.check) c.check(item);
  }
}

TEST_F(UiChangeTest, AFrameWhereNothingChangedLaysNothingOut) {
  GameObject& canvas = Canvas();
  GameObject& panel = Element(canvas, {}, "Panel");
  auto* image = Element(panel, {}, "Item").AddComponent<CountingImage>();
  auto* group = panel.AddComponent<CanvasGroup>();
  // Absorbs the changes made by building the scene, so the counts below start from rest.
  Frame();
  // Returns how many layouts ran in the given number of frames, read from how often the image was
  // asked for its material.
  auto layoutsDuring = [&](int frames) {
    int before = image->asked;
    for (int i = 0; i < frames; ++i) {
      image->SetMaterialDirty();  // so that a layout, if one runs, asks again
      Frame();
    }
    return image->asked - before;
  };
  // Also shows that marking the material dirty does not itself bring on a layout, which the
  // counting relies on.
  EXPECT_EQ(layoutsDuring(5), 0);
  group->alpha = 0.5f;
  // One change costs one layout: the first of the five frames does it and the other four stay
  // idle.
  EXPECT_EQ(layoutsDuring(5), 1);
  // Objects coming and going elsewhere in the scene are none of the UI's business.
  for (int i = 0; i < 3; ++i) world_.Destroy(world_.CreateObject("Arrow"));
  EXPECT_EQ(layoutsDuring(2), 0);
  // Moving the whole canvas moves what is drawn, but lays nothing out.
  canvas.GetComponent<ui::Canvas>()->renderMode = RenderMode::WorldSpace;
  // Takes up the switch to world space, so that the move below is counted on its own.
  EXPECT_EQ(layoutsDuring(1), 1);
  canvas.transform().SetLocalPosition({3, 1, 0});
  EXPECT_EQ(layoutsDuring(3), 0);
  ui_.SetScreenSize(1280, 720);
  // A new screen size brings a layout even though the canvas is in world space by now.
  EXPECT_EQ(layoutsDuring(1), 1);
}

TEST_F(UiChangeTest, OrderFollowsSortingOrderAndSceneOrderAsTheyChange) {
  GameObject& a = Canvas(1, "A");
  GameObject& b = Canvas(2, "B");
  Element(a, {}, "OnA").AddComponent<Image>();
  Element(b, {}, "OnB").AddComponent<Image>();
  Frame();
  // Both elements sit at the centre of their canvases and overlap there, so the order of the names
  // is the stacking order.
  EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"OnB", "OnA"}));
  a.GetComponent<ui::Canvas>()->sortingOrder = 3;
  Frame();
  EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"OnA", "OnB"}));
  // Equal orders: the later in the scene is on top, also after one moves in the scene.
  a.GetComponent<ui::Canvas>()->sortingOrder = 2;
  Frame();
  EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"OnB", "OnA"}));
  // Both canvases go under new roots, B's made before A's. The scene order turns from A, B into B,
  // A while both sorting orders stay 2, so OnA comes out on top.
  GameObject& holder = world_.CreateObject("Holder");
  b.transform().SetParent(&holder.transform());
  GameObject& later = world_.CreateObject("Later");
  a.transform().SetParent(&later.transform());
  Frame();
  EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"OnA", "OnB"}));
  // A canvas switched off and on again takes its place again.
  b.GetComponent<ui::Canvas>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"OnA"}));
  // B returns below A. If the place depended on when a canvas was enabled, OnB would now come
  // first.
  b.GetComponent<ui::Canvas>()->SetEnabled(true);
  Frame();
  EXPECT_EQ(Hits({960, 540}), (std::vector<std::string>{"OnA", "OnB"}));
}

TEST_F(UiChangeTest, EachWorldCanvasDrawsItsOwnItemsAndButtonsTintWhenTheyChange) {
  GameObject& cam = world_.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>()->orthographicSize = 5;
  std::vector<ui::Canvas*> bars;
  for (int i = 0; i < 3; ++i) {
    GameObject& enemy = world_.CreateObject("Enemy" + std::to_string(i));
    GameObject& health = world_.CreateObject("Health", &enemy.transform());
    // Switched off before the canvas is added, so the canvas starts its life on an inactive object
    // and has to be picked up when shown later.
    health.SetActive(false);
    auto* c = health.AddComponent<ui::Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    health.AddComponent<RectTransform>()->sizeDelta = {100, 20};
    // Brings the 100 x 20 canvas down to 1 x 0.2 world units.
    health.transform().SetLocalScale(0.01f);
    // Gives the canvases 1, 2 and 3 images, so a canvas that drew another's items would show a
    // wrong count; drawing all of them would give 6.
    for (int k = 0; k <= i; ++k) Element(health, {}, "Bar").AddComponent<Image>();
    bars.push_back(c);
  }
  Frame();
  View view = cam.GetComponent<Camera>()->ViewFor(ui_.screen());
  // Draws a single canvas into its own list, so the count is not mixed with that of the others.
  auto drawn = [&](ui::Canvas* c) {
    DrawList list;
    c->Draw(list, view);
    return list.commands().size();
  };
  EXPECT_EQ(drawn(bars[2]), 0u) << "hidden: no items";
  for (ui::Canvas* c : bars) c->gameObject().SetActive(true);
  Frame();
  for (size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(drawn(bars[i]), i + 1) << "canvas " << i;

  // A button tints when it stops being interactable, without anything else changing.
  GameObject& overlay = Canvas();
  GameObject& o = Element(overlay, {}, "Button");
  auto* image = o.AddComponent<Image>();
  auto* button = o.AddComponent<Button>();
  Frame();
  EXPECT_EQ(image->tint, button->normalColor);
  button->interactable = false;
  Frame();
  EXPECT_EQ(image->tint, button->disabledColor);
  button->interactable = true;
  auto* group = overlay.AddComponent<CanvasGroup>();
  // The newly added group leaves the button interactable, so the tint is back to normal before the
  // group itself is changed.
  Frame();
  EXPECT_EQ(image->tint, button->normalColor);
  group->interactable = false;  // the group above, not the button, changes
  Frame();
  // The button's own flag is still true here; the tint follows the button's flag and the group's
  // together.
  EXPECT_EQ(image->tint, button->disabledColor);
}

}  // namespace
