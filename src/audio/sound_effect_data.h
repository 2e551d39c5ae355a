// SoundEffectData: one effect: its clip, player volume, pitch range (min, max; drawn uniformly,
// both ends included) and the mixer group it feeds.
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/math/vector2.h"

namespace ka {

struct SoundEffectData {
  std::shared_ptr<ka::AudioClip> AudioClip;
  float Volume = 1.0f;
  Vector2 PitchRange{1.0f, 1.0f};
  ka::AudioMixerGroup* AudioMixerGroup = nullptr;
};

}  // namespace ka
