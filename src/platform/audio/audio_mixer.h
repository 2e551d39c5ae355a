// AudioMixer: a tree of groups under "Master" and the parameters it exposes by name. An exposed
// parameter is a group's volume in decibels, so SetFloat("SFXVolume", -6) turns that group down.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_mixer_group.h"
#include "platform/scene/object.h"

namespace ka {

class AudioMixer : public Object {
 public:
  explicit AudioMixer(std::string name = "Mixer");
  ~AudioMixer() override;

  AudioMixerGroup& master() const { return *_groups.front(); }
  /// Adds a group under `parent` (the master group when null).
  AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
  /// The group with this name or path ("SFX", "Master/SFX"); nullptr when there is none.
  AudioMixerGroup* FindGroup(std::string_view nameOrPath) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return _groups; }

  /// Makes `group`'s volume reachable as `parameter`. A name can be exposed once; false otherwise.
  bool ExposeParameter(std::string parameter, AudioMixerGroup& group);
  /// Sets an exposed parameter (dB, clamped to the fader's range). False for an unknown name or
  /// a NaN; nothing changes then.
  bool SetFloat(std::string_view parameter, float value);
  /// Reads an exposed parameter into `value`; false for an unknown name.
  bool GetFloat(std::string_view parameter, float& value) const;

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group;
  };
  const Exposed* FindExposed(std::string_view parameter) const;

  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::vector<Exposed> _exposed;
};

}  // namespace ka
