#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio_device.h"
#include "platform/log/log.h"

namespace ka {
namespace {

std::uint64_t g_nextClipId = 1;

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

std::shared_ptr<AudioClip> Fail(const std::string& path, const std::string& why, std::string* error) {
  Log::Error("AUDIO: [" + path + "] " + why);
  if (error) *error = why;
  return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
    : Object(std::move(name)), _data(std::move(data)), _channels(channels), _frequency(frequency),
      _id(g_nextClipId++) {}

AudioClip::~AudioClip() { AudioDevice::ForgetClip(_id); }

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string* error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return Fail(path, std::string("cannot be read: ") + sf_strerror(nullptr), error);

  std::string why;
  if (!ShapeOk(info.channels, info.samplerate, &why)) {
    sf_close(file);
    return Fail(path, why, error);
  }
  // Float files are scaled to the 16-bit range instead of being truncated to ±1. Only for them:
  // libsndfile reads the whole file once to find its peak when this is set.
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE)
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

  const auto maxFrames = static_cast<std::size_t>(kMaxSeconds) * static_cast<std::size_t>(info.samplerate);
  const auto channels = static_cast<std::size_t>(info.channels);
  std::vector<std::int16_t> data;
  if (info.frames > 0) data.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.frames), maxFrames) * channels);
  std::vector<std::int16_t> chunk(4096 * channels);
  for (;;) {
    const sf_count_t got = sf_readf_short(file, chunk.data(), 4096);
    if (got <= 0) break;
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got) * info.channels);
    if (data.size() > maxFrames * channels) {
      sf_close(file);
      return Fail(path, "is longer than " + std::to_string(kMaxSeconds) + " seconds", error);
    }
  }
  const int status = sf_error(file);
  sf_close(file);
  if (status != SF_ERR_NO_ERROR) return Fail(path, std::string("is damaged: ") + sf_error_number(status), error);
  if (data.empty()) return Fail(path, "holds no samples", error);

  std::string name = std::filesystem::path(path).stem().string();
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), info.channels, info.samplerate));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& samples, int channels,
                                             int frequency) {
  std::string why;
  if (!ShapeOk(channels, frequency, &why)) return Fail(name, why, nullptr);
  if (samples.empty() || samples.size() % static_cast<std::size_t>(channels) != 0)
    return Fail(name, "needs a whole, non-zero number of sample frames", nullptr);
  std::vector<std::int16_t> data(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    data[i] = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
  }
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

}  // namespace ka
