// AudioController: the game's music and sound effects. The music is an endless playlist, one
// player per track; effects are one-shot sounds on at most ten reusable players. Loudness is
// set only through the mixer's two exposed parameters, in decibels, from a 0..1 volume.
//
//   AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::KickBall);
//
// The tracks and effects (clips, volumes, pitch ranges, mixer groups) come from
// AssetController::Instance->AudioAsset().
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class AudioAsset;
class AudioListener;
class AudioMixer;
class AudioSource;
class ContentFile;
struct SoundEffectData;

class AudioController : public Component {
 public:
  enum class BackgroundMusicType { BackgroundMusic1, BackgroundMusic2 };
  enum class SoundEffectType { ButtonClick, MissionComplete, MissionClaim, CollectStar, KickBall, HitEnemy, LoseHeart };
  static constexpr std::size_t kSoundEffectTypeCount = static_cast<std::size_t>(SoundEffectType::LoseHeart) + 1;

  static AudioController* Instance;

  // ---- Settings (scene builder and audio.json) -----------------------------------------------
  float _waitTimeSinceSceneLoad = 0.01f;
  /// The listener on this object (found on creation when not set).
  AudioListener* _audioListener = nullptr;
  /// Exposes "BGMControllerVolume" and "SFXControllerVolume" (dB).
  AudioMixer* _audioMixer = nullptr;
  BackgroundMusicType _firstBackgroundMusicToPlay = BackgroundMusicType::BackgroundMusic1;

  ~AudioController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Singleton rule, the listener, one music player per track.
  void Awake() override;
  /// The playlist: a track that ended is followed by the next, wrapping to the first.
  void Update() override;

  // ---- Properties ----------------------------------------------------------------------------
  BackgroundMusicType FirstBackgroundMusicToPlay() const { return _firstBackgroundMusicToPlay; }
  int PlayingBackgroundMusicIndex() const { return _playingBackgroundMusicIndex; }
  const std::vector<AudioSource*>& BackgroundMusicAudioSourceList() const { return _backgroundMusicAudioSourceList; }
  const std::vector<AudioSource*>& SoundEffectsAudioSourceList() const { return _soundEffectsAudioSourceList; }

  // ---- Music ---------------------------------------------------------------------------------
  /// Nothing if that track already plays; otherwise it becomes the current track and starts.
  void PlayBackgroundMusic(BackgroundMusicType backgroundMusicType);
  /// Stops every other playing track, then as PlayBackgroundMusic.
  void PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType);
  /// Stops that track; the current index goes back to 0.
  void StopBackgroundMusic(BackgroundMusicType backgroundMusicType);
  /// Stops every playing track; the current index goes back to 0.
  void StopAllBackgroundMusic();
  /// Whether the current track's player is playing.
  bool IsBackgroundMusicPlaying() const;

  // ---- Volumes -------------------------------------------------------------------------------
  /// Mixer "BGMControllerVolume" ← VolumeToDecibel(volume).
  void SetBackgroundMusicVolume(float volume);
  /// Mixer "SFXControllerVolume" ← VolumeToDecibel(volume).
  void SetSoundEffectsVolume(float volume);
  /// Both volumes to 0 (while an ad shows, and while the age screen is up).
  void StopAudio();
  /// Restores the player's volumes from the save record (switches or sliders, as the options
  /// screen offers them).
  void SetAudioToNormalValue();
  /// The mixer curve: volume (clamped to 0..1) raised to e, at least 0.0001, in decibels.
  /// 1 → 0 dB, 0.5 → about -16.4 dB, 0 → -80 dB.
  static float VolumeToDecibel(float volume);

  // ---- Effects -------------------------------------------------------------------------------
  /// Plays the effect once on a free player (a new one while there are fewer than ten); dropped
  /// when ten are busy, right after the scene loaded, and while the age screen is active.
  void PlaySoundEffect(SoundEffectType soundEffectType);
  /// How often the effect has been played since the controller woke (the drops not counted).
  int SoundEffectsPlayed(SoundEffectType soundEffectType) const {
    return _soundEffectsPlayed[static_cast<std::size_t>(soundEffectType)];
  }

  /// Reads the "controller" object of audio.json (wait after scene load, first track); with the
  /// asset, the first track must be one of its tracks.
  static void Load(ContentFile& file, AudioController& controller, const AudioAsset* asset = nullptr);

  static constexpr int kMaxSoundEffectsAudioSources = 10;
  static constexpr const char* kBackgroundMusicParameter = "BGMControllerVolume";
  static constexpr const char* kSoundEffectsParameter = "SFXControllerVolume";

  const char* TypeName() const override { return "AudioController"; }

 private:
  AudioSource* BackgroundMusicSource(BackgroundMusicType backgroundMusicType) const;
  AudioSource& AddAudioSource();
  static void PlayOnce(AudioSource& source, const SoundEffectData& data);
  bool AgeScreenActive() const;
  void SetParameter(const char* parameter, float volume);

  int _playingBackgroundMusicIndex = 0;
  std::vector<AudioSource*> _backgroundMusicAudioSourceList;
  std::vector<AudioSource*> _soundEffectsAudioSourceList;
  std::array<int, kSoundEffectTypeCount> _soundEffectsPlayed{};
};

}  // namespace ka
