// AudioClip: a decoded sound, kept in memory as 16-bit PCM (interleaved when stereo).
//
// Clips are shared: sources and the assets that list them hold a std::shared_ptr, and a voice
// that plays a clip keeps it alive until it ends.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace ka {

class AudioClip : public Object {
 public:
  /// Decodes a sound file (WAV, OGG, FLAC, … — whatever libsndfile reads). Mono or stereo,
  /// 8–192 kHz, at most ten minutes. On failure: nullptr, a log line and the reason in `error`.
  static std::shared_ptr<AudioClip> Load(const std::string& path, std::string* error = nullptr);
  /// A clip from samples in [-1, 1] (values outside are clipped); nullptr for a bad shape.
  static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                           int frequency);

  ~AudioClip() override;

  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  /// Sample frames (one value per channel each).
  int samples() const { return static_cast<int>(_data.size() / static_cast<std::size_t>(_channels)); }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
  /// Interleaved 16-bit PCM.
  const std::vector<std::int16_t>& data() const { return _data; }

  /// Identity for the device's buffer cache (addresses get reused, ids do not).
  std::uint64_t id() const { return _id; }

  static constexpr int kMaxSeconds = 600;

 private:
  AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency);

  std::vector<std::int16_t> _data;
  int _channels = 1;
  int _frequency = 44100;
  std::uint64_t _id = 0;
};

}  // namespace ka
