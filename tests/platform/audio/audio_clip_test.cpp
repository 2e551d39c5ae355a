/*
 * Checks how sound files and raw float samples become 16-bit clips, and when they are refused. The
 * fixture writes small WAV files to a temporary folder with libsndfile, and the clip loader reads
 * them back. Bad input must give a null clip plus a reason, whether it is loaded whole or
 * streamed. Later tests load the game's built sounds, check their length and level, and play one
 * through the loopback mixer.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loopback_fixture.h"
#include "platform/audio/audio_folder.h"
#include "testkit/data_folder.h"

namespace ka::test {
namespace {

namespace fs = std::filesystem;

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The echo switch is static, so it outlives the test and TearDown has to turn it back on.
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
  }
  std::string Path(const std::string& name) const { return _dir + "/" + name; }

  /// Writes a float WAV of the given shape.
  std::string WriteWav(const std::string& name, int channels, int rate, const std::vector<float>& samples) const {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const std::string p = Path(name);
    SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr);
    // The call counts frames, not single values: six floats on two channels are 6 / 2 = 3 frames.
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    // Closing finishes the header and the data, so it must come before the path is handed to a
    // loader.
    sf_close(f);
    return p;
  }

  TempFolder _folder{"ka_audio"};
  // Members are built in declaration order, so this must stay below _folder, whose path it copies.
  const std::string _dir = _folder.path();
};

TEST_F(AudioClipTest, LoadsSamplesAtTheirRateAndScale) {
  const std::string p = WriteWav("two.wav", 2, 22050, {0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 0.25f});
  const auto clip = AudioClip::Load(p);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "two");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
  ASSERT_EQ(clip->data().size(), 6u);
  // Half of full scale is 16383.5 or 16384 depending on the factor used; the tolerance of 2
  // accepts both.
  EXPECT_NEAR(clip->data()[0], 16384, 2);  // float files are scaled, not truncated to ±1
  EXPECT_NEAR(clip->data()[3], -32767, 2);
}

TEST_F(AudioClipTest, RefusesWhatItCannotPlay) {
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // loader looks.
  std::ofstream(Path("notes.wav")) << "not a sound";
  struct Case {
    std::string path;
    std::string reason;
  };
  // three.wav holds 30 / 3 = 10 whole frames, so only its channel count can be the cause of
  // refusal.
  const Case cases[] = {
      {Path("missing.wav"), "cannot be read"},
      {Path("notes.wav"), "cannot be read"},
      {WriteWav("three.wav", 3, 44100, std::vector<float>(30, 0.1f)), "3 channels"},
      {WriteWav("empty.wav", 1, 44100, {}), "no samples"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(AudioClip::Load(c.path, &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Cleared so that the text left by Load cannot satisfy the check on Stream.
    error.clear();
    EXPECT_EQ(AudioClip::Stream(c.path, &error), nullptr) << "a streamed clip is refused at once too";
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(AudioClipTest, CreateRefusesBadShapes) {
  EXPECT_EQ(AudioClip::Create("x", {0.1f, 0.2f, 0.3f}, 2, 48000), nullptr);  // half a frame
  EXPECT_EQ(AudioClip::Create("x", {}, 1, 48000), nullptr);
  // Three samples on three channels are one whole frame, so it is the channel count that is
  // refused here.
  EXPECT_EQ(AudioClip::Create("x", {0.1f, 0.2f, 0.3f}, 3, 48000), nullptr);
  EXPECT_EQ(AudioClip::Create("x", {0.1f}, 1, 1000), nullptr);
  // Out-of-range and NaN samples do not fail the clip: they are limited to plus or minus 32767,
  // and NaN becomes silence.
  const auto clipped = AudioClip::Create("x", {2.0f, -2.0f, std::nanf("")}, 1, 48000);
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(clipped->data(), (std::vector<std::int16_t>{32767, -32767, 0}));
}

// The synthesiser's output, as the game will load it.
TEST(BuiltSoundsTest, EverySoundLoadsWithItsShapeAndLevel) {
  struct Case {
    const char* file;
    int channels;
    float minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"button_click", 1, 0.05f, 0.3f},          {"mission_complete", 1, 1.0f, 2.5f},
      {"mission_claim", 1, 0.1f, 0.5f},          {"collect_star", 1, 0.2f, 1.0f},
      {"kick_ball", 1, 0.1f, 0.5f},              {"hit_enemy", 1, 0.1f, 0.6f},
      {"lose_heart", 1, 0.2f, 0.7f},
      {"background_music_1", 2, 60.0f, 80.0f},   {"background_music_2", 2, 60.0f, 80.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto clip = AudioClip::Load(AudioFolder() + "/" + c.file + ".wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    int peak = 0;
    for (std::int16_t s : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 16000) << "loud enough";
    EXPECT_LT(peak, 32767) << "never clipped";
    // No click at either end.
    EXPECT_LT(std::abs(clip->data().front()), 300);
    EXPECT_LT(std::abs(clip->data().back()), 300);
  }
}

using BuiltSoundMixTest = LoopbackFixture;

TEST_F(BuiltSoundMixTest, PlayedKickIsAudibleAndEndsWithItsClip) {
  const auto kick = AudioClip::Load(AudioFolder() + "/kick_ball.wav");
  ASSERT_NE(kick, nullptr);
  AudioSource& source = NewSource();
  source.SetClip(kick);
  source.Play();
  // Rounds the clip's length up to 60 fps frames: 0.26 s would be 15.6, so 16. One frame fewer
  // still lies inside the clip, and the two steps further down carry it past the end.
  const int frames = static_cast<int>(std::ceil(kick->length() * 60.0f));
  EXPECT_GT(PeakOver(frames - 1), 0.5f);
  EXPECT_TRUE(source.isPlaying());
  Step(2, kFrame);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(PeakOver(1), 0.0f);
}

}  // namespace
}  // namespace ka::test
