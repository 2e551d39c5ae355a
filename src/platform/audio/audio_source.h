// AudioSource: a player of clips. One main voice (Play/Stop, looping) plus any number of
// one-shot voices (PlayOneShot) that overlap it; isPlaying holds while any of them sounds.
//
// Play state follows the device's mix: a clip that reaches its end stops at the end of the frame
// whose audio passed it, with a speaker or with the loopback device alike. Sources are 2D (the
// game's sound has no position); the roll-off mode is kept for spatial use.
//
// Changes to volume, pitch, listener volume and mixer groups reach the mix at the end of the frame
// and glide in over a few milliseconds (no clicks).
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/scene/component.h"

namespace ka {

class AudioDevice;

class AudioSource : public Component {
 public:
  enum class AudioRolloffMode { Logarithmic, Linear, Custom };

  AudioSource() = default;
  ~AudioSource() override;

  AudioClip* clip() const { return _clip.get(); }
  const std::shared_ptr<AudioClip>& sharedClip() const { return _clip; }
  /// Takes effect at the next Play; a playing main voice goes on with its clip.
  void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }

  float volume() const { return _volume; }
  /// Clamped to [0, 1].
  void SetVolume(float volume);
  float pitch() const { return _pitch; }
  /// Clamped to [0, 3]; playback speed, so a pitch of 2 ends a clip in half its length.
  void SetPitch(float pitch);
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  bool ignoreListenerVolume() const { return _ignoreListenerVolume; }
  void SetIgnoreListenerVolume(bool ignore) { _ignoreListenerVolume = ignore; }
  AudioRolloffMode rolloffMode() const { return _rolloffMode; }
  void SetRolloffMode(AudioRolloffMode mode) { _rolloffMode = mode; }
  AudioMixerGroup* outputAudioMixerGroup() const { return _outputAudioMixerGroup.get(); }
  /// Null routes the source straight to the output.
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _outputAudioMixerGroup = group; }

  /// Plays the clip from its start (restarting it if it plays). Needs an open AudioDevice.
  void Play();
  /// Stops the main voice and every one-shot.
  void Stop();
  /// Plays `clip` once on a voice of its own, at volume × volumeScale, without touching the main
  /// voice; several one-shots overlap.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  bool isPlaying() const;

  /// What the device multiplies this source's samples by: volume × mixer groups × listener.
  float EffectiveGain() const;

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "AudioSource"; }

 private:
  friend class AudioDevice;
  AudioDevice* DeviceForPlay();

  std::shared_ptr<AudioClip> _clip;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  bool _ignoreListenerVolume = false;
  AudioRolloffMode _rolloffMode = AudioRolloffMode::Logarithmic;
  Weak<AudioMixerGroup> _outputAudioMixerGroup;

  // Kept by the device: the voices it lent this source.
  AudioDevice* _device = nullptr;
  int _voice = -1;
  int _oneShots = 0;
};

}  // namespace ka
