// Engine overhead per frame: component calls, waiting routines, running tweens.
#include <benchmark/benchmark.h>

#include "platform/core/Reflect.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// Never finishes, so the number of waiting routines stays constant. At 1/60 s a frame, one wait
// spans about 60,000 frames, so nearly every timed frame only finds it still waiting.
Routine WaitForever() {
  for (;;) co_await WaitSeconds{1000};
}

struct Waiter : Behaviour {};

}  // namespace

static void BM_ComponentCalls(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    GameObject& o = world.CreateObject("o");
    for (int k = 0; k < 3; ++k) o.AddComponent<Counter>();
  }
  // Run untimed, so that first-frame work stays out of the measurement.
  world.Frame(1 / 60.0f);
  for (auto _ : state) world.Frame(1 / 60.0f);
  state.SetItemsProcessed(state.iterations() * 3000);
  // 1000 objects with 3 counters each make 3000 calls a frame; rate plus invert turns that into
  // seconds per call.
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 3000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ComponentCalls);

static void BM_WaitingRoutines(benchmark::State& state) {
  World world;
  GameObject& o = world.CreateObject("o");
  auto* w = o.AddComponent<Waiter>();
  // One component owns all the routines, keeping per-object cost out of the figure.
  for (int i = 0; i < 1000; ++i) w->StartRoutine(WaitForever());
  world.Frame(1 / 60.0f);
  for (auto _ : state) world.Frame(1 / 60.0f);
  state.counters["ns_per_routine"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 1000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingRoutines);
