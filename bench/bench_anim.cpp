// Per-frame cost of running tweens and animators.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

using namespace engine;

// One frame of the loop with N running tweens, one per object, mixing the kinds the game uses.
static void BM_Tweens(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  for (int i = 0; i < n; ++i) {
    GameObject& o = world.CreateObject("t" + std::to_string(i));
    switch (i % 3) {
      case 0: Tween::Move(o, {100, 50, 0}, 1e6f); break;
      case 1: Tween::LocalRotate(o, Vec3{0, 0, 170}, 1e6f).SetEase(Ease::InOutElastic); break;
      default: Tween::Scale(o, {2, 2, 2}, 1e6f).SetEase(Ease::OutBounce); break;
    }
  }
  world.Frame(1 / 60.0f);  // starts them all (reads the start values)
  for (auto _ : state) world.Frame(1 / 60.0f);
  if (world.Get<TweenSystem>().runningCount() != static_cast<size_t>(n)) state.SkipWithError("tweens ended");
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Tweens)->Arg(1000)->Arg(10000);

// One frame with N animators walking a looping clip (position bob, rotation wobble, an event).
static void BM_Animators(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  std::vector<std::string> errors;
  auto controller = AnimatorController::Parse(Json::parse(R"({
    "parameters": [ { "name": "Hit", "type": "trigger" } ],
    "states": [
      { "name": "Walk", "clip": { "length": 0.6, "loop": true, "curves": [
        { "property": "position", "keys": [[0, [0, 0]], [0.3, [0, 0.05]], [0.6, [0, 0]]] },
        { "property": "rotation", "interpolation": "smooth", "keys": [[0, 0], [0.3, -3], [0.6, 0]] } ],
        "events": [ { "time": 0.3, "function": "Nothing" } ] } },
      { "name": "Strike", "clip": { "length": 0.5 } } ],
    "transitions": [ { "from": "Any State", "to": "Strike", "conditions": [ { "trigger": "Hit" } ] },
                     { "from": "Strike", "to": "Walk", "exitTime": 1 } ] })"),
                                                "bench", errors);
  if (!controller) {
    state.SkipWithError("bad controller");
    return;
  }
  Log::SetLevel(LogLevel::Off);  // the event has no receiver: warned once per animator
  for (int i = 0; i < n; ++i) {
    GameObject& o = world.CreateObject("a" + std::to_string(i));
    o.AddComponent<Animator>()->SetController(controller);
  }
  world.Frame(1 / 60.0f);
  for (auto _ : state) world.Frame(1 / 60.0f);
  Log::SetLevel(LogLevel::Info);
  state.counters["ns_per_animator"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Animators)->Arg(1000);
