/*
 * Runs a pool of voices that sources play on and moves the mix forward once per frame. Render
 * turns the engine's real clock into a delta for Advance, which pushes changed gains and pitches,
 * mixes the loopback output or just refills streams, and then ends the voices that ran out.
 * Sources hold voices by index into _voices, so entries stay in place until Close, and unused ones
 * wait in _freeVoices. Clips held in memory share one backend buffer per clip id, while a streamed
 * clip cycles through buffers that belong to its voice.
 */
#include "platform/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/log/log.h"

namespace ka {
namespace {

// Open devices, the current one last.
std::vector<AudioDevice*>& OpenDevices() {
  static std::vector<AudioDevice*> devices;
  return devices;
}

// Longest step one Advance covers, which bounds the size of _mix. Time beyond it is dropped, not
// carried into the next call.
constexpr double kMaxAdvance = 10.0;

}  // namespace

AudioDevice::AudioDevice(Engine* engine) : EngineSystem(engine), _backend(std::make_unique<OpenALBackend>()) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(const Options& options) {
  // Reopening starts from nothing: the earlier output, voices and recording end even when the new
  // open then fails.
  Close();
  std::string error;
  if (!_backend->Open(options.loopback, options.sampleRate, &error)) return false;
  _clock = 0.0;
  _mixedFrames = 0;
  // Negative means no frame has been seen since Open; Render tests for it.
  _lastRealTime = -1.0;
  _paused = false;
  OpenDevices().push_back(this);
  return true;
}

void AudioDevice::Close() {
  StopRecording();
  if (!_backend->isOpen()) return;
  // The sources are reset by hand because Release would erase from _sources during this loop.
  for (AudioSource* source : _sources) {
    source->_device = nullptr;
    source->_voice = -1;
    source->_oneShots = 0;
  }
  _sources.clear();
  // Voices go before the shared buffers: OpenAL refuses to delete a buffer that is still attached
  // to a source.
  for (Voice& v : _voices) {
    _backend->DeleteVoice(v.handle);
    for (std::uint32_t b : v.streamBuffers) _backend->DeleteBuffer(b);
  }
  _voices.clear();
  _freeVoices.clear();
  for (const auto& [id, buffer] : _buffers) _backend->DeleteBuffer(buffer);
  _buffers.clear();
  _mix.clear();
  _backend->Close();
  std::erase(OpenDevices(), this);
}

bool AudioDevice::isOpen() const { return _backend->isOpen(); }
bool AudioDevice::isLoopback() const { return _backend->isLoopback(); }
int AudioDevice::sampleRate() const { return _backend->sampleRate(); }

AudioDevice* AudioDevice::Current() { return OpenDevices().empty() ? nullptr : OpenDevices().back(); }

int AudioDevice::playingVoices() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing; }));
}

// ---- The frame ---------------------------------------------------------------------------------

void AudioDevice::Render() {
  Engine* engine = Engine::Current();
  if (!engine) return;
  const double now = engine->realTime();
  // The first frame has no earlier time to measure from, so its own delta is used: at 5.00 s with
  // a delta of 0.02 the last time becomes 4.98, and 0.02 s is mixed instead of 5.
  if (_lastRealTime < 0.0) _lastRealTime = std::max(0.0, now - engine->unscaledDeltaTime());
  const double delta = now - _lastRealTime;
  // Stored even if Advance then returns early, so time spent paused is not mixed in one burst on
  // resuming.
  _lastRealTime = now;
  Advance(delta);
}

void AudioDevice::Advance(double seconds) {
  // Written as a negated comparison so that a NaN is turned away along with zero and negative
  // values.
  if (!isOpen() || _paused || !(seconds > 0.0)) return;
  seconds = std::min(seconds, kMaxAdvance);
  SyncVoices();
  if (isLoopback()) {
    _clock += seconds;
    // The target comes from the total clock, so rounding errors do not add up. At 44100 Hz, steps
    // of 0.01001 s are 441.441 frames each: the targets 441, 883 and 1324 give mixes of 441, 442
    // and 441 frames.
    const auto target = static_cast<std::uint64_t>(std::llround(_clock * sampleRate()));
    const std::size_t frames = target > _mixedFrames ? static_cast<std::size_t>(target - _mixedFrames) : 0;
    _mix.resize(frames * kChannels);
    if (frames > 0) {
      // A stream holds only a few chunks: while one plays, the mix goes a chunk at a time.
      const std::size_t piece = Streaming() ? static_cast<std::size_t>(kStreamChunkFrames) : frames;
      // With a stream playing, 20000 frames go as 8192, 8192 and 3616, and buffers used up by one
      // piece are refilled before the next.
      for (std::size_t done = 0; done < frames; done += piece) {
        _backend->Render(_mix.data() + done * kChannels, static_cast<int>(std::min(piece, frames - done)));
        RefillStreams();
      }
      _recorder.Write(_mix.data(), frames);
    }
    _mixedFrames = target;
  } else {
    RefillStreams();
  }
  PollVoices();
}

