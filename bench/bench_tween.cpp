// Tween benchmarks: one frame of 1,000 running tweens (and of 1,000 running sequences), with heap
// allocations per frame (target 0) and the ratio to a baseline of the bare setter calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

namespace {

// Measures the per-frame cost of advancing many tweens or sequences that write into one shared
// vector of floats, and separately the allocations made per tween created. The two frame
// benchmarks build a manager and a value vector, start their tweens on pointers into that vector,
// then hand both to a common measuring routine. That routine settles the manager, times the loop,
// and only afterwards runs the baseline on the same values.
constexpr float kFrame = 1.0f / 60.0f;
// At 1/60 a frame, a duration of 1.0e6 takes about 60 million frames to run out.
constexpr float kForever = 1.0e6f;  // long enough that nothing ends while measured

// The least a frame of tweens can cost: one std::function setter call per value.
double BaselineNsPerFrame(std::vector<float>& values, int count) {
  // Filled before the clock starts, so building the setters is not part of the baseline time.
  std::vector<std::function<void(float)>> setters;
  for (int i = 0; i < count; ++i) setters.emplace_back([&values, i](float v) { values[i] = v; });
  constexpr int kRounds = 2000;
  float t = 0.0f;
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < kRounds; ++r) {
    t += 1e-6f;
    for (int i = 0; i < count; ++i) setters[i](values[i] * (1.0f - t) + t);
    // Makes the compiler treat the stored floats as observed, so it cannot drop the writes of a
    // round.
    benchmark::ClobberMemory();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / kRounds;
}

template <class Body>
void MeasureFrames(benchmark::State& state, ka::TweenManager& tweens, std::vector<float>& values, Body) {
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < 10; ++i) tweens.AdvanceTweens(kFrame, kFrame);  // settle: pending started, storage grown
  // Read after the settling frames, so their allocations stay out of the count.
  const std::uint64_t allocsBefore = ka::bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    tweens.AdvanceTweens(kFrame, kFrame);
    benchmark::DoNotOptimize(values.data());
  }
  const auto end = std::chrono::steady_clock::now();
  const double frames = static_cast<double>(state.iterations());
  const double ns = std::chrono::duration<double, std::nano>(end - start).count() / frames;
  // Must be read before BaselineNsPerFrame runs, since its vector of setters allocates too.
  state.counters["allocs_per_frame"] =
      static_cast<double>(ka::bench::AllocationCount() - allocsBefore) / frames;
  state.counters["ns_per_tween"] = ns / count;
  // If a frame of 1,000 tweens takes 20,000 ns and the baseline 4,000 ns, ns_per_tween is 20 and
  // x_baseline is 5. The baseline overwrites values, which is harmless once the timed loop is
  // over.
  state.counters["x_baseline"] = ns / BaselineNsPerFrame(values, count);
  state.counters["running"] = static_cast<double>(tweens.activeCount());
}

void BM_RunningTweens(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ka::TweenManager tweens;
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    // The lambdas keep this raw pointer, so values must not be resized while the tweens run.
    float* v = &values[static_cast<std::size_t>(i)];
    ka::Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kForever)
        .SetEase(static_cast<ka::Ease>(i % ka::Easing::kCount))
        .SetUpdate(i % 2 == 0)
        .Play();
  }
  MeasureFrames(state, tweens, values, 0);
}
BENCHMARK(BM_RunningTweens)->Arg(1000);

void BM_RunningSequences(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ka::TweenManager tweens;
  std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    // Both tweens of a sequence share this getter and setter, so they write the same float.
    auto get = [v] { return *v; };
    auto set = [v](float x) { *v = x; };
    ka::Sequence::Create()
        .Append(ka::Tween::To(get, set, 1.0f, kForever))
        .Join(ka::Tween::To(get, set, 2.0f, kForever).SetDelay(1.0f))
        .AppendCallback([] {})
        .SetEase(ka::Ease::OutSine)
        .Play();
  }
  MeasureFrames(state, tweens, values, 0);
}
BENCHMARK(BM_RunningSequences)->Arg(1000);

// Making tweens allocates (getters, setters, callbacks); this shows how much, per tween made.
void BM_MakeAndFinishTweens(benchmark::State& state) {
  ka::TweenManager tweens;
  float value = 0.0f;
  std::uint64_t made = 0;
  // Taken after the manager is built, so its own construction is not charged to the tweens.
  const std::uint64_t allocsBefore = ka::bench::AllocationCount();
  for (auto _ : state) {
    ka::Tween::To([&] { return value; }, [&](float x) { value = x; }, 1.0f, 0.0f).OnComplete([] {}).Play();
    ++made;
  }
  state.counters["allocs_per_tween"] =
      static_cast<double>(ka::bench::AllocationCount() - allocsBefore) / static_cast<double>(made);
}
BENCHMARK(BM_MakeAndFinishTweens);

}  // namespace

BENCHMARK_MAIN();
