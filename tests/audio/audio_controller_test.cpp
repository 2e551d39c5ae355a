/*
 * Checks AudioController from the outside: volumes are read back from the mixer's exposed
 * parameters, effects and music from the player lists the controller hands out, and loudness from
 * the peak of the output. Each test gets a new fixture whose asset holds tones of known length, so
 * a test can tell which player ends first. An effect test wakes the controller on an asset, steps
 * past the short wait after scene load, asks for sounds and then looks at the players. The last
 * two tests load the shipped content instead, because they judge what is heard.
 */
#include "audio/audio_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "audio/audio_asset.h"
#include "core/asset_controller.h"
#include "platform/io/content.h"
#include "platform/audio/audio_folder.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/loopback_fixture.h"
#include "audio/audio_test_support.h"
#include "progress/save_test_support.h"
#include "ui/ui_animator.h"
#include "ui/ui_controller.h"
#include "ui/ui_options.h"

namespace ka {
namespace {

using Music = AudioController::BackgroundMusicType;
using Effect = AudioController::SoundEffectType;

class AudioControllerTest : public test::LoopbackFixture {
 protected:
  // At 60 frames per second a track lasts about 12 frames, so the playlist test sees several
  // changes of track within 90 frames.
  static constexpr float kTrackSeconds = 0.2f;
  static constexpr float kShortEffect = 0.05f;

  // Content is reached through static calls, so errors left there by one test's loading would
  // still be there for the next.
  ~AudioControllerTest() override { Content::Clear(); }

  /// Two short tracks; ButtonClick is short, KickBall long, HitEnemy in between.
  std::shared_ptr<AudioAsset> MakeAsset() {
    auto [asset, bgm, sfx] = test::AudioAssetWithMixer();
    // The tracks differ in pitch, but both records carry a volume of 0.5, which lets a test show
    // that the music players stay at 1.
    for (Music m : {Music::BackgroundMusic1, Music::BackgroundMusic2})
      asset->BackgroundMusicDictionary[m] = {Tone(kTrackSeconds, 0.3f, m == Music::BackgroundMusic1 ? 220.0f : 330.0f),
                                             0.5f, {0.5f, 0.5f}, bgm};
    // Every effect starts with the same plain record: one second long, full volume, and a pitch
    // range of 1 to 1 that leaves no room for variation.
    for (int i = 0; i < 6; ++i) asset->SoundEffectDictionary[static_cast<Effect>(i)] = {Tone(1.0f), 1.0f, {1, 1}, sfx};
    // Only the clip is replaced here, so volume, pitch range and group stay as set in the loop.
    // The kick below replaces its whole record instead.
    asset->SoundEffectDictionary[Effect::ButtonClick].AudioClip = Tone(kShortEffect);
    // Even at the highest pitch of 1.1 the two seconds last about 1.8 s, so a kick outlives a 0.05
    // s click started with it by a wide margin.
    asset->SoundEffectDictionary[Effect::KickBall] = {Tone(2.0f), 0.8f, {0.9f, 1.1f}, sfx};
    asset->SoundEffectDictionary[Effect::HitEnemy].AudioClip = Tone(0.5f, 0.5f, 660.0f);
    return asset;
  }

  /// The controllers as the scene builder makes them: settings first, then the object wakes.
  AudioController& MakeController(std::shared_ptr<AudioAsset> asset) { return test::MakeAudioController(scene(), std::move(asset)); }

