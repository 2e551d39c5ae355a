// Start-up benchmark: runs the real `kickarena` as a player would start it, headless.
//
//   BM_StartupToGameScene   process start to the end of the game scene's first frame, with the
//                           logo's minimum time set to 0 (--logo-seconds 0 --exit-at-game-scene).
//                           Timed from the spawn to the line the game prints at that frame; the
//                           game's own figure (from its load, so without the exec) is a counter.
//                           Target: under 300 ms in a release build.
//   BM_DemoPeakMemory       the peak resident memory of a five-minute demo run (--headless --demo
//                           --seconds 300: simulated time, so it takes as long as its frames take
//                           to compute), read from the child's rusage. Target: under 150 MB.
//
// Each run gets a data folder of its own under the system's temporary folder; the first start-up
// run writes the fresh save that the later ones read, as a player's second launch would.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/child_process.h"

#ifndef KA_KICKARENA_PATH
#error "KA_KICKARENA_PATH names the game binary to start"
#endif

namespace {

constexpr double kStartupTargetMs = 300.0;
constexpr double kPeakMemoryTargetMb = 150.0;

std::filesystem::path FreshDataDir(const char* tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("ka_bench_") + tag + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Starts the game with `args`, headless drivers in its environment, stderr silenced.
ka::test::ChildProcess Spawn(const std::vector<std::string>& args) {
  std::vector<std::string> argv{KA_KICKARENA_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  ka::test::ChildOptions options = ka::test::ChildOptions::HeadlessSdl();
  options.errors = ka::test::ChildOptions::Errors::Discarded;
  return ka::test::ChildProcess(argv, options);
}

void BM_StartupToGameScene(benchmark::State& state) {
  const auto dir = FreshDataDir("startup");
  double inProcessMs = 0.0;
  double wallMs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto child = Spawn({"--headless", "--logo-seconds", "0", "--exit-at-game-scene", "--data-dir", dir.string()});
    if (child.pid < 0) {
      state.SkipWithError(child.output.c_str());
      break;
    }
    const auto line = child.ReadLineWith("game scene's first frame");
    const auto reached = std::chrono::steady_clock::now();
    const int status = child.Finish().status;
    if (!line || status != 0) {
      state.SkipWithError(("the game ended (status " + std::to_string(status) + ") before its game scene").c_str());
      break;
    }
    const double seconds = std::chrono::duration<double>(reached - start).count();
    state.SetIterationTime(seconds);
    wallMs += seconds * 1000.0;
    // "kickarena: the game scene's first frame, 123.4 ms after start"
    const auto comma = line->rfind(", ");
    if (comma != std::string::npos) inProcessMs += std::strtod(line->c_str() + comma + 2, nullptr);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (state.iterations() == 0) return;
  state.counters["in_process_ms"] = benchmark::Counter(inProcessMs, benchmark::Counter::kAvgIterations);
  state.counters["of_target"] = wallMs / static_cast<double>(state.iterations()) / kStartupTargetMs;
}
BENCHMARK(BM_StartupToGameScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DemoPeakMemory(benchmark::State& state) {
  const auto dir = FreshDataDir("demo");
  double peakMb = 0.0;
  for (auto _ : state) {
    auto child = Spawn({"--headless", "--demo", "--seconds", "300", "--seed", "1", "--data-dir", dir.string()});
    if (child.pid < 0) {
      state.SkipWithError(child.output.c_str());
      break;
    }
    const ka::test::ChildProcess::Exit exit = child.Finish();
    if (exit.status != 0) {
      state.SkipWithError(("the demo run ended with status " + std::to_string(exit.status)).c_str());
      break;
    }
    peakMb = std::max(peakMb, static_cast<double>(exit.usage.ru_maxrss) / 1024.0);  // kilobytes on Linux
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (state.iterations() == 0) return;
  state.counters["peak_rss_MB"] = peakMb;
  state.counters["of_target"] = peakMb / kPeakMemoryTargetMb;
}
BENCHMARK(BM_DemoPeakMemory)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
