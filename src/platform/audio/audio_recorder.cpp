/*
 * Appends blocks of float samples to a WAV file through libsndfile, softening loud peaks on the
 * way. Open clears the last error and starts a new file, Write adds blocks, and Close tells
 * whether everything went through. The first error is kept, so repeated write failures are logged
 * once and still show in the result of Close.
 */
#include "platform/audio/audio_recorder.h"

#include <sndfile.h>

#include <cmath>

#include "platform/log/log.h"

namespace ka {

AudioRecorder::~AudioRecorder() { Close(); }

bool AudioRecorder::Open(const std::string& path, int sampleRate, int channels, std::string* error) {
  Close();
  _error.clear();
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    const std::string why = std::string("cannot be written: ") + sf_strerror(nullptr);
    Log::Error("AUDIO: [" + path + "] " + why);
    if (error) *error = why;
    _error = why;
    return false;
  }
  // Makes libsndfile saturate out-of-range floats when converting to 16 bits, instead of letting
  // them wrap around.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  _file = file;
  _path = path;
  _channels = channels;
  _frames = 0;
  return true;
}

void AudioRecorder::Write(const float* interleaved, std::size_t frames) {
  if (!_file || frames == 0) return;
  constexpr float kKnee = 0.89f;     // -1 dBFS
  constexpr float kCeiling = 0.99f;  // never quite full scale
  // Works on a copy, so the caller's mix keeps its unsoftened samples.
  _scratch.assign(interleaved, interleaved + frames * static_cast<std::size_t>(_channels));
  for (float& v : _scratch) {
    const float a = std::fabs(v);
    // The curve leaves the knee with slope 1, so there is no audible corner, and stays within the
    // ceiling: 1.0 becomes 0.89 + 0.10 × tanh(1.1), about 0.97.
    if (a > kKnee) v = std::copysign(kKnee + (kCeiling - kKnee) * std::tanh((a - kKnee) / (kCeiling - kKnee)), v);
  }
  const sf_count_t wrote = sf_writef_float(static_cast<SNDFILE*>(_file), _scratch.data(), static_cast<sf_count_t>(frames));
  if (wrote > 0) _frames += static_cast<std::uint64_t>(wrote);
  if (wrote != static_cast<sf_count_t>(frames) && _error.empty()) {
    // A full disk: say so once and keep the run going; the run's end reports it.
    _error = std::string("recording failed: ") + sf_strerror(static_cast<SNDFILE*>(_file));
    Log::Error("AUDIO: [" + _path + "] " + _error);
  }
}

bool AudioRecorder::Close() {
  // With no file open, the answer is still that of the last recording.
  if (!_file) return _error.empty();
  const int closed = sf_close(static_cast<SNDFILE*>(_file));
  _file = nullptr;
  if (closed != 0 && _error.empty()) {
    _error = std::string("cannot be finished: ") + sf_error_number(closed);
    Log::Error("AUDIO: [" + _path + "] " + _error);
  }
  Log::Info("AUDIO: [" + _path + "] recorded " + std::to_string(_frames) + " frames");
  return _error.empty();
}

}  // namespace ka
