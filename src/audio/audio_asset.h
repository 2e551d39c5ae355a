// AudioAsset: the music and sound-effect tables, read from assets/data/audio.json.
//
//   { "mixer":          { "groups": ["BGM", "SFX"],
//                         "exposedParameters": { "BGMControllerVolume": "BGM", ... } },
//     "backgroundMusic": { "BackgroundMusic1": { "clip": "background_music_1.wav", "mixerGroup": "BGM" }, ... },
//     "soundEffects":    { "KickBall": { "clip": "kick_ball.wav", "volume": 0.8,
//                                        "pitchRange": [0.95, 1.05], "mixerGroup": "SFX" }, ... } }
//
// Checked on load: track keys run from BackgroundMusic1 without gaps, every effect has an entry,
// every clip decodes, every pitch range has min <= max, every group exists. Each problem is a
// content error (Content::Report) naming the file, the key and the reason, and costs only its
// own entry: the entry is dropped and the rest of the sound plays. Sound is never essential; the
// game plays on without any.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio_controller.h"
#include "audio/background_music_data.h"
#include "audio/sound_effect_data.h"
#include "platform/audio/audio_mixer.h"

namespace ka {

class ContentFile;

class AudioAsset {
 public:
  std::map<AudioController::BackgroundMusicType, BackgroundMusicData> BackgroundMusicDictionary;
  std::map<AudioController::SoundEffectType, SoundEffectData> SoundEffectDictionary;
  /// The mixer the records' groups belong to (it outlives them: the asset owns it).
  std::unique_ptr<ka::AudioMixer> AudioMixer;

  /// Reads the tables from `file`, decoding clips from `clipFolder`, and reports every problem.
  /// A bad track or effect is left out; the tracks left close up so their keys still run from
  /// BackgroundMusic1. Null only when the mixer does not expose both controller volumes: sound
  /// that the age screen, the ads and the options could not turn down does not play at all.
  static std::unique_ptr<AudioAsset> Load(ContentFile& file, const std::string& clipFolder);
  /// audio.json with the built sounds (AudioFolder()).
  static std::unique_ptr<AudioAsset> Load();

  /// The names audio.json writes the keys with, in enum order.
  static const std::vector<std::string_view>& BackgroundMusicTypeNames();
  static const std::vector<std::string_view>& SoundEffectTypeNames();

  static constexpr const char* kFileName = "audio.json";
};

}  // namespace ka
