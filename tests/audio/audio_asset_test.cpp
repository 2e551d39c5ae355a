#include "audio/audio_asset.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "game/content.h"
#include "platform/audio/audio_folder.h"
#include "platform/io/assets.h"
#include "platform/log/log.h"

namespace ka {
namespace {

using Music = AudioController::BackgroundMusicType;
using Effect = AudioController::SoundEffectType;
using nlohmann::json;

class AudioAssetTest : public ::testing::Test {
 protected:
  AudioAssetTest() {
    Log::SetEcho(false);
    Content::Clear();
  }
  ~AudioAssetTest() override {
    Content::Clear();
    Log::SetEcho(true);
  }

  static json Shipped() {
    std::ifstream in(Assets::Path("data/audio.json"));
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str());
  }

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
  ASSERT_EQ(asset->SoundEffectDictionary.size(), 6u);
  for (const auto& [type, track] : asset->BackgroundMusicDictionary) {
    ASSERT_TRUE(track.AudioClip);
    EXPECT_GE(track.AudioClip->length(), 60.0f);
    EXPECT_EQ(track.AudioMixerGroup, asset->AudioMixer->FindGroup("BGM"));
  }
  for (const auto& [type, effect] : asset->SoundEffectDictionary) {
    ASSERT_TRUE(effect.AudioClip);
    EXPECT_EQ(effect.AudioMixerGroup, asset->AudioMixer->FindGroup("SFX"));
    EXPECT_LE(effect.PitchRange.x, effect.PitchRange.y);
  }
  EXPECT_FLOAT_EQ(asset->SoundEffectDictionary[Effect::KickBall].Volume, 0.8f);

  // The controller's own settings sit in the same file.
  ContentFile file(AudioAsset::kFileName);
  AudioController controller;
  controller._waitTimeSinceSceneLoad = -1.0f;
  AudioController::Load(file, controller, asset.get());
  EXPECT_TRUE(Content::Ok()) << AllErrors();
  EXPECT_FLOAT_EQ(controller._waitTimeSinceSceneLoad, 0.01f);
  EXPECT_EQ(controller.FirstBackgroundMusicToPlay(), Music::BackgroundMusic1);
}

TEST_F(AudioAssetTest, BadContentNamesTheKeyAndTheReason) {
  struct Case {
    const char* what;
    void (*edit)(json&);
    const char* error;
  } cases[] = {
      {"gap in the track keys", [](json& j) { j["backgroundMusic"].erase("BackgroundMusic1"); },
       "audio.json/backgroundMusic: key 'BackgroundMusic1': is missing"},
      {"no tracks", [](json& j) { j["backgroundMusic"] = json::object(); },
       "audio.json/backgroundMusic: key 'BackgroundMusic1': is missing"},
      {"unknown track", [](json& j) { j["backgroundMusic"]["BackgroundMusic3"] = j["backgroundMusic"]["BackgroundMusic1"]; },
       "audio.json/backgroundMusic: key 'BackgroundMusic3': is not one of"},
      {"track without a clip", [](json& j) { j["backgroundMusic"]["BackgroundMusic2"].erase("clip"); },
       "audio.json/backgroundMusic/BackgroundMusic2: key 'clip': is missing"},
      {"effect missing", [](json& j) { j["soundEffects"].erase("HitEnemy"); },
       "audio.json/soundEffects: key 'HitEnemy': is missing"},
      {"unknown effect", [](json& j) { j["soundEffects"]["Explosion"] = j["soundEffects"]["KickBall"]; },
       "audio.json/soundEffects: key 'Explosion': is not one of"},
      {"clip file absent", [](json& j) { j["soundEffects"]["KickBall"]["clip"] = "no_such_sound.wav"; },
       "audio.json/soundEffects/KickBall: key 'clip': 'no_such_sound.wav' cannot be loaded"},
      {"pitch range reversed", [](json& j) { j["soundEffects"]["KickBall"]["pitchRange"] = {1.2, 0.8}; },
       "audio.json/soundEffects/KickBall: key 'pitchRange': minimum"},
      {"pitch range malformed", [](json& j) { j["soundEffects"]["KickBall"]["pitchRange"] = {1.0}; },
       "audio.json/soundEffects/KickBall: key 'pitchRange': expected [x, y]"},
      {"volume above 1", [](json& j) { j["soundEffects"]["HitEnemy"]["volume"] = 1.5; },
       "audio.json/soundEffects/HitEnemy: key 'volume': must be between 0 and 1"},
      {"unknown mixer group", [](json& j) { j["soundEffects"]["CollectStar"]["mixerGroup"] = "Voices"; },
       "audio.json/soundEffects/CollectStar: key 'mixerGroup': 'Voices' is not a group of the mixer"},
      {"parameter not exposed", [](json& j) { j["mixer"]["exposedParameters"].erase("SFXControllerVolume"); },
       "audio.json/mixer/exposedParameters: key 'SFXControllerVolume': must be exposed"},
  };
  json base = Shipped();
  // Short clips stand in for the music so each case loads quickly.
  for (auto& [key, track] : base["backgroundMusic"].items()) track["clip"] = "button_click.wav";

  for (const Case& c : cases) {
    Content::Clear();
    json j = base;
    c.edit(j);
    ContentFile file("audio.json", j);
    EXPECT_EQ(AudioAsset::Load(file, AudioFolder()), nullptr) << c.what;
    EXPECT_NE(AllErrors().find(c.error), std::string::npos) << c.what << "\n" << AllErrors();
  }
}

TEST_F(AudioAssetTest, FirstTrackMustBeATrackOfTheAsset) {
  AudioAsset asset;
  asset.BackgroundMusicDictionary[Music::BackgroundMusic1] = {};
  ContentFile file("audio.json", json{{"controller", {{"waitTimeSinceSceneLoad", 0.01}, {"firstBackgroundMusicToPlay", "BackgroundMusic2"}}}});
  AudioController controller;
  AudioController::Load(file, controller, &asset);
  EXPECT_NE(AllErrors().find("audio.json/controller: key 'firstBackgroundMusicToPlay': 'BackgroundMusic2' is not a track"),
            std::string::npos)
      << AllErrors();
}

}  // namespace
}  // namespace ka
