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
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifndef KA_KICKARENA_PATH
#error "KA_KICKARENA_PATH names the game binary to start"
#endif

extern char** environ;

namespace {

constexpr double kStartupTargetMs = 300.0;
constexpr double kPeakMemoryTargetMb = 150.0;

std::filesystem::path FreshDataDir(const char* tag) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("ka_bench_") + tag + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

struct Child {
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output
};

// Starts the game with `args`, headless drivers in its environment, stderr silenced.
std::optional<Child> Spawn(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.emplace_back(*e);
  env.emplace_back("SDL_VIDEODRIVER=dummy");
  env.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argStore{KA_KICKARENA_PATH};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Child child;
  const int rc = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return std::nullopt;
  }
  child.out = pipeFds[0];
  return child;
}

// Reads the child's output up to the line containing `marker`; the whole line, or nothing at EOF.
std::optional<std::string> ReadUntil(int fd, const char* marker, std::string& buffer) {
  char chunk[4096];
  for (;;) {
    const auto at = buffer.find(marker);
    if (at != std::string::npos) {
      const auto end = buffer.find('\n', at);
      if (end != std::string::npos) {
        const auto begin = buffer.rfind('\n', at);
        return buffer.substr(begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
      }
    }
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    buffer.append(chunk, static_cast<std::size_t>(n));
  }
}

// Waits for the child; its exit status (or -1) and its resource use.
int Reap(Child& child, rusage* usage) {
  if (child.out >= 0) {
    // Drain what is left so the child never blocks on a full pipe.
    char sink[4096];
    while (read(child.out, sink, sizeof sink) > 0) {}
    close(child.out);
    child.out = -1;
  }
  int status = 0;
  rusage ignored{};
  while (wait4(child.pid, &status, 0, usage ? usage : &ignored) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartupToGameScene(benchmark::State& state) {
  const auto dir = FreshDataDir("startup");
  double inProcessMs = 0.0;
  double wallMs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto child = Spawn({"--headless", "--logo-seconds", "0", "--exit-at-game-scene", "--data-dir", dir.string()});
    if (!child) {
      state.SkipWithError("cannot start " KA_KICKARENA_PATH);
      break;
    }
    std::string output;
    const auto line = ReadUntil(child->out, "game scene's first frame", output);
    const auto reached = std::chrono::steady_clock::now();
    const int status = Reap(*child, nullptr);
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
    if (!child) {
      state.SkipWithError("cannot start " KA_KICKARENA_PATH);
      break;
    }
    rusage usage{};
    const int status = Reap(*child, &usage);
    if (status != 0) {
      state.SkipWithError(("the demo run ended with status " + std::to_string(status)).c_str());
      break;
    }
    peakMb = std::max(peakMb, static_cast<double>(usage.ru_maxrss) / 1024.0);  // kilobytes on Linux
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
