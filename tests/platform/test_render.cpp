// Drawing: camera conversions, the world pass's order, materials reaching the draw, the art
// registry, particles, and real pixels from the headless display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Loader.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "test_loader_support.h"

using namespace engine;

namespace {

// A solid white square of `px` pixels that is one world unit across.
const Sprite* WhiteSquare(int px = 8) {
  // The last argument is pixels per unit, so passing px makes the side px / px = 1 unit whatever
  // px is. White pixels let the renderer's own colour show unchanged.
  return Art::AddGenerated("test_white_square", px, px, std::vector<uint32_t>(px * px, 0xffffffffu), px);
}

// Left half red, right half green: shows flips and fills.
const Sprite* RedGreen() {
  // Pixels are stored row by row from the top with red in the high byte and alpha in the low one,
  // so 0xff0000ff is opaque red here.
  std::vector<uint32_t> px(8 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) px[y * 8 + x] = x < 4 ? 0xff0000ffu : 0x00ff00ffu;
  return Art::AddGenerated("test_red_green", 8, 8, std::move(px), 8);
}

// Gives each test a fresh World and the Display that belongs to it. Tests build a scene with the
// Add helpers, then either inspect the draw commands from BuildFrame, which needs no open display,
// or call OpenHeadless and Render and read real pixels back.
class RenderWorld : public ::testing::Test {
 protected:
  World world;
  // Initialised from world, so it has to stay declared after it.
  Display& display = world.Get<Display>();

  // The size is half the height of the view in world units. The default tag makes the camera the
  // main one, while tests of the fallback pass another tag.
  Camera& AddCamera(float size, Vec3 pos = {0, 0, -10}, const char* tag = "MainCamera") {
    GameObject& o = world.CreateObject("Camera");
    o.tag = tag;
    o.transform().SetPosition(pos);
    Camera* c = o.AddComponent<Camera>();
    c->orthographicSize = size;
    return *c;
  }
  // Several tests use the colour or the sorting order to recognise a sprite again in the built
  // frame, since a draw command is not compared by object name.
  SpriteRenderer& AddSprite(const char* name, Color color, int order, Vec3 pos = {}, Transform* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform().SetPosition(pos);
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = WhiteSquare();
    r->color = color;
    r->sortingOrder = order;
    return *r;
  }
  // ASSERT_TRUE compiles only in a function returning void, so the outcome is reported here with
  // the display's error text instead of being returned.
  void OpenHeadless(int w, int h) {
    DisplayOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    std::string error;
    ASSERT_TRUE(display.Open(o, error)) << error;
  }
  // A failed read is reported with its coordinates but does not stop the test, because a function
  // that returns a value can't use ASSERT. The caller then compares a default colour.
  Color Pixel(int x, int y) {
    Color c;
    EXPECT_TRUE(display.ReadPixel(x, y, c)) << x << "," << y;
    return c;
  }
};

// The tolerance of 0.02 is about 5 steps of 255, enough for rounding in blending and 8-bit
// storage. Alpha is not compared.
void ExpectColour(Color got, Color want, const char* where) {
  EXPECT_NEAR(got.r, want.r, 0.02f) << where;
  EXPECT_NEAR(got.g, want.g, 0.02f) << where;
  EXPECT_NEAR(got.b, want.b, 0.02f) << where;
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// ---- camera -------------------------------------------------------------------------------

TEST_F(RenderWorld, CameraConvertsBothWaysAndPutsItsCentreMidScreen) {
  // Landscape and portrait screens, centred and shifted cameras, and points at different depths,
  // so that a swapped axis or a forgotten offset fails in at least one case.
  struct Case { int w, h; float size; Vec3 cam; Vec3 world; };
  const Case cases[] = {
      {1280, 720, 5, {0, 0, -10}, {3.5f, -2.25f, 0}},
      {1920, 1080, 5.4f, {12, -3, -10}, {10, 1, 4}},
      {720, 1280, 2, {-1, 1, 0}, {-1.75f, 2.5f, 0}},
  };
  for (const Case& k : cases) {
    display.SetScreenSize(k.w, k.h);
    Camera& cam = AddCamera(k.size, k.cam);
    EXPECT_FLOAT_EQ(cam.aspect(), float(k.w) / k.h);
    Vec3 s = cam.WorldToScreenPoint(k.world);
    // The screen point carries the distance in front of the camera in z. That is what lets the way
    // back recover the world z as well: in the second case 4 - (-10) = 14 goes out and 4 comes
    // back.
    Vec3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, k.world.x, 1e-4f);
    EXPECT_NEAR(back.y, k.world.y, 1e-4f);
    EXPECT_NEAR(back.z, k.world.z, 1e-4f);
    Vec3 mid = cam.WorldToScreenPoint(k.cam);
    EXPECT_NEAR(mid.x, k.w / 2.0f, 1e-3f);
    EXPECT_NEAR(mid.y, k.h / 2.0f, 1e-3f);
    // The top-left pixel corner sees size*aspect to the left and size above the centre (y down on screen).
    Vec3 corner = cam.ScreenToWorldPoint({0, 0, 10});
    // In the first case the aspect is 1280 / 720 = 1.778, so the corner lies at x = 0 - 5 * 1.778
    // = -8.89 and y = 0 + 5 = 5.
    EXPECT_NEAR(corner.x, k.cam.x - k.size * cam.aspect(), 1e-3f);
    EXPECT_NEAR(corner.y, k.cam.y + k.size, 1e-3f);
    EXPECT_NEAR(corner.z, k.cam.z + 10, 1e-4f);
    // Removes this case's camera so the next one starts with an empty scene.
    world.DestroyAll();
  }
}

// The rule checked here is that an active tagged camera wins, else a single active camera is
// taken, else there is no main camera and the result is null.
TEST_F(RenderWorld, MainCameraIsTheTaggedOneOrTheOnlyOne) {
  Camera& other = AddCamera(5, {}, "Untagged");
  EXPECT_EQ(Camera::main(), &other);  // the only camera
  Camera& tagged = AddCamera(3);
  EXPECT_EQ(Camera::main(), &tagged);
  // An inactive object does not count, so the untagged camera is the only one left and takes over
  // again.
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &other);
  AddCamera(4, {}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);  // two untagged: neither is the main one
}