  // Built anew for each test, as gtest constructs a fixture per test, so a test may change the
  // records without affecting another.
  std::shared_ptr<AudioAsset> asset = MakeAsset();
};

// ---- Decibel curve and volumes ---------------------------------------------------------------

TEST_F(AudioControllerTest, VolumeCurveClampsAndNeverGivesNaN) {
  // Out-of-range input lands on the nearer end: -0.5 gives -80 and 3 gives 0, and the infinities
  // do the same. NaN has no nearer end and counts as silence. Half volume gives about -16.4 dB,
  // well below the -6 dB of a plain 20 * log10 conversion.
  struct Case {
    float volume;
    float decibels;
  } cases[] = {
      {0.0f, -80.0f},  {0.5f, -16.3657f}, {1.0f, 0.0f},  {-0.5f, -80.0f},
      {3.0f, 0.0f},    {std::numeric_limits<float>::quiet_NaN(), -80.0f},
      {-std::numeric_limits<float>::infinity(), -80.0f}, {std::numeric_limits<float>::infinity(), 0.0f},
  };
  for (const Case& c : cases) {
    const float db = AudioController::VolumeToDecibel(c.volume);
    // A NaN would fail the comparison below as well; checking it first makes the failure say so.
    EXPECT_FALSE(std::isnan(db)) << c.volume;
    EXPECT_NEAR(db, c.decibels, 1e-3f) << c.volume;
  }
}

TEST_F(AudioControllerTest, VolumesReachTheExposedParametersAndStopAudioSilencesBoth) {
  AudioController& audio = MakeController(asset);
  AudioMixer& mixer = *asset->AudioMixer;
  // Neither start value is an expected result, so a read that writes nothing cannot pass for the
  // right level.
  float bgm = 1, sfx = 1;

  audio.SetBackgroundMusicVolume(0.5f);
  audio.SetSoundEffectsVolume(1.0f);
  // The parameter names are spelled out here, while the helper exposes them through the
  // controller's constants. Changing a constant's text therefore fails this test.
  ASSERT_TRUE(mixer.GetFloat("BGMControllerVolume", bgm));
  ASSERT_TRUE(mixer.GetFloat("SFXControllerVolume", sfx));
  EXPECT_NEAR(bgm, -16.366f, 0.001f);
  EXPECT_FLOAT_EQ(sfx, 0.0f);

  audio.StopAudio();
  mixer.GetFloat("BGMControllerVolume", bgm);
  mixer.GetFloat("SFXControllerVolume", sfx);
  EXPECT_FLOAT_EQ(bgm, -80.0f);
  EXPECT_FLOAT_EQ(sfx, -80.0f);
}

TEST_F(AudioControllerTest, NormalValuesComeFromTheSlidersOrTheSwitches) {
  // Declared before the store, which writes its save file into this folder.
  test::TempDataFolder folder;
  SaveGameController& store = test::MakeSaveStore(scene());
  // The options screen offers sliders until it is set to switches.
  UIController& ui = scene().CreateObject("UIController").AddComponent<UIController>();
  GameObject& optionsObject = scene().CreateObject("UI Options");
  optionsObject.AddComponent<UIAnimator>();
  UIOptions& options = optionsObject.AddComponent<UIOptions>();
  ui.SetUIOptions(&options);
  AudioController& audio = MakeController(asset);
  SaveGameData& record = store.SaveGameData();
  // The two sources disagree about the music on purpose: the slider says half, the switch says
  // off. The effects come out at 0 dB either way, since full volume and switched on mean the same
  // level.
  record.BackgroundMusicVolume = 0.5f;
  record.SoundEffectsVolume = 1.0f;
  record.BackgroundMusicEnabled = false;
  record.SoundEffectsEnabled = true;
  auto parameters = [&] {
    float bgm = 99, sfx = 99;
    asset->AudioMixer->GetFloat("BGMControllerVolume", bgm);
    asset->AudioMixer->GetFloat("SFXControllerVolume", sfx);
    return std::pair{bgm, sfx};
  };

  // Puts both parameters at -80 first, so the levels read next must have been set by
  // SetAudioToNormalValue.
  audio.StopAudio();
  audio.SetAudioToNormalValue();  // sliders: the stored volumes
  EXPECT_NEAR(parameters().first, -16.366f, 0.001f);
  EXPECT_FLOAT_EQ(parameters().second, 0.0f);

  options._uiOptionsType = UIOptions::UIOptionsType::Image;  // switches: on is full volume, off is silence
  // The same record now gives another answer: the music falls from -16.366 to -80 although its
  // stored volume is still 0.5.
  audio.SetAudioToNormalValue();
  EXPECT_FLOAT_EQ(parameters().first, -80.0f);
  EXPECT_FLOAT_EQ(parameters().second, 0.0f);
}

// ---- Effects ---------------------------------------------------------------------------------

TEST_F(AudioControllerTest, EleventhEffectIsDroppedAndTheFirstFinishedPlayerIsReused) {
  AudioController& audio = MakeController(asset);
  Step();  // past the wait after scene load
  // A reference to the controller's own list, so players added later show up here without asking
  // again.
  const auto& players = audio.SoundEffectsAudioSourceList();

  // A finished player is reused rather than a new one added.
  audio.PlaySoundEffect(Effect::ButtonClick);
  FramesUntilStopped(*players.at(0));
  audio.PlaySoundEffect(Effect::HitEnemy);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]->clip(), asset->SoundEffectDictionary[Effect::HitEnemy].AudioClip.get());
  FramesUntilStopped(*players[0]);

