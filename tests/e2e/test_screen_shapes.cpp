// The real game on every screen shape, through the binary: `--window WxH --screenshot` headless.
// No bar of the clear colour shows at any edge, every anchored button and HUD piece lies on the
// screen without overlapping another, text stays readable, and the stones' targets are on their
// counters.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "GameRun.h"
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct Shape { int w, h; };
// 16:9, 20:9, 20:9 at 1080, 19.5:9, 21:9, 16:10, 4:3, and a portrait desktop window.
const Shape kShapes[] = {{1280, 720}, {1600, 720}, {2400, 1080}, {2340, 1080}, {2560, 1080},
                         {2560, 1600}, {1024, 768}, {720, 1280}};

// The camera's clear colour in the battle and the splash: a bar of it means the picture is short.
constexpr int kClear[3] = {26, 20, 36};
constexpr float kMinFontPixels = 14;

struct ShapeRun {
  int exitCode = -1;
  nlohmann::json report;
  SDL_Surface* shot = nullptr;  // ARGB8888
  ~ShapeRun() { if (shot) SDL_FreeSurface(shot); }
};

std::filesystem::path TempDir(const std::string& tag) {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("throne-shapes-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + tag);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void RunGame(const std::string& args, Shape s, ShapeRun& run) {
  auto dir = TempDir(std::to_string(s.w) + "x" + std::to_string(s.h));
  std::string png = (dir / "shot.png").string();
  std::string cmd = std::string(THRONE_ARCHER_BIN) + " --headless --report --log-level error --data-dir '" +
                    (dir / "save").string() + "' --window " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                    " --screenshot '" + png + "' " + args + " 2>/dev/null";
  e2e::GameRun game = e2e::RunCommand(cmd);
  run.exitCode = game.exitCode;
  run.report = game.report;
  if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
    run.shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  std::filesystem::remove_all(dir);
}

bool IsClearColour(const SDL_Surface* s, int x, int y) {
  uint32_t px = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
  int c[3] = {static_cast<int>((px >> 16) & 255), static_cast<int>((px >> 8) & 255), static_cast<int>(px & 255)};
  for (int i = 0; i < 3; ++i)
    if (std::abs(c[i] - kClear[i]) > 4) return false;
  return true;
}

/// The picture reaches every edge: no pixel of the outermost columns and rows is the clear colour.
void ExpectNoBars(const SDL_Surface* s) {
  int bare = 0;
  for (int y = 0; y < s->h; ++y) bare += IsClearColour(s, 0, y) + IsClearColour(s, s->w - 1, y);
  EXPECT_EQ(bare, 0) << "pixels of the clear colour in the left and right columns";
  bare = 0;
  for (int x = 0; x < s->w; ++x) bare += IsClearColour(s, x, 0) + IsClearColour(s, x, s->h - 1);
  EXPECT_EQ(bare, 0) << "pixels of the clear colour in the top and bottom rows";
}

struct Box {
  std::string path;
  float x, y, w, h;
  bool Contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
  bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Box BoxOf(const nlohmann::json& e) {
  const auto& r = e["rect"];
  return {e["path"].get<std::string>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

const nlohmann::json* Element(const nlohmann::json& ui, const std::string& path) {
  for (const auto& e : ui)
    if (e["path"] == path) return &e;
  return nullptr;
}

/// Buttons and the HUD (the canvas' own children, not stretched over it) are on the screen, none
/// overlaps another of its kind, and every text is large enough to read.
void ExpectLayoutFits(const nlohmann::json& ui, Shape s) {
  std::vector<Box> buttons, hud;
  for (const auto& e : ui) {
    if (e.contains("fontPixels")) {
      EXPECT_GE(e["fontPixels"].get<float>(), kMinFontPixels) << e["path"];
    }
    bool button = e.value("button", false), piece = e.value("topLevel", false) && !e.value("stretched", false);
    if (!button && !piece) continue;
    Box b = BoxOf(e);
    EXPECT_GE(b.x, -0.5f) << b.path;
    EXPECT_GE(b.y, -0.5f) << b.path;
    EXPECT_LE(b.x + b.w, s.w + 0.5f) << b.path;
    EXPECT_LE(b.y + b.h, s.h + 0.5f) << b.path;
    if (button) buttons.push_back(b);
    if (piece && e.value("alpha", 1.0f) > 0.01f) hud.push_back(b);
  }
  EXPECT_GE(buttons.size(), 4u) << "pause, restart, speed, privacy at least";
  for (auto* list : {&buttons, &hud})
    for (size_t i = 0; i < list->size(); ++i)
      for (size_t j = i + 1; j < list->size(); ++j)
        EXPECT_FALSE((*list)[i].Overlaps((*list)[j])) << (*list)[i].path << " and " << (*list)[j].path;
}

TEST(ScreenShapes, TheBattleFillsEveryShapeWithItsHudOnScreenAndTheTargetsOnTheirCounters) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    ShapeRun r;
    RunGame("--scene battle --seed 5 --frames 240 --set-pref Tutorial=1 --set-pref levelNumber=5", s, r);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_TRUE(r.report.is_object() && r.report.contains("screen"));
    const auto& screen = r.report["screen"];
    EXPECT_EQ(screen["width"], s.w);
    EXPECT_EQ(screen["height"], s.h);
    ASSERT_NE(r.shot, nullptr);
    EXPECT_EQ(r.shot->w, s.w);
    EXPECT_EQ(r.shot->h, s.h);
    ExpectNoBars(r.shot);

    // The camera shows the background's width (19.2 units) with the ground at the bottom.
    const auto& view = screen["view"];
    EXPECT_NEAR(view[2].get<float>() - view[0].get<float>(), 19.2f, 1e-3f);
    EXPECT_NEAR(view[1].get<float>(), -3.4f, 1e-3f);

    const auto& ui = screen["ui"];
    ExpectLayoutFits(ui, s);
    const auto* gems = Element(ui, "Canvas/RedGems");
    const auto* bar = Element(ui, "Canvas/DemonBar");
    ASSERT_TRUE(gems && bar);
    const auto& red = screen["redGemPixel"];
    const auto& soul = screen["soulStonePixel"];
    EXPECT_TRUE(BoxOf(*gems).Contains(red[0], red[1])) << "fire stones fly to " << red;
    EXPECT_TRUE(BoxOf(*bar).Contains(soul[0], soul[1])) << "soul stones fly to " << soul;
  }
}

TEST(ScreenShapes, TheSplashFillsEveryShape) {
  for (Shape s : kShapes) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    ShapeRun r;
    RunGame("--scene 0 --frames 20", s, r);
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_NE(r.shot, nullptr);
    ExpectNoBars(r.shot);
  }
}

}  // namespace
