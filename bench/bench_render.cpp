// Render benchmark: milliseconds per headless frame at 1280x720 with 60 sprites (SVG art, some
// turning, some mirrored, a few particles), through the full frame loop, with heap allocations per
// frame. Beside it, the bare clear-and-present of the same surface, the floor any frame pays.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "platform/io/assets.h"
#include "platform/render/camera.h"
#include "platform/render/headless_surface.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace {

// Builds a scene of a camera and a grid of sprites on an offscreen surface, then times whole
// engine frames over it. World owns the engine, the surface and the render system, and its
// destructor empties the scenes and the sprite store before those go. The benchmark runs warm-up
// frames first, then reads the allocation count and the clock around the measured loop.
constexpr float kFrame = 1.0f / 60.0f;

// Turns and drifts its sprite so every frame draws something new.
class Wobble : public ka::Component {
 public:
  explicit Wobble(float speed) : _speed(speed) {}
  void Update() override {
    // Advances by the constant the loop passes to Frame, so the angles are the same in every run:
    // at speed 30 the rotation grows by 0.5 per frame.
    _t += kFrame;
    transform().SetLocalRotation(_t * _speed);
  }

 private:
  float _speed;
  float _t = 0.0f;
};

struct World {
  // The order matters: the render system uses the engine and the surface's renderer, so it is
  // declared last and destroyed first.
  std::unique_ptr<ka::Engine> engine;
  std::unique_ptr<ka::HeadlessSurface> surface;
  std::unique_ptr<ka::RenderSystem> render;

  explicit World(int sprites) {
    // The final 0 keeps a driver already set in the environment. It has to be set before SDL
    // starts its video.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ka::Assets::SetRoot(KA_ASSETS_DIR);
    engine = std::make_unique<ka::Engine>();
    surface = ka::HeadlessSurface::Create(1280, 720);
    render = std::make_unique<ka::RenderSystem>(engine.get(), &surface->renderer());
    ka::Scene& scene = engine->scenes().CreateScene("Bench");
    ka::GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<ka::Camera>().SetOrthographicSize(5.0f);
    const char* art[] = {"dev_ball.svg", "dev_circle.svg", "dev_star.svg", "dev_player.svg", "dev_block.svg"};
    for (int i = 0; i < sprites; ++i) {
      ka::GameObject& go = scene.CreateObject("Sprite " + std::to_string(i));
      const float x = -8.0f + 16.0f * static_cast<float>(i % 10) / 9.0f;
      // The integer division picks the row. Sprite 37 is in column 7 and row 3, at x = -8 + 16 * 7
      // / 9, about 4.44, and y = -4 + 8 * 3 / 5 = 0.8.
      const float y = -4.0f + 8.0f * static_cast<float>(i / 10) / 5.0f;
      go.transform().SetLocalPosition({x, y, 0});
      const float s = 0.6f + 0.1f * static_cast<float>(i % 5);
      go.transform().SetLocalScale({s, s, 1});
      auto& sr = go.AddComponent<ka::SpriteRenderer>();
      sr.SetSprite(ka::Sprite::Load(art[i % 5], 64.0f));
      sr.SetFlipX(i % 3 == 0);
      sr.SetSortingOrder(i % 4);
      sr.SetColor({1.0f, 0.8f + 0.2f * static_cast<float>(i % 2), 1.0f, 1.0f});
      // Every fourth sprite turns, 15 of 60, each at its own speed from 30 to 86.
      if (i % 4 == 0) go.AddComponent<Wobble>(30.0f + static_cast<float>(i));
    }
    if (sprites > 0) {
      auto& ps = scene.CreateObject("Sparks").AddComponent<ka::ParticleSystem>();
      ps.settings.rateOverTime = 30.0f;
      ps.settings.sprite = ka::Sprite::Load("dev_spark.svg", 32.0f);
      ps.Play();
    }
  }
  ~World() {
    // Scene objects go before the sprites they were given, and both while the engine, surface and
    // renderer still exist, since members are destroyed after this body.
    engine->scenes().UnloadAll();
    ka::Sprite::UnloadAll();
  }
};

void BM_HeadlessFrame(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  World world(sprites);
  for (int i = 0; i < 30; ++i) world.engine->Frame(kFrame, kFrame);  // textures rasterised, caches warm
  const std::uint64_t allocsBefore = ka::bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) world.engine->Frame(kFrame, kFrame);
  const auto end = std::chrono::steady_clock::now();
  const double frames = static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = std::chrono::duration<double, std::milli>(end - start).count() / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(ka::bench::AllocationCount() - allocsBefore) / frames;
  state.counters["sprites_drawn"] = world.render->lastSpriteCount();
}
// Argument 0 leaves only the camera, without sprites or particles, and gives the floor to compare
// with.
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
