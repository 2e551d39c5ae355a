// Round benchmark: one frame of a round at the hard cap — the most enemies the caps allow, bombs and
// stars in flight, the demo player steering — through the full frame loop of the real game scene,
// first without drawing, then drawn headless at 1280x720. The time per iteration is the time per frame; the
// counters give heap allocations per frame in the steady state. The round is forced into that state by calling game
// code; that happens between timed frames only. Allocations are counted at operator new and at the
// malloc level, ours and the libraries' apart (alloc_counter.h). The game is assembled as the app
// assembles it (GameRuntime), without HTTP, ads or analytics.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/bomb.h"
#include "actors/enemy.h"
#include "actors/player_controller.h"
#include "actors/star.h"
#include "alloc_counter.h"
#include "app/demo_player.h"
#include "core/world_controller.h"
#include "effects/pool_controller.h"
#include "game/game_runtime.h"
#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/io/assets.h"
#include "platform/io/files.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/render/headless_surface.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_window.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"
#include "platform/time/time.h"
#include "progress/save_game_controller.h"
#include "ui/ui_controller.h"

namespace {

using ka::WorldController;
using State = WorldController::GameStateType;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kStarsInFlight = 3;
constexpr int kBombsInFlight = 4;

bool Playing() {
  const WorldController* w = WorldController::Instance;
  return w && (w->CurrentGameState() == State::GamePlaying || w->CurrentGameState() == State::GameContinuePlaying);
}

class Round {
 public:
  explicit Round(bool draw) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    _video = ka::SdlVideo::Start(/*headless=*/true, error);
    ka::Log::SetEcho(false);  // the round's log lines would swamp the figures
    ka::Assets::SetRoot(KA_ASSETS_DIR);
    _dataDir = std::filesystem::temp_directory_path() / ("kickarena-bench-round-" + std::to_string(getpid()));
    std::filesystem::create_directories(_dataDir);
    ka::Files::SetDataFolder(_dataDir.string());
    ka::Random::InitState(2024);
    if (draw) _surface = ka::HeadlessSurface::Create(kWidth, kHeight);
    ka::Screen::SetSize(kWidth, kHeight);
    ka::SdlInput::SetScreenSize(kWidth, kHeight);

    ka::GameRuntime::Options options;
    options.renderer = _surface ? &_surface->renderer() : nullptr;
    options.audio.loopback = true;
    options.network = false;
    options.ads = ka::GameRuntime::Ads::None;
    options.analytics = false;
    _game = std::make_unique<ka::GameRuntime>(options);
    ka::GameSceneOptions scenes;
    scenes.logoMinimumTime = 0.0f;
    _game->Play(scenes, "Game");
    _demo = std::make_unique<ka::DemoPlayer>(7);
    for (int i = 0; i < 10; ++i) Frame();
  }

  ~Round() {
    _demo.reset();
    _game.reset();
    ka::Input::Reset();
    std::error_code ec;
    std::filesystem::remove_all(_dataDir, ec);
  }

  void Frame() {
    const std::uint64_t before = ka::bench::AllocationCount();
    _demo->Tick(kFrame);
    demoAllocations += ka::bench::AllocationCount() - before;
    _game->engine().Frame(kFrame, kFrame);
  }

  std::uint64_t demoAllocations = 0;  // the demo player's share of the allocations

  /// A round past its tutorial, scored past the last threshold, filled to the hard cap, with
  /// bombs and stars flying. False when the game scene cannot give one.
  bool Prepare() {
    WorldController* world = WorldController::Instance;
    ka::UIController* ui = ka::UIController::Instance;
    ka::SaveGameController* save = ka::SaveGameController::Instance;
    if (!world || !ui || !save) return false;
    if (!Playing()) {
      save->SaveGameData().TutorialEnabled = false;
      if (ui->ActiveUI() != ka::UIController::UIType::Game) ui->PushUI(ka::UIController::UIType::Game);
      ka::Time::SetTimeScale(1.0f);  // the screens that would resume the world are not shown
      world->StartGame();
      for (int i = 0; i < 600 && !Playing(); ++i) Frame();
      if (!Playing()) return false;
    }
    save->SaveGameData().Score = world->_maxMediumModeScore + 1;
    for (int i = 0; i < 3600 && world->CurrentNumberOfEnemies() < world->_maxHardModeEnemies && Playing(); ++i) {
      Heal();
      Frame();
    }
    Heal();
    TopUp();
    return Playing() && world->CurrentNumberOfEnemies() >= world->_maxHardModeEnemies;
  }

  /// Keeps the arena as crowded as the bench promises (between timed frames).
  bool Crowded() const {
    const ka::PlayerController* player = ka::PlayerController::Instance;
    return Playing() && player && player->GetHealth() > 2 && WorldController::Instance->CurrentNumberOfEnemies() >= WorldController::Instance->_maxHardModeEnemies &&
           Count<ka::Star>() >= kStarsInFlight && Count<ka::Bomb>() >= kBombsInFlight;
  }

