/*
 * Drives the audio device frame by frame through its loopback mode, where the mix can be read back
 * instead of heard. The first tests cover how many samples a step mixes, recording to a WAV file,
 * and which open device counts as current. The streaming tests play the same file once decoded and
 * once streamed and demand identical mixes. The last test opens a device with default options and
 * checks the fallback when there is no sound card.
 */
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>

#include "loopback_fixture.h"

namespace ka::test {
namespace {

namespace fs = std::filesystem;

using AudioDeviceTest = LoopbackFixture;

TEST_F(AudioDeviceTest, MixesEachFrameForItsRealDelta) {
  EXPECT_TRUE(device().isLoopback());
  EXPECT_TRUE(LoggedContains("AUDIO: headless run; mixing through the loopback device (44100 Hz stereo)"));
  Step(3, kFrame);
  // A 60 fps frame is 44100 / 60 = 735 sample frames.
  EXPECT_EQ(device().mixedFrames(), 3u * 735u);
  // Only the latest step is kept here, unlike the running total above.
  EXPECT_EQ(device().lastMix().size(), 2u * 735u);  // stereo
  Step(1, 0.05f);
  // 0.05 s at 44100 Hz adds 2205 sample frames.
  EXPECT_EQ(device().mixedFrames(), 3u * 735u + 2205u);
  // Deltas that do not fall on whole samples still add up to the exact total.
  for (int i = 0; i < 7; ++i) Step(1, 1.0f / 7.0f);
  EXPECT_EQ(device().mixedFrames(), 3u * 735u + 2205u + 44100u);
}

TEST_F(AudioDeviceTest, RecordsWhatWasMixedToAWavFile) {
  // mkdtemp overwrites the X's in place, so this must be a writable array; afterwards it holds the
  // real folder name.
  char tmpl[] = "/tmp/ka_rec_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/run.wav";

  ASSERT_TRUE(device().StartRecording(path));
  AudioSource& source = NewSource();
  source.SetClip(Tone(0.1f));
  source.Play();
  Step(30, kFrame);
  // Ends the recording before the file is read back below.
  device().StopRecording();

  const auto heard = AudioClip::Load(path);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->channels(), 2);
  EXPECT_EQ(heard->frequency(), 44100);
  // 30 steps of 735 make 22050 frames, or half a second: the 0.1 s tone and the silence after it.
  EXPECT_EQ(heard->samples(), 30 * 735);
  int first = 0, last = 0;
  // Indexes count interleaved values, two per frame. The tone fills 4410 frames, so 8820 values:
  // the first 6000 lie well inside it and those from 12000 on well after it. The stretch between
  // is left out, so the exact end of the tone does not matter.
  for (int i = 0; i < 6000; ++i) first = std::max(first, std::abs(static_cast<int>(heard->data()[static_cast<std::size_t>(i)])));
  for (std::size_t i = 12000; i < heard->data().size(); ++i) last = std::max(last, std::abs(static_cast<int>(heard->data()[i])));
  EXPECT_NEAR(first, 16384, 100);  // the tone, at its level
  EXPECT_EQ(last, 0);              // then silence
  fs::remove_all(tmpl);
}

TEST_F(AudioDeviceTest, RecordingRoundsOffOverloadsInsteadOfClipping) {
  char tmpl[] = "/tmp/ka_rec_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/loud.wav";
  ASSERT_TRUE(device().StartRecording(path));
  AudioSource& source = NewSource();
  source.PlayOneShot(Tone(0.1f, 0.9f));
  // Both tones start in the same frame and are in phase, so their peaks add up.
  source.PlayOneShot(Tone(0.1f, 0.9f));  // 1.8 in the mix
  // Six steps are 6 * 735 = 4410 frames, just the length of the tones.
  Step(6, kFrame);
  device().StopRecording();
  const auto heard = AudioClip::Load(path);
  ASSERT_NE(heard, nullptr);
  int peak = 0, atFullScale = 0;
  for (std::int16_t v : heard->data()) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    // The comparison adds 0 or 1, which counts the samples that reach full scale.
    atFullScale += std::abs(static_cast<int>(v)) >= 32767;
  }
  // The two checks work as a pair: the peak has to stay close to full scale, yet no sample may
  // reach it, as hard clipping at 1.0 would make many do.
  EXPECT_GT(peak, 31000);
  EXPECT_EQ(atFullScale, 0);
  fs::remove_all(tmpl);
}

