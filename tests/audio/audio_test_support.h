// Helpers for tests that need the audio controller but not its sound: a bare mixer with the two
// exposed parameters and every effect without clips. The controller still plays every effect
// asked of it on one of its players and counts it (AudioController::SoundEffectsPlayed), so a
// test reads what the player would have heard, the button clicks among them.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "audio/audio_asset.h"
#include "audio/audio_controller.h"
#include "core/asset_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/scene.h"

namespace ka::test {

/// An audio asset with the game's mixer and no sounds yet: the music and effects groups, each
/// with the volume the controller sets exposed.
struct MixedAudioAsset {
  std::shared_ptr<AudioAsset> asset;
  AudioMixerGroup* bgm;
  AudioMixerGroup* sfx;
};
inline MixedAudioAsset AudioAssetWithMixer() {
  auto asset = std::make_shared<AudioAsset>();
  asset->AudioMixer = std::make_unique<AudioMixer>();
  AudioMixer& mixer = *asset->AudioMixer;
  AudioMixerGroup& bgm = mixer.AddGroup("BGM");
  AudioMixerGroup& sfx = mixer.AddGroup("SFX");
  mixer.ExposeParameter(AudioController::kBackgroundMusicParameter, bgm);
  mixer.ExposeParameter(AudioController::kSoundEffectsParameter, sfx);
  return {std::move(asset), &bgm, &sfx};
}

inline std::shared_ptr<AudioAsset> SilentAudioAsset() {
  std::shared_ptr<AudioAsset> asset = AudioAssetWithMixer().asset;
  for (std::size_t i = 0; i < AudioController::kSoundEffectTypeCount; ++i)
    asset->SoundEffectDictionary[static_cast<AudioController::SoundEffectType>(i)] = {};
  return asset;
}

/// The asset controller holding `asset` and the audio controller, added to `order` (the scene's
/// creation order) in that order. Effects count from the first frame on.
inline AudioController& AddSilentAudio(Scene& scene, std::vector<Component*>& order,
                                       std::shared_ptr<AudioAsset> asset = SilentAudioAsset()) {
  auto& assets = scene.CreateObject("AssetController").AddComponent<AssetController>();
  assets.SetAudioAsset(std::move(asset));
  order.push_back(&assets);
  auto& audio = scene.CreateObject("AudioController").AddComponent<AudioController>();
  audio._waitTimeSinceSceneLoad = 0.0f;
  order.push_back(&audio);
  return audio;
}

/// The asset controller holding `asset` and the audio controller with its listener, each woken
/// with its settings in place, as the scene builder makes them.
inline AudioController& MakeAudioController(Scene& scene, std::shared_ptr<AudioAsset> asset) {
  GameObject& assets = scene.CreateObject("AssetController");
  assets.SetActive(false);
  assets.AddComponent<AssetController>().SetAudioAsset(std::move(asset));
  assets.SetActive(true);
  GameObject& object = scene.CreateObject("AudioController");
  object.SetActive(false);
  object.AddComponent<AudioListener>();
  auto& controller = object.AddComponent<AudioController>();
  object.SetActive(true);
  return controller;
}

/// The button clicks played so far (0 without an audio controller).
inline int ButtonClicksPlayed() {
  return AudioController::Instance
             ? AudioController::Instance->SoundEffectsPlayed(AudioController::SoundEffectType::ButtonClick)
             : 0;
}

}  // namespace ka::test
