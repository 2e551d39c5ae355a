// The frame loop's own cost: many components with an empty Update, and many waiting routines.
#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace {

// Measures whole engine frames over a scene filled with n trivial components, or with one
// component that hosts n suspended routines, so what is timed is the engine's own walk over them.
// Each benchmark runs one frame before reading the allocation count, which keeps first-frame work
// out of the per-frame figures.
struct Empty : ka::Component {
  void Update() override {}
};

struct Waiter : ka::Component {
  ka::Routine Wait() {
    // At 0.016 s a frame one wait lasts about 62,500 frames, so until then a frame only finds the
    // routine still waiting.
    for (;;) co_await ka::WaitForSeconds{1000.0f};
  }
};

void BM_FrameOfEmptyUpdates(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ka::Engine engine;
  ka::Scene& scene = engine.scenes().CreateScene("Bench");
  for (int i = 0; i < n; ++i) scene.CreateObject("O").AddComponent<Empty>();
  engine.Frame(0.016f);  // Start runs once, outside the measurement
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) engine.Frame(0.016f);
  const double frames = static_cast<double>(state.iterations());
  // Inverting the rate gives time per component update: 1000 components in a 10 us frame come out
  // as 10 ns.
  state.counters["ns_per_component"] =
      benchmark::Counter(frames * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] = static_cast<double>(ka::bench::AllocationCount() - before) / frames;
}
BENCHMARK(BM_FrameOfEmptyUpdates)->Arg(1000);

void BM_FrameOfWaitingRoutines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ka::Engine engine;
  ka::Scene& scene = engine.scenes().CreateScene("Bench");
  auto& host = scene.CreateObject("Host").AddComponent<Waiter>();
  for (int i = 0; i < n; ++i) host.StartRoutine(host.Wait());
  engine.Frame(0.016f);
  const auto before = ka::bench::AllocationCount();
  for (auto _ : state) engine.Frame(0.016f);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(ka::bench::AllocationCount() - before) / frames;
}
BENCHMARK(BM_FrameOfWaitingRoutines)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
