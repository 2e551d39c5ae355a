/*
 * Turns play, stop and loop requests on a source into calls on the audio device it is attached to.
 * Play and PlayOneShot pass through DeviceForPlay first, which moves the source to the current
 * device. Volume and pitch are stored without a device call, and EffectiveGain folds the volume
 * with group and listener levels on demand.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace ka {

AudioSource::~AudioSource() {
  if (_device) _device->Release(*this);
}

// NaN is caught first because ordered comparisons with it are false, so a clamp could hand it on.
void AudioSource::SetVolume(float volume) { _volume = std::isnan(volume) ? 0.0f : Mathf::Clamp01(volume); }

void AudioSource::SetPitch(float pitch) { _pitch = std::isnan(pitch) ? 1.0f : Mathf::Clamp(pitch, 0.0f, 3.0f); }

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (_device) _device->SetLoop(*this, loop);
}

// May exceed 1: volume 0.8 through a group at gain 2 with listener volume 1 gives 1.6.
float AudioSource::EffectiveGain() const {
  float gain = _volume;
  if (const AudioMixerGroup* group = _outputAudioMixerGroup.get()) gain *= group->gain();
  if (!_ignoreListenerVolume) gain *= AudioListener::volume();
  return gain;
}

AudioDevice* AudioSource::DeviceForPlay() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AUDIO: [" + gameObject().name() + "] cannot play a disabled audio source");
    return nullptr;
  }
  AudioDevice* device = AudioDevice::Current();
  if (!device) {
    static bool warned = false;
    if (!warned) Log::Warning("AUDIO: no audio device is open; sounds are skipped");
    warned = true;
    return nullptr;
  }
  // Leaves the old device before joining the new one, since _device, _voice and _oneShots describe
  // one device at a time.
  if (_device != device) {
    if (_device) _device->Release(*this);
    device->Attach(*this);
  }
  return device;
}

void AudioSource::Play() {
  if (!_clip) return;
  if (AudioDevice* device = DeviceForPlay()) device->PlayMain(*this, _clip);
}

void AudioSource::Stop() {
  if (_device) _device->StopAll(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (AudioDevice* device = DeviceForPlay()) device->PlayOneShot(*this, clip, std::max(0.0f, volumeScale));
}

bool AudioSource::isPlaying() const { return _device && (_oneShots > 0 || _device->MainPlaying(*this)); }

void AudioSource::OnEnable() {
  if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace ka
