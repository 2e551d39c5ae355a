/*
 * Holds the global listener volume, kept within [0, 1]; a NaN becomes 0, silence.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace ka {

float AudioListener::s_volume = 1.0f;

void AudioListener::SetVolume(float volume) { s_volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

}  // namespace ka
