// AudioMixerGroup: one channel strip of an AudioMixer. Its volume is in decibels and multiplies
// with its parents' up to the master group; at the bottom of the fader (-80 dB) the group is mute.
#pragma once
#include <string>

#include "platform/scene/object.h"

namespace ka {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent);

  AudioMixer* audioMixer() const { return _mixer; }
  AudioMixerGroup* parent() const { return _parent; }
  /// "Master/SFX".
  std::string path() const;

  /// The group's own fader, in dB.
  float volume() const { return _volume; }
  /// Clamped to [kMinVolume, kMaxVolume]; a NaN is refused (returns false, nothing changes).
  bool SetVolume(float decibels);

  /// Linear gain of this group and every parent: what a source routed here is multiplied by.
  float gain() const;

  static constexpr float kMinVolume = -80.0f;
  static constexpr float kMaxVolume = 20.0f;

 private:
  AudioMixer* _mixer = nullptr;
  AudioMixerGroup* _parent = nullptr;
  float _volume = 0.0f;
};

}  // namespace ka
