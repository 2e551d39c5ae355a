// BackgroundMusicData: one track of the playlist. Music players take only the clip and the
// group; volume and pitch range are kept so a track record reads like an effect record.
#pragma once
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/math/vector2.h"

namespace ka {

struct BackgroundMusicData {
  std::shared_ptr<ka::AudioClip> AudioClip;
  float Volume = 1.0f;
  Vector2 PitchRange{1.0f, 1.0f};
  ka::AudioMixerGroup* AudioMixerGroup = nullptr;
};

}  // namespace ka
