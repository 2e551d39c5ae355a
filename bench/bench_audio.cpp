// Audio controller benchmark: the per-frame cost of the game's audio with the music running and
// ten effects sounding (every effect that ends is replaced at once, as a busy round would), in
// microseconds. Reported: the controller's own work (the playlist check and the effect calls),
// the whole frame with the loopback mix of those eleven voices, and the same frame with nothing
// playing as the baseline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "alloc_counter.h"
#include "audio/audio_asset.h"
#include "audio/audio_controller.h"
#include "core/asset_controller.h"
#include "platform/io/content.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/io/assets.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace {

using Effect = ka::AudioController::SoundEffectType;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEffects = 6;

double Micros(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
}

int PlayingEffects(const ka::AudioController& audio) {
  int n = 0;
  for (const ka::AudioSource* s : audio.SoundEffectsAudioSourceList()) n += s->isPlaying() ? 1 : 0;
  return n;
}

void BM_AudioControllerFrame(benchmark::State& state) {
  ka::Log::SetEcho(false);
  ka::Assets::SetRoot(KA_ASSETS_DIR);
  ka::Engine engine;
  ka::AudioDevice device(&engine);
  if (!device.Open(ka::AudioDevice::Options{.loopback = true})) {
    state.SkipWithError("no loopback device");
    return;
  }
  ka::Scene& scene = engine.scenes().CreateScene("Bench");

  std::shared_ptr<ka::AudioAsset> asset = ka::AudioAsset::Load();
  if (!asset) {
    state.SkipWithError("audio.json or the built sounds do not load");
    return;
  }
  scene.CreateObject("AssetController").AddComponent<ka::AssetController>().SetAudioAsset(asset);
  ka::GameObject& object = scene.CreateObject("AudioController");
  object.AddComponent<ka::AudioListener>();
  auto& audio = object.AddComponent<ka::AudioController>();
  audio.SetBackgroundMusicVolume(1.0f);
  audio.SetSoundEffectsVolume(1.0f);
  // The engine does not drive the controller here: the loop calls it and times it alone.
  audio.SetEnabled(false);

  double idle = 0.0;
  {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) engine.Frame(kFrame);
    idle = Micros(t0) / 2000.0;
  }

  audio.PlayBackgroundMusic(audio.FirstBackgroundMusicToPlay());
  int next = 0;
  auto controllerFrame = [&] {
    audio.Update();
    for (int free = ka::AudioController::kMaxSoundEffectsAudioSources - PlayingEffects(audio); free > 0; --free)
      audio.PlaySoundEffect(static_cast<Effect>(next++ % kEffects));
  };
  controllerFrame();
  engine.Frame(kFrame);  // buffers uploaded outside the measurement

  double controllerMicros = 0.0;
  const auto before = ka::bench::AllocationCount();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const auto c0 = std::chrono::steady_clock::now();
    controllerFrame();
    controllerMicros += Micros(c0);
    engine.Frame(kFrame);
  }
  const double frames = static_cast<double>(state.iterations());
  const double busy = Micros(t0) / frames;
  state.counters["controller_us_per_frame"] = controllerMicros / frames;
  state.counters["us_per_frame"] = busy;
  state.counters["idle_us_per_frame"] = idle;
  state.counters["ratio_to_idle"] = busy / idle;
  state.counters["effects_playing"] = PlayingEffects(audio);
  state.counters["music_playing"] = audio.IsBackgroundMusicPlaying() ? 1 : 0;
  state.counters["allocs_per_frame"] = static_cast<double>(ka::bench::AllocationCount() - before) / frames;
  ka::Content::Clear();
}
BENCHMARK(BM_AudioControllerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
