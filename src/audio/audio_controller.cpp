/*
 * Plays the music and the one-shot effects that AssetController's AudioAsset describes. Awake
 * builds one non-looping player per track, so the asset must be in place by then. Update starts
 * the next track whenever the current one is silent. Effects borrow an idle player from a list
 * that grows on demand, and look their data up again on every call. Both volumes reach the mixer
 * by one path through VolumeToDecibel, and the players' own volumes are left out of it.
 */
#include "audio/audio_controller.h"

#include <cmath>
#include <string>

#include "audio/audio_asset.h"
#include "core/asset_controller.h"
#include "platform/io/content.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/scene/singleton.h"
#include "platform/time/time.h"
#include "progress/save_game_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_options.h"

namespace ka {
namespace {

const AudioAsset* Asset() {
  return AssetController::Instance ? AssetController::Instance->AudioAsset() : nullptr;
}

int ToIndex(AudioController::BackgroundMusicType type) { return static_cast<int>(type); }

}  // namespace

AudioController* AudioController::Instance = nullptr;

AudioController::~AudioController() { ReleaseInstance(this, Instance); }

// ---- Hooks -----------------------------------------------------------------------------------

void AudioController::Awake() {
  // A second controller must stop here, or it would add its own set of music players.
  if (!ClaimInstance(this, Instance)) return;
  if (!_audioListener) _audioListener = GetComponent<AudioListener>();
  if (!_audioListener) _audioListener = &gameObject().AddComponent<AudioListener>();

  const AudioAsset* asset = Asset();
  if (!asset) {
    Log::Error("AUDIO: [AudioController] no AudioAsset to play from (AssetController missing or empty)");
    return;
  }
  // A mixer set by the scene wins. Otherwise the pointer is borrowed from the asset, which has to
  // outlive this controller. Without an asset the return above leaves it null, and SetParameter
  // then only warns.
  if (!_audioMixer) _audioMixer = asset->AudioMixer.get();

  // One player per track, in key order (the keys run from 0 without gaps).
  for (int k = 0; k < static_cast<int>(asset->BackgroundMusicDictionary.size()); ++k) {
    // A gap ends the loop instead of being skipped, because a player's place in the list must
    // equal its track's key: BackgroundMusicSource uses the key as the index. With keys 0 and 2,
    // only track 0 would get a player.
    auto it = asset->BackgroundMusicDictionary.find(static_cast<BackgroundMusicType>(k));
    if (it == asset->BackgroundMusicDictionary.end()) break;
    AudioSource& source = AddAudioSource();
    source.SetLoop(false);
    source.SetClip(it->second.AudioClip);
    source.SetOutputAudioMixerGroup(it->second.AudioMixerGroup);
    // Music follows the mixer alone; a change of the listener's volume leaves it untouched.
    source.SetIgnoreListenerVolume(true);
    _backgroundMusicAudioSourceList.push_back(&source);
  }
}

// Stopped and ended look the same here, so silence after a stop lasts only until the next Update.
// With two tracks, index 0 is followed by 1, and after 1 the next value, 2, wraps to 0.
void AudioController::Update() {
  const int count = static_cast<int>(_backgroundMusicAudioSourceList.size());
  if (count == 0 || IsBackgroundMusicPlaying()) return;
  int next = _playingBackgroundMusicIndex + 1;
  if (next < 0 || next >= count) next = 0;
  // Stored here too, because PlayBackgroundMusic returns before storing it when the track already
  // plays. The index would then stay on the silent track, and the playing one would be repeated
  // once it ended.
  _playingBackgroundMusicIndex = next;
  PlayBackgroundMusic(static_cast<BackgroundMusicType>(next));
}

// ---- Music -----------------------------------------------------------------------------------

AudioSource* AudioController::BackgroundMusicSource(BackgroundMusicType backgroundMusicType) const {
  const int index = ToIndex(backgroundMusicType);
  if (index < 0 || index >= static_cast<int>(_backgroundMusicAudioSourceList.size())) return nullptr;
  return _backgroundMusicAudioSourceList[static_cast<std::size_t>(index)];
}

void AudioController::PlayBackgroundMusic(BackgroundMusicType backgroundMusicType) {
  AudioSource* source = BackgroundMusicSource(backgroundMusicType);
  if (!source) {
    Log::Warning("AUDIO: [AudioController] there is no background music " + std::to_string(ToIndex(backgroundMusicType)));
    return;
  }
  if (source->isPlaying()) return;
  _playingBackgroundMusicIndex = ToIndex(backgroundMusicType);
  source->Play();
}

// A key without a player still stops everything else; only the warning of PlayBackgroundMusic
// follows.
void AudioController::PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType) {
  for (std::size_t i = 0; i < _backgroundMusicAudioSourceList.size(); ++i) {
    AudioSource* source = _backgroundMusicAudioSourceList[i];
    if (static_cast<int>(i) != ToIndex(backgroundMusicType) && source->isPlaying()) source->Stop();
  }
  PlayBackgroundMusic(backgroundMusicType);
}

