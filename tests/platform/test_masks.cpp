// Masks as pixels: what a masked quad leaves on screen inside, outside and beyond a mask, for the
// cheap paths (plain rectangles under one unturned mask) and the composed one (pictures, turned
// masks), and the blending into memory that the offscreen target uses.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SoftBlend.h"
#include "platform/render/Sprite.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};

/// 16 x 16 pixels: opaque in the left half, clear in the right half.
const Sprite* HalfOpaque() {
  std::vector<uint32_t> px(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 16 + x] = x < 8 ? 0xffffffffu : 0xffffff00u;
  return Art::AddGenerated("test_half_opaque", 16, 16, std::move(px), 16);
}

/// A flat green picture, 16 x 16: a textured quad, which the cheap path does not take.
const Sprite* GreenPicture() {
  return Art::AddGenerated("test_green", 16, 16, std::vector<uint32_t>(16 * 16, 0x00ff00ffu), 16);
}

/// Draws what a test puts in it: the mask quads, then the masked ones.
class ListPass : public DrawPass {
 public:
  std::vector<DrawCommand> commands;
  int PassOrder() const override { return 50; }
  void Submit(DrawList& out, const ScreenInfo&) override {
    for (const DrawCommand& c : commands) out.Add(c);
  }
};

DrawCommand Quad(Vec2 topLeft, Vec2 size, Color colour, TextureId texture = 0) {
  DrawCommand c;
  c.position = topLeft;
  c.pivot = {0, 0};
  c.size = size;
  c.color = colour;
  c.texture = texture;
  return c;
}

DrawCommand MaskWrite(DrawCommand c, int id) {
  c.stencil = StencilOp::WriteMask;
  c.maskId = id;
  return c;
}

DrawCommand Masked(DrawCommand c, StencilOp op, int id) {
  c.stencil = op;
  c.maskId = id;
  return c;
}

class MaskPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    DisplayOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    std::string error;
    ASSERT_TRUE(display.Open(o, error)) << error;
    GameObject& cam = world.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>()->backgroundColor = kRed;
    display.AddPass(&pass);
  }
  void TearDown() override { display.RemovePass(&pass); }

  Color Pixel(int x, int y) {
    Color c;
    EXPECT_TRUE(display.ReadPixel(x, y, c)) << x << "," << y;
    return c;
  }
  void Expect(int x, int y, Color want, const std::string& where) {
    Color got = Pixel(x, y);
    EXPECT_NEAR(got.r, want.r, 0.03f) << where << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.03f) << where << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.03f) << where << " at " << x << "," << y;
  }

  World world;
  Display& display = world.Get<Display>();
  ListPass pass;
};

// Half-transparent blue over red, and red left alone.
const Color kMixed{0.5f, 0, 0.5f, 1};

TEST_F(MaskPixels, APlainOverlayUnderAPictureMaskDrawsOnlyWhereThePictureIsNot) {
  // The mask: a picture opaque on its left half, 80 x 80 at (100, 50). The overlay covers the screen.
  const Sprite* half = HalfOpaque();
  DrawCommand hole = Quad({100, 50}, {80, 80}, Color::White(), half->texture);
  for (StencilOp op : {StencilOp::Outside, StencilOp::Inside}) {
    pass.commands = {MaskWrite(hole, 7), Masked(Quad({-20, -20}, {360, 220}, {0, 0, 1, 0.5f}), op, 7)};
    display.Render(world);
    bool outside = op == StencilOp::Outside;
    std::string name = outside ? "outside: " : "inside: ";
    Expect(10, 10, outside ? kMixed : kRed, name + "far from the mask");
    Expect(250, 90, outside ? kMixed : kRed, name + "right of the mask");
    Expect(120, 90, outside ? kRed : kMixed, name + "the picture's opaque half");
    Expect(160, 90, outside ? kMixed : kRed, name + "the picture's clear half");
    Expect(140, 140, outside ? kMixed : kRed, name + "below the mask");
  }
}

TEST_F(MaskPixels, APlainMaskClipsAndItsAlphaSharesOut) {
  DrawCommand hole = Quad({100, 50}, {80, 80}, Color::White());
  pass.commands = {MaskWrite(hole, 3), Masked(Quad({0, 70}, {320, 40}, kBlue), StencilOp::Inside, 3)};
  display.Render(world);
  Expect(120, 90, kBlue, "band inside the mask");
  Expect(60, 90, kRed, "band left of the mask");
  Expect(120, 60, kRed, "mask above the band");

  // A mask drawn at half alpha lets half of an opaque quad through, and half of the outside kind.
  hole.color.a = 0.5f;
  for (StencilOp op : {StencilOp::Inside, StencilOp::Outside}) {
    pass.commands = {MaskWrite(hole, 3), Masked(Quad({0, 70}, {320, 40}, kBlue), op, 3)};
    display.Render(world);
    Expect(120, 90, kMixed, op == StencilOp::Inside ? "inside a half mask" : "outside a half mask");
  }
}

