// AudioRecorder: writes mixed audio to a 16-bit PCM WAV file as it comes, keeping the header
// current so a run that is killed still leaves a playable file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ka {

class AudioRecorder {
 public:
  AudioRecorder() = default;
  ~AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  /// Creates (or replaces) `path`. False with the reason in `error` (also logged).
  bool Open(const std::string& path, int sampleRate, int channels, std::string* error = nullptr);
  /// Appends interleaved frames. Peaks above -1 dBFS are rounded off softly towards full scale,
  /// as a speaker's limiter would, instead of clipping hard.
  void Write(const float* interleaved, std::size_t frames);
  /// Finishes the file; false when it, or any write since Open, failed (see error()).
  bool Close();
  bool isOpen() const { return _file != nullptr; }
  /// Why the recording is incomplete ("" while every write went through); kept after Close.
  const std::string& error() const { return _error; }
  std::uint64_t framesWritten() const { return _frames; }
  const std::string& path() const { return _path; }

 private:
  void* _file = nullptr;  // SNDFILE
  std::string _path;
  std::vector<float> _scratch;
  int _channels = 2;
  std::uint64_t _frames = 0;
  std::string _error;
};

}  // namespace ka