// ---- order of the world pass ----------------------------------------------------------------

TEST_F(RenderWorld, LowerSortingOrderFirstAndTiesInDepthFirstSceneOrder) {
  AddCamera(5);
  // Scene: A(0) { A1(2), A2(0) { A21(0) } }, B(-1), C(0), hidden D(-5)
  SpriteRenderer& a = AddSprite("A", {0.1f, 0, 0, 1}, 0);
  AddSprite("A1", {0.2f, 0, 0, 1}, 2, {}, &a.transform());
  SpriteRenderer& a2 = AddSprite("A2", {0.3f, 0, 0, 1}, 0, {}, &a.transform());
  AddSprite("A21", {0.4f, 0, 0, 1}, 0, {}, &a2.transform());
  AddSprite("B", {0.5f, 0, 0, 1}, -1);
  AddSprite("C", {0.6f, 0, 0, 1}, 0);
  AddSprite("D", {0.7f, 0, 0, 1}, -5).gameObject().SetActive(false);
  // D is left out because its object is inactive, E because only its renderer is disabled. Both
  // have order -5, so either would show up first if it slipped through.
  SpriteRenderer& off = AddSprite("E", {0.8f, 0, 0, 1}, -5);
  off.SetEnabled(false);

  // The red channel serves as each sprite's label, from 0.1 for A to 0.8 for E.
  std::vector<float> order;
  for (const DrawCommand& c : display.BuildFrame()) order.push_back(c.color.r);
  // B comes first with order -1. The four sprites of order 0 follow parent before child, A, A2,
  // A21, and then C, and A1 with order 2 comes last although it sits early in the tree.
  EXPECT_EQ(order, (std::vector<float>{0.5f, 0.1f, 0.3f, 0.4f, 0.6f, 0.2f}));
}

// A pass that submits one quad per key in the order given and leaves all sorting to the display,
// so the result shows the display's ordering alone.
class FixedPass : public DrawPass {
 public:
  FixedPass(int order, std::vector<int64_t> keys) : order_(order), keys_(std::move(keys)) {}
  int PassOrder() const override { return order_; }
  void Submit(DrawList& out, const ScreenInfo&) override {
    for (size_t i = 0; i < keys_.size(); ++i) {
      DrawCommand c;
      c.sortKey = keys_[i];
      // With order 10 the third quad gets 10 * 100 + 2 = 1002. With order -1 the second gets -100
      // + 1 = -99.
      c.maskId = order_ * 100 + static_cast<int>(i);  // identifies the quad
      out.Add(c);
    }
  }
 private:
  int order_;
  std::vector<int64_t> keys_;
};

