// The real battle, headless, as the game binary runs it: whole autoplay battles
// (BM_HeadlessBattle), one frame with many live enemies (BM_LiveEnemies) and tweens on objects
// deep in a hierarchy (BM_TweensNested).
//
// A frame here is what the game's loop does: World::Frame, the mixer, then Display::Render.
// Headless, Render draws nothing; BM_LiveEnemies also builds the frame's draw list, as a window
// would, so that its figures include the sorting and culling of what would be shown (not the
// software rasteriser's pixel work).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Assets/Scripts/Enemy.h"
#include "Assets/Scripts/EnemySpawner.h"
#include "Assets/Scripts/GameManager.h"
#include "Assets/Scripts/PrefKeys.h"
#include "app/Autoplay.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneManager.h"
#include "platform/device/Files.h"
#include "platform/device/Prefs.h"
#include "platform/render/Display.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kBattle = "scenes/battle.json";
constexpr float kBaseZoneX = -6.0f;   // where enemies stop and strike (datagen/world.py)
constexpr float kSpawnX = 10.6f;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Seconds of CPU this process has used.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// The value at fraction `q` (0..1) of the sorted times.
double Rank(std::vector<double> ms, double q) {
  if (ms.empty()) return 0;
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size() - 1) + 0.5))];
}

/// Median, 99th percentile and maximum of a list of frame times, as benchmark counters.
void AddFrameCounters(benchmark::State& state, const std::vector<double>& ms) {
  state.counters["medianMs"] = Rank(ms, 0.5);
  state.counters["p99Ms"] = Rank(ms, 0.99);
  state.counters["maxMs"] = Rank(ms, 1);
}

/// A headless game as app/main.cpp sets it up, on a fresh save, with the battle loaded.
struct HeadlessBattle {
  World world;
  bool ok = false;
  std::string error;
  std::string saveDir;

  explicit HeadlessBattle(int level) {
    Log::SetLevel(LogLevel::Error);
    Assets::SetRoot(std::string(THRONE_SOURCE_DIR) + "/data");
    // A fresh save where the game's autoplay keeps its temporary one.
    saveDir = (std::filesystem::path(files::ThrowawayRoot()) / ("throne-bench-" + std::to_string(::getpid()))).string();
    files::SetDataDir(saveDir);
    Prefs::ResetForTests();
    Prefs::SetInt(game::PrefKeys::LevelNumber, level);
    // A new player meets the battle tutorial in level 0; by level 10 it is long done.
    Prefs::SetInt(game::PrefKeys::Tutorial, level == 0 ? 0 : 1);
    Random::Seed(1);
    Mixer::Init(true);
    if (!Layers::Load(Assets::Path("layers.json"), error)) return;
    DisplayOptions o;
    o.headless = true;
    if (!world.Get<Display>().Open(o, error) || !world.Get<SceneManager>().LoadBuildList(error)) return;
    std::vector<std::string> errors;
    ok = world.Get<SceneManager>().LoadNow(kBattle, errors);
    if (!ok && !errors.empty()) error = errors.front();
  }
  ~HeadlessBattle() {
    world.DestroyAll();
    Log::SetLevel(LogLevel::Info);
    std::error_code ec;
    std::filesystem::remove_all(saveDir, ec);
  }

  void Frame() {
    world.Frame(kFrameSeconds);
    Mixer::Advance(world.time().unscaledDeltaTime);
    world.Get<Display>().Render(world);
  }

  bool Ended() const {
    game::GameManager* gm = game::GameManager::Instance.get();
    return !gm || IsShown(gm->levelCompletePanel) || IsShown(gm->levelFailedPanel);
  }
};

}  // namespace