void AudioDevice::SyncVoices() {
  for (Voice& v : _voices) {
    if (!v.playing) continue;
    // A playing voice has an owner: the pointer is cleared only after the voice has stopped.
    const float gain = v.owner->EffectiveGain() * v.volumeScale;
    const float pitch = v.owner->pitch();
    if (gain != v.gain) _backend->SetGain(v.handle, v.gain = gain);
    if (pitch != v.pitch) _backend->SetPitch(v.handle, v.pitch = pitch);
  }
}

void AudioDevice::PollVoices() {
  for (std::size_t i = 0; i < _voices.size(); ++i) {
    Voice& v = _voices[i];
    if (!v.playing || _backend->IsPlaying(v.handle)) continue;
    // A stopped stream is finished only once its file has given its last chunk; before that, it
    // merely ran dry.
    if (v.stream && !v.streamEnded) {
      // The speaker played faster than the frames refilled (a long hitch): carry on.
      RefillStreams();
      _backend->PlayQueued(v.handle, v.gain, v.pitch);
      continue;
    }
    EndVoice(static_cast<int>(i));
  }
}

bool AudioDevice::Streaming() const {
  return std::any_of(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing && v.stream; });
}

void AudioDevice::RefillStreams() {
  for (Voice& v : _voices) {
    if (!v.playing || !v.stream) continue;
    // Zero means no played buffer is left. A buffer taken off after the file's end is not queued
    // again, but its id stays in streamBuffers for the voice's next stream.
    while (const std::uint32_t buffer = _backend->UnqueueProcessed(v.handle))
      if (!QueueChunk(v, buffer)) break;
  }
}

bool AudioDevice::QueueChunk(Voice& v, std::uint32_t buffer) {
  if (v.streamEnded) return false;
  _streamChunk.resize(static_cast<std::size_t>(kStreamChunkFrames) * kChannels);  // once
  const int frames = v.stream->Read(_streamChunk.data(), kStreamChunkFrames, v.streamLoop);
  // A short chunk is the last one but is still queued: 20000 frames without looping give 8192,
  // 8192 and 3616, and the third sets the flag.
  if (frames < kStreamChunkFrames) v.streamEnded = true;
  if (frames == 0 || !_backend->FillBuffer(buffer, _streamChunk.data(), frames, v.clip->frequency())) {
    v.streamEnded = true;
    return false;
  }
  _backend->QueueBuffer(v.handle, buffer);
  return true;
}

// ---- Voices ------------------------------------------------------------------------------------

int AudioDevice::AcquireVoice(AudioSource& source, bool oneShot) {
  int index = -1;
  // Reuse comes first, so the backend makes a new voice only when none is idle.
  if (!_freeVoices.empty()) {
    index = _freeVoices.back();
    _freeVoices.pop_back();
  } else {
    const std::uint32_t handle = _backend->CreateVoice();
    if (handle == 0) {
      Log::Warning("AUDIO: [" + source.gameObject().name() + "] out of voices; a sound is skipped");
      return -1;
    }
    // This may move the voices in memory, so a Voice reference must be taken after AcquireVoice,
    // not held across it.
    _voices.emplace_back();
    _voices.back().handle = handle;
    index = static_cast<int>(_voices.size() - 1);
  }
  Voice& v = _voices[static_cast<std::size_t>(index)];
  v.owner = &source;
  v.oneShot = oneShot;
  v.playing = false;
  v.volumeScale = 1.0f;
  return index;
}

bool AudioDevice::StartVoice(int index, const std::shared_ptr<AudioClip>& clip, bool loop) {
  if (clip->streamed()) return StartStream(index, clip, loop);
  Voice& v = _voices[static_cast<std::size_t>(index)];
  // Fetched before the running clip is ended, so a failure here leaves that clip playing.
  const std::uint32_t buffer = BufferFor(*clip);
  if (buffer == 0) return false;
  // Only a main voice can be playing here; EndVoice leaves it with its owner, so the same index
  // can start again.
  if (v.playing) EndVoice(index);
  v.clip = clip;
  v.gain = v.owner->EffectiveGain() * v.volumeScale;
  v.pitch = v.owner->pitch();
  _backend->Play(v.handle, buffer, loop, v.gain, v.pitch);
  v.playing = true;
  return true;
}

bool AudioDevice::StartStream(int index, const std::shared_ptr<AudioClip>& clip, bool loop) {
  Voice& v = _voices[static_cast<std::size_t>(index)];
  // The old sound ends first because its stream may still have these same buffers queued.
  if (v.playing) EndVoice(index);
  for (std::uint32_t& b : v.streamBuffers)
    if (b == 0 && (b = _backend->CreateStreamBuffer()) == 0) return false;  // made so far are kept
  v.stream = AudioStream::Open(*clip);
  if (!v.stream) return false;
  v.clip = clip;
  v.streamLoop = loop;
  v.streamEnded = false;
  _backend->Stop(v.handle);  // an empty queue
  int queued = 0;
  // A short clip fills fewer buffers: 10000 frames without looping queue 8192 and 1808, then the
  // third call returns false. One queued chunk is enough to start.
  for (std::uint32_t b : v.streamBuffers) {
    if (!QueueChunk(v, b)) break;
    ++queued;
  }
  if (queued == 0) {
    v.stream.reset();
    v.clip.reset();
    return false;
  }
  v.gain = v.owner->EffectiveGain() * v.volumeScale;
  v.pitch = v.owner->pitch();
  _backend->PlayQueued(v.handle, v.gain, v.pitch);
  v.playing = true;
  return true;
}

