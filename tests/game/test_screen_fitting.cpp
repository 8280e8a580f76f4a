// Fitting the battle to the screen: the camera to the background's width, sprites to the visible
// width, UI positions into stone targets, world furniture pinned to the UI, the inverted mask,
// and wizards that wait until they can be seen.
#include <cmath>

#include "Assets/Scripts/FitCamera.h"
#include "Assets/Scripts/FitSpriteToScreen.h"
#include "Assets/Scripts/GetPosition.h"
#include "Assets/Scripts/PinToUi.h"
#include "Assets/Scripts/RangeEnemy.h"
#include "Assets/TutoralData/CutoutInverse.h"
#include "ScreenFixture.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

// Each test builds a small scene, lets it run for a number of frames and compares the result with
// figures worked out by hand from the screen shape. Screen size, camera half height and canvas
// scale are the shared inputs, so a test sets them before the frame in which the component reads
// them. Results on the UI are mostly checked in screen pixels through PixelOf, which keeps the
// expected numbers independent of how the camera was fitted. Components do their work in a frame
// or through a direct GetPos call, so an expectation placed before that step would see the
// starting values.
class ScreenFittingTest : public ScreenFixture {};

// ---- the camera ---------------------------------------------------------------------------------

TEST_F(ScreenFittingTest, TheCameraShowsExactlyTheBackgroundsWidth) {
  struct Case { int w, h; int bgWidth; float bgScale; float size; };
  const Case cases[] = {
      {2000, 1000, 20, 1, 5},        // twice as wide as high: 20 / 2 / 2
      {2500, 1000, 20, 1, 4},        // 2.5 times: 20 / 2.5 / 2
      {1920, 1080, 192, 0.1f, 5.4f}, // the 16:9 the art is made for, 19.2 wide
      {1024, 768, 10, 2, 7.5f},      // the background's scale counts: 20 wide
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
    Screen(k.w, k.h);
    engine::Camera& cam = MainCamera(3);
    // Start from the wrong projection, so the later check proves that the fit itself switches it
    // on.
    cam.orthographic = false;
    auto* fit = cam.gameObject().AddComponent<FitCamera>();
    engine::SpriteRenderer& bg = SpriteObject("Background", Picture("test_bg", k.bgWidth, 10), {0, 2, 0}, "BG");
    bg.transform().SetLocalScale({k.bgScale, 1, 1});
    Frames(1);
    EXPECT_EQ(fit->targetSprite.get(), &bg) << "found by its tag";
    EXPECT_TRUE(cam.orthographic);
    EXPECT_NEAR(cam.orthographicSize, k.size, 1e-4f);
    // The visible width equals the background's scaled width whatever the shape: for 1024x768 the
    // half height 7.5 gives a height of 15, times 4/3 is 20.
    EXPECT_NEAR(cam.visibleBounds().size().x, k.bgWidth * k.bgScale, 1e-3f);
    EXPECT_EQ(cam.transform().position().y, 0) << "stays where it stands by default";
    // The next case builds its own camera and background; one left over with the same tag could be
    // found in its place.
    world().ClearScene();
  }
}

// The background is 19.2 by 10.8 units around y = 2, so its lower edge is at -3.4. Keeping the
// width changes the half height with the shape, and the camera has to move to hold that edge: at
// 2560x1080 the half height is 4.05 and the centre goes to y = 0.65, at 1024x768 it is 7.2 and the
// centre goes to 3.8.
TEST_F(ScreenFittingTest, KeepingTheBottomEdgePutsTheGroundAtTheBottomOfEveryShape) {
  engine::Camera& cam = MainCamera(5.4f, {0, 2, -10});
  auto* fit = cam.gameObject().AddComponent<FitCamera>();
  fit->keepBottomEdge = true;
  SpriteObject("Background", Picture("test_bg_art", 192, 108), {0, 2, 0}, "BG").transform().SetLocalScale(0.1f);
  // One camera goes through the shapes in turn, so a shift that added up from fit to fit would
  // show. The last shape is the one the camera's starting size suits.
  for (auto [w, h] : {std::pair{2560, 1080}, {1024, 768}, {720, 1280}, {1920, 1080}}) {
    Screen(w, h);
    Frames(1);
    engine::Bounds view = cam.visibleBounds();
    EXPECT_NEAR(view.min().y, 2 - 5.4f, 1e-3f) << w << "x" << h;
    EXPECT_NEAR(view.size().x, 19.2f, 1e-3f) << w << "x" << h;
    // Only the height may move; the camera's depth stays as placed.
    EXPECT_EQ(cam.transform().position().z, -10);
  }
}