// One whole autoplay battle from its first frame to the won or lost panel (at most ten minutes
// of play). realTimeFactor: seconds of play per second of wall time; cpuRealTimeFactor: per
// second of CPU, which leaves out any waits for the disk when progress is saved.
static void BM_HeadlessBattle(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  constexpr int kMaxFrames = 10 * 60 * 60;
  double played = 0, wall = 0, cpu = 0;
  int64_t frames = 0;
  std::vector<double> frameMs;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<HeadlessBattle>(level);
    if (!battle->ok) return state.SkipWithError(battle->error.c_str());
    app::Autoplay autoplay(battle->world);
    state.ResumeTiming();
    auto start = Clock::now();
    double cpuStart = CpuSeconds();
    int n = 0;
    while (n < kMaxFrames && !battle->Ended()) {
      auto t0 = Clock::now();
      autoplay.BeforeFrame();
      battle->Frame();
      frameMs.push_back(Milliseconds(Clock::now() - t0));
      ++n;
    }
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += CpuSeconds() - cpuStart;
    played += n * static_cast<double>(kFrameSeconds);
    frames += n;
    state.PauseTiming();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["realTimeFactor"] = wall > 0 ? played / wall : 0;
  state.counters["cpuRealTimeFactor"] = cpu > 0 ? played / cpu : 0;
  state.counters["framesPerBattle"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  AddFrameCounters(state, frameMs);
}
BENCHMARK(BM_HeadlessBattle)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of a level-10 battle with N live enemies of the level's kinds, their health bars
// shown (as after a hit): "spread" along the three lanes between the base and the spawn point,
// or "piled" in the base zone where they stop and strike. The spawner is stopped and the throne
// cannot fall, so every frame sees the same crowd. Times are update plus draw list.
static void LiveEnemies(benchmark::State& state, bool piled) {
  const int n = static_cast<int>(state.range(0));
  HeadlessBattle battle(10);
  if (!battle.ok) return state.SkipWithError(battle.error.c_str());
  battle.Frame();
  game::EnemySpawner* spawner = game::EnemySpawner::Instance.get();
  game::GameManager* gm = game::GameManager::Instance.get();
  if (!spawner || !gm) return state.SkipWithError("no spawner or battle manager in the battle");
  spawner->StopAllRoutines();
  spawner->SetEnabled(false);

  std::vector<GameObject*> kinds;
  for (const ObjectRef* t : {&spawner->enemyTemplate, &spawner->cudgolTemplate, &spawner->SpiderTemplate,
                             &spawner->flyingEnemy, &spawner->wormTemplate})
    if (GameObject* o = t->get()) kinds.push_back(o);
  if (kinds.empty() || spawner->spawnPos.size() < 3) return state.SkipWithError("the spawner has no enemies");

  uint32_t seed = 12345;
  auto next = [&] { seed = seed * 1664525u + 1013904223u; return (seed >> 8) / 16777216.0f; };
  std::vector<GameObject*> crowd;
  for (int i = 0; i < n; ++i) {
    GameObject& e = battle.world.Clone(*kinds[static_cast<size_t>(i) % kinds.size()]);
    e.SetActive(false);
    auto* enemy = e.GetComponent<game::Enemy>();
    int lane = i % 3;
    Vec3 at = enemy && enemy->isFlyingEnemy && spawner->flyingPos ? spawner->flyingPos->transform().position()
                                                                   : spawner->spawnPos[lane]->transform().position();
    at.x = piled ? kBaseZoneX + (next() - 0.5f) * 0.6f : kBaseZoneX + 0.6f + next() * (kSpawnX - kBaseZoneX - 0.6f);
    e.transform().SetPosition(at);
    if (enemy) enemy->SetOrder(lane);
    gm->enemiesThisWave.emplace_back(e);
    crowd.push_back(&e);
  }
  for (GameObject* e : crowd) e->SetActive(true);
  for (GameObject* e : crowd)
    if (auto* enemy = e->GetComponent<game::Enemy>()) SetShown(enemy->healthData, true);

  Display& display = battle.world.Get<Display>();
  std::vector<double> ms, updateMs, drawListMs;
  auto frame = [&] {
    gm->playerHealth = 1 << 30;
    auto t0 = Clock::now();
    battle.Frame();
    auto t1 = Clock::now();
    display.BuildFrame();
    auto t2 = Clock::now();
    ms.push_back(Milliseconds(t2 - t0));
    updateMs.push_back(Milliseconds(t1 - t0));
    drawListMs.push_back(Milliseconds(t2 - t1));
  };
  for (int i = 0; i < 10; ++i) frame();  // first-frame calls, the first contacts
  ms.clear();
  updateMs.clear();
  drawListMs.clear();
  for (auto _ : state) frame();
  int live = 0;
  for (auto& ref : gm->enemiesThisWave)
    if (IsShown(ref)) ++live;
  state.counters["liveEnemies"] = live;
  state.counters["drawCommands"] = static_cast<double>(display.lastFrame().size());
  AddFrameCounters(state, ms);
  state.counters["updateMedianMs"] = Rank(updateMs, 0.5);
  state.counters["drawListMedianMs"] = Rank(drawListMs, 0.5);
}

static void BM_LiveEnemies(benchmark::State& state) { LiveEnemies(state, false); }
BENCHMARK(BM_LiveEnemies)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LiveEnemiesPiled(benchmark::State& state) { LiveEnemies(state, true); }
BENCHMARK(BM_LiveEnemiesPiled)->Arg(100)->Arg(1000)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame with 1,000 running tweens, each on an object three levels down a hierarchy whose
// levels are moved, turned and scaled (as UI panels and enemy parts are), mixing the kinds the
// game uses: world moves, local turns and scales.
static void BM_TweensNested(benchmark::State& state) {
  constexpr int kTweens = 1000;
  World world;
  for (int i = 0; i < kTweens; ++i) {
    Transform* parent = nullptr;
    for (int level = 0; level < 3; ++level) {
      GameObject& o = world.CreateObject("level" + std::to_string(level), parent);
      o.transform().SetLocalPosition({1.0f + level, 0.5f, 0});
      o.transform().SetLocalRotation(Quat::Z(10.0f * (level + 1)));
      o.transform().SetLocalScale(1.0f + 0.1f * level);
      parent = &o.transform();
    }
    GameObject& target = world.CreateObject("target", parent);
    switch (i % 3) {
      case 0: Tween::Move(target, {100, 50, 0}, 1e6f); break;
      case 1: Tween::LocalRotate(target, Vec3{0, 0, 170}, 1e6f).SetEase(Ease::InOutElastic); break;
      default: Tween::Scale(target, {2, 2, 2}, 1e6f).SetEase(Ease::OutBounce); break;
    }
  }
  world.Frame(kFrameSeconds);  // starts them all (reads the start values)
  for (auto _ : state) world.Frame(kFrameSeconds);
  if (world.Get<TweenSystem>().runningCount() != static_cast<size_t>(kTweens)) state.SkipWithError("tweens ended");
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweensNested);
