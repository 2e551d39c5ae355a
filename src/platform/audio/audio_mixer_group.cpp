/*
 * Turns a chain of decibel faders into one linear gain by following parent pointers up to the
 * master.
 */
#include "platform/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

namespace ka {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
    : Object(std::move(name)), _mixer(mixer), _parent(parent) {}

std::string AudioMixerGroup::path() const { return _parent ? _parent->path() + "/" + name() : name(); }

bool AudioMixerGroup::SetVolume(float decibels) {
  if (std::isnan(decibels)) return false;
  _volume = std::clamp(decibels, kMinVolume, kMaxVolume);
  return true;
}

float AudioMixerGroup::gain() const {
  float g = 1.0f;
  for (const AudioMixerGroup* group = this; group; group = group->_parent) {
    // Without this, -80 dB would still let through a gain of 0.0001.
    if (group->_volume <= kMinVolume) return 0.0f;
    // Two faders at -6 dB give about 0.5 × 0.5 = 0.25.
    g *= std::pow(10.0f, group->_volume / 20.0f);
  }
  return g;
}

}  // namespace ka