  // The click takes the free first player and the nine kicks add players 1 to 9. No frame passes
  // in between, so none of them can end before the limit of ten is reached.
  audio.PlaySoundEffect(Effect::ButtonClick);
  for (int i = 0; i < 9; ++i) audio.PlaySoundEffect(Effect::KickBall);
  ASSERT_EQ(players.size(), 10u);
  audio.PlaySoundEffect(Effect::HitEnemy);  // all ten busy: dropped
  EXPECT_EQ(players.size(), 10u);
  // Player 0 did hold this clip earlier, but the click has replaced it, so finding it on any
  // player would mean the dropped effect took one over.
  for (const AudioSource* p : players) EXPECT_NE(p->clip(), asset->SoundEffectDictionary[Effect::HitEnemy].AudioClip.get());
  EXPECT_EQ(audio.SoundEffectsPlayed(Effect::HitEnemy), 1) << "the dropped one is not counted";
  EXPECT_EQ(audio.SoundEffectsPlayed(Effect::ButtonClick), 2);
  EXPECT_EQ(audio.SoundEffectsPlayed(Effect::KickBall), 9);

  // The click ends first; the next effect takes its player.
  FramesUntilStopped(*players[0]);
  // Makes sure the first player is the sole free one; otherwise the reuse checked below would
  // prove nothing about which player is chosen.
  for (std::size_t i = 1; i < players.size(); ++i) ASSERT_TRUE(players[i]->isPlaying());
  audio.PlaySoundEffect(Effect::HitEnemy);
  EXPECT_EQ(players.size(), 10u);
  EXPECT_TRUE(players[0]->isPlaying());
  EXPECT_EQ(players[0]->clip(), asset->SoundEffectDictionary[Effect::HitEnemy].AudioClip.get());
}

TEST_F(AudioControllerTest, EffectPlayersTakeTheRecordsVolumePitchAndGroup) {
  AudioController& audio = MakeController(asset);
  Step();
  // Ten kicks in one frame each need a player of their own, which gives ten separate pitch draws
  // to compare.
  for (int i = 0; i < 10; ++i) audio.PlaySoundEffect(Effect::KickBall);
  const auto& players = audio.SoundEffectsAudioSourceList();
  ASSERT_EQ(players.size(), 10u);
  // Both start outside the 0.9 to 1.1 range on the far side, so the first player's pitch replaces
  // both.
  float lowest = 2, highest = 0;
  for (const AudioSource* p : players) {
    EXPECT_FLOAT_EQ(p->volume(), 0.8f);
    EXPECT_EQ(p->outputAudioMixerGroup(), asset->AudioMixer->FindGroup("SFX"));
    EXPECT_FALSE(p->loop());
    EXPECT_EQ(p->rolloffMode(), AudioSource::AudioRolloffMode::Linear);
    lowest = std::min(lowest, p->pitch());
    highest = std::max(highest, p->pitch());
  }
  EXPECT_GE(lowest, 0.9f);
  EXPECT_LE(highest, 1.1f);
  // If the draws are spread evenly over the 0.2 wide range, the chance of all ten lying within
  // 0.01 of each other is far below one in a billion.
  EXPECT_GT(highest - lowest, 0.01f) << "pitch is drawn per effect";
}

TEST_F(AudioControllerTest, NoEffectRightAfterSceneLoadNorWhileTheAgeScreenIsActive) {
  UIController& ui = scene().CreateObject("UIController").AddComponent<UIController>();
  AudioController& audio = MakeController(asset);
  const auto& players = audio.SoundEffectsAudioSourceList();
  audio.PlaySoundEffect(Effect::ButtonClick);  // still inside the first 0.01 s
  EXPECT_TRUE(players.empty());

  Step();
  ui.PushUI(UIController::UIType::Privacy);
  // Goes through all six effects, so no type is let past the age screen.
  for (int i = 0; i < 6; ++i) audio.PlaySoundEffect(static_cast<Effect>(i));
  EXPECT_TRUE(players.empty());
  // Neither the click during the first wait nor the one behind the screen is counted.
  EXPECT_EQ(audio.SoundEffectsPlayed(Effect::ButtonClick), 0);

  ui.PopUI();
  audio.PlaySoundEffect(Effect::ButtonClick);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_TRUE(players[0]->isPlaying());

}