TEST_F(ScreenFittingTest, WithoutABackgroundTheCameraIsLeftAndTheFaultNamed) {
  engine::Camera& cam = MainCamera(3);
  cam.gameObject().AddComponent<FitCamera>();
  Frames(2);
  // The size set at creation survives, so a missing background does not leave a zero or infinite
  // size behind.
  EXPECT_EQ(cam.orthographicSize, 3);
  EXPECT_TRUE(Logged("no background sprite tagged \"BG\""));
}

TEST_F(ScreenFittingTest, TheRedGemTargetComesAFifthOfASecondAfterTheFitAndAtOnceAfterAResize) {
  Screen(2000, 1000);
  GameManager& gm = Battle();
  engine::Camera& cam = MainCamera(3);
  auto* fit = cam.gameObject().AddComponent<FitCamera>();
  SpriteObject("Background", Picture("test_bg", 20, 10), {}, "BG");
  engine::GameObject& canvas = Canvas();
  // Anchored to the top-left corner with y up, so -100 means 100 canvas pixels below the top edge.
  engine::ui::RectTransform& counter = Element(canvas, {0, 1}, {100, -100}, {80, 80}, "RedGems");
  engine::ui::RectTransform& bar = Element(canvas, {0, 1}, {300, -50}, {200, 40}, "DemonBar");
  auto* red = cam.gameObject().AddComponent<GetPosition>();
  red->gemType = game::Gem::GemType::FireStone;
  red->rectTransformToMatch = &counter;
  auto* soul = cam.gameObject().AddComponent<GetPosition>();
  soul->gemType = game::Gem::GemType::SoulStone;
  soul->rectTransformToMatch = &bar;
  // The camera's fit triggers both converters. They depend on the fitted size, so converting
  // before the fit would give positions for the old view.
  fit->redPos = red;
  fit->soulPos = soul;

  Frames(6);  // 0.1 s
  EXPECT_EQ(gm.redGemPos, Vec2(0, 0)) << "not yet";
  // 18 frames in total, 0.3 s, which is past the 0.2 s delay.
  Frames(12);
  // The counter's centre is 100 pixels in and 100 down from the top-left (scale 1000/1080).
  float s = 1000.0f / 1080;
  // On 2000x1000 the height limits the canvas scale: 1000 / 1080 = 0.926 is less than 2000 / 1920,
  // so the counter lies about 92.6 pixels from both edges.
  Vec2 counterPx{100 * s, 100 * s};
  EXPECT_NEAR(PixelOf(gm.redGemPos).x, counterPx.x, 0.01f);
  EXPECT_NEAR(PixelOf(gm.redGemPos).y, counterPx.y, 0.01f);
  EXPECT_NEAR(PixelOf(gm.SoulStonePos).x, 300 * s, 0.01f);
  EXPECT_NEAR(PixelOf(gm.SoulStonePos).y, 50 * s, 0.01f);

  // A phone turned or a window resized: fitted again and both targets follow in the same frame.
  Screen(1200, 900);
  // A single frame, far less than the first delay: after a resize the targets must not wait, or
  // stones would fly to the old place.
  Frames(1);
  EXPECT_NEAR(cam.visibleBounds().size().x, 20, 1e-3f);
  s = 1200.0f / 1920;  // a 4:3 screen fits the reference's width
  EXPECT_NEAR(PixelOf(gm.redGemPos).x, 100 * s, 0.01f);
  EXPECT_NEAR(PixelOf(gm.redGemPos).y, 100 * s, 0.01f);
  EXPECT_NEAR(PixelOf(gm.SoulStonePos).y, 50 * s, 0.01f);
}

// ---- converting UI positions ----------------------------------------------------------------------