TEST_F(AudioDeviceTest, RecordingToAnUnwritablePlaceFailsWithTheReason) {
  std::string error;
  EXPECT_FALSE(device().StartRecording("/nonexistent/folder/run.wav", &error));
  EXPECT_FALSE(error.empty());
  // A failed start must not leave the device in its recording state.
  EXPECT_FALSE(device().isRecording());
  Step(2, kFrame);  // and the run goes on
}

TEST_F(AudioDeviceTest, LastOpenedDeviceIsCurrentUntilItCloses) {
  EXPECT_EQ(AudioDevice::Current(), &device());
  {
    AudioDevice second;
    // Opening takes over the current device; the end of this block destroys the second one, and
    // the fixture's device becomes current again.
    ASSERT_TRUE(second.Open(AudioDevice::Options{.loopback = true}));
    EXPECT_EQ(AudioDevice::Current(), &second);
  }
  EXPECT_EQ(AudioDevice::Current(), &device());
}

// ---- Streamed clips ------------------------------------------------------------------------

class StreamedClipTest : public LoopbackFixture {
 protected:
  StreamedClipTest() {
    char tmpl[] = "/tmp/ka_stream_XXXXXX";
    // EXPECT is used because the ASSERT macros contain a return and do not compile in a
    // constructor.
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    _dir = tmpl;
  }
  ~StreamedClipTest() override { fs::remove_all(_dir); }

  /// A 16-bit WAV of `frames` frames: a chord that never repeats within a chunk, so a chunk out
  /// of place or a seam in the wrong spot changes what is heard.
  std::string WriteWav(const std::string& name, int channels, int frames) const {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = 44100;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::string path = _dir + "/" + name;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr);
    std::vector<short> samples(static_cast<std::size_t>(frames * channels));
    // The terms stay between -16000 and 9000 + 7000 + 96 * 40 = 19840, so the cast to short cannot
    // overflow. The channels use different pitches, 0.031 and 0.048 radians per frame, so swapped
    // channels would show as well.
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        samples[static_cast<std::size_t>(i * channels + c)] = static_cast<short>(
            9000.0 * std::sin(i * (0.031 + 0.017 * c)) + 7000.0 * std::sin(static_cast<double>(i) * i * 1e-7) + (i % 97) * 40);
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
    return path;
  }

  struct Heard {
    std::vector<float> mix;
    int frames = 0;  // game frames until the source stopped
  };
  /// Plays `clip` from its start for at most `limit` frames of the given deltas, in turn.
  Heard Play(const std::shared_ptr<AudioClip>& clip, bool loop, const std::vector<float>& deltas, int limit) {
    // A new source for each call keeps state from an earlier play out of the comparison.
    AudioSource& source = NewSource();
    source.SetClip(clip);
    source.SetLoop(loop);
    source.Play();
    Heard heard;
    // The limit is what ends a looping clip, which would otherwise keep this going forever.
    while (source.isPlaying() && heard.frames < limit) {
      // The deltas repeat in turn: with three of them, the fourth frame uses the first again.
      Step(1, deltas[static_cast<std::size_t>(heard.frames) % deltas.size()]);
      // Copied after each step, because the next step replaces the device's last mix.
      heard.mix.insert(heard.mix.end(), device().lastMix().begin(), device().lastMix().end());
      ++heard.frames;
    }
    // A loop cut off by the limit is still sounding; it has to be gone before the next clip is
    // played and recorded.
    source.Stop();
    DestroyImmediate(&source.gameObject());
    return heard;
  }

  std::string _dir;
};

