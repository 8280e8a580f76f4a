// What the splash's preload saves at the first battle: loading the battle scene, its first
// frame and its first drawing, once cold (templates, animations, sounds and pictures all made on
// the spot) and once after a Preloader has gone through the battle's data. Both use a fresh
// world and the software renderer at 1920x1080. BM_PreloadBattle is the work the splash absorbs;
// BM_PreloadBattleWithoutPictures the part of it left when pictures are not rasterised (headless).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/Preloader.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"

using namespace engine;

namespace {

constexpr const char* kBattle = "scenes/battle.json";

struct BattleRun {
  World world;
  bool ok = false;
  std::string error;
  BattleRun() {
    Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
    files::SetDataDir((std::filesystem::temp_directory_path() / ("throne-bench-" + std::to_string(::getpid()))).string());
    Prefs::ResetForTests();
    Prefs::SetInt("Tutorial", 1);
    // Every run starts with nothing made: no sounds, no parsed animations.
    Mixer::Shutdown();
    Mixer::Init(true);
    AnimatorController::ClearCache();
    if (!Layers::Load(Assets::Path("layers.json"), error)) return;
    DisplayOptions o;
    o.headless = true;
    o.width = 1920;
    o.height = 1080;
    ok = world.Get<Display>().Open(o, error) && world.Get<SceneManager>().LoadBuildList(error);
  }
  ~BattleRun() { world.DestroyAll(); }
  // The battle's load, first frame and first drawn picture.
  bool StartBattle() {
    std::vector<std::string> errors;
    if (!world.Get<SceneManager>().LoadNow(kBattle, errors)) return false;
    world.Frame(1.0f / 60.0f);
    Display& display = world.Get<Display>();
    display.Render(world);
    display.DrawLastFrame();
    return true;
  }
};

}  // namespace

static void BM_FirstBattleCold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BattleRun>();
    if (!run->ok) return state.SkipWithError(run->error.c_str());
    state.ResumeTiming();
    if (!run->StartBattle()) return state.SkipWithError("the battle does not load");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstBattleCold)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_FirstBattlePreloaded(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BattleRun>();
    if (!run->ok) return state.SkipWithError(run->error.c_str());
    Preloader preload(run->world);
    preload.Add(kBattle);
    preload.Finish();
    state.ResumeTiming();
    if (!run->StartBattle()) return state.SkipWithError("the battle does not load");
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstBattlePreloaded)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_PreloadBattle(benchmark::State& state) {
  Preloader::Counts counts;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BattleRun>();
    if (!run->ok) return state.SkipWithError(run->error.c_str());
    state.ResumeTiming();
    Preloader preload(run->world);
    preload.Add(kBattle);
    preload.Finish();
    counts = preload.counts();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
  state.counters["files"] = counts.files;
  state.counters["templates"] = counts.templates;
  state.counters["sprites"] = counts.sprites;
  state.counters["sounds"] = counts.sounds;
}
BENCHMARK(BM_PreloadBattle)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_PreloadBattleWithoutPictures(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<BattleRun>();
    state.ResumeTiming();
    Preloader preload(run->world, false);
    preload.Add(kBattle);
    preload.Finish();
    state.PauseTiming();
    run.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreloadBattleWithoutPictures)->Unit(benchmark::kMillisecond)->Iterations(5);
