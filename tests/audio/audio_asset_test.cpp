/*
 * Checks how the audio data file becomes an AudioAsset and how the controller takes its settings
 * from the same file. The shipped content is loaded as it is, while the failure cases hand the
 * loader JSON changed or built in memory. Problems are collected in Content's shared error list,
 * which therefore has to be cleared before a load whose messages are examined. A bad track or
 * effect costs only itself, whereas a missing controller volume costs the whole asset; neither is
 * an essential error.
 */
#include "audio/audio_asset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/io/content.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_folder.h"
#include "platform/io/assets.h"
#include "platform/log/log.h"

namespace ka {
namespace {

using Music = AudioController::BackgroundMusicType;
using Effect = AudioController::SoundEffectType;
// The full number of effects. In the case table below it stands for "no effect lost".
constexpr std::size_t kEffects = AudioController::kSoundEffectTypeCount;
using nlohmann::json;

class AudioAssetTest : public ::testing::Test {
 protected:
  // Content's errors and the log's echo are shared by the whole process. The echo is off because
  // these tests cause errors on purpose, and the destructor restores both so that nothing carries
  // over into other tests.
  AudioAssetTest() {
    Log::SetEcho(false);
    Content::Clear();
  }
  ~AudioAssetTest() override {
    Content::Clear();
    Log::SetEcho(true);
  }