TEST_F(ScreenFittingTest, ConvertersWriteTheirOwnTargetOrNothing) {
  Screen(1920, 1080);
  GameManager& gm = Battle();
  MainCamera(5.4f, {1, 2, -10});
  engine::GameObject& canvas = Canvas();
  engine::ui::RectTransform& rt = Element(canvas, {0.5f, 0.5f}, {192, 108}, {10, 10});
  engine::GameObject& holder = world().CreateObject("Converter");
  auto* conv = holder.AddComponent<GetPosition>();
  conv->rectTransformToMatch = &rt;
  Frames(1);
  ASSERT_TRUE(conv->mainCam) << "the main camera, taken on the first frame";

  // 192 and 108 canvas pixels from the centre are 1.92 and 1.08 units at 100 pixels per unit.
  const Vec2 expected{1 + 1.92f, 2 + 1.08f};
  // Type 1 writes the red target and type 0 the soul target; 2 and -1 stand for values that have
  // no target and must write nothing.
  struct Case { int gemType; bool red, soul; };
  for (const Case& k : {Case{1, true, false}, Case{0, false, true}, Case{2, false, false}, Case{-1, false, false}}) {
    // Both targets are reset to a value the conversion cannot give here, so a write by an earlier
    // case is not mistaken for one by this case.
    gm.redGemPos = gm.SoulStonePos = {-50, -50};
    conv->gemType = static_cast<game::Gem::GemType>(k.gemType);
    conv->GetPos();
    Vec2 untouched{-50, -50};
    Vec2 red = gm.redGemPos, soul = gm.SoulStonePos;
    EXPECT_NEAR(red.x, k.red ? expected.x : untouched.x, 1e-3f) << "gemType " << k.gemType;
    EXPECT_NEAR(red.y, k.red ? expected.y : untouched.y, 1e-3f) << "gemType " << k.gemType;
    EXPECT_NEAR(soul.x, k.soul ? expected.x : untouched.x, 1e-3f) << "gemType " << k.gemType;
    EXPECT_NEAR(soul.y, k.soul ? expected.y : untouched.y, 1e-3f) << "gemType " << k.gemType;
  }

  // Without an element, or without a camera, the target keeps its value.
  conv->gemType = game::Gem::GemType::FireStone;
  // A value unlike the converted one (2.92, 3.08), so a write would be noticed.
  gm.redGemPos = {7, 7};
  conv->rectTransformToMatch = nullptr;
  conv->GetPos();
  EXPECT_EQ(gm.redGemPos, Vec2(7, 7));
  // The element is put back first, so the camera is the only thing missing in the second check.
  conv->rectTransformToMatch = &rt;
  conv->mainCam = nullptr;
  conv->GetPos();
  EXPECT_EQ(gm.redGemPos, Vec2(7, 7));
}

TEST_F(ScreenFittingTest, AHiddenCounterGivesTheTargetItWillShowAt) {
  // A tutorial battle hides the red-gem counter from its first frame: it was never laid out.
  Screen(2560, 1080);
  GameManager& gm = Battle();
  MainCamera(4.05f);
  engine::GameObject& canvas = Canvas();
  engine::ui::RectTransform& holder = Element(canvas, {0, 1}, {170, -165}, {240, 90}, "RedGems");
  engine::ui::RectTransform& icon = Element(holder.gameObject(), {0, 0.5f}, {55, 0}, {80, 80}, "Icon");
  // Hidden before the first frame, so the conversion cannot rely on a rectangle left by an earlier
  // layout and has to work it out from the anchors.
  holder.gameObject().SetActive(false);
  auto* conv = world().CreateObject("Converter").AddComponent<GetPosition>();
  conv->rectTransformToMatch = &icon;
  conv->gemType = game::Gem::GemType::FireStone;
  Frames(2);
  conv->GetPos();
  // The canvas scale is 1 here. The holder is 240 wide around x = 170, so its left edge is at 50,
  // and the icon is anchored 55 to the right of that edge: 105.
  EXPECT_NEAR(PixelOf(gm.redGemPos).x, 50 + 55, 0.01f);
  EXPECT_NEAR(PixelOf(gm.redGemPos).y, 165, 0.01f);
}