  /// The demo loses health in a crowd; a round that ended would measure the game-over screen.
  static void Heal() {
    ka::PlayerController* player = ka::PlayerController::Instance;
    if (player && player->GetHealth() <= 2) player->StartGame();
  }

  void TopUp() {
    for (int i = Count<ka::Star>(); i < kStarsInFlight; ++i)
      if (ka::GameObject* g = Place(ka::PoolController::PoolType::Star, {-4.0f + 3.0f * static_cast<float>(i), 1.0f}))
        if (auto* s = g->GetComponent<ka::Star>()) s->Setup(ka::Star::StarType::Regular);
    for (int i = Count<ka::Bomb>(); i < kBombsInFlight; ++i)
      if (ka::GameObject* g = Place(ka::PoolController::PoolType::Bomb, {-6.0f + 4.0f * static_cast<float>(i), 3.8f}))
        if (auto* b = g->GetComponent<ka::Bomb>()) b->Setup({0.3f, -1.0f});
  }

  int Enemies() const { return WorldController::Instance ? WorldController::Instance->CurrentNumberOfEnemies() : 0; }

 private:
  template <class T> int Count() const {
    int n = 0;
    if (ka::Transform* root = WorldController::Instance ? WorldController::Instance->WorldTransform() : nullptr) {
      _scratch.clear();
      root->gameObject().CollectInChildren(_scratch, false);
      for (ka::Component* c : _scratch)
        if (dynamic_cast<T*>(c)) ++n;
    }
    return n;
  }

  static ka::GameObject* Place(ka::PoolController::PoolType type, ka::Vector2 at) {
    ka::PoolController* pools = ka::PoolController::Instance;
    WorldController* world = WorldController::Instance;
    ka::GameObject* g = pools && world ? pools->GetPooledObject(type) : nullptr;
    if (!g) return nullptr;
    g->transform().SetPosition({at.x, at.y, 0.0f});
    g->transform().SetParent(world->WorldTransform());
    g->SetActive(true);
    return g;
  }

  std::unique_ptr<ka::SdlVideo> _video;
  std::unique_ptr<ka::HeadlessSurface> _surface;
  std::unique_ptr<ka::GameRuntime> _game;
  std::unique_ptr<ka::DemoPlayer> _demo;
  std::filesystem::path _dataDir;
  mutable std::vector<ka::Component*> _scratch;
};

void RoundFrame(benchmark::State& state, bool draw) {
  Round round(draw);
  if (!round.Prepare()) {
    state.SkipWithError("the game scene gives no round at the hard cap");
    return;
  }
  // Warm up: every pool grows to what the cap needs, every sound source and picture is made, every
  // glyph cached (50 s of play without drawing, 10 s drawn). What that costs is reported apart.
  const int warmFrames = draw ? 600 : 3000;
  const std::uint64_t warmBefore = ka::bench::AllocationCount();
  for (int i = 0; i < warmFrames; ++i) {
    if (!round.Crowded()) round.Prepare();
    round.Frame();
  }
  state.counters["warmup_allocs_per_frame"] =
      static_cast<double>(ka::bench::AllocationCount() - warmBefore) / static_cast<double>(warmFrames);
  std::uint64_t allocations = 0, demoAllocations = 0, frames = 0;
  ka::bench::MallocCounts mallocs;
  for (auto _ : state) {
    if (!round.Crowded()) {
      state.PauseTiming();
      round.Prepare();
      state.ResumeTiming();
    }
    const std::uint64_t demoBefore = round.demoAllocations;
    const std::uint64_t before = ka::bench::AllocationCount();
    const ka::bench::MallocCounts mallocBefore = ka::bench::MallocCount();
    round.Frame();
    mallocs += ka::bench::MallocCount() - mallocBefore;
    demoAllocations += round.demoAllocations - demoBefore;
    allocations += ka::bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["demo_allocs_per_frame"] =
      frames ? static_cast<double>(demoAllocations) / static_cast<double>(frames) : 0.0;
  const auto perFrame = [frames](std::uint64_t n) {
    return frames ? static_cast<double>(n) / static_cast<double>(frames) : 0.0;
  };
  state.counters["mallocs_per_frame"] = perFrame(mallocs.total);
  if (mallocs.split) {
    state.counters["mallocs_ours_per_frame"] = perFrame(mallocs.ours);
    state.counters["mallocs_libs_per_frame"] = perFrame(mallocs.libraries);
  }
  state.counters["enemies"] = round.Enemies();
}

void BM_RoundFrameNoDraw(benchmark::State& state) { RoundFrame(state, false); }
void BM_RoundFrameDrawn1280x720(benchmark::State& state) { RoundFrame(state, true); }

BENCHMARK(BM_RoundFrameNoDraw)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_RoundFrameDrawn1280x720)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
