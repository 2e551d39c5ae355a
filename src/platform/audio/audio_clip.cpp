/*
 * Turns sound files or float samples into 16-bit clips, and reads streamed clips back piece by
 * piece. Load decodes a whole file into memory, while Stream checks the file, closes it and keeps
 * only its path and shape. AudioStream::Open later reopens that path, and Read delivers stereo
 * frames from it. Files go through OpenChecked on each of these routes, so the same channel and
 * rate limits apply.
 */
#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

namespace ka {
namespace {

// Shared by both constructors, so in-memory and streamed clips never have the same id. The counter
// is not atomic: clips have to be constructed on one thread at a time.
std::uint64_t g_nextClipId = 1;

// Both ranges include their ends, so 8000 Hz and 192000 Hz pass. `why` must not be null and is
// written only on failure. The lower channel bound also keeps later divisions by the channel count
// away from zero.
bool ShapeOk(int channels, int frequency, std::string* why) {
  if (channels < 1 || channels > 2) {
    *why = "has " + std::to_string(channels) + " channels (mono or stereo only)";
    return false;
  }
  if (frequency < 8000 || frequency > 192000) {
    *why = "has a sample rate of " + std::to_string(frequency) + " Hz (8000-192000 only)";
    return false;
  }
  return true;
}

// Returns null so that a factory can log, report and leave in one statement. `error` may be null,
// and then the reason goes only to the log.
std::shared_ptr<AudioClip> Fail(const std::string& path, const std::string& why, std::string* error) {
  Log::Error("AUDIO: [" + path + "] " + why);
  if (error) *error = why;
  return nullptr;
}

/// Opens a sound file with its shape checked; null (with `why`) when it cannot be played.
SNDFILE* OpenChecked(const std::string& path, SF_INFO& info, std::string& why) {
  // libsndfile expects a zero format field when it opens a file for reading.
  info = SF_INFO{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    // No handle exists after a failed open, so the null argument asks for the library's last open
    // error.
    why = std::string("cannot be read: ") + sf_strerror(nullptr);
    return nullptr;
  }
  if (!ShapeOk(info.channels, info.samplerate, &why)) {
    sf_close(file);
    return nullptr;
  }
  // Float files are scaled to the 16-bit range instead of being truncated to ±1. Only for them:
  // libsndfile reads the whole file once to find its peak when this is set.
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE)
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
  return file;
}

}  // namespace

// The division reads the member _data, since the parameter has been moved from by then; _data must
// therefore stay declared before _frames. Stereo data of 88200 samples gives 44100 frames.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
    : Object(std::move(name)), _data(std::move(data)),
      _frames(static_cast<int>(_data.size() / static_cast<std::size_t>(channels))), _channels(channels),
      _frequency(frequency), _id(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, std::string path, int frames, int channels, int frequency)
    : Object(std::move(name)), _path(std::move(path)), _frames(frames), _channels(channels), _frequency(frequency),
      _id(g_nextClipId++) {}

