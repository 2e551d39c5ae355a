// Round benchmark: one frame of a round at the hard cap — the most enemies the caps allow, bombs and
// stars in flight, the demo player steering — through the full frame loop of the real game scene,
// first without drawing, then drawn headless at 1280x720. The time per iteration is the time per frame; the
// counters give heap allocations per frame in the steady state. The round is forced into that state by calling game
// code; that happens between timed frames only. Allocations are counted at operator new and at the
// malloc level, ours and the libraries' apart (alloc_counter.h). The game is assembled as the app
// assembles it (GameRuntime), without HTTP, ads or analytics.
//
// The drawn round is reached as a player reaches it: the demo player answers the age gate of a fresh
// save, taps Play and pages through the tutorial. Beside each drawn frame, the same frame's draw list
// is drawn by plain SDL calls (one blended SDL_RenderCopyExF per picture), the reference the drawn
// frame is held against; both medians and their ratio are counters. The last measured frame and its
// plain twin are written into the build folder (bench_round_drawn.png, bench_round_drawn_plain_sdl.png)
// so anyone can see what was measured.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actors/bomb.h"
#include "actors/enemy.h"
#include "actors/player_controller.h"
#include "actors/star.h"
#include "alloc_counter.h"
#include "stats.h"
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
#include "platform/render/render_system.h"
#include "platform/render/sdl_renderer.h"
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

// Passes every call on to the game's renderer and keeps the frame's draw list as the game asked for
// it. The static layer's copy stands for the sprites composited into it, so the list holds every
// picture the frame shows, as a plain SDL program would draw them.
class DrawList : public ka::Renderer {
 public:
  enum class Kind { Texture, Rect, Filled, Text, PushClip, PopClip };
  struct Call {
    Kind kind = Kind::Texture;
    ka::TexturedQuad quad;
    ka::ColoredQuad rect;
    ka::FilledQuad filled;
    ka::TextRun text;
    ka::Rect clip;
  };

  explicit DrawList(ka::SdlRenderer& target) : _target(target) {}
  ka::SdlRenderer& target() const { return _target; }
  ka::Color clear() const { return _clear; }
  std::span<const Call> calls() const { return {_calls.data(), _count}; }

  ka::PixelSize ScreenSize() const override { return _target.ScreenSize(); }
  void BeginFrame(ka::Color clear) override {
    _clear = clear;
    _count = 0;
    _target.BeginFrame(clear);
  }
  void EndFrame() override { _target.EndFrame(); }
  bool ReadPixels(ka::PixelBuffer& out) override { return _target.ReadPixels(out); }
  bool SaveScreenshot(const std::string& path) override { return _target.SaveScreenshot(path); }
  void DrawTexture(const ka::TexturedQuad& q) override {
    if (!_inLayer && _layer != ka::kNoTexture && q.texture == _layer) {
      for (std::size_t i = 0; i < _layerCount; ++i) Add(_layerCalls[i].kind) = _layerCalls[i];
    } else {
      Add(Kind::Texture).quad = q;
    }
    _target.DrawTexture(q);
  }
  void DrawRect(const ka::ColoredQuad& q) override {
    Add(Kind::Rect).rect = q;
    _target.DrawRect(q);
  }
  void DrawFilled(const ka::FilledQuad& q) override {
    Add(Kind::Filled).filled = q;
    _target.DrawFilled(q);
  }
  void DrawText(const ka::TextRun& run) override {
    Add(Kind::Text).text = run;
    _target.DrawText(run);
  }
  void PushClipRect(const ka::Rect& rect) override {
    Add(Kind::PushClip).clip = rect;
    _target.PushClipRect(rect);
  }
  void PopClipRect() override {
    Add(Kind::PopClip);
    _target.PopClipRect();
  }
  ka::TextureHandle BeginLayer(ka::TextureHandle layer, ka::Color clear) override {
    _layer = _target.BeginLayer(layer, clear);
    _inLayer = _layer != ka::kNoTexture;
    _layerCount = 0;
    return _layer;
  }
  void EndLayer() override {
    _inLayer = false;
    _target.EndLayer();
  }
  ka::TextureHandle LoadTexture(std::string_view path, int width, int height) override {
    return _target.LoadTexture(path, width, height);
  }
  ka::TextureHandle LoadTextureExact(std::string_view path, int width, int height) override {
    return _target.LoadTextureExact(path, width, height);
  }
  ka::TextureHandle LoadTextureFromMemory(std::span<const std::uint8_t> bytes, std::string_view key) override {
    return _target.LoadTextureFromMemory(bytes, key);
  }
  ka::PixelSize TextureSize(ka::TextureHandle texture) const override { return _target.TextureSize(texture); }
  ka::PixelSize ImageSize(std::string_view path) override { return _target.ImageSize(path); }
  void ReleaseTexture(ka::TextureHandle texture) override { _target.ReleaseTexture(texture); }
  ka::Vector2 MeasureText(const ka::FontStyle& font, std::string_view text) override {
    return _target.MeasureText(font, text);
  }
  ka::FontMetrics Metrics(const ka::FontStyle& font) override { return _target.Metrics(font); }

 private:
  // Slots are reused frame after frame, so keeping the list allocates nothing once it has grown.
  Call& Add(Kind kind) {
    std::vector<Call>& list = _inLayer ? _layerCalls : _calls;
    std::size_t& count = _inLayer ? _layerCount : _count;
    if (count == list.size()) list.emplace_back();
    Call& c = list[count++];
    c.kind = kind;
    return c;
  }

  ka::SdlRenderer& _target;
  ka::Color _clear{};
  std::vector<Call> _calls, _layerCalls;
  std::size_t _count = 0, _layerCount = 0;
  ka::TextureHandle _layer = ka::kNoTexture;
  bool _inLayer = false;
};