  // Reads the file anew on each call, so a test may edit its copy without touching another's. If
  // the file could not be opened the text would be empty and json::parse would throw.
  static json Shipped() {
    std::ifstream in(Assets::Path("data/audio.json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
  }
  /// The shipped file with short clips standing in for the music, so each case loads quickly.
  static json ShippedWithShortMusic() {
    json j = Shipped();
    // `track` refers to the value inside `j`, so the assignment changes the document itself.
    for (auto& [key, track] : j["backgroundMusic"].items()) track["clip"] = "button_click.wav";
    return j;
  }

  // Joins the messages into one text, so a test can search for a part of one without knowing its
  // place, and a failing check can print them all.
  static std::string AllErrors() {
    std::string all;
    for (const auto& e : Content::Errors()) all += e + "\n";
    return all;
  }
};

TEST_F(AudioAssetTest, ShippedContentLoadsEveryTrackAndEffect) {
  std::unique_ptr<AudioAsset> asset = AudioAsset::Load();
  ASSERT_TRUE(asset) << AllErrors();
  EXPECT_TRUE(Content::Ok()) << AllErrors();
  ASSERT_EQ(asset->BackgroundMusicDictionary.size(), 2u);
  ASSERT_EQ(asset->SoundEffectDictionary.size(), AudioController::kSoundEffectTypeCount);
  for (const auto& [type, track] : asset->BackgroundMusicDictionary) {
    ASSERT_TRUE(track.AudioClip);
    EXPECT_GE(track.AudioClip->length(), 60.0f);
    EXPECT_TRUE(track.AudioClip->streamed()) << "a minute of music is not held decoded";
    // Compares pointers: the track has to use the very group object of this asset's mixer, not
    // another of the same name.
    EXPECT_EQ(track.AudioMixerGroup, asset->AudioMixer->FindGroup("BGM"));
  }
  for (const auto& [type, effect] : asset->SoundEffectDictionary) {
    ASSERT_TRUE(effect.AudioClip);
    EXPECT_FALSE(effect.AudioClip->streamed()) << "effects start at once, from memory";
    EXPECT_EQ(effect.AudioMixerGroup, asset->AudioMixer->FindGroup("SFX"));
    // x is the lower end of the range and y the upper; equal ends mean a fixed pitch.
    EXPECT_LE(effect.PitchRange.x, effect.PitchRange.y);
  }
  EXPECT_FLOAT_EQ(asset->SoundEffectDictionary[Effect::KickBall].Volume, 0.8f);

  // The controller's own settings sit in the same file.
  ContentFile file(AudioAsset::kFileName);
  AudioController controller;
  // A value the file does not hold, so that the 0.01 checked below can only have come from Load.
  controller._waitTimeSinceSceneLoad = -1.0f;
  AudioController::Load(file, controller, asset.get());
  EXPECT_TRUE(Content::Ok()) << AllErrors();
  EXPECT_FLOAT_EQ(controller._waitTimeSinceSceneLoad, 0.01f);
  EXPECT_EQ(controller.FirstBackgroundMusicToPlay(), Music::BackgroundMusic1);
}

// Each row breaks one thing in a good document and says which message must appear and how many
// tracks and effects survive. A missing or faulty entry lowers a count by one, while an unknown
// key or group is only reported and the counts stay at 2 and kEffects.
TEST_F(AudioAssetTest, ABadEntryIsDroppedNamingTheKeyAndTheReasonAndTheRestLoads) {
  struct Case {
    const char* what;
    void (*edit)(json&);
    // Searched for as a part of the collected errors, so a row may give just the beginning of a
    // message.
    const char* error;
    std::size_t tracks, effects;  // what is left
    // Read only when `effects` is below kEffects; in the other rows the default means nothing.
    Effect lost = Effect::ButtonClick;  // the effect dropped, if any
  } cases[] = {
      {"gap in the track keys", [](json& j) { j["backgroundMusic"].erase("BackgroundMusic1"); },
       "audio.json/backgroundMusic: key 'BackgroundMusic1': is missing", 1, kEffects},
      {"no tracks", [](json& j) { j["backgroundMusic"] = json::object(); },
       "audio.json/backgroundMusic: key 'BackgroundMusic1': is missing", 0, kEffects},
      {"unknown track", [](json& j) { j["backgroundMusic"]["BackgroundMusic3"] = j["backgroundMusic"]["BackgroundMusic1"]; },
       "audio.json/backgroundMusic: key 'BackgroundMusic3': is not one of", 2, kEffects},
      {"track without a clip", [](json& j) { j["backgroundMusic"]["BackgroundMusic2"].erase("clip"); },
       "audio.json/backgroundMusic/BackgroundMusic2: key 'clip': is missing", 1, kEffects},
      {"effect missing", [](json& j) { j["soundEffects"].erase("HitEnemy"); },
       "audio.json/soundEffects: key 'HitEnemy': is missing", 2, kEffects - 1, Effect::HitEnemy},
      {"unknown effect", [](json& j) { j["soundEffects"]["Explosion"] = j["soundEffects"]["KickBall"]; },
       "audio.json/soundEffects: key 'Explosion': is not one of", 2, kEffects},
      {"clip file absent", [](json& j) { j["soundEffects"]["KickBall"]["clip"] = "no_such_sound.wav"; },
       "audio.json/soundEffects/KickBall: key 'clip': 'no_such_sound.wav' cannot be loaded", 2, kEffects - 1, Effect::KickBall},
      {"pitch range reversed", [](json& j) { j["soundEffects"]["KickBall"]["pitchRange"] = {1.2, 0.8}; },
       "audio.json/soundEffects/KickBall: key 'pitchRange': minimum", 2, kEffects - 1, Effect::KickBall},
      {"pitch range malformed", [](json& j) { j["soundEffects"]["KickBall"]["pitchRange"] = {1.0}; },
       "audio.json/soundEffects/KickBall: key 'pitchRange': expected [x, y]", 2, kEffects - 1, Effect::KickBall},
      {"volume above 1", [](json& j) { j["soundEffects"]["HitEnemy"]["volume"] = 1.5; },
       "audio.json/soundEffects/HitEnemy: key 'volume': must be between 0 and 1", 2, kEffects - 1, Effect::HitEnemy},
      {"unknown mixer group", [](json& j) { j["soundEffects"]["CollectStar"]["mixerGroup"] = "Voices"; },
       "audio.json/soundEffects/CollectStar: key 'mixerGroup': 'Voices' is not a group of the mixer", 2, kEffects - 1,
       Effect::CollectStar},
      {"a bad group beside the good ones", [](json& j) { j["mixer"]["groups"].push_back(""); },
       "audio.json/mixer: key 'groups': '' is not a group name", 2, kEffects},
  };
  for (const Case& c : cases) {
    // Without this the message of an earlier row could satisfy the search in this one.
    Content::Clear();
    json j = ShippedWithShortMusic();
    c.edit(j);
    // The name given here is what the messages start with; the content comes from `j`, not from
    // the disk.
    ContentFile file("audio.json", j);
    const std::unique_ptr<AudioAsset> asset = AudioAsset::Load(file, AudioFolder());
    EXPECT_NE(AllErrors().find(c.error), std::string::npos) << c.what << "\n" << AllErrors();
    EXPECT_TRUE(Content::EssentialErrors().empty()) << c.what << ": the game plays on without a sound";
    ASSERT_TRUE(asset) << c.what;
    EXPECT_EQ(asset->BackgroundMusicDictionary.size(), c.tracks) << c.what;
    EXPECT_EQ(asset->SoundEffectDictionary.size(), c.effects) << c.what;
    // A right count alone could hide that the wrong effect was dropped, so the broken one is
    // looked up by its key.
    if (c.effects < kEffects) {
      EXPECT_FALSE(asset->SoundEffectDictionary.contains(c.lost)) << c.what;
    }
    for (const auto& [type, effect] : asset->SoundEffectDictionary) {
      EXPECT_TRUE(effect.AudioClip && effect.AudioMixerGroup) << c.what;  // what is left is whole
    }
  }
}

// With the first track unusable, the second has to move up to the key BackgroundMusic1, leaving no
// gap at the start of the keys.
TEST_F(AudioAssetTest, TracksCloseUpOverABadOneSoTheirKeysStillRunFromTheFirst) {
  json j = Shipped();
  j["backgroundMusic"]["BackgroundMusic1"]["clip"] = "no_such_music.wav";
  j["backgroundMusic"]["BackgroundMusic2"]["clip"] = "mission_claim.wav";  // short, and known by its length
  ContentFile file("audio.json", j);
  const std::unique_ptr<AudioAsset> asset = AudioAsset::Load(file, AudioFolder());
  ASSERT_TRUE(asset) << AllErrors();
  ASSERT_EQ(asset->BackgroundMusicDictionary.size(), 1u);
  const auto first = asset->BackgroundMusicDictionary.find(Music::BackgroundMusic1);
  ASSERT_NE(first, asset->BackgroundMusicDictionary.end());
  // The length identifies the clip: the track under the first key is as long as mission_claim.wav,
  // which was given to the second entry.
  EXPECT_FLOAT_EQ(first->second.AudioClip->length(),
                  AudioClip::Load(AudioFolder() + "/mission_claim.wav")->length());
}

TEST_F(AudioAssetTest, WithoutBothControllerVolumesNoSoundLoads) {
  // Sound that the age screen, the ads and the options could not turn down would be worse than none.
  for (const char* parameter : {"BGMControllerVolume", "SFXControllerVolume"}) {
    Content::Clear();
    json j = ShippedWithShortMusic();
    // Only one of the two parameters is removed in each round, so either one missing is enough to
    // refuse the asset.
    j["mixer"]["exposedParameters"].erase(parameter);
    ContentFile file("audio.json", j);
    // No asset at all, unlike a bad track or effect, which is left out of an asset that still
    // loads.
    EXPECT_EQ(AudioAsset::Load(file, AudioFolder()), nullptr) << parameter;
    EXPECT_NE(AllErrors().find("audio.json/mixer/exposedParameters: key '" + std::string(parameter) + "': must be exposed"),
              std::string::npos)
        << AllErrors();
    EXPECT_TRUE(Content::EssentialErrors().empty()) << "a silent game still plays";
  }
}

TEST_F(AudioAssetTest, FirstTrackMustBeATrackOfTheAsset) {
  AudioAsset asset;
  // An empty entry will do, as it is the key that the first track is checked against.
  asset.BackgroundMusicDictionary[Music::BackgroundMusic1] = {};
  // BackgroundMusic2 is a known track name, so it is refused only because this asset's dictionary
  // has no such entry. The waiting time is given as well, so that the controller section is
  // otherwise complete.
  ContentFile file("audio.json", json{{"controller", {{"waitTimeSinceSceneLoad", 0.01}, {"firstBackgroundMusicToPlay", "BackgroundMusic2"}}}});
  AudioController controller;
  AudioController::Load(file, controller, &asset);
  EXPECT_NE(AllErrors().find("audio.json/controller: key 'firstBackgroundMusicToPlay': 'BackgroundMusic2' is not a track"),
            std::string::npos)
      << AllErrors();
}

}  // namespace
}  // namespace ka