AudioClip::~AudioClip() { AudioDevice::ForgetClip(_id); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
  SF_INFO info{};
  std::string why;
  SNDFILE* file = OpenChecked(path, info, why);
  if (!file) return Fail(path, why, error);

  const auto maxFrames = static_cast<std::size_t>(kMaxSeconds) * static_cast<std::size_t>(info.samplerate);
  const auto channels = static_cast<std::size_t>(info.channels);
  std::vector<std::int16_t> data;
  // The header's frame count is only a hint: capping it stops a wrong, huge count from reserving
  // more than the longest allowed clip.
  if (info.frames > 0) data.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.frames), maxFrames) * channels);
  std::vector<std::int16_t> chunk(4096 * channels);
  for (;;) {
    const sf_count_t got = sf_readf_short(file, chunk.data(), 4096);
    if (got <= 0) break;
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
    // Counts decoded samples, not the header's claim, hence the factor of channels. A clip of
    // exactly the limit passes.
    if (data.size() > maxFrames * channels) {
      sf_close(file);
      return Fail(path, "is longer than " + std::to_string(kMaxSeconds) + " seconds", error);
    }
  }
  // A decoding error can end the loop just as the end of the file does, so the status tells them
  // apart. It has to be taken before the handle is closed.
  const int status = sf_error(file);
  sf_close(file);
  if (status != SF_ERR_NO_ERROR) return Fail(path, std::string("is damaged: ") + sf_error_number(status), error);
  if (data.empty()) return Fail(path, "holds no samples", error);

  std::string name = std::filesystem::path(path).stem().string();
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), info.channels, info.samplerate));
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::string& path, std::string* error) {
  SF_INFO info{};
  std::string why;
  SNDFILE* file = OpenChecked(path, info, why);
  if (!file) return Fail(path, why, error);
  const bool seekable = info.seekable != 0;
  sf_close(file);
  if (info.frames <= 0) return Fail(path, "holds no samples", error);
  if (info.frames > static_cast<sf_count_t>(kMaxSeconds) * info.samplerate)
    return Fail(path, "is longer than " + std::to_string(kMaxSeconds) + " seconds", error);
  // AudioStream::Read seeks back to the start to loop, so a file that cannot seek is refused here,
  // before playback.
  if (!seekable) return Fail(path, "cannot be streamed (its reader cannot seek)", error);
  std::string name = std::filesystem::path(path).stem().string();
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), path, static_cast<int>(info.frames), info.channels, info.samplerate));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency) {
  std::string why;
  if (!ShapeOk(channels, frequency, &why)) return Fail(name, why, nullptr);
  // With two channels, five samples leave a remainder of 1 and are refused. ShapeOk has to run
  // first, because a channel count of zero would break the modulo.
  if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0)
    return Fail(name, "needs a whole, non-zero number of sample frames", nullptr);
  std::vector<std::int16_t> data(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // NaN and infinities become silence; clamp alone would let NaN through to the integer
    // conversion.
    const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // The scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
    data[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::unique_ptr<AudioStream> AudioStream::Open(const AudioClip& clip) {
  SF_INFO info{};
  std::string why;
  SNDFILE* file = OpenChecked(clip.path(), info, why);
  // The clip's stored shape must still describe the file, as it may have been replaced since
  // Stream closed it. The length is not compared.
  if (file && (info.channels != clip.channels() || info.samplerate != clip.frequency())) {
    sf_close(file);
    file = nullptr;
    why = "has changed since it was opened";
  }
  if (!file) {
    Log::Error("AUDIO: [" + clip.path() + "] " + why);
    return nullptr;
  }
  return std::unique_ptr<AudioStream>(new AudioStream(file, clip));
}

// Takes over the open handle, which the destructor closes.
AudioStream::AudioStream(void* file, const AudioClip& clip)
    : _file(file), _path(clip.path()), _channels(clip.channels()) {}

AudioStream::~AudioStream() { sf_close(static_cast<SNDFILE*>(_file)); }

// `out` needs room for two samples per frame, even for mono. Mono samples 5, 7 are written as 5,
// 5, 7, 7.
int AudioStream::ReadFromFile(std::int16_t* out, int frames) {
  SNDFILE* file = static_cast<SNDFILE*>(_file);
  if (_channels == 2) {
    const sf_count_t got = sf_readf_short(file, out, frames);
    return got > 0 ? static_cast<int>(got) : 0;
  }
  _mono.resize(static_cast<std::size_t>(frames));  // grows once, to the chunk size
  const sf_count_t got = sf_readf_short(file, _mono.data(), frames);
  for (sf_count_t i = 0; i < got; ++i) out[2 * i] = out[2 * i + 1] = _mono[static_cast<std::size_t>(i)];
  return got > 0 ? static_cast<int>(got) : 0;
}

// Returns the frames written; when that is fewer than asked, the rest of `out` is left untouched.
// Looping a 100-frame file from its start with 250 frames asked reads 100, rewinds, reads 100,
// rewinds and reads 50.
int AudioStream::Read(std::int16_t* out, int frames, bool loop) {
  SNDFILE* file = static_cast<SNDFILE*>(_file);
  int done = 0;
  bool rewound = false;  // a file that gives nothing after a rewind would loop for ever
  while (!_failed && done < frames) {
    const int got = ReadFromFile(out + 2 * static_cast<std::ptrdiff_t>(done), frames - done);
    if (const int status = sf_error(file); status != SF_ERR_NO_ERROR) {
      Log::Error("AUDIO: [" + _path + "] is damaged: " + sf_error_number(status) + "; the clip ends here");
      // Stays set, so later calls return 0 without touching the file or logging again. Frames from
      // the failing read are not counted.
      _failed = true;
      break;
    }
    done += got;
    if (got > 0) {
      rewound = false;
      continue;
    }
    // The end of the file.
    if (!loop || rewound || sf_seek(file, 0, SEEK_SET) < 0) break;
    rewound = true;
  }
  return done;
}

}  // namespace ka