void AudioController::StopBackgroundMusic(BackgroundMusicType backgroundMusicType) {
  if (AudioSource* source = BackgroundMusicSource(backgroundMusicType)) source->Stop();
  _playingBackgroundMusicIndex = 0;
}

void AudioController::StopAllBackgroundMusic() {
  for (AudioSource* source : _backgroundMusicAudioSourceList)
    if (source->isPlaying()) source->Stop();
  _playingBackgroundMusicIndex = 0;
}

bool AudioController::IsBackgroundMusicPlaying() const {
  const AudioSource* source = BackgroundMusicSource(static_cast<BackgroundMusicType>(_playingBackgroundMusicIndex));
  return source && source->isPlaying();
}

// ---- Volumes ---------------------------------------------------------------------------------

float AudioController::VolumeToDecibel(float volume) {
  // A NaN or out-of-range volume must never reach the mixer: clamp first.
  const double v = std::isnan(volume) ? 0.0 : (volume < 0.0f ? 0.0 : (volume > 1.0f ? 1.0 : volume));
  // Raising to e makes low settings much quieter: 0.25 becomes about 0.023, or about -32.7 dB.
  float w = static_cast<float>(std::pow(v, 2.718281828459045));
  // The logarithm of 0 is minus infinity, so a zero gain becomes 0.0001, which gives 20 * -4 = -80
  // dB.
  if (w <= 0.0f) w = 0.0001f;
  return 20.0f * std::log10(w);
}

void AudioController::SetParameter(const char* parameter, float volume) {
  if (!_audioMixer) {
    Log::Warning(std::string("AUDIO: [") + parameter + "] no mixer to set it on");
    return;
  }
  if (!_audioMixer->SetFloat(parameter, VolumeToDecibel(volume)))
    Log::Error(std::string("AUDIO: [") + parameter + "] the mixer does not expose it");
}

void AudioController::SetBackgroundMusicVolume(float volume) { SetParameter(kBackgroundMusicParameter, volume); }

void AudioController::SetSoundEffectsVolume(float volume) { SetParameter(kSoundEffectsParameter, volume); }

// Only the mixer is turned down. The players keep running, so the playlist moves on unheard, and
// the save record is untouched, so SetAudioToNormalValue can bring the volumes back.
void AudioController::StopAudio() {
  SetBackgroundMusicVolume(0.0f);
  SetSoundEffectsVolume(0.0f);
}

void AudioController::SetAudioToNormalValue() {
  if (!SaveGameController::Instance) {
    Log::Error("AUDIO: [AudioController] SetAudioToNormalValue needs a SaveGameController");
    return;
  }
  const ka::SaveGameData& record = SaveGameController::Instance->SaveGameData();
  const ka::UIOptions* options = UIController::Instance ? UIController::Instance->UIOptions() : nullptr;
  // Image options store on/off switches, which map to 1 or 0. Everything else, a missing
  // UIController or options screen included, uses the slider values.
  if (options && options->CurrentUIOptions() == UIOptions::UIOptionsType::Image) {
    SetBackgroundMusicVolume(record.BackgroundMusicEnabled ? 1.0f : 0.0f);
    SetSoundEffectsVolume(record.SoundEffectsEnabled ? 1.0f : 0.0f);
  } else {
    SetBackgroundMusicVolume(record.BackgroundMusicVolume);
    SetSoundEffectsVolume(record.SoundEffectsVolume);
  }
}

