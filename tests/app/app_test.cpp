// The run as a whole (App): what it does with broken content. Each test starts the game binary
// itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_process_fixture.h"
#include "platform/audio/audio_clip.h"

namespace ka {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::GameRun;

constexpr const char* kFirstFrame = "the game scene's first frame";

class AppTest : public test::GameProcessTest {
 protected:
  /// A copy of the game's assets for a test to break; returns the environment that points the
  /// game at it.
  std::vector<std::string> BrokenAssets(const std::string& file, const std::function<void(json&)>& edit) {
    const fs::path assets = _dir / "assets";
    fs::remove_all(assets);
    fs::copy(KA_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path path = assets / "data" / file;
    json content = json::parse(ReadText(path));
    edit(content);
    std::ofstream(path, std::ios::trunc) << content.dump(2);
    return {"KA_ASSETS_DIR=" + assets.string()};
  }

  std::string SaveText() const { return ReadText(_dir / "data" / "GameData.dat"); }
};

float Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t v : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return static_cast<float>(peak) / 32768.0f;
}

// ---- Content -----------------------------------------------------------------------------------

TEST_F(AppTest, ContentTheGameCannotRunWithoutEndsStartUpNamingFileKeyAndReason) {
  const struct {
    const char* file;
    void (*edit)(json&);
    const char* error;
  } cases[] = {
      {"pools.json", [](json& j) { j["pools"].erase(0); }, "pools.json: key 'pools': has no entry for"},
      {"world.json", [](json& j) { j["spawnPoints"] = json::array(); },
       "world.json: key 'spawnPoints': must list at least one [x, y] point"},
      {"physics.json", [](json& j) { j.erase("layers"); }, "physics.json: layers: missing"},
      {"missions.json", [](json& j) { j["missions"].erase(3); }, "missions.json: key 'missions': Mission4 is missing"},
      {"shop.json", [](json& j) { j["shopItems"][0]["price"] = 5; },
       "shop.json/shopItems[0]: key 'price': the first skin is owned from the start and must be free"},
  };
  const std::string saved = SaveText();
  for (const auto& c : cases) {
    const GameRun run = Run(Headless({"--build-type", "qa", "--seconds", "5"}), BrokenAssets(c.file, c.edit));
    EXPECT_EQ(run.status, 1) << c.file << "\n" << run.output;
    EXPECT_NE(run.output.find("kickarena: the game cannot start: its content lacks what it cannot run without\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(std::string("\n  ") + c.error), std::string::npos) << c.error << "\n" << run.output;
    EXPECT_EQ(run.output.find(kFirstFrame), std::string::npos) << c.file << ": the game scene never woke";
    EXPECT_EQ(SaveText(), saved) << c.file << ": nothing touched the save";
  }
}

TEST_F(AppTest, ABadSoundCostsOnlyThatSoundAndTheGamePlaysWithTheRest) {
  const std::string wav = (_dir / "heard.wav").string();
  const GameRun run =
      Run(Headless({"--build-type", "qa", "--seconds", "4", "--audio-out", wav}),
          BrokenAssets("audio.json", [](json& j) { j["soundEffects"]["KickBall"]["clip"] = "no_such_sound.wav"; }));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("CONTENT: [audio.json] key 'soundEffects/KickBall/clip': 'no_such_sound.wav' cannot be loaded"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find(kFirstFrame), std::string::npos) << run.output;
  const auto heard = AudioClip::Load(wav);
  ASSERT_TRUE(heard) << run.output;
  EXPECT_GT(Peak(*heard), 0.01f) << "the music still plays";
}

}  // namespace
}  // namespace ka
