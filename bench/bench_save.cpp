// The save store and the pools: SaveGame (both serialisations and the hash on the frame, the
// atomic write on the writer thread) as p50/p99 over many saves, each followed by a plain write +
// fsync + rename of the same bytes; one LoadGame; the record's text alone, written into a kept
// buffer, with its heap allocations; and a pool take-and-return pair with its heap allocations.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "effects/pool_controller.h"
#include "platform/io/files.h"
#include "platform/log/log.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "progress/save_game_controller.h"
#include "stats.h"

namespace {

using namespace ka;

struct World {
  Engine engine;
  Scene* scene = nullptr;
  std::string folder;
  World() {
    char pattern[] = "/tmp/ka-bench-save-XXXXXX";
    folder = mkdtemp(pattern);
    Files::SetDataFolder(folder);
    scene = &engine.scenes().CreateScene("Bench");
  }
  ~World() {
    Files::SetDataFolder("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

SaveGameController& MakeStore(World& w) {
  auto& store = w.scene->CreateObject("SaveGameController").AddComponent<SaveGameController>();
  // A record that has seen some play, so the file is the size a player's is.
  SaveGameData& r = store.SaveGameData();
  r.Score = 37;
  r.HighScore = 1204;
  r.GameOverScoreList = {37, 12, 56, 1204, 3, 9, 88, 41, 17, 20};
  r.AlphaModifier = 0.0375f;
  r.Coin = 23456;
  for (int i = 0; i < 20; ++i) r.MissionCounterArray[static_cast<std::size_t>(i)] = 10 * i;
  store.SaveGame();
  return store;
}

/// What the store does on disk, done plainly: the temp file written and fsynced, renamed over the
/// file, the folder fsynced.
bool PlainAtomicWrite(const std::string& path, const std::string& tmp, const std::string& folder, const std::string& text) {
  const int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  close(fd);
  if (!written || rename(tmp.c_str(), path.c_str()) != 0) return false;
  const int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return false;
  fsync(dfd);
  close(dfd);
  return true;
}

double MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

/// Each iteration is one save, timed in two parts: SaveGame, the frame's share (the record
/// serialised and handed to the writer thread), and until the writer has it on disk (FlushSave).
/// Each is followed by the reference, the same bytes written plainly (PlainAtomicWrite), so both
/// see the disk in the same state. Reports p50 and p99 of each and the ratios to the reference.
void Measure(benchmark::State& state, SaveGameController& store, const std::string& folder) {
  const std::string text = store.SaveGameData().ToJsonText();
  const std::string plain = folder + "/plain.dat";
  const std::string plainTmp = plain + ".tmp";
  std::vector<double> frame, disk, reference;
  bool plainOk = true;
  for (auto _ : state) {
    ++store.SaveGameData().Coin;  // a new record each time, as a round's saves are
    auto start = std::chrono::steady_clock::now();
    store.SaveGame();
    frame.push_back(MicrosSince(start));
    store.FlushSave();
    disk.push_back(MicrosSince(start));
    start = std::chrono::steady_clock::now();
    plainOk = PlainAtomicWrite(plain, plainTmp, folder, text) && plainOk;
    reference.push_back(MicrosSince(start));
    state.SetIterationTime(disk.back() * 1e-6);
  }
  const double diskP50 = bench::Quantile(disk, 0.5), diskP99 = bench::Quantile(disk, 0.99);
  const double refP50 = bench::Quantile(reference, 0.5), refP99 = bench::Quantile(reference, 0.99);
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["frame_p50_us"] = bench::Quantile(frame, 0.5);
  state.counters["frame_p99_us"] = bench::Quantile(frame, 0.99);
  state.counters["frame_max_us"] = bench::Quantile(frame, 1.0);
  state.counters["disk_p50_us"] = diskP50;
  state.counters["disk_p99_us"] = diskP99;
  state.counters["ref_p50_us"] = refP50;
  state.counters["ref_p99_us"] = refP99;
  state.counters["x_ref_p50"] = refP50 > 0.0 ? diskP50 / refP50 : 0.0;
  state.counters["x_ref_p99"] = refP99 > 0.0 ? diskP99 / refP99 : 0.0;
  if (!store.LastSaveWritten()) state.SkipWithError("the save did not reach the disk");
  if (!plainOk) state.SkipWithError("the reference write failed");
}

void BM_SaveGame(benchmark::State& state) {
  World w;
  Measure(state, MakeStore(w), w.folder);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(500);

void BM_SaveGameWithoutSync(benchmark::State& state) {
  // The same work on tmpfs, where fsync costs nothing: the store's own share of a save.
  World w;
  const std::string folder = "/dev/shm/ka-bench-save-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  Files::SetDataFolder(folder);
  Measure(state, MakeStore(w), folder);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveGameWithoutSync)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

void BM_WriteJsonText(benchmark::State& state) {
  World w;
  SaveGameController& store = MakeStore(w);
  const SaveGameData& record = store.SaveGameData();
  std::string text;
  record.WriteJsonText(text);  // the buffer grows once, as the store's does
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    text.clear();
    record.WriteJsonText(text);
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["allocs_per_write"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WriteJsonText)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  World w;
  SaveGameController& store = MakeStore(w);
  for (auto _ : state) {
    store.LoadGame();
    benchmark::DoNotOptimize(store.SaveGameData().Coin);
  }
  if (store.Hacked()) state.SkipWithError("the saved file read back as tampered");
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

void BM_PoolTakeAndReturn(benchmark::State& state) {
  World w;
  Prefabs::Register("BenchPooled", [](GameObject&) {});
  GameObject& object = w.scene->CreateObject("PoolController");
  object.SetActive(false);
  auto& pools = object.AddComponent<PoolController>();
  PoolData data;
  data.GameObjectPrefab = "BenchPooled";
  data.Amount = 16;
  pools._poolDictionary.emplace_back(PoolController::PoolType::Star, data);
  object.SetActive(true);
  GameObject& world = w.scene->CreateObject("World");

  auto pair = [&] {
    GameObject* star = pools.GetPooledObject(PoolController::PoolType::Star);
    star->SetParent(&world);
    star->SetActive(true);
    pools.ReturnPooledObject(PoolController::PoolType::Star, *star);
  };
  for (int i = 0; i < 64; ++i) pair();  // warm the lists up
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) pair();
  state.counters["allocs_per_pair"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoolTakeAndReturn)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  ka::Log::SetEcho(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
