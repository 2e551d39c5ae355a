// The audio layer's per-frame cost: ten effects and a music track mixed through the loopback
// device for one 60 Hz frame (735 stereo samples at 44.1 kHz), against an idle device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_folder.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/time/engine.h"

namespace {

// Times engine frames twice in one run, first with silent sources and then with all of them
// playing, and reports both figures with their ratio. One scene object carries every source,
// routed through two mixer groups. The order matters: the idle batch must finish before the first
// Play, and one playing frame must pass before the allocation count and the clock are read.
constexpr float kFrame = 1.0f / 60.0f;

std::shared_ptr<ka::AudioClip> Load(const std::string& name) {
  return ka::AudioClip::Load(ka::AudioFolder() + "/" + name + ".wav");
}

// Times the whole batch and divides, so the two clock reads are spread over all its frames. The
// frame count must not be 0.
double MicrosPerFrame(ka::Engine& engine, int frames) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / frames;
}

void BM_MixTenEffectsAndMusic(benchmark::State& state) {
  ka::Log::SetEcho(false);
  ka::Engine engine;
  // Declared after the engine it points to, so it is destroyed before it.
  ka::AudioDevice device(&engine);
  if (!device.Open(ka::AudioDevice::Options{.loopback = true})) {
    state.SkipWithError("no loopback device");
    return;
  }
  ka::Scene& scene = engine.scenes().CreateScene("Bench");
  ka::GameObject& listener = scene.CreateObject("Listener");

  ka::AudioMixer mixer;
  ka::AudioMixerGroup& bgm = mixer.AddGroup("BGM");
  ka::AudioMixerGroup& sfx = mixer.AddGroup("SFX");
  mixer.ExposeParameter("BGMControllerVolume", bgm);
  mixer.ExposeParameter("SFXControllerVolume", sfx);
  mixer.SetFloat("SFXControllerVolume", -6.0f);

  const auto music = Load("background_music_1");
  std::vector<std::shared_ptr<ka::AudioClip>> effects;
  for (const char* name : {"button_click", "mission_complete", "mission_claim", "collect_star", "kick_ball", "hit_enemy"})
    effects.push_back(Load(name));
  if (!music) {
    state.SkipWithError("the built sounds are missing");
    return;
  }

  auto& bgmSource = listener.AddComponent<ka::AudioSource>();
  bgmSource.SetClip(music);
  bgmSource.SetLoop(true);
  bgmSource.SetOutputAudioMixerGroup(&bgm);
  std::vector<ka::AudioSource*> sfxSources;
  for (int i = 0; i < 10; ++i) {
    auto& s = listener.AddComponent<ka::AudioSource>();
    // Ten sources share six clips: i = 6 wraps to the first clip again, and i = 9 plays the
    // fourth.
    s.SetClip(effects[static_cast<std::size_t>(i) % effects.size()]);
    s.SetLoop(true);  // every effect keeps sounding for the whole measurement
    // Arg 1: pitched like the game's effects (resampled); arg 0: at pitch 1 (copied as they are).
    if (state.range(0) != 0) s.SetPitch(0.9f + 0.02f * static_cast<float>(i));
    s.SetOutputAudioMixerGroup(&sfx);
    sfxSources.push_back(&s);
  }

  // The sources already exist but none has been started, so the difference to the busy figure is
  // the cost of playing, not of having components.
  const double idle = MicrosPerFrame(engine, 2000);
  bgmSource.Play();
  for (auto* s : sfxSources) s->Play();
  engine.Frame(kFrame);  // buffers uploaded outside the measurement

  const auto before = ka::bench::AllocationCount();
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Frame(kFrame);
  const double busy =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
      static_cast<double>(state.iterations());
  const double frames = static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = busy;
  state.counters["idle_us_per_frame"] = idle;
  state.counters["ratio_to_idle"] = busy / idle;
  // Every source loops, so the music and the ten effects should all still sound here. A count
  // below 11 means the busy time covers less work than intended.
  state.counters["voices"] = device.playingVoices();
  state.counters["allocs_per_frame"] = static_cast<double>(ka::bench::AllocationCount() - before) / frames;
}
// Each argument is a separate run with its own engine, device and idle figure.
BENCHMARK(BM_MixTenEffectsAndMusic)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