TEST_F(ScreenFittingTest, OnAWorldSpaceCanvasTheElementsOwnWorldPositionIsTheTarget) {
  Screen(1920, 1080);
  GameManager& gm = Battle();
  MainCamera();
  engine::GameObject& canvas = Canvas(engine::ui::RenderMode::WorldSpace);
  canvas.transform().SetPosition({4, -1, 0});
  // At this scale the element's offset of (100, 50) becomes (1, 0.5) units, which added to the
  // canvas at (4, -1) gives (5, -0.5). No screen conversion belongs in that path.
  canvas.transform().SetLocalScale(0.01f);
  canvas.GetComponent<engine::ui::RectTransform>()->sizeDelta = {400, 200};
  engine::ui::RectTransform& rt = Element(canvas, {0.5f, 0.5f}, {100, 50}, {10, 10});
  auto* conv = world().CreateObject("Converter").AddComponent<GetPosition>();
  conv->rectTransformToMatch = &rt;
  conv->gemType = game::Gem::GemType::FireStone;
  Frames(1);
  conv->GetPos();
  EXPECT_NEAR(gm.redGemPos.x, 5, 1e-4f);
  EXPECT_NEAR(gm.redGemPos.y, -0.5f, 1e-4f);
}

// ---- stretching sprites -----------------------------------------------------------------------------

TEST_F(ScreenFittingTest, ASpriteSpansTheVisibleWidthAndItsChildrenKeepTheirSize) {
  Screen(2000, 1000);
  engine::Camera& cam = MainCamera(5);
  engine::SpriteRenderer& ground = SpriteObject("Ground", Picture("test_ground", 4, 2));
  ground.transform().SetLocalScale({1, 0.5f, 1});
  // The flower starts at world width 1 because its parent's x scale is still 1. When the parent
  // grows to 5, its own x scale must drop to 1 / 5 = 0.2 to make up for it.
  engine::SpriteRenderer& flower = SpriteObject("Flower", Picture("test_flower", 1, 1), {1, 0, 0}, "Untagged",
                                                &ground.transform());
  auto* fit = ground.gameObject().AddComponent<FitSpriteToScreen>();
  Frames(1);
  // A camera of half height 5 on a 2:1 screen sees 20 units across: 20 / 4 = 5.
  EXPECT_NEAR(ground.transform().localScale().x, 5, 1e-4f);
  EXPECT_NEAR(ground.transform().localScale().y, 0.5f, 1e-4f) << "the height scale is left";
  EXPECT_NEAR(fit->cameraWidth, 20, 1e-4f);
  EXPECT_NEAR(fit->cameraHeight, 10, 1e-4f);
  EXPECT_EQ(fit->screenWidth, 2000);
  ASSERT_EQ(fit->originalChildWorldScales.size(), 1u);
  EXPECT_NEAR(flower.transform().localScale().x, 0.2f, 1e-4f);
  // The parent's height scale does not change, so there is nothing to make up for in y.
  EXPECT_NEAR(flower.transform().localScale().y, 1, 1e-4f);
  EXPECT_NEAR(flower.transform().lossyScale().x, 1, 1e-4f) << "its world size as on the first frame";

  // A higher screen of the same width: this camera (not fitted) sees less across, 16 units.
  Screen(2000, 1250);
  // 2000 / 1250 = 1.6, times the camera height of 10 is 16 units, and 16 / 4 = 4.
  Frames(1);
  EXPECT_NEAR(ground.transform().localScale().x, 4, 1e-4f);
  // Wider screens.
  Screen(2500, 1250);
  Frames(1);
  EXPECT_NEAR(ground.transform().localScale().x, 5, 1e-4f);  // 2:1 again
  Screen(3000, 1250);
  Frames(1);
  EXPECT_NEAR(ground.transform().localScale().x, 6, 1e-4f);  // 24 units across
  EXPECT_NEAR(flower.transform().lossyScale().x, 1, 1e-4f);
  // A camera fitted after the sprite's first frame is followed too.
  cam.orthographicSize = 2.5f;
  // The screen stays the same and only the camera changes, so watching the screen size alone would
  // miss it: 5 high times 2.4 is 12 across, and 12 / 4 = 3.
  Frames(1);
  EXPECT_NEAR(ground.transform().localScale().x, 3, 1e-4f);
}

// ---- world furniture on the UI ---------------------------------------------------------------------