// The frame a plain SDL program would draw from the same list: every picture one blended copy.
void DrawPlain(const DrawList& list) {
  ka::SdlRenderer& r = list.target();
  SDL_Renderer* sdl = r.sdl();
  auto copy = [&](const ka::TexturedQuad& q) {
    ka::SdlRenderer::PlainCopy p;
    if (!r.Plain(q, p)) return;
    SDL_SetTextureColorMod(p.texture, p.tint.r, p.tint.g, p.tint.b);
    SDL_SetTextureAlphaMod(p.texture, p.tint.a);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(sdl, p.texture, &p.source, &p.dest, p.angle, &p.center, static_cast<SDL_RendererFlip>(p.flip));
  };
  r.BeginFrame(list.clear());
  for (const DrawList::Call& c : list.calls()) {
    switch (c.kind) {
      case DrawList::Kind::Texture: copy(c.quad); break;
      case DrawList::Kind::Text: copy(r.TextQuad(c.text)); break;
      case DrawList::Kind::Rect: {
        const auto corners = c.rect.dest.Corners();
        float x0 = corners[0].x, y1 = corners[0].y;
        for (const ka::Vector2& p : corners) {
          x0 = std::min(x0, p.x);
          y1 = std::max(y1, p.y);
        }
        const SDL_FRect rect{x0, static_cast<float>(r.ScreenSize().height) - y1, std::fabs(c.rect.dest.size.x),
                             std::fabs(c.rect.dest.size.y)};
        const SDL_Color color{ka::Color::ToByte(c.rect.color.r), ka::Color::ToByte(c.rect.color.g),
                              ka::Color::ToByte(c.rect.color.b), ka::Color::ToByte(c.rect.color.a)};
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(sdl, &rect);
        break;
      }
      case DrawList::Kind::Filled: r.DrawFilled(c.filled); break;  // already one SDL_RenderGeometry
      case DrawList::Kind::PushClip: r.PushClipRect(c.clip); break;
      case DrawList::Kind::PopClip: r.PopClipRect(); break;
    }
  }
  r.EndFrame();
}


class Round {
 public:
  explicit Round(bool draw) : _draw(draw) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    _video = ka::SdlVideo::Start(/*headless=*/true, error);
    ka::Log::SetEcho(false);  // the round's log lines would swamp the figures
    ka::Assets::SetRoot(KA_ASSETS_DIR);
    _dataDir = std::filesystem::temp_directory_path() / ("kickarena-bench-round-" + std::to_string(getpid()));
    std::filesystem::create_directories(_dataDir);
    ka::Files::SetDataFolder(_dataDir.string());
    ka::Random::InitState(2024);
    if (draw) {
      _surface = ka::HeadlessSurface::Create(kWidth, kHeight);
      _drawList = std::make_unique<DrawList>(_surface->renderer());
    }
    ka::Screen::SetSize(kWidth, kHeight);
    ka::SdlInput::SetScreenSize(kWidth, kHeight);

    ka::GameRuntime::Options options;
    options.renderer = _drawList.get();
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
    if (!Playing() && _draw) {
      // As a player gets there: the demo answers the age gate, taps Play and pages through the
      // tutorial (a minute at most).
      for (int i = 0; i < 3600 && !Playing(); ++i) Frame();
      if (!Playing()) return false;
    }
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
  const DrawList* drawList() const { return _drawList.get(); }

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
  bool _draw;
  std::unique_ptr<ka::HeadlessSurface> _surface;
  std::unique_ptr<DrawList> _drawList;  // the game draws through it into the surface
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
  std::vector<double> frameMs, plainMs;
  const ka::RenderSystem* render = ka::RenderSystem::Current();
  const int layersBefore = render ? render->staticLayerDraws() : 0;
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  for (auto _ : state) {
    if (!round.Crowded()) {
      state.PauseTiming();
      round.Prepare();
      state.ResumeTiming();
    }
    const std::uint64_t demoBefore = round.demoAllocations;
    const std::uint64_t before = ka::bench::AllocationCount();
    const ka::bench::MallocCounts mallocBefore = ka::bench::MallocCount();
    const Clock::time_point start = Clock::now();
    round.Frame();
    const Clock::time_point end = Clock::now();
    mallocs += ka::bench::MallocCount() - mallocBefore;
    demoAllocations += round.demoAllocations - demoBefore;
    allocations += ka::bench::AllocationCount() - before;
    ++frames;
    if (draw) {
      state.PauseTiming();
      frameMs.push_back(ms(start, end));
      const Clock::time_point plainStart = Clock::now();
      DrawPlain(*round.drawList());
      plainMs.push_back(ms(plainStart, Clock::now()));
      state.ResumeTiming();
    }
  }
  if (draw) {
    const double frame = ka::bench::Quantile(frameMs, 0.5), plain = ka::bench::Quantile(plainMs, 0.5);
    state.counters["frame_p50_ms"] = frame;
    state.counters["plain_sdl_draw_p50_ms"] = plain;
    state.counters["ratio_to_plain_sdl"] = plain > 0.0 ? frame / plain : 0.0;
    state.counters["draw_calls"] = static_cast<double>(round.drawList()->calls().size());
    state.counters["static_layer_composites"] = render ? render->staticLayerDraws() - layersBefore : 0;
    round.Frame();
    round.drawList()->target().SaveScreenshot(KA_BUILD_DIR "/bench_round_drawn.png");
    DrawPlain(*round.drawList());
    round.drawList()->target().SaveScreenshot(KA_BUILD_DIR "/bench_round_drawn_plain_sdl.png");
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