// ---- Music -----------------------------------------------------------------------------------

TEST_F(AudioControllerTest, MusicPlayersAreMadeOncePerTrackAndWaitToBeStarted) {
  AudioListener::SetVolume(0.0f);  // music keeps its level whatever the listener says
  AudioController& audio = MakeController(asset);
  const auto& tracks = audio.BackgroundMusicAudioSourceList();
  ASSERT_EQ(tracks.size(), 2u);
  // Relies on the player list following the enum values: player 0 belongs to BackgroundMusic1 and
  // player 1 to BackgroundMusic2.
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    const auto& record = asset->BackgroundMusicDictionary[static_cast<Music>(k)];
    EXPECT_EQ(tracks[k]->clip(), record.AudioClip.get());
    EXPECT_EQ(tracks[k]->outputAudioMixerGroup(), record.AudioMixerGroup);
    EXPECT_FALSE(tracks[k]->isPlaying());
    EXPECT_FALSE(tracks[k]->loop());
    EXPECT_TRUE(tracks[k]->ignoreListenerVolume());
    EXPECT_EQ(tracks[k]->rolloffMode(), AudioSource::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(tracks[k]->volume(), 1.0f) << "music players are not given the record's volume";
    EXPECT_FLOAT_EQ(tracks[k]->pitch(), 1.0f);
  }
  audio.PlayBackgroundMusic(Music::BackgroundMusic1);
  // The listener volume is still 0, so a gain above 0 shows that the player really ignores it and
  // does not merely carry the flag.
  EXPECT_GT(tracks[0]->EffectiveGain(), 0.0f);
}

