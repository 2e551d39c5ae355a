// AudioDevice: the sound output and the voices sources play on.
//
// Open() plays on the default sound device; when none opens, or when the run asks for it
// (headless runs, recordings, tests), it mixes through OpenAL Soft's loopback device instead and
// says so in one log line. The loopback device is mixed by us at the end of every frame for the
// frame's real delta, so play state advances exactly as it does with a speaker: a source whose
// clip ends stops in the frame whose audio passes the end.
//
// A streamed clip (music) plays from a few buffers of its own voice, refilled from its file at
// the end of every frame; the loopback device is mixed a chunk at a time while one plays, so its
// queue never runs dry.
//
// Add the device to the Engine as a system (Render() is its end-of-frame hook), and remove it
// before destroying it while the engine lives. One device is current at a time (the last one
// opened); sources play on the current device.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_recorder.h"
#include "platform/time/engine.h"

namespace ka {

class AudioSource;
class OpenALBackend;

class AudioDevice : public EngineSystem {
 public:
  struct Options {
    /// Mix through the loopback device even when a sound device would open (headless, recording).
    bool loopback = false;
    /// The rate of the game's sounds, so they are mixed without resampling.
    int sampleRate = 44100;
  };

  /// Mixed at the end of `engine`'s frames when one is given.
  explicit AudioDevice(Engine* engine = nullptr);
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  /// False only when not even the loopback device opens (the reason is logged).
  bool Open(const Options& options);
  bool Open() { return Open(Options{}); }
  /// Stops every voice and lets go of the output; sources fall silent.
  void Close();
  bool isOpen() const;
  /// Mixed by us (headless, recording, no sound card) rather than by a speaker.
  bool isLoopback() const;
  int sampleRate() const;
  static constexpr int kChannels = 2;

  /// The device sources play on: the last one opened and not yet closed.
  static AudioDevice* Current();

  /// End of frame: advances the mix by the engine's real delta since the last frame.
  void Render() override;
  /// Advances the mix by `seconds` (at most ten per call): pushes this frame's gains and pitches,
  /// mixes the loopback output and records it, then ends the voices whose clips ended.
  void Advance(double seconds);

  /// Interleaved stereo samples mixed by the last Advance (loopback only; empty otherwise).
  const std::vector<float>& lastMix() const { return _mix; }
  /// Sample frames mixed since Open (loopback only).
  std::uint64_t mixedFrames() const { return _mixedFrames; }
  /// Voices sounding now (main voices and one-shots).
  int playingVoices() const;

  /// Writes everything mixed from now on to a 16-bit stereo WAV file. Needs the loopback device
  /// (open with Options::loopback to record); false with the reason otherwise.
  bool StartRecording(const std::string& path, std::string* error = nullptr);
  /// Finishes the file; also done by Close and the destructor. False when the recording is
  /// incomplete (a write or the finish failed; recordingError() says why).
  bool StopRecording();
  bool isRecording() const { return _recorder.isOpen(); }
  /// Why the recording is incomplete, or "".
  const std::string& recordingError() const { return _recorder.error(); }

  /// While paused nothing is mixed and no voice advances (the app went to the background).
  void SetPaused(bool paused);
  bool paused() const { return _paused; }

  /// A clip is being destroyed: every open device lets go of its buffer.
  static void ForgetClip(std::uint64_t clipId);

  /// A streamed voice keeps this many chunks of this many frames queued (0.74 s at 44.1 kHz).
  static constexpr int kStreamBuffers = 4;
  static constexpr int kStreamChunkFrames = 8192;

 private:
  friend class AudioSource;
  struct Voice {
    std::uint32_t handle = 0;
    AudioSource* owner = nullptr;
    std::shared_ptr<const AudioClip> clip;  // kept while it sounds
    float volumeScale = 1.0f;
    float gain = -1.0f;  // as last given to the backend
    float pitch = -1.0f;
    bool oneShot = false;
    bool playing = false;
    // A streamed clip: the voice's reading of its file, and its own buffers (made the first time
    // it streams, kept while the device is open).
    std::unique_ptr<AudioStream> stream;
    std::array<std::uint32_t, kStreamBuffers> streamBuffers{};
    bool streamLoop = false;
    bool streamEnded = false;  // the file gave its last chunk
  };

  // Used by AudioSource.
  /// The source will play on this device; Close detaches every attached source.
  void Attach(AudioSource& source);
  void PlayMain(AudioSource& source, const std::shared_ptr<AudioClip>& clip);
  void PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale);
  void StopAll(AudioSource& source);
  void SetLoop(AudioSource& source, bool loop);
  bool MainPlaying(const AudioSource& source) const;
  /// The source goes away: its voices stop and return to the pool.
  void Release(AudioSource& source);

  int AcquireVoice(AudioSource& source, bool oneShot);
  bool StartVoice(int index, const std::shared_ptr<AudioClip>& clip, bool loop);
  bool StartStream(int index, const std::shared_ptr<AudioClip>& clip, bool loop);
  /// Decodes the next chunk of the voice's stream into `buffer` and queues it; false at the end.
  bool QueueChunk(Voice& v, std::uint32_t buffer);
  /// Refills the buffers each streaming voice has played through.
  void RefillStreams();
  bool Streaming() const;
  void EndVoice(int index);
  std::uint32_t BufferFor(const AudioClip& clip);
  void DropBuffer(std::uint64_t clipId);
  void SyncVoices();
  void PollVoices();

  std::unique_ptr<OpenALBackend> _backend;
  std::vector<AudioSource*> _sources;  // attached, so Close can tell them
  std::vector<Voice> _voices;
  std::vector<int> _freeVoices;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> _buffers;  // clip id -> backend buffer
  std::vector<float> _mix;
  std::vector<std::int16_t> _streamChunk;  // one chunk on its way into a buffer
  AudioRecorder _recorder;
  double _clock = 0.0;  // seconds advanced since Open
  std::uint64_t _mixedFrames = 0;
  double _lastRealTime = -1.0;
  bool _paused = false;
};

}  // namespace ka
