// The save store and the pools: one SaveGame (both serialisations, the hash and the atomic
// write) and one LoadGame, beside a plain fwrite of the same bytes measured in the same run; the
// record's text alone, written into a kept buffer, with its heap allocations; and a pool
// take-and-return pair with its heap allocations.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "alloc_counter.h"
#include "effects/pool_controller.h"
#include "platform/io/files.h"
#include "platform/log/log.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"
#include "progress/save_game_controller.h"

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

/// Microseconds per fopen/fwrite/fclose of `text`, measured now.
double PlainWriteMicros(const std::string& path, const std::string& text) {
  constexpr int kRounds = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0.0;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / kRounds;
}

/// Runs SaveGame in the loop; reports the file size, the plain write of the same bytes and the ratio.
void Measure(benchmark::State& state, SaveGameController& store, const std::string& plainPath, const std::string& text) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    store.SaveGame();
    benchmark::DoNotOptimize(store.LastSaveWritten());
  }
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  const double save = spent.count() / static_cast<double>(state.iterations());
  const double plain = PlainWriteMicros(plainPath, text);
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["fwrite_us"] = plain;
  state.counters["x_fwrite"] = plain > 0.0 ? save / plain : 0.0;
  if (!store.LastSaveWritten()) state.SkipWithError("the save did not reach the disk");
}

void BM_SaveGame(benchmark::State& state) {
  World w;
  SaveGameController& store = MakeStore(w);
  const std::string text = store.SaveGameData().ToJsonText();
  Measure(state, store, w.folder + "/plain.dat", text);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_SaveGameWithoutSync(benchmark::State& state) {
  // The same work on tmpfs, where fsync costs nothing: the store's own share of a save.
  World w;
  const std::string folder = "/dev/shm/ka-bench-save-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  Files::SetDataFolder(folder);
  SaveGameController& store = MakeStore(w);
  const std::string text = store.SaveGameData().ToJsonText();
  Measure(state, store, folder + "/plain.dat", text);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveGameWithoutSync)->Unit(benchmark::kMicrosecond);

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