TEST_F(AudioControllerTest, PlaylistPlaysTracksInTurnAndWraps) {
  AudioController& audio = MakeController(asset);
  const auto& tracks = audio.BackgroundMusicAudioSourceList();
  audio.PlayBackgroundMusic(Music::BackgroundMusic1);

  // Starts with 0 because the first track was started before the loop. Seven tracks take 1.4 s of
  // the 1.5 s, which leaves about six frames for gaps between tracks and gives eight entries in
  // all.
  std::vector<int> order{0};
  int silentFrames = 0, longestSilence = 0;
  for (int frame = 0; frame < 90; ++frame) {  // 1.5 s: seven tracks of 0.2 s
    Step(1, kFrame);
    const int playing = static_cast<int>(tracks[0]->isPlaying()) + static_cast<int>(tracks[1]->isPlaying());
    ASSERT_LE(playing, 1) << "one track at a time";
    silentFrames = playing ? 0 : silentFrames + 1;
    longestSilence = std::max(longestSilence, silentFrames);
    // An entry is added only when the index differs from the last one, so a track playing over
    // many frames appears once per turn.
    if (playing && audio.PlayingBackgroundMusicIndex() != order.back()) order.push_back(audio.PlayingBackgroundMusicIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
  EXPECT_LE(longestSilence, 1) << "the next track starts in the frame after one ends";
}

TEST_F(AudioControllerTest, StoppingTheMusicResetsTheIndex) {
  AudioController& audio = MakeController(asset);
  const auto& tracks = audio.BackgroundMusicAudioSourceList();

  // Stopped alone: the index went back to 0, so the next frame plays the track after it.
  audio.PlayBackgroundMusic(Music::BackgroundMusic2);
  audio.StopAllBackgroundMusic();
  EXPECT_FALSE(audio.IsBackgroundMusicPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 0);
  // With nothing playing, the playlist moves on from index 0 to index 1, the same track that was
  // stopped.
  Step();
  EXPECT_TRUE(tracks[1]->isPlaying());
  EXPECT_FALSE(tracks[0]->isPlaying());

  // Stopped and started at once: the chosen track plays and the playlist leaves it alone.
  audio.StopAllBackgroundMusic();
  audio.PlayBackgroundMusic(Music::BackgroundMusic1);
  // The index is 0 after the stop and after the start, so the playlist has to go by whether
  // something plays; going by the index alone, it would move on to track 1.
  Step();
  EXPECT_TRUE(tracks[0]->isPlaying());
  EXPECT_FALSE(tracks[1]->isPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 0);

  audio.PlayBackgroundMusicAndStopOthers(Music::BackgroundMusic2);
  EXPECT_FALSE(tracks[0]->isPlaying());
  EXPECT_TRUE(audio.IsBackgroundMusicPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 1);

  // Stopping a single track sets the index back to 0 too, just as stopping all of them does.
  audio.StopBackgroundMusic(Music::BackgroundMusic2);
  EXPECT_FALSE(tracks[1]->isPlaying());
  EXPECT_EQ(audio.PlayingBackgroundMusicIndex(), 0);
}

TEST_F(AudioControllerTest, PlayingTheTrackThatPlaysDoesNotRestartIt) {
  AudioController& audio = MakeController(asset);
  const auto& tracks = audio.BackgroundMusicAudioSourceList();
  audio.PlayBackgroundMusic(Music::BackgroundMusic1);
  RunFor(kTrackSeconds * 0.6f);
  audio.PlayBackgroundMusic(Music::BackgroundMusic1);
  const int left = FramesUntilStopped(*tracks[0]);
  // After 0.12 s about 0.08 s is left, roughly 5 frames. The limit is half a track, about 6
  // frames, while a restarted track would need about 12.
  EXPECT_LE(left, static_cast<int>(kTrackSeconds * 0.5f / kFrame)) << "restarted";
}

// ---- Through the speaker, with the game's own sounds -----------------------------------------

TEST_F(AudioControllerTest, KickIsAudibleAndVolumeZeroIsSilent) {
  std::shared_ptr<AudioAsset> shipped = AudioAsset::Load();
  ASSERT_TRUE(shipped) << (Content::Errors().empty() ? "" : Content::Errors().front());
  AudioController& audio = MakeController(shipped);
  audio.SetBackgroundMusicVolume(0.0f);  // the playlist starts the music: keep it out of the way
  Step(3);

  audio.PlaySoundEffect(Effect::KickBall);
  EXPECT_GT(PeakOver(20), 0.1f);

  audio.SetSoundEffectsVolume(0.0f);
  Step(3);
  audio.PlaySoundEffect(Effect::KickBall);
  // Silence proves something about the volume only while a player is running; without this check
  // an effect that was not started would pass too.
  ASSERT_TRUE(audio.SoundEffectsAudioSourceList().front()->isPlaying());
  EXPECT_LT(PeakOver(20), 1e-3f);
}

TEST_F(AudioControllerTest, ABadEntryInTheContentSilencesOnlyItsOwnSound) {
  // audio.json with the kick's clip missing: the kick is silent, the other effects and the music play.
  nlohmann::json content;
  ASSERT_TRUE(Content::Ok());
  {
    // This ContentFile ends with the block, before a second one with the same name is made from
    // the edited values.
    ContentFile shipped(AudioAsset::kFileName);
    content = shipped.json();
  }
  // Only this one value changes. Should the keys be renamed in the content, the assignment would
  // add new ones, the real kick would still sound and the test would fail.
  content["soundEffects"]["KickBall"]["clip"] = "no_such_sound.wav";
  ContentFile file(AudioAsset::kFileName, content);
  std::shared_ptr<AudioAsset> degraded = AudioAsset::Load(file, AudioFolder());
  // A missing clip must not fail the whole load: an asset still comes back.
  ASSERT_TRUE(degraded) << (Content::Errors().empty() ? "" : Content::Errors().front());
  AudioController& audio = MakeController(degraded);
  audio.SetBackgroundMusicVolume(0.0f);  // the playlist starts the music at once
  Step(3);

  audio.PlaySoundEffect(Effect::KickBall);
  EXPECT_LT(PeakOver(20), 1e-3f);
  audio.PlaySoundEffect(Effect::HitEnemy);
  EXPECT_GT(PeakOver(20), 0.1f);
  Step(60);  // the hit dies away
  // Effects are turned down before the music is turned up, so the last peak can come from the
  // music alone.
  audio.SetSoundEffectsVolume(0.0f);
  audio.SetBackgroundMusicVolume(1.0f);
  // Volume 0 did not stop the tracks, so the playlist has been running throughout and needs no new
  // start.
  EXPECT_TRUE(audio.IsBackgroundMusicPlaying());
  EXPECT_GT(PeakOver(20), 0.01f);
}

}  // namespace
}  // namespace ka