TEST_F(RenderWorld, PassesDrawInPassOrderThenSortKeyThenSubmission) {
  // The pass of order 10 is added first on purpose, so that order of registration and pass order
  // disagree.
  FixedPass ui(10, {3, 1, 3, 0}), under(-1, {5, -5});
  display.AddPass(&ui);
  display.AddPass(&under);
  std::vector<int> ids;
  for (const DrawCommand& c : display.BuildFrame()) ids.push_back(c.maskId);
  // The display was given the addresses of two locals and outlives them as part of the fixture, so
  // they must be taken out before the test body ends.
  display.RemovePass(&ui);
  display.RemovePass(&under);
  // The pass of order -1 leads, its key -5 (-99) before its key 5 (-100). In the other pass the
  // keys sort as 0, 1, 3, 3, and the two equal keys keep their submission order, 1000 before 1002.
  EXPECT_EQ(ids, (std::vector<int>{-99, -100, 1003, 1001, 1000, 1002}));
}

// ---- materials --------------------------------------------------------------------------------

TEST_F(RenderWorld, MaterialsAreSharedUntilCopiedAndTheirParametersReachTheDraw) {
  AddCamera(5);
  SpriteRenderer& bar = AddSprite("Bar", kRed, 0);
  SpriteRenderer& other = AddSprite("Other", kGreen, 1);
  EXPECT_EQ(bar.material(), other.material());

  // Copying gives this renderer a material of its own. Setting a property on the shared one would
  // change each sprite that still uses it, which the checks on the other sprite and on
  // Material::Default() rule out.
  Material& own = bar.CopyMaterial();
  own.SetFloat("_FillAmount", 0.25f);
  EXPECT_NE(bar.material(), other.material());
  EXPECT_FALSE(other.material()->HasProperty("_FillAmount"));

  const auto& frame = display.BuildFrame();
  ASSERT_EQ(frame.size(), 2u);
  EXPECT_FLOAT_EQ(frame[0].fillAmount, 0.25f);
  // A material without the property draws as completely filled.
  EXPECT_FLOAT_EQ(frame[1].fillAmount, 1.0f);

  // Comparison 3 draws inside the mask and 6 outside it. Comparison 8 ignores the mask when the
  // operation is 0, but with operation 2 the quad becomes the mask itself.
  struct Case { int comp; int op; StencilOp want; };
  const Case cases[] = {{3, 0, StencilOp::Inside}, {6, 0, StencilOp::Outside}, {8, 0, StencilOp::None},
                        {8, 2, StencilOp::WriteMask}};
  for (const Case& k : cases) {
    own.SetInt("_Stencil", 4);
    own.SetInt("_StencilComp", k.comp);
    own.SetInt("_StencilOp", k.op);
    // Bar has the lower sorting order and so stays at index 0. The frame is built anew for each
    // case because the material changed in between.
    const DrawCommand& c = display.BuildFrame()[0];
    EXPECT_EQ(c.stencil, k.want) << "comp " << k.comp << " op " << k.op;
    if (k.want != StencilOp::None) {
      EXPECT_EQ(c.maskId, 4);
    }
  }
  EXPECT_FALSE(Material::Default()->HasProperty("_StencilComp"));
}

TEST_F(RenderWorld, BoundsFollowTheTransformAndLocalBoundsTheSpriteAlone) {
  SpriteRenderer& r = AddSprite("S", kRed, 0, {3, 4, 0});
  // At 100 pixels per unit the picture is 1 x 2 units, which gives half sizes of 0.5 and 1.
  r.sprite = Art::AddGenerated("test_tall", 100, 200, std::vector<uint32_t>(100 * 200, 0xffffffffu), 100);
  r.transform().SetLocalScale({2, 1, 1});
  // The scale of 2 set just before must not appear here, only in the world bounds.
  Bounds local = r.localBounds();
  EXPECT_EQ(local.extents, (Vec3{0.5f, 1, 0}));
  EXPECT_EQ(local.center, (Vec3{0, 0, 0}));
  // Scaled by 2 in x, the sprite covers 2 x 2 units around (3, 4), so both extents are 1.
  Bounds b = r.bounds();
  EXPECT_NEAR(b.center.x, 3, 1e-5f);
  EXPECT_NEAR(b.center.y, 4, 1e-5f);
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1, 1e-5f);
  r.transform().SetRotation(Quat::Z(90));
  b = r.bounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-4f);  // the 2-unit height now lies along x
  EXPECT_NEAR(b.extents.y, 1, 1e-4f);
  // With the scale on, the sprite is square and a quarter turn leaves the extents equal. Back at
  // scale 1 it is 1 x 2 units, and the turn shows as 1 along x and 0.5 along y.
  r.transform().SetLocalScale({1, 1, 1});
  b = r.bounds();
  EXPECT_NEAR(b.extents.x, 1, 1e-4f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}