TEST_F(MaskPixels, TexturedAndTurnedOnesAreComposedOverTheMaskOnly) {
  const Sprite* green = GreenPicture();
  const Sprite* half = HalfOpaque();
  struct Case { const char* name; DrawCommand hole; DrawCommand quad; };
  DrawCommand turned = Quad({140, 90}, {80, 80}, Color::White(), half->texture);
  turned.pivot = {0.5f, 0.5f};
  turned.angle = 180;  // the opaque half is now on the right
  const Case cases[] = {
      {"textured quad, picture mask", Quad({100, 50}, {80, 80}, Color::White(), half->texture),
       Quad({-20, -20}, {360, 220}, {1, 1, 1, 0.5f}, green->texture)},
      {"plain quad, turned mask", turned, Quad({-20, -20}, {360, 220}, {0, 1, 0, 0.5f})},
  };
  const Color kHalfGreen{0.5f, 0.5f, 0, 1};
  for (const Case& k : cases) {
    bool flipped = k.hole.angle != 0;
    int opaqueX = flipped ? 160 : 120, clearX = flipped ? 120 : 160;
    for (StencilOp op : {StencilOp::Outside, StencilOp::Inside}) {
      bool outside = op == StencilOp::Outside;
      std::string name = std::string(k.name) + (outside ? ", outside: " : ", inside: ");
      pass.commands = {MaskWrite(k.hole, 9), Masked(k.quad, op, 9)};
      display.Render(world);
      Expect(10, 10, outside ? kHalfGreen : kRed, name + "far from the mask");
      Expect(300, 170, outside ? kHalfGreen : kRed, name + "far corner");
      Expect(opaqueX, 90, outside ? kRed : kHalfGreen, name + "the picture's opaque half");
      Expect(clearX, 90, outside ? kHalfGreen : kRed, name + "the picture's clear half");
    }
  }
}

TEST_F(MaskPixels, AMaskWrittenTwiceCountsBothAndAnUnwrittenOneHidesInsideOnly) {
  pass.commands = {MaskWrite(Quad({0, 0}, {40, 40}, Color::White()), 5),
                   MaskWrite(Quad({280, 140}, {40, 40}, Color::White()), 5),
                   Masked(Quad({0, 0}, {320, 180}, kBlue), StencilOp::Inside, 5)};
  display.Render(world);
  Expect(20, 20, kBlue, "first write");
  Expect(300, 160, kBlue, "second write");
  Expect(160, 90, kRed, "between them");

  pass.commands = {Masked(Quad({0, 0}, {320, 180}, kBlue), StencilOp::Inside, 6)};
  display.Render(world);
  Expect(160, 90, kRed, "inside a mask never written");
  pass.commands = {Masked(Quad({0, 0}, {320, 180}, kGreen), StencilOp::Outside, 6)};
  display.Render(world);
  Expect(160, 90, kGreen, "outside a mask never written");
}

// ---- blending into memory --------------------------------------------------------------------

TEST(SoftBlend, FillsAndCoverageMatchSdlsOwnBlending) {
  // The same translucent fill drawn by SDL's software renderer and by BlendFill, over a ramp.
  constexpr int w = 64, h = 4;
  SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(a && b);
  for (SDL_Surface* s : {a, b})
    for (int i = 0; i < w * h; ++i) {
      uint32_t v = (i * 4) & 255;
      static_cast<uint32_t*>(s->pixels)[i] = 0xff000000u | (v << 16) | ((255 - v) << 8) | (v / 2);
    }
  const detail::Rgba8 colour{200, 40, 90, 77};
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(a);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, colour.r, colour.g, colour.b, colour.a);
  SDL_Rect rect{3, 1, 50, 2};
  SDL_RenderFillRect(r, &rect);
  SDL_RenderFlush(r);
  detail::PixelTarget t{static_cast<uint32_t*>(b->pixels), b->pitch, w, h};
  detail::BlendFill(t, {3, 1, 50, 2}, colour);
  int worst = 0;
  for (int i = 0; i < w * h; ++i) {
    uint32_t pa = static_cast<uint32_t*>(a->pixels)[i], pb = static_cast<uint32_t*>(b->pixels)[i];
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(static_cast<int>((pa >> shift) & 255) - static_cast<int>((pb >> shift) & 255)));
  }
  EXPECT_LE(worst, 2) << "largest channel difference";
  EXPECT_EQ(static_cast<uint32_t*>(b->pixels)[0], static_cast<uint32_t*>(a->pixels)[0]) << "outside the area";

  // Coverage 255 is the plain fill; 0 leaves the pixel; inverted, the other way round.
  uint32_t before = static_cast<uint32_t*>(b->pixels)[w * 3 + 10];
  const uint8_t map[2] = {0, 255};
  detail::BlendCoverage(t, {0, 3, w, 1}, map, {10, 3, 2, 1}, false, {0, 0, 0, 255});
  EXPECT_EQ(static_cast<uint32_t*>(b->pixels)[w * 3 + 10], before);
  EXPECT_EQ(static_cast<uint32_t*>(b->pixels)[w * 3 + 11], 0xff000000u);
  detail::BlendCoverage(t, {0, 3, w, 1}, map, {10, 3, 2, 1}, true, {0, 0, 0, 255});
  EXPECT_EQ(static_cast<uint32_t*>(b->pixels)[w * 3 + 10], 0xff000000u);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

}  // namespace