TEST_F(StreamedClipTest, AStreamedClipSoundsAsTheDecodedOneAndEndsInTheSameFrame) {
  // Lengths off the chunk size; frames long enough to use up every queued chunk in one.
  struct Case {
    int channels;
    int frames;
    std::vector<float> deltas;
  };
  const Case cases[] = {
      {2, 5 * AudioDevice::kStreamChunkFrames + 1234, {kFrame}},
      {1, 3 * AudioDevice::kStreamChunkFrames - 7, {kFrame}},
      {2, 12 * AudioDevice::kStreamChunkFrames + 99, {kFrame, 1.3f, 0.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.frames << " frames");
    const std::string path = WriteWav("clip.wav", c.channels, c.frames);
    const auto decoded = AudioClip::Load(path);
    const auto streamed = AudioClip::Stream(path);
    ASSERT_TRUE(decoded && streamed);
    EXPECT_TRUE(streamed->data().empty()) << "nothing of it is held decoded";
    EXPECT_EQ(streamed->samples(), c.frames);
    // The decoded clip is the reference, so both runs must get the same deltas and limit.
    const Heard want = Play(decoded, false, c.deltas, 2000);
    const Heard got = Play(streamed, false, c.deltas, 2000);
    EXPECT_EQ(got.frames, want.frames);
    ASSERT_EQ(got.mix.size(), want.mix.size());
    // Compared without tolerance: a single sample that is shifted, lost or repeated fails the
    // test.
    EXPECT_TRUE(got.mix == want.mix);
  }
}

TEST_F(StreamedClipTest, ALoopingStreamGoesOnFromItsStartAndAReplayStartsOver) {
  const std::string path = WriteWav("loop.wav", 2, AudioDevice::kStreamChunkFrames + 5000);  // 0.3 s
  const auto decoded = AudioClip::Load(path);
  const auto streamed = AudioClip::Stream(path);
  ASSERT_TRUE(decoded && streamed);
  for (int play = 0; play < 2; ++play) {  // the second play reopens the file from its start
    // A 0.5 s step is longer than the whole clip, so the jump back to the start falls inside one
    // mix, not just between two.
    const Heard want = Play(decoded, true, {kFrame, 0.5f}, 60);
    const Heard got = Play(streamed, true, {kFrame, 0.5f}, 60);
    EXPECT_EQ(got.frames, 60) << "a loop never ends by itself";
    EXPECT_TRUE(got.mix == want.mix) << "play " << play;
  }
}

TEST_F(StreamedClipTest, AFileGoneBeforeItPlaysIsSkippedWithALogLine) {
  const std::string path = WriteWav("gone.wav", 2, 1000);
  const auto streamed = AudioClip::Stream(path);
  ASSERT_NE(streamed, nullptr);
  // The clip was made while the file existed. Playing opens the path again, so the failure shows
  // up only in Play.
  fs::remove(path);
  AudioSource& source = NewSource();
  source.SetClip(streamed);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(LoggedContains("AUDIO: [" + path + "] cannot be read"));
  Step(3, kFrame);
  EXPECT_EQ(device().playingVoices(), 0);
}

TEST(AudioDeviceFallbackTest, WithoutASoundCardTheLoopbackDeviceTakesOver) {
  std::vector<std::string> lines;
  Log::SetEcho(false);
  // Collects messages only while the device opens; it is removed before the checks, so later
  // messages are not counted.
  const auto id = Log::AddListener([&](const LogMessage& m) { lines.push_back(m.message); });
  AudioDevice device;
  ASSERT_TRUE(device.Open());
  Log::RemoveListener(id);
  Log::SetEcho(true);
  // The skip returns from the test, so the listener and the echo are put back above it.
  if (!device.isLoopback()) GTEST_SKIP() << "this machine has a sound device";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "AUDIO: no sound device opened; mixing through the loopback device (44100 Hz stereo)");
  std::string error;
  // Shows that the fallback device can record, without leaving a file behind.
  EXPECT_TRUE(device.StartRecording("/dev/null", &error)) << error;
}

}  // namespace
}  // namespace ka::test