// ---- art registry -----------------------------------------------------------------------------

class ArtRegistry : public ::testing::Test {
 protected:
  // The registry is static and shared by the whole process. Clearing it on both sides keeps
  // sprites and remembered misses from passing between tests.
  void SetUp() override { Art::Reset(); }
  void TearDown() override { Art::Reset(); }
};

TEST_F(ArtRegistry, SizesComeFromTheFileWithoutRasterising) {
  coretest::TempDataRoot root;
  // The width and height attributes win over the viewBox, with or without a px suffix. The picture
  // is therefore 120 x 40 and not 12 x 4, and 1.2 x 0.4 units at 100 pixels per unit.
  root.Write("art/sized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120px" height="40" viewBox="0 0 12 4"></svg>)");
  // Without width and height the viewBox supplies the size. The XML declaration, the line break
  // inside the tag and data-pivot have to be coped with too.
  root.Write("art/boxed.svg", "<?xml version=\"1.0\"?>\n<svg\n viewBox=\"0 0 64 32\" data-pivot=\"0.5 1\"></svg>");
  // A width alone, with neither a height nor a viewBox, gives no usable size.
  root.Write("art/broken.svg", "<svg width=\"10\"></svg>");
  root.Write("art/notpng.png", "hello");
  const Sprite* sized = Art::Find("sized");
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->size, (Vec2{120, 40}));
  EXPECT_EQ(sized->worldSize(), (Vec2{1.2f, 0.4f}));
  EXPECT_EQ(sized->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(Art::Find("sized"), sized);
  const Sprite* boxed = Art::Find("boxed");
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed->size, (Vec2{64, 32}));
  EXPECT_EQ(boxed->pivot, (Vec2{0.5f, 1}));
  EXPECT_NE(boxed->texture, sized->texture);
  EXPECT_EQ(Art::ByTexture(boxed->texture), boxed);

  std::vector<Log::Line> lines;
  // Capture starts only after the good lookups, so the lines counted below belong to the failing
  // ones.
  Log::StartCapture(&lines);
  EXPECT_EQ(Art::Find("broken"), nullptr);
  EXPECT_EQ(Art::Find("notpng"), nullptr);
  EXPECT_EQ(Art::Find("missing"), nullptr);
  EXPECT_EQ(Art::Find("missing"), nullptr);  // warned once
  Log::StopCapture();
  // Four failing lookups give three lines: one each for broken and notpng, and a single one for
  // the two lookups of missing.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].text.find("broken"), std::string::npos);
  EXPECT_NE(lines[2].text.find("missing"), std::string::npos);
}

