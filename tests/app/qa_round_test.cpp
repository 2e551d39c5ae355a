// QA scripts against the real game: `kickarena --headless --script FILE` is started as a tester
// would start it, on a save of a player who has been through the tutorial (written with the game's
// own save code), in a QA build, which takes the adult age bracket without asking.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/qa_script.h"
#include "platform/device/application.h"
#include "platform/math/rect.h"
#include "platform/net/ad_service_process.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/io/files.h"
#include "platform/scene/game_object.h"
#include "progress/save_game_controller.h"
#include "testkit/engine_fixture.h"

#ifndef KA_KICKARENA_PATH
#error "KA_KICKARENA_PATH names the game binary to start"
#endif

extern char** environ;

namespace ka {
namespace {

struct RunResult {
  int status = -1;  // the exit status, or -1 when the game did not exit by itself
  std::string output;  // its standard error and standard output
};

class QARoundTest : public test::EngineFixture {
 protected:
  QARoundTest() {
    _dir = std::filesystem::temp_directory_path() /
           ("ka_qa_round_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir / "data");
    WriteSaveAfterTutorial();
  }
  ~QARoundTest() override { std::filesystem::remove_all(_dir); }

  void WriteSaveAfterTutorial() {
    Files::SetDataFolder((_dir / "data").string());
    GameObject& object = scene().CreateObject("Save");
    object.SetActive(false);
    auto& save = object.AddComponent<SaveGameController>();
    object.SetActive(true);  // loads: a fresh record, written at once
    save.SaveGameData().TutorialEnabled = false;
    save.SaveGame();
    EXPECT_TRUE(save.lastSaveWritten());
    Files::SetDataFolder("");
  }

  /// Writes `script` and plays it headless for `seconds` of game time.
  RunResult Play(const std::string& script, double seconds) {
    const std::string scriptPath = (_dir / "play.jsonl").string();
    std::ofstream(scriptPath) << script;
    // Big frames and a small surface: the test is about the flow, not the picture.
    return Run({"--headless", "--build-type", "qa", "--logo-seconds", "0", "--dt", "0.1", "--window", "320x180",
                "--offline", "--seed", "4", "--data-dir", (_dir / "data").string(), "--script", scriptPath,
                "--seconds", std::to_string(seconds)});
  }

  RunResult Run(const std::vector<std::string>& args) {
    RunResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> store{KA_KICKARENA_PATH};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      result.output = std::string("cannot start " KA_KICKARENA_PATH ": ") + std::strerror(rc);
      return result;
    }
    char chunk[4096];
    for (;;) {
      const ssize_t n = read(fds[0], chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.output.append(chunk, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
  }

  std::filesystem::path _dir;
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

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
  const RunResult run = Play(script, 36.5);
  EXPECT_EQ(run.status, 0) << run.output;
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
    const RunResult run = Play(c.script, 3);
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
  const RunResult run = Run({"--headless", "--build-type", "qa", "--logo-seconds", "0", "--dt", "0.05", "--window",
                             "320x180", "--seed", "4", "--ad-service", service.url(), "--data-dir",
                             (_dir / "data").string(), "--script", scriptPath, "--seconds", "11.5"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ADS: test video watched to the end; reward paid"), std::string::npos) << run.output;
  const std::string save = ReadText(_dir / "data" / "GameData.dat");
  EXPECT_NE(save.find("\"AdsTemporarilyDisabled\": true"), std::string::npos) << save;
}

TEST_F(QARoundTest, ExitAtGameSceneEndsStartUpAtTheGameScenesFirstFrame) {
  // Without --logo-seconds 0 the logo holds the game scene back for 4.1 s, past the run's end.
  const std::vector<std::string> common{"--headless", "--window", "320x180", "--dt", "0.1", "--offline",
                                        "--seconds", "2", "--exit-at-game-scene", "--data-dir",
                                        (_dir / "data").string()};
  std::vector<std::string> args = common;
  args.insert(args.end(), {"--logo-seconds", "0"});
  RunResult run = Run(args);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("kickarena: the game scene's first frame, "), std::string::npos) << run.output;
  run = Run(common);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("kickarena: the game scene's first frame"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace ka
