// GameProcessTest: `kickarena` started as a tester would start it, headless, on a data folder of
// its own that holds the save of a player who has been through the tutorial (written with the
// game's own save code). Its standard output and error come back through one pipe.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "progress/save_game_controller.h"
#include "testkit/engine_fixture.h"

#ifndef KA_KICKARENA_PATH
#error "KA_KICKARENA_PATH names the game binary to start"
#endif

extern char** environ;

namespace ka::test {

struct GameRun {
  int status = -1;     // the exit status, or -1 when the game did not exit by itself
  std::string output;  // its standard error and standard output
};

class GameProcessTest : public EngineFixture {
 protected:
  /// A started game: its process and the read end of its output.
  struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string output;  // read so far
  };

  /// Longest a run may take before it counts as hung and is killed (far beyond any test's run).
  static constexpr std::chrono::seconds kHungAfter{240};

  GameProcessTest() {
    _dir = std::filesystem::temp_directory_path() /
           ("ka_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(getpid()));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir / "data");
    WriteSaveAfterTutorial();
  }
  ~GameProcessTest() override { std::filesystem::remove_all(_dir); }

  void WriteSaveAfterTutorial() {
    Files::SetDataFolder((_dir / "data").string());
    GameObject& object = scene().CreateObject("Save");
    object.SetActive(false);
    auto& save = object.AddComponent<SaveGameController>();
    object.SetActive(true);  // loads: a fresh record, written at once
    save.SaveGameData().TutorialEnabled = false;
    save.SaveGame();
    EXPECT_TRUE(save.LastSaveWritten());
    DestroyImmediate(&object);  // the store is a singleton: ReadSave makes its own
    Files::SetDataFolder("");
  }

  /// The game's arguments for a quick, repeatable headless run on the test's data folder.
  std::vector<std::string> Headless(std::vector<std::string> more) const {
    // Big frames and a small surface: the tests are about the flow, not the picture.
    std::vector<std::string> args{"--headless", "--logo-seconds", "0", "--dt", "0.1", "--window", "320x180",
                                  "--offline", "--seed", "4", "--data-dir", (_dir / "data").string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  /// Starts the game; `env` entries ("NAME=value") are added to (or replace) the test's own.
  Child Start(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    Child child;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return child;
    std::vector<std::string> vars{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    vars.insert(vars.end(), env.begin(), env.end());
    for (char** e = environ; *e; ++e) {
      const std::string_view var(*e);
      const bool replaced = var.starts_with("SDL_") || std::any_of(env.begin(), env.end(), [&](const std::string& v) {
                              return var.substr(0, var.find('=')) == std::string_view(v).substr(0, v.find('='));
                            });
      if (!replaced) vars.emplace_back(var);
    }
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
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
    const int rc = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      child.pid = -1;
      child.output = std::string("cannot start " KA_KICKARENA_PATH ": ") + std::strerror(rc);
      return child;
    }
    child.out = fds[0];
    return child;
  }

  /// Reads the output until it holds `text`; false at its end (or once the run counts as hung).
  bool ReadUntil(Child& child, const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + kHungAfter;
    while (child.output.find(text) == std::string::npos) {
      if (!ReadSome(child, until)) return false;
    }
    return true;
  }

  /// Reads the rest of the output and waits for the exit; a run still going after `hungAfter` is
  /// killed (and has no status).
  GameRun Finish(Child& child, std::chrono::seconds hungAfter = kHungAfter) {
    GameRun run;
    if (child.pid < 0) {
      run.output = child.output;
      return run;
    }
    const auto until = std::chrono::steady_clock::now() + hungAfter;
    while (ReadSome(child, until)) {}
    if (std::chrono::steady_clock::now() >= until) {
      kill(child.pid, SIGKILL);
      child.output += "\n[the test killed the game: it did not end]";
    }
    close(child.out);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.output = std::move(child.output);
    // A sanitizer's report exits 1 too: no status is to be trusted with one in the output.
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error:"), std::string::npos) << run.output;
    return run;
  }

  GameRun Run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    Child child = Start(args, env);
    return Finish(child);
  }

  /// The save as the game's own loader reads it back.
  struct SaveRead {
    bool intact = false;  // there, readable and its hash matching
    ka::SaveGameData record;
  };
  SaveRead ReadSave() {
    SaveRead read;
    if (!std::filesystem::exists(_dir / "data" / "GameData.dat")) return read;
    Files::SetDataFolder((_dir / "data").string());
    GameObject& object = scene().CreateObject("Save Check");
    object.SetActive(false);
    auto& save = object.AddComponent<SaveGameController>();
    object.SetActive(true);
    read.intact = !save.Hacked() && !LoggedContains("Not a readable record");
    read.record = save.SaveGameData();
    DestroyImmediate(&object);
    Files::SetDataFolder("");
    return read;
  }

  static std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path _dir;

 private:
  bool ReadSome(Child& child, std::chrono::steady_clock::time_point until) {
    char chunk[4096];
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{child.out, POLLIN, 0};
      const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) continue;
      const ssize_t n = read(child.out, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      child.output.append(chunk, static_cast<std::size_t>(n));
      return true;
    }
  }
};

}  // namespace ka::test