TEST_F(ArtRegistry, SceneDataNamesSpritesAndMaterials) {
  World world;
  std::vector<std::string> errors;
  // No art is written by this test, so "arrow" and its 110 x 18 size come from the art the program
  // finds by default.
  GameObject* o = world.Get<DataLoader>().LoadTemplateText(R"({"name": "Bar", "components": [
      {"type": "SpriteRenderer", "sprite": "arrow", "sortingOrder": 3, "flipX": true,
       "material": {"_FillAmount": 0.5, "_StencilComp": 6}}]})", "bar.json", errors);
  ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors[0]);
  auto* r = o->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->sprite, nullptr);
  EXPECT_EQ(r->sprite->name, "arrow");
  EXPECT_EQ(r->sprite->size, (Vec2{110, 18}));
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_TRUE(r->flipX);
  EXPECT_FLOAT_EQ(r->material()->GetFloat("_FillAmount"), 0.5f);
  EXPECT_EQ(r->material()->GetInt("_StencilComp"), 6);

  errors.clear();
  // One unknown sprite name refuses the whole template. The error must give both the name and the
  // file, so that whoever edits the data can find the typo.
  GameObject* bad = world.Get<DataLoader>().LoadTemplateText(
      R"({"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": "arow"}]})", "bad.json", errors);
  EXPECT_EQ(bad, nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("no sprite \"arow\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
  world.DestroyAll();
}

// ---- particles ------------------------------------------------------------------------------

class Particles : public RenderWorld {
 protected:
  // Switching off playOnAwake leaves the start to the test's own Play call, after it has set
  // bursts and rates. The seed makes random values repeat from run to run.
  ParticleSystem& Add(uint32_t seed = 7) {
    GameObject& o = world.CreateObject("Fx");
    auto* p = o.AddComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->seed = seed;
    p->startLifetime = {1};
    return *p;
  }
  void Run(float seconds) {
    // Steps the world at 60 frames per second. Rounding keeps a product that lands just below a
    // whole number from losing a frame; 0.55 s is 33 frames.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) world.Frame(1.0f / 60);
  }
};

TEST_F(Particles, BurstLivesItsLifetimeWithinThePool) {
  ParticleSystem& p = Add();
  p.bursts = {{0, 30}, {0.5f, 30}};
  // The pool is smaller than the two bursts together: with 30 still alive at 0.5 s, only 10 of the
  // next 30 fit.
  p.maxParticles = 40;
  p.startLifetime = {0.8f};
  p.Play();
  EXPECT_EQ(p.particleCount(), 30);  // the first burst goes out at Play
  Run(0.55f);
  EXPECT_EQ(p.particleCount(), 40);  // the second burst is cut to the pool
  Run(0.35f);
  EXPECT_EQ(p.particleCount(), 10);  // the first 30 are gone after 0.8 s
  EXPECT_TRUE(p.isPlaying());
  Run(0.6f);
  // The ten that fitted were born at 0.5 s and live until 1.3 s, and the clock now stands at 1.5
  // s.
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(Particles, ContinuousEmissionStopsAndLoops) {
  ParticleSystem& p = Add();
  p.emissionRate = 20;
  p.duration = 10;
  p.startLifetime = {0.5f};
  p.Play();
  Run(2);
  EXPECT_NEAR(p.particleCount(), 10, 1);  // 20 per second, each living half a second
  // Stop ends emission only. Particles in flight finish their lives, and the system counts as
  // playing until the last is gone, at most 0.5 s later.
  p.Stop();
  EXPECT_TRUE(p.isPlaying());
  Run(0.6f);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());

  ParticleSystem& loop = Add();
  loop.looping = true;
  loop.duration = 0.5f;
  // Each cycle emits at 0.1 s and those particles die at 0.3 s, well before the next burst at 0.6
  // s. The peak is therefore 5, and overlapping or doubled bursts would raise it.
  loop.bursts = {{0.1f, 5}};
  loop.startLifetime = {0.2f};
  loop.Play();
  int seen = 0;
  for (int i = 0; i < 120; ++i) {  // 2 s: four cycles
    world.Frame(1.0f / 60);
    seen = std::max(seen, loop.particleCount());
  }
  EXPECT_EQ(seen, 5);
  EXPECT_TRUE(loop.isEmitting());
}

TEST_F(Particles, SameSeedSameFlightAndGravityPullsDown) {
  AddCamera(5);
  ParticleSystem& a = Add(42);
  ParticleSystem& b = Add(42);
  ParticleSystem& weightless = Add(42);
  int order = 0;
  for (ParticleSystem* p : {&a, &b, &weightless}) {
    p->bursts = {{0, 5}};
    p->startSpeed = {1, 3};
    p->gravityModifier = p == &weightless ? 0 : 1;
    p->spread = 0;  // straight up
    // Separate sorting orders keep the systems apart in the frame: a is at 0 to 4, b at 5 to 9 and
    // weightless at 10 to 14.
    p->sortingOrder = order++;
    p->Play();
  }
  Run(0.5f);
  const auto& frame = display.BuildFrame();
  ASSERT_EQ(frame.size(), 15u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frame[i].position, frame[i + 5].position);
    // Gravity acts on y alone, so x agrees even with the weightless system, which drew the same
    // random speeds from the same seed.
    EXPECT_FLOAT_EQ(frame[i].position.x, frame[i + 10].position.x);
    // Half a second of 9.81 down is about 1.2 units, 72 pixels per unit here; screen y grows downwards.
    EXPECT_NEAR(frame[i].position.y - frame[i + 10].position.y, 0.5f * 9.81f * 0.25f * 72, 6);
  }
  a.SetStartColor(kRed);
  a.Emit(1);
  // The new particle is added behind the five of system a, which pushes b's first quad from index
  // 5 to 6. Only particles emitted after SetStartColor take the new colour.
  EXPECT_EQ(display.BuildFrame()[5].color, kRed);
}

// ---- pixels ---------------------------------------------------------------------------------

