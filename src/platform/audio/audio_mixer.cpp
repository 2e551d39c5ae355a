/*
 * Owns the groups as a flat list whose first entry is the master, and ties parameter names to
 * group volumes. ExposeParameter fills the name table; SetFloat and GetFloat look a name up there
 * and go on to the group's fader. Groups are not removed, so the raw pointers in the table and in
 * child groups last as long as the mixer.
 */
#include "platform/audio/audio_mixer.h"

#include <cmath>

#include "platform/log/log.h"

namespace ka {

AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
  _groups.push_back(std::make_unique<AudioMixerGroup>("Master", this, nullptr));
}

AudioMixer::~AudioMixer() = default;

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
  // A parent from another mixer is replaced by the master too, which keeps the tree within this
  // mixer.
  if (!parent || parent->audioMixer() != this) parent = &master();
  _groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), this, parent));
  return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view nameOrPath) const {
  // The earliest added match wins, so a later group with the same name needs its path.
  for (const auto& g : _groups)
    if (g->name() == nameOrPath || g->path() == nameOrPath) return g.get();
  return nullptr;
}

bool AudioMixer::ExposeParameter(std::string parameter, AudioMixerGroup& group) {
  if (group.audioMixer() != this || FindExposed(parameter)) return false;
  _exposed.push_back({std::move(parameter), &group});
  return true;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
  for (const auto& e : _exposed)
    if (e.name == parameter) return &e;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const Exposed* e = FindExposed(parameter);
  if (!e) {
    Log::Warning("AUDIO: [" + name() + "] the mixer exposes no parameter '" + std::string(parameter) + "'");
    return false;
  }
  if (std::isnan(value)) {
    Log::Warning("AUDIO: [" + name() + "] mixer parameter '" + std::string(parameter) + "' refused NaN");
    return false;
  }
  return e->group->SetVolume(value);
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  value = e->group->volume();
  return true;
}

}  // namespace ka
