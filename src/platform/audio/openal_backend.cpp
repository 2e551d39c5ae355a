/*
 * Opens a speaker or a loopback mixer through OpenAL and wraps buffers and voices as plain integer
 * names. Open fixes the device, the context and the resampler; voices made afterwards take that
 * resampler, so Open comes before CreateVoice. Clips go from CreateBuffer to Play, while streams
 * cycle through FillBuffer, QueueBuffer, PlayQueued and UnqueueProcessed. A speaker mixes by
 * itself, but a loopback device advances only when Render pulls frames. With no context open,
 * calls on buffers and voices do nothing or return 0 or false.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <vector>

#include "platform/log/log.h"

namespace ka {
namespace {

ALCdevice* Dev(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* Ctx(void* p) { return static_cast<ALCcontext*>(p); }

// Gains above 1 come from mixer groups turned up; OpenAL clamps to AL_MAX_GAIN otherwise.
constexpr float kMaxGain = 16.0f;

}  // namespace

OpenALBackend::~OpenALBackend() { Close(); }

bool OpenALBackend::Open(bool loopback, int sampleRate, std::string* error) {
  // Drops a context from an earlier Open, since the test on _context below would otherwise see the
  // old one.
  Close();
  _sampleRate = sampleRate;
  const std::string format = std::to_string(sampleRate) + " Hz stereo";

  if (!loopback) {
    if (ALCdevice* device = alcOpenDevice(nullptr)) {
      // A speaker gets the library's limiter, so a loud moment never clips.
      const ALCint attrs[] = {ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
      if (ALCcontext* context = alcCreateContext(device, attrs)) {
        _device = device;
        _context = context;
        _loopback = false;
        alcMakeContextCurrent(context);
        const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
        Log::Info(std::string("AUDIO: [") + (name ? name : "default") + "] playing on this device");
      } else {
        // Leaves _context null, so a speaker without a context falls through to the loopback
        // attempt.
        alcCloseDevice(device);
      }
    }
  }

  if (!_context) {
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    _render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback && isSupported && _render ? openLoopback(nullptr) : nullptr;
    if (!device) {
      if (error) *error = "OpenAL offers no loopback device";
      Log::Error("AUDIO: no sound device and no loopback device; the game runs without sound");
      return false;
    }
    if (!isSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      alcCloseDevice(device);
      if (error) *error = "the loopback device cannot mix " + format + " float";
      Log::Error("AUDIO: the loopback device cannot mix " + format + " float");
      return false;
    }
    // No output limiter here: its look-ahead would delay the mix against the play state, and
    // what the sources say is exactly what is mixed (and recorded, clipped at full scale).
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
      alcCloseDevice(device);
      if (error) *error = "the loopback device refused a context";
      Log::Error("AUDIO: the loopback device refused a context");
      return false;
    }
    _device = device;
    _context = context;
    _loopback = true;
    alcMakeContextCurrent(context);
    Log::Info(std::string(loopback ? "AUDIO: headless run" : "AUDIO: no sound device opened") +
              "; mixing through the loopback device (" + format + ")");
  }

  // Sources are 2D: no distance attenuation.
  alDistanceModel(AL_NONE);
  // Runs once the new context is current, as AL queries need one and ChooseResampler does not set
  // it itself.
  ChooseResampler();
  return true;
}

void OpenALBackend::ChooseResampler() {
  // Pitched effects are resampled; a short sinc keeps them clean where linear would dull and
  // alias them. Clips at the device rate and pitch 1 are copied as they are either way.
  _resampler = -1;
  if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return;
  auto name = reinterpret_cast<LPALGETSTRINGISOFT>(alGetProcAddress("alGetStringiSOFT"));
  if (!name) return;
  const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
  // A Sinc name ends the search at once, while Cubic is only remembered in case none follows. With
  // Linear, Cubic and Sinc at 0, 1 and 2, the index goes from 1 to 2.
  for (ALint i = 0; i < count; ++i) {
    const std::string n = name(AL_RESAMPLER_NAME_SOFT, i);
    if (n.find("Sinc") != std::string::npos) {
      _resampler = i;
      return;
    }
    if (n == "Cubic") _resampler = i;
  }
}

void OpenALBackend::Close() {
  if (!_context) return;
  // The context is detached first, then destroyed, then its device closed; a context must not
  // outlive its device or be destroyed while current.
  if (alcGetCurrentContext() == Ctx(_context)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(Ctx(_context));
  alcCloseDevice(Dev(_device));
  _context = nullptr;
  _device = nullptr;
  _render = nullptr;
}

// AL calls name no context and act on the current one, so the methods on buffers and voices start
// here. A false result turns them into no-ops while closed, and the comparison spares a switch
// when the context is current already.
bool OpenALBackend::MakeCurrent() const {
  if (!_context) return false;
  if (alcGetCurrentContext() != Ctx(_context)) alcMakeContextCurrent(Ctx(_context));
  return true;
}

std::uint32_t OpenALBackend::CreateBuffer(const std::int16_t* data, int frames, int channels, int frequency) {
  if (!MakeCurrent() || frames <= 0) return 0;
  std::vector<std::int16_t> stereo;
  // Each mono sample is written twice, so 5, -3 becomes 5, 5, -3, -3. The vector stays alive until
  // alBufferData has copied it, and any channel count but 1 is read as interleaved stereo.
  if (channels == 1) {
    stereo.resize(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) stereo[2 * static_cast<std::size_t>(i)] = stereo[2 * static_cast<std::size_t>(i) + 1] = data[i];
    data = stereo.data();
  }
  // Clears an error left by an earlier call, which would otherwise be read as a failure of
  // alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  // The size is in bytes: two channels of two bytes, so 1000 frames take 4000.
  alBufferData(buffer, AL_FORMAT_STEREO16, data, static_cast<ALsizei>(frames * 2 * 2), frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenALBackend::DeleteBuffer(std::uint32_t buffer) {
  if (!MakeCurrent() || buffer == 0) return;
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

std::uint32_t OpenALBackend::CreateStreamBuffer() {
  if (!MakeCurrent()) return 0;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  return alGetError() == AL_NO_ERROR ? buffer : 0;
}

bool OpenALBackend::FillBuffer(std::uint32_t buffer, const std::int16_t* stereo, int frames, int frequency) {
  if (!MakeCurrent() || frames <= 0) return false;
  alGetError();
  alBufferData(buffer, AL_FORMAT_STEREO16, stereo, static_cast<ALsizei>(frames * 2 * 2), frequency);
  return alGetError() == AL_NO_ERROR;
}

void OpenALBackend::QueueBuffer(std::uint32_t voice, std::uint32_t buffer) {
  if (!MakeCurrent()) return;
  ALuint b = buffer;
  alSourceQueueBuffers(voice, 1, &b);
}

// Takes one buffer per call, so a caller repeats until 0; with three finished buffers it gets
// three names, then 0. Unqueuing with none processed would be an AL error.
std::uint32_t OpenALBackend::UnqueueProcessed(std::uint32_t voice) {
  if (!MakeCurrent()) return 0;
  ALint processed = 0;
  alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
  if (processed <= 0) return 0;
  ALuint b = 0;
  alSourceUnqueueBuffers(voice, 1, &b);
  return b;
}

void OpenALBackend::PlayQueued(std::uint32_t voice, float gain, float pitch) {
  if (!MakeCurrent()) return;
  // OpenAL Soft counts no buffer of a looping source as processed, so looping would leave
  // UnqueueProcessed with nothing to return.
  alSourcei(voice, AL_LOOPING, AL_FALSE);
  alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
  alSourcef(voice, AL_PITCH, pitch);
  alSourcePlay(voice);
}

std::uint32_t OpenALBackend::CreateVoice() {
  if (!MakeCurrent()) return 0;
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  // Stereo buffers go to the left and right outputs as they are, not through virtual speakers.
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcef(source, AL_MAX_GAIN, kMaxGain);
  if (_resampler >= 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, _resampler);
  return source;
}

void OpenALBackend::DeleteVoice(std::uint32_t voice) {
  if (!MakeCurrent() || voice == 0) return;
  ALuint s = voice;
  alSourceStop(s);
  // A buffer cannot be deleted while a source holds it, so the voice lets go before it is removed.
  alSourcei(s, AL_BUFFER, 0);
  alDeleteSources(1, &s);
}

void OpenALBackend::Play(std::uint32_t voice, std::uint32_t buffer, bool loop, float gain, float pitch) {
  if (!MakeCurrent()) return;
  // AL_BUFFER can only be changed on a source that is neither playing nor paused, hence the stop
  // first.
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
  alSourcef(voice, AL_PITCH, pitch);
  alSourcePlay(voice);
}

void OpenALBackend::Stop(std::uint32_t voice) {
  if (!MakeCurrent()) return;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
}

void OpenALBackend::SetGain(std::uint32_t voice, float gain) {
  if (MakeCurrent()) alSourcef(voice, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
}

void OpenALBackend::SetPitch(std::uint32_t voice, float pitch) {
  if (MakeCurrent()) alSourcef(voice, AL_PITCH, pitch);
}

void OpenALBackend::SetLoop(std::uint32_t voice, bool loop) {
  if (MakeCurrent()) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenALBackend::IsPlaying(std::uint32_t voice) const {
  if (!MakeCurrent()) return false;
  // Stays stopped if the query fails. A stream whose queue has run dry also reads as not playing,
  // though its owner may still have chunks to queue.
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenALBackend::Render(float* out, int frames) {
  // Leaves `out` untouched on an early return; otherwise it must hold two floats per frame, 1024
  // for 512 frames.
  if (!_loopback || !MakeCurrent() || frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render)(Dev(_device), out, frames);
}

void OpenALBackend::SetPaused(bool paused) {
  if (!_context || _loopback) return;  // a loopback device is paused by not mixing it
  // Both functions come from an extension, so a missing one makes the call do nothing.
  auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(Dev(_device), "alcDevicePauseSOFT"));
  auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(Dev(_device), "alcDeviceResumeSOFT"));
  if (paused && pause) pause(Dev(_device));
  if (!paused && resume) resume(Dev(_device));
}

}  // namespace ka