TEST_F(ScreenFittingTest, APinnedSpriteSitsOnItsSlotAtItsWidthAndFollowsAResize) {
  Screen(1920, 1080);
  engine::Camera& cam = MainCamera(5.4f);
  engine::GameObject& canvas = Canvas();
  engine::ui::RectTransform& slot = Element(canvas, {0, 1}, {250, -70}, {380, 80}, "Slot");
  slot.gameObject().tag = "DemonBarSlot";
  engine::GameObject& bar = world().CreateObject("Bar");
  bar.transform().SetPosition({3, 3, 0.5f});
  // The bar's picture lies off its object's origin, as a bar's frame may.
  engine::SpriteRenderer& frame = SpriteObject("Frame", Picture("test_frame", 2, 1), {}, "Untagged", &bar.transform());
  // The offset tells a pin that centres the picture from one that merely puts the object's origin
  // on the slot; the latter would fail the centre checks below.
  frame.transform().SetLocalPosition({0.4f, -0.2f, 0});
  auto* pin = bar.AddComponent<PinToUi>();
  pin->rectTag = "DemonBarSlot";
  pin->widthFrom = &frame;
  for (auto [w, h] : {std::pair{1920, 1080}, {2560, 1080}, {1024, 768}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Screen(w, h);
    // Keeps 19.2 units across at each shape, so the units per pixel change and the bar has to be
    // rescaled as well as moved. At 1920x1080 the slot's 380 pixels are 3.8 units, at 2560x1080
    // they are 2.85.
    cam.orthographicSize = 19.2f / (static_cast<float>(w) / h) / 2;  // as the battle's camera is fitted
    Frames(1);
    EXPECT_EQ(pin->rectTransformToMatch.get(), &slot);
    // The canvas scales by the tighter of the two ratios, so the slot shrinks with the screen in
    // the same proportion.
    float s = std::min(w / 1920.0f, h / 1080.0f);
    engine::Bounds b = frame.bounds();
    Vec2 centre = PixelOf({b.center.x, b.center.y});
    EXPECT_NEAR(centre.x, 250 * s, 0.05f);
    EXPECT_NEAR(centre.y, 70 * s, 0.05f);
    EXPECT_NEAR(PixelOf({b.max().x, 0}).x - PixelOf({b.min().x, 0}).x, 380 * s, 0.05f);
    // The bar's own depth is kept; taking it from the UI could change what it is drawn in front
    // of.
    EXPECT_EQ(bar.transform().position().z, 0.5f);
  }
}

// ---- the inverted mask ----------------------------------------------------------------------------

TEST_F(ScreenFittingTest, TheInvertedImageAsksForANewNotEqualCopyEveryTime) {
  engine::GameObject& canvas = Canvas();
  engine::ui::RectTransform& hole = Element(canvas, {0.5f, 0.5f}, {}, {200, 200}, "Hole");
  hole.gameObject().AddComponent<engine::ui::Image>();
  auto* mask = hole.gameObject().AddComponent<engine::ui::Mask>();
  engine::ui::RectTransform& dark = Element(hole.gameObject(), {0.5f, 0.5f}, {}, {1920, 1080}, "Dark");
  auto* cut = dark.gameObject().AddComponent<CutoutInverse>();
  auto own = std::make_shared<engine::Material>();
  own->SetFloat("_FillAmount", 0.5f);
  cut->SetMaterial(own);
  cut->RenderMaterial(mask->id());  // what the UI does when it lays the image out under the mask
  // Both copies are held at once, so different pointers really mean different materials and not a
  // reused address.
  engine::MaterialPtr a = cut->materialForRendering(), b = cut->materialForRendering();
  EXPECT_NE(a, b) << "a new copy each time";
  EXPECT_NE(a, own);
  EXPECT_EQ(a->GetInt("_StencilComp"), 6);
  EXPECT_EQ(a->GetInt("_Stencil"), mask->id()) << "still the mask's copy underneath";
  EXPECT_EQ(a->GetFloat("_FillAmount"), 0.5f) << "the rest of the material kept";
  // The material is shared by pointer, so writing the stencil settings into it would change
  // whatever else draws with it.
  EXPECT_FALSE(own->HasProperty("_StencilComp")) << "the image's own material is left alone";
}

TEST_F(ScreenFittingTest, ADarkPanelUnderARoundMaskDarkensEverythingButTheCircle) {
  engine::Display& display = world().Get<engine::Display>();
  engine::DisplayOptions o;
  o.headless = true;
  o.width = 480;
  o.height = 270;
  std::string error;
  // The checks below read pixels back, so the test stops here if no display could be opened.
  ASSERT_TRUE(display.Open(o, error)) << error;
  MainCamera().backgroundColor = {1, 1, 1, 1};
  engine::GameObject& canvas = Canvas();
  engine::ui::RectTransform& hole = Element(canvas, {0.5f, 0.5f}, {-400, 0}, {400, 400}, "Hole");
  hole.gameObject().AddComponent<engine::ui::Image>()->sprite = engine::Art::Find("cutout_circle");
  // The mask still cuts the shape but its picture is not drawn, so the white found inside the
  // circle is the camera's background.
  hole.gameObject().AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
  // The offset of 400 undoes the hole's -400, which centres the panel on the canvas so that it
  // covers the whole screen.
  engine::ui::RectTransform& dark = Element(hole.gameObject(), {0.5f, 0.5f}, {400, 0}, {1920, 1080}, "Dark");
  dark.gameObject().AddComponent<CutoutInverse>()->color = {0, 0, 0, 0.5f};
  Frames(1);
  display.Render(world());
  // One channel is enough: black at half strength over white leaves red, green and blue equal, at
  // 0.5 in the dark part and 1 in the hole.
  auto grey = [&](int x, int y) {
    engine::Color c;
    EXPECT_TRUE(display.ReadPixel(x, y, c));
    return c.r;
  };
  // The circle's centre is 400 canvas units left of the middle: 100 pixels at a quarter scale.
  EXPECT_NEAR(grey(140, 135), 1, 0.02f) << "inside the circle";
  // The circle is 400 canvas units wide, so its radius is 50 pixels at a quarter scale; 40 pixels
  // from the centre is still inside.
  EXPECT_NEAR(grey(140, 135 + 40), 1, 0.02f) << "still inside";
  EXPECT_NEAR(grey(400, 135), 0.5f, 0.02f) << "far from the circle";
  EXPECT_NEAR(grey(140, 10), 0.5f, 0.02f) << "above the circle";
  EXPECT_NEAR(grey(140 + 60, 135 + 60), 0.5f, 0.03f) << "the circle's bounding box, outside the disc";
}

// ---- wizards ------------------------------------------------------------------------------------------

TEST_F(ScreenFittingTest, AWizardBeyondTheEdgeHoldsItsFirstShotUntilItCanBeSeen) {
  Screen(1280, 720);
  MainCamera(5);  // sees x from -8.9 to 8.9
  world().CreateObject("Aim").tag = "Player";
  engine::GameObject& shot = world().CreateTemplateObject("Shot");
  // Without gravity the shots do not fall.
  shot.AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  engine::GameObject& wizard = world().CreateObject("Wizard");
  wizard.transform().SetPosition({10, 0, 0});
  auto* r = wizard.AddComponent<RangeEnemy>();
  r->projectileTemplate = shot;
  r->firePoint = wizard;
  r->waitTime = 0.5f;
  r->shootInterval = 1;
  auto shots = [&] {
    int n = 0;
    // Counts by name among the root objects. The zero expected below also relies on the template,
    // which has the same name, not being one of them.
    for (engine::GameObject* o : world().roots()) n += o->name == "Shot";
    return n;
  };
  // Two seconds is four times the wait of 0.5 s, so only the visibility check can still be holding
  // the shot.
  Frames(120);
  EXPECT_EQ(shots(), 0) << "two seconds beyond the right edge";
  // The view ends at 5 * 1280 / 720 = 8.89, so 8.5 is just inside it and the earlier 10 was
  // outside.
  wizard.transform().SetPosition({8.5f, 0, 0});
  Frames(1);
  EXPECT_EQ(shots(), 1) << "at once when it comes into view";
  // 60 frames make one second, the length of one shooting interval, so exactly one more shot is
  // due.
  Frames(60);
  EXPECT_EQ(shots(), 2) << "then every interval";
}

}  // namespace
