#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>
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
  EXPECT_EQ(device().mixedFrames(), 3u * 735u);
  EXPECT_EQ(device().lastMix().size(), 2u * 735u);  // stereo
  Step(1, 0.05f);
  EXPECT_EQ(device().mixedFrames(), 3u * 735u + 2205u);
  // Deltas that do not fall on whole samples still add up to the exact total.
  for (int i = 0; i < 7; ++i) Step(1, 1.0f / 7.0f);
  EXPECT_EQ(device().mixedFrames(), 3u * 735u + 2205u + 44100u);
}

TEST_F(AudioDeviceTest, RecordsWhatWasMixedToAWavFile) {
  char tmpl[] = "/tmp/ka_rec_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string path = std::string(tmpl) + "/run.wav";

  ASSERT_TRUE(device().StartRecording(path));
  AudioSource& source = NewSource();
  source.SetClip(Tone(0.1f));
  source.Play();
  Step(30, kFrame);
  device().StopRecording();

  const auto heard = AudioClip::Load(path);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->channels(), 2);
  EXPECT_EQ(heard->frequency(), 44100);
  EXPECT_EQ(heard->samples(), 30 * 735);
  int first = 0, last = 0;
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
  source.PlayOneShot(Tone(0.1f, 0.9f));  // 1.8 in the mix
  Step(6, kFrame);
  device().StopRecording();
  const auto heard = AudioClip::Load(path);
  ASSERT_NE(heard, nullptr);
  int peak = 0, atFullScale = 0;
  for (std::int16_t v : heard->data()) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    atFullScale += std::abs(static_cast<int>(v)) >= 32767;
  }
  EXPECT_GT(peak, 31000);
  EXPECT_EQ(atFullScale, 0);
  fs::remove_all(tmpl);
}

TEST_F(AudioDeviceTest, RecordingToAnUnwritablePlaceFailsWithTheReason) {
  std::string error;
  EXPECT_FALSE(device().StartRecording("/nonexistent/folder/run.wav", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(device().isRecording());
  Step(2, kFrame);  // and the run goes on
}

TEST_F(AudioDeviceTest, LastOpenedDeviceIsCurrentUntilItCloses) {
  EXPECT_EQ(AudioDevice::Current(), &device());
  {
    AudioDevice second;
    ASSERT_TRUE(second.Open(AudioDevice::Options{.loopback = true}));
    EXPECT_EQ(AudioDevice::Current(), &second);
  }
  EXPECT_EQ(AudioDevice::Current(), &device());
}

TEST(AudioDeviceFallbackTest, WithoutASoundCardTheLoopbackDeviceTakesOver) {
  std::vector<std::string> lines;
  Log::SetEcho(false);
  const auto id = Log::AddListener([&](const LogMessage& m) { lines.push_back(m.message); });
  AudioDevice device;
  ASSERT_TRUE(device.Open());
  Log::RemoveListener(id);
  Log::SetEcho(true);
  if (!device.isLoopback()) GTEST_SKIP() << "this machine has a sound device";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "AUDIO: no sound device opened; mixing through the loopback device (44100 Hz stereo)");
  std::string error;
  EXPECT_TRUE(device.StartRecording("/dev/null", &error)) << error;
}

}  // namespace
}  // namespace ka::test