TEST_F(RenderWorld, HeadlessFrameShowsSpritesInOrderWithFillFlipAndRotation) {
  OpenHeadless(320, 180);
  Camera& cam = AddCamera(0.9f);  // 100 pixels per unit: a unit square is 100 pixels
  cam.backgroundColor = kBlack;
  // At 100 pixels per unit this square covers x 10 to 110 and the green one 60 to 160. Pixel 30 is
  // thus red alone, and pixel 90 lies in the overlap.
  AddSprite("Red", kRed, 0, {-1, 0, 0});
  AddSprite("GreenOver", kGreen, 5, {-0.5f, 0, 0});  // overlaps Red's right half, drawn over it
  SpriteRenderer& half = AddSprite("HalfBlue", kBlue, 0, {1, 0, 0});
  // The square covers x 210 to 310. Half filled, it stops at 260, so pixel 230 is blue and pixel
  // 290 shows the background.
  half.CopyMaterial().SetFloat("_FillAmount", 0.5f);
  world.Frame(1.0f / 60);
  display.Render(world);

  ExpectColour(Pixel(160 - 130, 90), kRed, "red alone");
  ExpectColour(Pixel(160 - 70, 90), kGreen, "green over red");
  ExpectColour(Pixel(160 + 70, 90), kBlue, "left half of the filled sprite");
  ExpectColour(Pixel(160 + 130, 90), kBlack, "right half not filled");
  ExpectColour(Pixel(5, 5), kBlack, "background");

  // A red|green picture flipped shows green on the left; filled to half, only that green half.
  world.DestroyAll();
  AddCamera(0.9f).backgroundColor = kBlack;
  SpriteRenderer& rg = AddSprite("RG", Color::White(), 0, {0, 0, 0});
  rg.sprite = RedGreen();
  rg.flipX = true;
  SpriteRenderer& tall = AddSprite("Tall", kBlue, 0, {-1.2f, 0, 0});
  // The bar is 20 x 160 pixels around x = 40 before the turn and 160 x 20 after it. Pixel (110,
  // 90) is then covered and (40, 50) is not, the reverse of the upright bar.
  tall.transform().SetLocalScale({0.2f, 1.6f, 1});
  tall.transform().SetRotation(Quat::Z(90));  // now wide and flat
  display.Render(world);
  ExpectColour(Pixel(160 - 25, 90), kGreen, "flipped: green on the left");
  ExpectColour(Pixel(160 + 25, 90), kRed, "flipped: red on the right");
  ExpectColour(Pixel(160 - 120 + 70, 90), kBlue, "rotated bar reaches sideways");
  ExpectColour(Pixel(160 - 120, 90 - 40), kBlack, "rotated bar is flat");
  // The fill cuts the picture as seen on screen, after the flip. Cutting the unflipped picture
  // would keep the red half, on the right.
  rg.CopyMaterial().SetFloat("_FillAmount", 0.5f);
  display.Render(world);
  ExpectColour(Pixel(160 - 25, 90), kGreen, "filled flipped: left stays");
  ExpectColour(Pixel(160 + 25, 90), kBlack, "filled flipped: right half gone");
}

// Submits a mask and then a band that refers to it by the same maskId. The mask has to go first,
// since the band is tested against what is already written.
class MaskPass : public DrawPass {
 public:
  StencilOp op = StencilOp::Inside;
  int PassOrder() const override { return 50; }
  void Submit(DrawList& out, const ScreenInfo&) override {
    DrawCommand mask;  // the left half of the screen is the mask
    mask.position = {0, 0};
    // A zero pivot anchors the quad by its top-left corner. The band below keeps the default
    // pivot, its centre, and so covers x 10 to 310 and y 70 to 110.
    mask.pivot = {0, 0};
    mask.size = {160, 180};
    mask.stencil = StencilOp::WriteMask;
    mask.maskId = 1;
    out.Add(mask);
    DrawCommand quad;  // a half-transparent blue band across the middle
    quad.position = {160, 90};
    quad.size = {300, 40};
    quad.color = {0, 0, 1, 0.5f};
    quad.stencil = op;
    quad.maskId = 1;
    out.Add(quad);
  }
};

