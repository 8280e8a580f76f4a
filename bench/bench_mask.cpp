// The tutorial's spotlight: a full-screen dark overlay with one see-through hole (an inverted
// mask), drawn over a battle-like frame. BM_NoMask draws the frame alone, BM_MaskOverlay the same
// frame with the overlay; the difference is what the overlay costs. Software renderer, 1280x720.
#include <benchmark/benchmark.h>

#include <string>

#include "Assets/TutoralData/CutoutInverse.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
const char* kArt[] = {"enemy_ground_body", "enemy_flying_body", "arrow", "enemy_spider_body", "enemy_wizard_body"};

void UseSourceData() {
  if (Assets::Root() == "data" && !Assets::Exists("build.json")) Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
}

ui::RectTransform& Rect(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = o.AddComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return *rt;
}

/// A battle-like frame: the background, forty enemies and arrows, the throne, a HUD of six images.
void BuildFrame(World& world) {
  GameObject& cam = world.CreateObject("Camera");
  cam.tag = "MainCamera";
  cam.transform().SetPosition({0, 2, -10});
  cam.AddComponent<Camera>()->orthographicSize = 5.4f;
  GameObject& bg = world.CreateObject("Background");
  bg.transform().SetPosition({0, 2, 0});
  auto* bgr = bg.AddComponent<SpriteRenderer>();
  bgr->sprite = Art::Find("bg_level_0");
  bgr->sortingOrder = -100;
  GameObject& throne = world.CreateObject("Throne");
  throne.transform().SetPosition({-7.6f, 1.1f, 0});
  throne.AddComponent<SpriteRenderer>()->sprite = Art::Find("throne");
  for (int i = 0; i < 40; ++i) {
    GameObject& e = world.CreateObject("Enemy");
    e.transform().SetPosition({-5.0f + (i % 10) * 1.4f, -0.5f + (i / 10) * 1.6f, 0});
    auto* r = e.AddComponent<SpriteRenderer>();
    r->sprite = Art::Find(kArt[i % 5]);
    r->sortingOrder = 20 + i % 3;
  }
  GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<ui::Canvas>();
  canvas.AddComponent<ui::RectTransform>();
  const char* hud[] = {"panel_dark", "button_round", "button_round", "button_round", "panel_dark", "button_round"};
  for (int i = 0; i < 6; ++i) {
    GameObject& h = world.CreateObject("Hud", &canvas.transform());
    Rect(h, {i < 3 ? 0.0f : 1.0f, 1}, {i < 3 ? 150.0f + i * 140 : -150.0f - (i - 3) * 140, -80}, {120, 120});
    h.AddComponent<ui::Image>()->sprite = Art::Find(hud[i]);
  }
}

/// The spotlight: a mask in the shape of a soft disc, 300 canvas units across (200 pixels at
/// 720), holding a dark overlay that covers the screen everywhere except the disc.
void AddSpotlight(World& world) {
  GameObject* canvas = world.FindByName("Canvas");
  GameObject& hole = world.CreateObject("Hole", &canvas->transform());
  Rect(hole, {0.5f, 0.5f}, {-300, -120}, {300, 300});
  hole.AddComponent<ui::Image>()->sprite = Art::Find("cutout_circle");
  hole.AddComponent<ui::Mask>()->showMaskGraphic = false;
  GameObject& dark = world.CreateObject("Overlay", &hole.transform());
  Rect(dark, {0.5f, 0.5f}, {300, 120}, {1920 * 1.2f, 1080 * 1.2f});
  auto* img = dark.AddComponent<game::CutoutInverse>();
  img->color = {0, 0, 0, 0.7f};
}

void RunFrames(benchmark::State& state, bool spotlight) {
  UseSourceData();
  World world;
  Display& display = world.Get<Display>();
  DisplayOptions o;
  o.headless = true;
  o.width = kWidth;
  o.height = kHeight;
  std::string error;
  if (!display.Open(o, error)) return state.SkipWithError(error.c_str());
  BuildFrame(world);
  if (spotlight) AddSpotlight(world);
  world.Get<ui::UiSystem>().Refresh();
  display.BuildFrame();
  display.DrawLastFrame();  // textures and mask pictures made before timing
  for (auto _ : state) {
    display.BuildFrame();
    display.DrawLastFrame();
  }
  world.DestroyAll();
}

}  // namespace

static void BM_NoMask(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_NoMask)->Unit(benchmark::kMillisecond);

static void BM_MaskOverlay(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_MaskOverlay)->Unit(benchmark::kMillisecond);
