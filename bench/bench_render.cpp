// Drawing 2,000 sprites of a scene through the render layer, against the same 2,000 textured
// quads drawn with SDL directly. Both use the software renderer into a 1280x720 offscreen target.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000, kWidth = 1280, kHeight = 720;
// The view is 10 units high, twice the orthographic size, so 720 / 10 gives 72 pixels for each
// world unit.
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // a camera of orthographic size 5
const char* kArt[] = {"enemy_ground_body", "enemy_flying_body", "arrow", "trajectory_dot", "enemy_spider_body"};

struct Quad { int art; float x, y; };  // screen pixels of the centre

// The fixed seed gives both benchmarks the same positions. The shift leaves 24 bits, which a float
// holds exactly, so dividing by 16777216 gives a value from 0 up to but not including 1. The 5 has
// to match the number of names in kArt, which art indexes.
std::vector<Quad> Layout() {
  std::vector<Quad> q;
  uint32_t s = 12345;
  auto next = [&] { s = s * 1664525u + 1013904223u; return (s >> 8) / 16777216.0f; };
  for (int i = 0; i < kSprites; ++i) q.push_back({i % 5, next() * kWidth, next() * kHeight});
  return q;
}

// Moves the root only when it is still "data" and no build.json is found there, so a root that
// works from the current directory is left alone.
void UseSourceData() {
  if (Assets::Root() == "data" && !Assets::Exists("build.json")) Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
}

}  // namespace

static void BM_RenderLayer(benchmark::State& state) {
  UseSourceData();
  World world;
  Display& display = world.Get<Display>();
  DisplayOptions o;
  o.headless = true;
  o.width = kWidth;
  o.height = kHeight;
  std::string error;
  if (!display.Open(o, error)) return state.SkipWithError(error.c_str());
  GameObject& camObject = world.CreateObject("Camera");
  camObject.tag = "MainCamera";
  camObject.AddComponent<Camera>()->orthographicSize = 5;
  GameObject& root = world.CreateObject("Sprites");
  int i = 0;
  for (const Quad& q : Layout()) {
    GameObject& o2 = world.CreateObject("s", &root.transform());
    // Turns the quad's pixel position into world units for a camera at the origin, so that the
    // sprite lands where BM_RawSDL draws it.
    Vec2 w = View{{0, 0}, kPixelsPerUnit, {kWidth, kHeight}}.ScreenToWorld({q.x, q.y});
    o2.transform().SetPosition({w.x, w.y, 0});
    auto* r = o2.AddComponent<SpriteRenderer>();
    r->sprite = Art::Find(kArt[q.art]);
    // The orders run 0, 7, 3, 10, 6 and so on over 11 values, so the sprites are not created in
    // drawing order.
    r->sortingOrder = (i++ * 7) % 11;
  }
  display.BuildFrame();
  display.DrawLastFrame();  // textures made before timing
  for (auto _ : state) {
    display.BuildFrame();
    display.DrawLastFrame();
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  world.DestroyAll();
}
BENCHMARK(BM_RenderLayer)->Unit(benchmark::kMillisecond);

static void BM_RawSDL(benchmark::State& state) {
  UseSourceData();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  std::vector<SDL_Texture*> tex;
  std::vector<SDL_FPoint> size;
  float scale = kPixelsPerUnit / 100.0f;  // the layer rasterises art for the scale the camera shows it at
  for (const char* name : kArt) {
    const Sprite* s = Art::Find(name);
    if (!s) return state.SkipWithError("art missing");
    int w = static_cast<int>(std::lround(s->size.x * scale)), h = static_cast<int>(std::lround(s->size.y * scale));
    SDL_RWops* rw = SDL_RWFromFile(Assets::Path(s->file).c_str(), "rb");
    SDL_Surface* img = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, img);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(img);
    tex.push_back(t);
    size.push_back({s->worldSize().x * kPixelsPerUnit, s->worldSize().y * kPixelsPerUnit});
  }
  std::vector<Quad> quads = Layout();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 48, 76, 120, 255);
    SDL_RenderClear(r);
    for (const Quad& q : quads) {
      SDL_FPoint sz = size[q.art];
      // Quads hold their centre and SDL wants the top left corner, so half the size comes off.
      SDL_FRect dst{q.x - sz.x / 2, q.y - sz.y / 2, sz.x, sz.y};
      SDL_RenderCopyF(r, tex[q.art], nullptr, &dst);
    }
    // SDL may queue draw calls; flushing puts the drawing itself inside the timed pass.
    SDL_RenderFlush(r);
  }
  state.SetItemsProcessed(state.iterations() * kSprites);
  // Textures go before the renderer that made them, and the surface last because the renderer
  // draws into it.
  for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}
BENCHMARK(BM_RawSDL)->Unit(benchmark::kMillisecond);
