// QA scripts against the real game: `kickarena --headless --script FILE` is started as a tester
// would start it, on a save of a player who has been through the tutorial (written with the game's
// own save code), in a QA build, which takes the adult age bracket without asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_process_fixture.h"
#include "app/qa_script.h"
#include "platform/device/application.h"
#include "platform/math/rect.h"
#include "testkit/ad_service_process.h"
#include "platform/sdk/desktop_ads.h"

namespace ka {
namespace {

using test::GameRun;
using test::ReadFile;

class QARoundTest : public test::GameProcessTest {
 protected:
  /// Writes `script` and plays it headless for `seconds` of game time, in a QA build.
  GameRun Play(const std::string& script, double seconds, const std::string& buildType = "qa") {
    const std::string scriptPath = (_dir / "play.jsonl").string();
    std::ofstream(scriptPath) << script;
    return Run(Headless({"--build-type", buildType, "--script", scriptPath, "--seconds", std::to_string(seconds)}));
  }
};

std::string Line(double at, const std::string& action) {
  std::ostringstream line;
  line << "{\"at\": " << at << ", " << action << "}\n";
  return line.str();
}

TEST_F(QARoundTest, PlaysARoundFromTheMainMenuToGameOverAndBack) {
  std::string script = Line(1, "\"expect_screen\": \"MainMenu\"") + Line(1, "\"tap\": \"UI Main Menu/Content/Play Button\"") +
                       Line(2, "\"expect_screen\": \"Game\"");
  // Run to and fro into the enemies until the last heart is gone (by 25 s with this seed).
  bool left = true;
  for (double t = 3.0; t < 30.0; t += 2.6, left = !left) {
    const std::string key = left ? "\"Left\"" : "\"Right\"";
    script += Line(t, "\"key_down\": " + key) + Line(t + 2.5, "\"key_up\": " + key);
  }
  script += Line(34, "\"expect_screen\": \"GameOver\"") +
            Line(34, "\"tap\": \"UI Game Over/Content/Card/Main Menu Button\"") +
            Line(36, "\"expect_screen\": \"MainMenu\"");
  const GameRun run = Play(script, 36.5);
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(QARoundTest, AScriptTypesTheDateOfBirthIntoAPublishBuildsAgeGateAndPlaysIntoTheMenu) {
  // A publish build asks a fresh player for the date of birth. The script (the README's) answers
  // with taps and typing, as fingers and a keyboard would, and its relative screenshot lands
  // beside it. (The fixture's save has been through the tutorial but never through the age gate.)
  const std::string script =
      Line(1, "\"expect_screen\": \"Privacy\"") + Line(1, "\"tap\": \"Month Dropdown\"") +
      Line(1.5, "\"tap\": \"Item 6: July\"") + Line(2, "\"tap\": \"Day Input Field\"") +
      Line(2.5, "\"text\": \"15\"") + Line(3, "\"tap\": \"Year Input Field\"") + Line(3.5, "\"text\": \"1990\"") +
      Line(4, "\"screenshot\": \"age.png\"") +
      Line(4, "\"tap\": \"UI Privacy/Landscape/Panel/Submit Button\"") + Line(5.5, "\"expect_screen\": \"MainMenu\"") +
      Line(5.5, "\"tap\": \"UI Main Menu/Content/Play Button\"") + Line(7, "\"expect_screen\": \"Game\"");
  const GameRun run = Play(script, 7.5, "publish");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(_dir / "age.png")) << "beside the script, wherever the game was started";
  const SaveRead save = ReadSave();
  ASSERT_TRUE(save.intact);
  EXPECT_EQ(save.record.AgeRangeType, 3) << "EighteenAndOlder";

  // Typing with no field in focus is a failed step, not keys lost in silence.
  std::filesystem::remove(_dir / "data" / "GameData.dat");  // asked again
  const GameRun unfocused = Play(Line(1, "\"expect_screen\": \"Privacy\"") + Line(1, "\"text\": \"1990\""), 1.5, "publish");
  EXPECT_EQ(unfocused.status, QAScript::kFailedStatus) << unfocused.output;
  EXPECT_NE(unfocused.output.find("line 2: cannot type \"1990\": no input field has the focus"), std::string::npos)
      << unfocused.output;
}

TEST_F(QARoundTest, TheReadmesExampleTapPressesThePlayButton) {
  // The README's line for a tap, as it stands, is the first thing a tester copies.
  const std::string readme = ReadFile(KA_SOURCE_DIR "/README.md");
  std::smatch example;
  ASSERT_TRUE(std::regex_search(readme, example, std::regex(R"re(\{"at": [0-9.]+, "tap": "([^"]+)"\})re")));
  const GameRun run = Play(Line(1, "\"tap\": \"" + example[1].str() + "\"") + Line(2, "\"expect_screen\": \"Game\""), 2.5);
  EXPECT_EQ(run.status, 0) << example[0] << "\n" << run.output;
}

TEST_F(QARoundTest, AFailedCheckOrAMissingObjectEndsTheRunWithStatus1AndAMalformedLineWith2) {
  const struct {
    const char* script;
    int status;
    const char* message;
  } cases[] = {
      {"{\"at\": 0.5, \"key\": \"Space\"}\n{\"at\": 1, \"expect_screen\": \"Shop\"}\n", QAScript::kFailedStatus,
       "line 2: expected the screen Shop, but MainMenu is active"},
      {"{\"at\": 1, \"tap\": \"UI Main Menu/Content/Jump Button\"}\n", QAScript::kFailedStatus,
       "line 1: cannot tap \"UI Main Menu/Content/Jump Button\": no object has this name or path"},
      {"{\"at\": 1, \"expect_screen\": \"MainMenu\"}\n{\"at\": 2, \"tap\": }\n", QAScript::kMalformedStatus, "line 2: "},
  };
  for (const auto& c : cases) {
    const GameRun run = Play(c.script, 3);
    EXPECT_EQ(run.status, c.status) << c.script << run.output;
    EXPECT_NE(run.output.find(std::string("play.jsonl: ") + c.message), std::string::npos) << run.output;
  }
}

TEST_F(QARoundTest, AVideoWatchedToItsEndBuysTheAdFreeHour) {
  // Online against our local ad service: the menu's button, the confirmation, the test video
  // watched out and closed with its button, all by input, as a tester would.
  // The game judges its internet by the network interfaces; on a machine with none up it plays
  // offline and shows no ads at all.
  if (Application::internetReachability() == Application::NetworkReachability::NotReachable)
    GTEST_SKIP() << "no network interface is up here: the game would play offline";
  test::AdServiceProcess service;
  ASSERT_FALSE(service.url().empty());
  const Rect close = DesktopAds::CloseButtonRect({320, 180});
  const std::string closePoint = "[" + std::to_string(close.center().x) + ", " + std::to_string(180.0f - close.center().y) + "]";
  const std::string script = Line(1, "\"expect_screen\": \"MainMenu\"") + Line(1.5, "\"tap\": \"Ad-Free Hour Button\"") +
                             Line(2.5, "\"expect_screen\": \"Confirm\"") +
                             Line(3, "\"tap\": \"UI Confirm/Content/Panel/Yes Button\"") +
                             Line(9.5, "\"tap_point\": " + closePoint) + Line(11, "\"expect_screen\": \"MainMenu\"");
  const std::string scriptPath = (_dir / "play.jsonl").string();
  std::ofstream(scriptPath) << script;
  const GameRun run = Run({"--headless", "--build-type", "qa", "--logo-seconds", "0", "--dt", "0.05", "--window",
                             "320x180", "--seed", "4", "--ad-service", service.url(), "--data-dir",
                             (_dir / "data").string(), "--script", scriptPath, "--seconds", "11.5"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ADS: test video watched to the end; reward paid"), std::string::npos) << run.output;
  const std::string save = ReadFile(_dir / "data" / "GameData.dat");
  EXPECT_NE(save.find("\"AdsTemporarilyDisabled\": true"), std::string::npos) << save;
}

TEST_F(QARoundTest, ExitAtGameSceneEndsStartUpAtTheGameScenesFirstFrame) {
  // Without --logo-seconds 0 the logo holds the game scene back for 4.1 s, past the run's end.
  const std::vector<std::string> common{"--headless", "--window", "320x180", "--dt", "0.1", "--offline",
                                        "--seconds", "2", "--exit-at-game-scene", "--data-dir",
                                        (_dir / "data").string()};
  std::vector<std::string> args = common;
  args.insert(args.end(), {"--logo-seconds", "0"});
  GameRun run = Run(args);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("kickarena: the game scene's first frame, "), std::string::npos) << run.output;
  run = Run(common);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("kickarena: the game scene's first frame"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ka
