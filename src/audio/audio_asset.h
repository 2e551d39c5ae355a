// AudioAsset: the music and sound-effect tables, read from assets/data/audio.json.
//
//   { "mixer":          { "groups": ["BGM", "SFX"],
//                         "exposedParameters": { "BGMControllerVolume": "BGM", ... } },
//     "backgroundMusic": { "BackgroundMusic1": { "clip": "background_music_1.wav", "mixerGroup": "BGM" }, ... },
//     "soundEffects":    { "KickBall": { "clip": "kick_ball.wav", "volume": 0.8,
//                                        "pitchRange": [0.95, 1.05], "mixerGroup": "SFX" }, ... } }
//
// Checked on load: track keys run from BackgroundMusic1 without gaps, every effect has an entry,
// every clip decodes, every pitch range has min <= max, every group exists. Problems are start-up
// errors (Content::Report) naming the file, the key and the reason.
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

  /// Reads the tables from `file`, decoding clips from `clipFolder`. Returns null (and reports
  /// every problem found) when the content is bad.
  static std::unique_ptr<AudioAsset> Load(ContentFile& file, const std::string& clipFolder);
  /// audio.json with the built sounds (AudioFolder()).
  static std::unique_ptr<AudioAsset> Load();

  /// The names audio.json writes the keys with, in enum order.
  static const std::vector<std::string_view>& BackgroundMusicTypeNames();
  static const std::vector<std::string_view>& SoundEffectTypeNames();

  static constexpr const char* kFileName = "audio.json";
};

}  // namespace ka
