/*
 * Checks the volume tree that sits between sources and the device. A named parameter sets a
 * group's level in decibels, and the group's gain is that level as a factor times the gains of its
 * parents up to the master. Refused requests must leave stored levels alone. The last test plays
 * two tones through separate groups to show that the levels reach the mix.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "loopback_fixture.h"

namespace ka::test {
namespace {

TEST(AudioMixerTest, ExposedDecibelParameterSetsTheGroupGain) {
  struct Case {
    float decibels;
    float stored;
    float gain;
  };
  // The gain is 10^(dB / 20), so -20 dB gives 0.1. Levels are held within -80 to 20 before they
  // are stored: 40 is kept as 20, a gain of 10.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},          {-6.0206f, -6.0206f, 0.5f}, {-20.0f, -20.0f, 0.1f},
      {-80.0f, -80.0f, 0.0f},      // the bottom of the fader is mute, not 1e-4
      {-200.0f, -80.0f, 0.0f},     {6.0206f, 6.0206f, 2.0f},   {40.0f, 20.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decibels);
    AudioMixer mixer;
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    ASSERT_TRUE(mixer.ExposeParameter("SFXControllerVolume", sfx));
    ASSERT_TRUE(mixer.SetFloat("SFXControllerVolume", c.decibels));
    // Starts at a value that no row stores, so a GetFloat that writes nothing would fail.
    float read = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("SFXControllerVolume", read));
    EXPECT_FLOAT_EQ(read, c.stored);
    EXPECT_NEAR(sfx.gain(), c.gain, 1e-4f);
  }
}

TEST(AudioMixerTest, GroupGainsMultiplyUpToMaster) {
  AudioMixer mixer;
  AudioMixerGroup& music = mixer.AddGroup("BGM");
  AudioMixerGroup& stingers = mixer.AddGroup("Stingers", &music);
  mixer.master().SetVolume(-6.0206f);
  music.SetVolume(-6.0206f);
  // Each -6.0206 dB halves the level, and 0.5 * 0.5 is 0.25.
  EXPECT_NEAR(stingers.gain(), 0.25f, 1e-4f);
  EXPECT_EQ(stingers.path(), "Master/BGM/Stingers");
  mixer.master().SetVolume(-80.0f);
  EXPECT_EQ(stingers.gain(), 0.0f);
  // A group is found by its bare name or by its full path from the master.
  EXPECT_EQ(mixer.FindGroup("Stingers"), &stingers);
  EXPECT_EQ(mixer.FindGroup("Master/BGM"), &music);
  EXPECT_EQ(mixer.FindGroup("SFX"), nullptr);
}

TEST(AudioMixerTest, BadRequestsChangeNothing) {
  Log::SetEcho(false);
  AudioMixer mixer, other;
  AudioMixerGroup& bgm = mixer.AddGroup("BGM");
  ASSERT_TRUE(mixer.ExposeParameter("BGMControllerVolume", bgm));
  ASSERT_TRUE(mixer.SetFloat("BGMControllerVolume", -10.0f));

  EXPECT_FALSE(mixer.ExposeParameter("BGMControllerVolume", bgm)) << "a name is exposed once";
  EXPECT_FALSE(other.ExposeParameter("Foreign", bgm)) << "only the mixer's own groups";
  // Parameter names are case-sensitive.
  EXPECT_FALSE(mixer.SetFloat("bgmcontrollervolume", 0.0f));
  EXPECT_FALSE(mixer.SetFloat("BGMControllerVolume", std::nanf("")));
  float v = 0.0f;
  EXPECT_FALSE(mixer.GetFloat("Missing", v));
  ASSERT_TRUE(mixer.GetFloat("BGMControllerVolume", v));
  // The level set before the refused calls is still there.
  EXPECT_FLOAT_EQ(v, -10.0f);
  Log::SetEcho(true);
}

using AudioMixerMixTest = LoopbackFixture;

TEST_F(AudioMixerMixTest, DecibelParameterChangesWhatIsHeard) {
  AudioMixer mixer;
  AudioMixerGroup& bgm = mixer.AddGroup("BGM");
  AudioMixerGroup& sfx = mixer.AddGroup("SFX");
  mixer.ExposeParameter("BGMControllerVolume", bgm);
  mixer.ExposeParameter("SFXControllerVolume", sfx);
  AudioSource& music = NewSource("Music");
  music.SetClip(Tone(2.0f, 0.25f));
  music.SetOutputAudioMixerGroup(&bgm);
  AudioSource& effect = NewSource("Effect");
  effect.SetClip(Tone(2.0f, 0.25f, 440.0f));
  effect.SetOutputAudioMixerGroup(&sfx);
  // Both start before the next step, which keeps the tones in phase; otherwise their peaks would
  // not add up to 0.5.
  music.Play();
  effect.Play();
  EXPECT_NEAR(PeakOver(2), 0.5f, 0.01f);  // same tone, in phase: the two add up
  // A new gain glides in during the frame that applies it; the next frame has it.
  mixer.SetFloat("SFXControllerVolume", -80.0f);
  Step(1, kFrame);
  // With the effects muted, only the music's 0.25 is left.
  EXPECT_NEAR(PeakOver(2), 0.25f, 0.01f);
  mixer.SetFloat("BGMControllerVolume", -6.0206f);
  Step(1, kFrame);
  // The music is halved as well: 0.25 * 0.5 = 0.125.
  EXPECT_NEAR(PeakOver(2), 0.125f, 0.01f);
  EXPECT_TRUE(music.isPlaying() && effect.isPlaying());
}

}  // namespace
}  // namespace ka::test