// ---- Effects ---------------------------------------------------------------------------------

AudioSource& AudioController::AddAudioSource() {
  // Players sit on the listener's own object, so they share its position and distance does not
  // come into play.
  GameObject& host = _audioListener ? _audioListener->gameObject() : gameObject();
  AudioSource& source = host.AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetRolloffMode(AudioSource::AudioRolloffMode::Linear);
  return source;
}

// A player may last have served another effect, so each property is set again before Play. A pitch
// range of 0.95 to 1.05 varies repeated kicks slightly; 1 to 1 keeps the pitch fixed.
void AudioController::PlayOnce(AudioSource& source, const SoundEffectData& data) {
  source.SetVolume(data.Volume);
  source.SetPitch(Random::Range(data.PitchRange.x, data.PitchRange.y));
  source.SetOutputAudioMixerGroup(data.AudioMixerGroup);
  source.SetLoop(false);
  source.SetClip(data.AudioClip);
  source.Play();
}

bool AudioController::AgeScreenActive() const {
  return UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::Privacy;
}

void AudioController::PlaySoundEffect(SoundEffectType soundEffectType) {
  if (AgeScreenActive()) return;
  // Drops effects fired while a scene is still setting itself up, by default in its first 0.01
  // seconds.
  if (Time::TimeSinceLevelLoad() < _waitTimeSinceSceneLoad) return;
  const AudioAsset* asset = Asset();
  if (!asset) return;
  auto it = asset->SoundEffectDictionary.find(soundEffectType);
  if (it == asset->SoundEffectDictionary.end()) return;  // its bad entry was reported at start-up
  AudioSource* player = nullptr;
  for (AudioSource* source : _soundEffectsAudioSourceList)
    if (!source->isPlaying()) {
      player = source;
      break;
    }
  if (!player) {
    // An eleventh simultaneous effect is dropped rather than cutting off one that is playing.
    if (static_cast<int>(_soundEffectsAudioSourceList.size()) >= kMaxSoundEffectsAudioSources) return;  // all busy
    player = &AddAudioSource();
    _soundEffectsAudioSourceList.push_back(player);
  }
  PlayOnce(*player, it->second);
  // The enum value is the array index, and the array is sized from LoseHeart as the last value. An
  // effect added after it needs kSoundEffectTypeCount moved along, or this writes past the end.
  ++_soundEffectsPlayed[static_cast<std::size_t>(soundEffectType)];
}

// ---- Content ---------------------------------------------------------------------------------

void AudioController::Load(ContentFile& file, AudioController& controller, const AudioAsset* asset) {
  ContentFile settings = file.Object("controller");
  settings.Read("waitTimeSinceSceneLoad", controller._waitTimeSinceSceneLoad, ContentFile::NotNegative);
  // Starts from the controller's present setting and is held as an int so that it can index the
  // names below.
  int first = ToIndex(controller._firstBackgroundMusicToPlay);
  const auto& names = AudioAsset::BackgroundMusicTypeNames();
  settings.ReadEnum("firstBackgroundMusicToPlay", first, names);
  if (asset && !asset->BackgroundMusicDictionary.contains(static_cast<BackgroundMusicType>(first))) {
    std::string reason(names[static_cast<std::size_t>(first)]);
    settings.Error("firstBackgroundMusicToPlay", "'" + reason + "' is not a track of backgroundMusic");
  }
  // Stored even when the check above has reported it; playing such a track later only logs a
  // warning.
  controller._firstBackgroundMusicToPlay = static_cast<BackgroundMusicType>(first);
}

}  // namespace ka
