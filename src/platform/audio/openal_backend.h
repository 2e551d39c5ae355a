// OpenALBackend: the only code that talks to OpenAL Soft. Handles are OpenAL names; the rest of
// the engine never includes an AL header.
#pragma once
#include <cstdint>
#include <string>

namespace ka {

class OpenALBackend {
 public:
  OpenALBackend() = default;
  ~OpenALBackend();
  OpenALBackend(const OpenALBackend&) = delete;
  OpenALBackend& operator=(const OpenALBackend&) = delete;

  /// Opens the default sound device, or the loopback device when `loopback` is set or no sound
  /// device opens. Logs which one it got. False (with `error`) when neither opens.
  bool Open(bool loopback, int sampleRate, std::string* error);
  void Close();
  bool isOpen() const { return _context != nullptr; }
  bool isLoopback() const { return _loopback; }
  int sampleRate() const { return _sampleRate; }

  /// A buffer holding the clip's samples (mono is stored as two equal channels so it is mixed at
  /// its own level); 0 when OpenAL refuses it.
  std::uint32_t CreateBuffer(const std::int16_t* data, int frames, int channels, int frequency);
  void DeleteBuffer(std::uint32_t buffer);

  /// An empty buffer for a stream's chunks; 0 when OpenAL refuses it.
  std::uint32_t CreateStreamBuffer();
  /// Puts `frames` interleaved stereo frames into a buffer no voice has queued.
  bool FillBuffer(std::uint32_t buffer, const std::int16_t* stereo, int frames, int frequency);
  /// Queues a filled buffer after those the voice has queued.
  void QueueBuffer(std::uint32_t voice, std::uint32_t buffer);
  /// A buffer the voice has played through, taken off its queue; 0 when there is none.
  std::uint32_t UnqueueProcessed(std::uint32_t voice);
  /// Starts the voice on its queue (never looping: a stream loops by reading its file again).
  void PlayQueued(std::uint32_t voice, float gain, float pitch);

  /// A 2D source; 0 when OpenAL has no more.
  std::uint32_t CreateVoice();
  void DeleteVoice(std::uint32_t voice);
  void Play(std::uint32_t voice, std::uint32_t buffer, bool loop, float gain, float pitch);
  /// Stops and detaches the buffer, or every queued one.
  void Stop(std::uint32_t voice);
  void SetGain(std::uint32_t voice, float gain);
  void SetPitch(std::uint32_t voice, float pitch);
  void SetLoop(std::uint32_t voice, bool loop);
  bool IsPlaying(std::uint32_t voice) const;

  /// Mixes `frames` interleaved stereo float frames (loopback only).
  void Render(float* out, int frames);
  void SetPaused(bool paused);

 private:
  bool MakeCurrent() const;
  void ChooseResampler();

  void* _device = nullptr;   // ALCdevice
  void* _context = nullptr;  // ALCcontext
  void* _render = nullptr;   // alcRenderSamplesSOFT
  int _resampler = -1;       // AL_SOFT_source_resampler index, -1: the library's default
  bool _loopback = false;
  int _sampleRate = 44100;
};

}  // namespace ka