void AudioDevice::EndVoice(int index) {
  Voice& v = _voices[static_cast<std::size_t>(index)];
  // Keeps a second call from lowering the one-shot count again or putting the index on the free
  // list twice.
  if (!v.playing) return;
  _backend->Stop(v.handle);  // detach the buffer before the clip may go
  v.stream.reset();
  v.playing = false;
  // A one-shot goes back to the pool as soon as it ends, while a main voice stays with its source
  // until Release.
  if (v.oneShot) {
    --v.owner->_oneShots;
    v.owner = nullptr;
    _freeVoices.push_back(index);
  }
  v.clip.reset();
}

void AudioDevice::Attach(AudioSource& source) {
  source._device = this;
  _sources.push_back(&source);
}

void AudioDevice::PlayMain(AudioSource& source, const std::shared_ptr<AudioClip>& clip) {
  // The main voice is taken at the first play and kept; a negative index means there is none yet.
  if (source._voice < 0) source._voice = AcquireVoice(source, false);
  if (source._voice < 0) return;
  if (!StartVoice(source._voice, clip, source.loop()))
    Log::Warning("AUDIO: [" + clip->name() + "] the clip could not be played");
}

void AudioDevice::PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  const int index = AcquireVoice(source, true);
  if (index < 0) return;
  Voice& v = _voices[static_cast<std::size_t>(index)];
  v.volumeScale = volumeScale;
  if (!StartVoice(index, clip, false)) {
    // The voice never began playing, so EndVoice would return early; it is handed back to the pool
    // here instead.
    v.owner = nullptr;
    _freeVoices.push_back(index);
    Log::Warning("AUDIO: [" + clip->name() + "] the clip could not be played");
    return;
  }
  // Counted only after a successful start, to match the decrement in EndVoice.
  ++source._oneShots;
}

void AudioDevice::StopAll(AudioSource& source) {
  // Pooled voices have no owner and so never match. The source's main voice stops but remains its
  // own.
  for (std::size_t i = 0; i < _voices.size(); ++i)
    if (_voices[i].owner == &source) EndVoice(static_cast<int>(i));
}

void AudioDevice::SetLoop(AudioSource& source, bool loop) {
  if (source._voice < 0) return;
  Voice& v = _voices[static_cast<std::size_t>(source._voice)];
  if (!v.playing) return;
  if (v.stream) v.streamLoop = loop;  // a stream loops by reading its file again
  else _backend->SetLoop(v.handle, loop);
}

bool AudioDevice::MainPlaying(const AudioSource& source) const {
  return source._voice >= 0 && _voices[static_cast<std::size_t>(source._voice)].playing;
}

void AudioDevice::Release(AudioSource& source) {
  // Stopping returns the one-shots to the pool; the main voice is returned below, as EndVoice does
  // not do it.
  StopAll(source);
  if (source._voice >= 0) {
    _voices[static_cast<std::size_t>(source._voice)].owner = nullptr;
    _freeVoices.push_back(source._voice);
  }
  source._voice = -1;
  source._oneShots = 0;
  source._device = nullptr;
  std::erase(_sources, &source);
}

// ---- Buffers -----------------------------------------------------------------------------------

std::uint32_t AudioDevice::BufferFor(const AudioClip& clip) {
  for (const auto& [id, buffer] : _buffers)
    if (id == clip.id()) return buffer;
  const std::uint32_t buffer = _backend->CreateBuffer(clip.data().data(), clip.samples(), clip.channels(), clip.frequency());
  // A failed upload is not remembered, so the next play of the clip tries again.
  if (buffer != 0) _buffers.emplace_back(clip.id(), buffer);
  return buffer;
}

void AudioDevice::DropBuffer(std::uint64_t clipId) {
  for (auto it = _buffers.begin(); it != _buffers.end(); ++it) {
    if (it->first != clipId) continue;
    _backend->DeleteBuffer(it->second);
    _buffers.erase(it);
    return;
  }
}

void AudioDevice::ForgetClip(std::uint64_t clipId) {
  for (AudioDevice* device : OpenDevices()) device->DropBuffer(clipId);
}

// ---- Recording and pause -----------------------------------------------------------------------

bool AudioDevice::StartRecording(const std::string& path, std::string* error) {
  if (!isOpen() || !isLoopback()) {
    const std::string why = "recording needs the loopback device (open it with Options::loopback)";
    Log::Error("AUDIO: [" + path + "] " + why);
    if (error) *error = why;
    return false;
  }
  return _recorder.Open(path, sampleRate(), kChannels, error);
}

bool AudioDevice::StopRecording() { return _recorder.Close(); }

void AudioDevice::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  _backend->SetPaused(paused);
}

}  // namespace ka
