// AudioClip: a sound, decoded and kept in memory as 16-bit PCM (interleaved when stereo), or
// streamed: only its file and shape are kept, and each voice that plays it decodes the file in
// chunks as the mix goes (AudioStream), so a long track costs a few chunks of memory, not minutes.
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
  /// A clip streamed from its file when it plays (music). The file's header is checked as Load
  /// checks it; a file damaged further in ends the clip early, with a log line.
  static std::shared_ptr<AudioClip> Stream(const std::string& path, std::string* error = nullptr);
  /// A clip from samples in [-1, 1] (values outside are clipped); nullptr for a bad shape.
  static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& samples, int channels,
                                           int frequency);

  ~AudioClip() override;

  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  /// Sample frames (one value per channel each).
  int samples() const { return _frames; }
  /// Seconds at pitch 1.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(_frequency); }
  /// Interleaved 16-bit PCM; empty for a streamed clip.
  const std::vector<std::int16_t>& data() const { return _data; }
  /// Read from its file as it plays.
  bool streamed() const { return !_path.empty(); }
  /// A streamed clip's file.
  const std::string& path() const { return _path; }

  /// Identity for the device's buffer cache (addresses get reused, ids do not).
  std::uint64_t id() const { return _id; }

  static constexpr int kMaxSeconds = 600;

 private:
  AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency);
  AudioClip(std::string name, std::string path, int frames, int channels, int frequency);

  std::vector<std::int16_t> _data;
  std::string _path;  // streamed: the file
  int _frames = 0;
  int _channels = 1;
  int _frequency = 44100;
  std::uint64_t _id = 0;
};

/// One voice's reading of a streamed clip: its file, decoded chunk by chunk into 16-bit stereo
/// (a mono file's samples doubled). Main thread, like the rest of the audio layer.
class AudioStream {
 public:
  /// Null, with a log line, when the file no longer opens as it did.
  static std::unique_ptr<AudioStream> Open(const AudioClip& clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  /// Up to `frames` stereo frames into `out` (2 × frames values); at the end of the file it goes
  /// on from the start when `loop` is set. Fewer than asked only at the end of a clip that does
  /// not loop, or when the file fails (logged once): 0 means nothing is left.
  int Read(std::int16_t* out, int frames, bool loop);

 private:
  AudioStream(void* file, const AudioClip& clip);
  /// Frames from where the file is, at most `frames`; 0 at its end.
  int ReadFromFile(std::int16_t* out, int frames);

  void* _file;  // SNDFILE
  std::string _path;
  int _channels;
  std::vector<std::int16_t> _mono;  // a mono chunk before it is doubled
  bool _failed = false;
};

}  // namespace ka