TEST_F(RenderWorld, MaskedQuadsDrawOnlyInsideOrOnlyOutsideTheMask) {
  OpenHeadless(320, 180);
  AddCamera(1).backgroundColor = {1, 0, 0, 1};
  MaskPass pass;
  display.AddPass(&pass);
  // Blue at alpha 0.5 over the red background gives 0.5 of each.
  const Color mixed{0.5f, 0, 0.5f, 1};
  for (StencilOp op : {StencilOp::Inside, StencilOp::Outside}) {
    pass.op = op;
    display.Render(world);
    bool inside = op == StencilOp::Inside;
    ExpectColour(Pixel(60, 90), inside ? mixed : kRed, "band, left (in the mask)");
    ExpectColour(Pixel(260, 90), inside ? kRed : mixed, "band, right (outside the mask)");
    // Inside the mask but above the band the background must survive, which shows that writing a
    // mask leaves the colours alone.
    ExpectColour(Pixel(60, 20), kRed, "above the band, in the mask");
    ExpectColour(Pixel(260, 20), kRed, "above the band, outside");
  }
  display.RemovePass(&pass);
}

TEST_F(RenderWorld, WorldTextIsRasterisedCachedAndDrawnInItsColour) {
  Vec2 a, b;
  TextureId t1 = Text::Render("", 24, "Wave 3", &a);
  TextureId t2 = Text::Render("", 24, "Wave 3", &b);
  EXPECT_NE(t1, 0u);
  // The same text at the same size returns the same texture. A different text or size must give
  // another one, as the next checks show.
  EXPECT_EQ(t1, t2);
  EXPECT_EQ(a, b);
  EXPECT_GT(a.x, a.y);
  EXPECT_NE(Text::Render("", 24, "Wave 4"), t1);
  EXPECT_NE(Text::Render("", 25, "Wave 3"), t1);
  Vec2 empty;
  // Empty text has nothing to draw, so it yields texture 0 and no width.
  EXPECT_EQ(Text::Render("", 24, "", &empty), 0u);
  EXPECT_EQ(empty.x, 0);
  Vec2 two = Text::Measure("", 24, "Wave 3\nWave 3");
  EXPECT_EQ(two.x, a.x);
  // Two lines are as wide as one and nearly twice as tall; the factor 1.8 leaves room for line
  // spacing.
  EXPECT_GT(two.y, 1.8f * a.y);

  OpenHeadless(320, 180);
  AddCamera(0.9f).backgroundColor = kBlack;
  GameObject& o = world.CreateObject("Label");
  auto* label = o.AddComponent<TextLabel>();
  label->text = "MMMM";
  label->fontSize = 0.3f;
  label->color = kGreen;
  label->alignment = TextAlign::Left;
  display.Render(world);
  const DrawCommand& c = display.lastFrame().at(0);
  EXPECT_EQ(c.pivot.x, 0.0f);
  // The view is 1.8 units over 180 pixels, so the quad is the label's world width times 100, give
  // or take rounding to whole pixels.
  EXPECT_NEAR(c.size.x, label->worldSize().x * 100, 3);
  // The middle row crosses both strokes and gaps, so only a minimum number of green samples is
  // asked for, not a solid run.
  int green = 0;
  for (int x = 160; x < 160 + static_cast<int>(c.size.x); x += 2) {
    Color px = Pixel(x, 90);
    if (px.g > 0.5f && px.r < 0.1f) ++green;
  }
  EXPECT_GT(green, 5);
  ExpectColour(Pixel(150, 90), kBlack, "left of a left-aligned label");
}

