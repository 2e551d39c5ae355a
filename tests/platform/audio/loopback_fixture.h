// LoopbackFixture: a headless engine with an audio device mixing through the loopback device,
// and helpers to make clips and measure what was mixed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "testkit/engine_fixture.h"

namespace ka::test {

class LoopbackFixture : public EngineFixture {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  LoopbackFixture() {
    Log::SetEcho(false);
    AudioListener::SetVolume(1.0f);
    EXPECT_TRUE(_device.Open(AudioDevice::Options{.loopback = true}));
  }
  ~LoopbackFixture() override {
    AudioListener::SetVolume(1.0f);
    Log::SetEcho(true);
  }

  AudioDevice& device() { return _device; }

  /// A mono sine clip of `seconds` at `amplitude`.
  static std::shared_ptr<AudioClip> Tone(float seconds, float amplitude = 0.5f, float hz = 440.0f, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate))));
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / rate));
    return AudioClip::Create("tone", s, 1, rate);
  }

  AudioSource& NewSource(const std::string& name = "Speaker") {
    return scene().CreateObject(name).AddComponent<AudioSource>();
  }

  /// Runs frames and returns the loudest sample mixed during them.
  float PeakOver(int frames) {
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) {
      Step(1, kFrame);
      for (float v : _device.lastMix()) peak = std::max(peak, std::fabs(v));
    }
    return peak;
  }

  /// Frames run until `source` stops (at most `limit`).
  int FramesUntilStopped(const AudioSource& source, int limit = 600) {
    int n = 0;
    while (source.isPlaying() && n < limit) {
      Step(1, kFrame);
      ++n;
    }
    return n;
  }

 private:
  AudioDevice _device{&engine()};
};

}  // namespace ka::test
