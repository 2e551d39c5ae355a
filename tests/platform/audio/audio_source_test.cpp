/*
 * Checks what a sound source does from Play to silence: what is heard, how long it lasts and when
 * it counts as playing. The tests start generated tones on the fixture's loopback device, step it
 * in 60 fps frames, and then look at the peak of the mix, the play state or the number of voices.
 * Volume, mixer group and listener only scale the sound and leave the play state alone. Stopping
 * the source, deactivating its object or closing the device ends it.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "loopback_fixture.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/prefab.h"

namespace ka::test {
namespace {

using AudioSourceTest = LoopbackFixture;

TEST_F(AudioSourceTest, PlayedClipIsHeardUnlessSomethingOnTheWayIsSilent) {
  struct Case {
    const char* what;
    float volume;
    float groupDb;
    float listener;
    bool ignoreListener;
    float expectedPeak;
  };
  // The expected peak is the tone's 0.5 times volume, group gain and listener volume; the last row
  // leaves the listener out.
  const Case cases[] = {
      {"full volume", 1.0f, 0.0f, 1.0f, false, 0.5f},
      {"half volume", 0.5f, 0.0f, 1.0f, false, 0.25f},
      {"volume 0", 0.0f, 0.0f, 1.0f, false, 0.0f},
      {"group at -80 dB", 1.0f, -80.0f, 1.0f, false, 0.0f},
      {"listener at 0", 1.0f, 0.0f, 0.0f, false, 0.0f},
      {"listener at 0, ignored", 1.0f, 0.0f, 0.0f, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioMixer mixer;
    AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    ASSERT_TRUE(sfx.SetVolume(c.groupDb));
    // The listener volume is static, so each row sets it anew and does not inherit the one before.
    AudioListener::SetVolume(c.listener);
    AudioSource& source = NewSource();
    source.SetClip(Tone(0.1f));
    source.SetVolume(c.volume);
    source.SetOutputAudioMixerGroup(&sfx);
    source.SetIgnoreListenerVolume(c.ignoreListener);
    source.Play();
    // A source that cannot be heard still counts as playing.
    EXPECT_TRUE(source.isPlaying());
    // Three frames are 0.05 s, half of the clip, so the end of the tone is not measured.
    EXPECT_NEAR(PeakOver(3), c.expectedPeak, 0.01f);
    // The mixer and its group are destroyed at the end of this pass, so the source that points to
    // the group is stopped first.
    source.Stop();
  }
}

TEST_F(AudioSourceTest, PlayStateEndsInTheFrameTheClipEndsScaledByPitch) {
  // 0.25 s is exactly 15 frames at 60 fps; the pitch is playback speed; a clip at another rate
  // than the device's still lasts its own length.
  struct Case {
    float pitch;
    int rate;
    int frames;
  };
  // At pitch 2 the clip lasts 0.125 s, which is 7.5 frames and so ends in the eighth; at 0.5 it
  // lasts 0.5 s, or 30 frames.
  for (const Case c : {Case{1.0f, 44100, 15}, Case{2.0f, 44100, 8}, Case{0.5f, 44100, 30}, Case{1.0f, 22050, 15},
                       Case{1.0f, 48000, 15}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.rate);
    AudioSource& source = NewSource();
    source.SetClip(Tone(0.25f, 0.5f, 440.0f, c.rate));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_NEAR(FramesUntilStopped(source), c.frames, 1);
    // A clip that has ended must also give up its voice on the device.
    EXPECT_EQ(device().playingVoices(), 0);
  }
}

TEST_F(AudioSourceTest, AudioRunsOnRealTimeWhileTheGameIsPaused) {
  AudioSource& source = NewSource();
  source.SetClip(Tone(0.25f));
  // A time scale of 0 stops game time, but the clip still has to end after its usual 15 frames.
  engine().SetTimeScale(0.0f);
  source.Play();
  EXPECT_NEAR(FramesUntilStopped(source), 15, 1);
}

TEST_F(AudioSourceTest, LoopingPlaysOnUntilStoppedAndStopSilencesAtOnce) {
  AudioSource& source = NewSource();
  source.SetClip(Tone(0.1f));
  source.SetLoop(true);
  source.Play();
  Step(30, kFrame);  // five times the clip's length
  EXPECT_TRUE(source.isPlaying());
  EXPECT_GT(PeakOver(1), 0.4f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // Exactly zero: Stop leaves no tail in the next mix.
  EXPECT_EQ(PeakOver(2), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsStart) {
  AudioSource& source = NewSource();
  source.SetClip(Tone(0.25f));
  source.Play();
  Step(10, kFrame);
  source.Play();
  // Ten of the 15 frames had been played. Going on from there would leave about 5, so a count of
  // 15 proves the restart.
  EXPECT_NEAR(FramesUntilStopped(source), 15, 1);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourcePlaying) {
  AudioSource& source = NewSource();
  const auto shortClip = Tone(0.1f, 0.25f);
  const auto longClip = Tone(0.5f, 0.25f);
  source.PlayOneShot(longClip);
  source.PlayOneShot(shortClip);
  EXPECT_EQ(device().playingVoices(), 2);
  EXPECT_NEAR(PeakOver(2), 0.5f, 0.01f);  // both at once
  // With the two frames measured above, 12 have passed, or 0.2 s. The 0.1 s clip is over, and the
  // long one has 30 - 12 = 18 frames left.
  Step(10, kFrame);
  EXPECT_EQ(device().playingVoices(), 1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(FramesUntilStopped(source), 18, 1);
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingAreHeardNextFrame) {
  AudioMixer mixer;
  AudioMixerGroup& sfx = mixer.AddGroup("SFX");
  AudioSource& source = NewSource();
  source.SetClip(Tone(1.0f));
  source.SetOutputAudioMixerGroup(&sfx);
  source.Play();
  EXPECT_NEAR(PeakOver(2), 0.5f, 0.01f);
  source.SetVolume(0.5f);
  Step(1, kFrame);  // the frame that glides to the new gain
  EXPECT_NEAR(PeakOver(2), 0.25f, 0.01f);
  sfx.SetVolume(-80.0f);
  Step(1, kFrame);
  // At -80 dB the gain is zero, not merely small, so the peak can be compared exactly.
  EXPECT_EQ(PeakOver(2), 0.0f);
  EXPECT_TRUE(source.isPlaying());  // muted is still playing
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectStopsItsSound) {
  AudioSource& a = NewSource("A");
  a.SetClip(Tone(1.0f));
  a.Play();
  a.gameObject().SetActive(false);
  EXPECT_FALSE(a.isPlaying());
  a.Play();  // refused while inactive
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(LoggedContains("disabled audio source"));

  AudioSource& b = NewSource("B");
  b.SetClip(Tone(1.0f));
  b.PlayOneShot(Tone(1.0f));
  b.Play();
  // The one-shot does not take the place of the clip, nor the clip of the one-shot: each has its
  // own voice, and destroying the object must end both.
  EXPECT_EQ(device().playingVoices(), 2);
  DestroyImmediate(&b.gameObject());
  EXPECT_EQ(device().playingVoices(), 0);
  EXPECT_EQ(PeakOver(2), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheObjectComesAlive) {
  GameObject& object = scene().CreateObject("Music");
  // Deactivated before the source is added, so the clip can be set before the object comes alive;
  // activation then starts it without a call to Play.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.SetClip(Tone(1.0f));
  EXPECT_FALSE(source.isPlaying());
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, ClosingTheDeviceSilencesSourcesAndAReopenedDevicePlaysThemAgain) {
  AudioSource& source = NewSource();
  source.SetClip(Tone(1.0f));
  source.Play();
  device().Close();
  EXPECT_FALSE(source.isPlaying());
  source.Play();  // no device: skipped
  EXPECT_FALSE(source.isPlaying());
  ASSERT_TRUE(device().Open(AudioDevice::Options{.loopback = true}));
  // The source keeps its clip through the close, but it needs a new Play to sound again.
  source.Play();
  EXPECT_NEAR(PeakOver(2), 0.5f, 0.01f);
}

TEST_F(AudioSourceTest, PausedDeviceHoldsPlayState) {
  AudioSource& source = NewSource();
  source.SetClip(Tone(0.25f));
  source.Play();
  Step(5, kFrame);
  device().SetPaused(true);
  // One second of steps, four times the clip's length, would have ended it if the pause did not
  // hold its position.
  Step(60, kFrame);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(device().mixedFrames(), 5u * 735u);
  device().SetPaused(false);
  // Five of the 15 frames were played before the pause, so 10 remain.
  EXPECT_NEAR(FramesUntilStopped(source), 10, 1);
}

TEST_F(AudioSourceTest, OutOfRangeSettingsAreClamped) {
  AudioSource& source = NewSource();
  source.SetVolume(2.0f);
  EXPECT_EQ(source.volume(), 1.0f);
  // NaN compares false with both limits, so an ordinary clamp would let it through; here it has to
  // become 0.
  source.SetVolume(std::nanf(""));
  EXPECT_EQ(source.volume(), 0.0f);
  // Pitch is held within 0 to 3, so a clip cannot be played backwards.
  source.SetPitch(-1.0f);
  EXPECT_EQ(source.pitch(), 0.0f);
  source.SetPitch(9.0f);
  EXPECT_EQ(source.pitch(), 3.0f);
}

}  // namespace
}  // namespace ka::test