TEST_F(RenderWorld, ScreenshotWritesTheLastFrameAsPng) {
  OpenHeadless(64, 48);
  std::string path = (std::filesystem::temp_directory_path() / "throne_render_shot.png").string();
  EXPECT_FALSE(display.SaveScreenshot(path));  // no frame yet
  AddCamera(1).backgroundColor = kBlue;
  display.Render(world);
  ASSERT_TRUE(display.SaveScreenshot(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 64);
  EXPECT_EQ(s->h, 48);
  // The decoder may hand back another pixel layout, so the picture is converted first. In ARGB8888
  // the value 0xff0000ff is opaque blue, unlike in the sprite pixels above.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  uint32_t px = static_cast<uint32_t*>(rgba->pixels)[10];
  EXPECT_EQ(px, 0xff0000ffu);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

// ---- events -----------------------------------------------------------------------------------

TEST_F(RenderWorld, MouseAndFirstFingerArePointerZero) {
  OpenHeadless(320, 180);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 40;
  e.button.y = 30;
  SDL_PushEvent(&e);
  // PumpEvents takes the queued events in, and the following Frame is what turns them into
  // pressedThisFrame or releasedThisFrame.
  ASSERT_TRUE(display.PumpEvents(world));
  world.Frame(1.0f / 60);
  EXPECT_TRUE(world.pointer().pressedThisFrame);
  EXPECT_EQ(world.pointer().position, (Vec2{40, 30}));
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(world.pointer().releasedThisFrame);

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  // Finger positions arrive as fractions of the window: 0.5 * 320 = 160 and 0.25 * 180 = 45.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  SDL_PushEvent(&f);
  SDL_Event g = f;  // a second finger is not the pointer
  g.tfinger.fingerId = 8;
  g.tfinger.x = 0.9f;
  SDL_PushEvent(&g);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(world.pointer().pressedThisFrame);
  EXPECT_EQ(world.pointer().position, (Vec2{160, 45}));
  g.type = SDL_FINGERUP;
  SDL_PushEvent(&g);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  // Lifting the second finger must not release the pointer that the first one still holds.
  EXPECT_TRUE(world.pointer().held);
  f.type = SDL_FINGERUP;
  SDL_PushEvent(&f);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(world.pointer().releasedThisFrame);

  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  // A quit request is reported through the return value, which ends the caller's loop.
  EXPECT_FALSE(display.PumpEvents(world));
}

TEST_F(RenderWorld, AFingerLeftDownBelongsToItsOwnDisplay) {
  // A finger still down when a display goes away (a world replaced mid-touch) must not keep
  // the next display from taking the next first finger as its pointer.
  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 3;
  down.tfinger.x = 0.25f;
  down.tfinger.y = 0.5f;
  {
    // This world and its display are destroyed at the end of the block, with finger 3 still down.
    World first;
    Display& d = first.Get<Display>();
    DisplayOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    std::string error;
    ASSERT_TRUE(d.Open(o, error)) << error;
    SDL_PushEvent(&down);
    d.PumpEvents(first);
  }
  OpenHeadless(320, 180);
  // The id differs on purpose: if finger 3 were still remembered, finger 4 would be treated as a
  // second finger and ignored.
  down.tfinger.fingerId = 4;
  SDL_PushEvent(&down);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(world.pointer().pressedThisFrame);
  EXPECT_EQ(world.pointer().position, (Vec2{80, 90}));
}

TEST_F(RenderWorld, ALostRenderDeviceGetsEveryTextureMadeAgain) {
  OpenHeadless(64, 48);
  AddCamera(2.4f);
  SpriteRenderer& sprite = AddSprite("Red", {1, 0, 0, 1}, 0);
  world.Frame(1.0f / 60);
  display.Render(world);
  // Textures are asked about only after drawing, so that the sprite's texture exists on the device
  // by then.
  display.DrawLastFrame();
  int w = 0, h = 0;
  ASSERT_TRUE(display.TextureSize(sprite.sprite->texture, w, h));

  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&e);
  ASSERT_TRUE(display.PumpEvents(world));
  EXPECT_FALSE(display.TextureSize(sprite.sprite->texture, w, h));  // the old ones are gone
  world.Frame(1.0f / 60);
  display.Render(world);
  display.DrawLastFrame();
  // The sprite keeps its texture id across the reset; drawing creates the device texture again
  // under that same id.
  EXPECT_TRUE(display.TextureSize(sprite.sprite->texture, w, h));
  ExpectColour(Pixel(32, 24), {1, 0, 0, 1}, "the sprite drawn after the reset");
}

TEST_F(RenderWorld, AMouseTouchEchoIsNotASecondPointer) {
  // Android makes a touch event of every mouse event: the mouse is pointer 0 already.
  OpenHeadless(320, 180);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  // SDL marks touches it derives from the mouse with this id. Taking them as well would count one
  // click twice.
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;
  f.tfinger.fingerId = 0;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  SDL_PushEvent(&f);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  EXPECT_FALSE(world.pointer().held);
  // The same finger id on another touch screen is another finger.
  f.tfinger.touchId = 1;
  SDL_PushEvent(&f);
  SDL_Event other = f;
  // Finger 0 moves here on a second touch device. The pointer stays at 160, so a finger is
  // recognised by touch id and finger id together.
  other.tfinger.touchId = 2;
  other.tfinger.x = 0.9f;
  other.type = SDL_FINGERMOTION;
  SDL_PushEvent(&other);
  display.PumpEvents(world);
  world.Frame(1.0f / 60);
  EXPECT_TRUE(world.pointer().pressedThisFrame);
  EXPECT_EQ(world.pointer().position, (Vec2{160, 90}));
}

}  // namespace
