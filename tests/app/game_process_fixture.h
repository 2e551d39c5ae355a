// GameProcessTest: `kickarena` started as a tester would start it, headless, on a data folder of
// its own that holds the save of a player who has been through the tutorial (written with the
// game's own save code). Its standard output and error come back through one pipe.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/files.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "progress/save_game_controller.h"
#include "testkit/child_process.h"
#include "testkit/data_folder.h"
#include "testkit/engine_fixture.h"

#ifndef KA_KICKARENA_PATH
#error "KA_KICKARENA_PATH names the game binary to start"
#endif

namespace ka::test {

struct GameRun {
  int status = -1;     // the exit status, or -1 when the game did not exit by itself
  std::string output;  // its standard error and standard output
};

class GameProcessTest : public EngineFixture {
 protected:
  /// A started game: its process and its output so far.
  using Child = ChildProcess;

  /// Longest a run may take before it counts as hung and is killed (far beyond any test's run).
  static constexpr std::chrono::seconds kHungAfter{240};

  GameProcessTest() {
    std::filesystem::create_directories(_dir / "data");
    WriteSaveAfterTutorial();
  }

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
    std::vector<std::string> argv{KA_KICKARENA_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    return Child(argv, ChildOptions::HeadlessSdl(env));
  }

  /// Reads the output until it holds `text`; false at its end (or once the run counts as hung).
  bool ReadUntil(Child& child, const std::string& text) {
    return child.ReadUntil(text, Child::Clock::now() + kHungAfter);
  }

  /// Reads the rest of the output and waits for the exit; a run still going after `hungAfter` is
  /// killed (and has no status).
  GameRun Finish(Child& child, std::chrono::seconds hungAfter = kHungAfter) {
    GameRun run;
    if (child.pid < 0) {
      run.output = child.output;
      return run;
    }
    const Child::Exit exit = child.Finish(Child::Clock::now() + hungAfter);
    if (exit.killed) child.output += "\n[the test killed the game: it did not end]";
    run.status = exit.status;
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

  TempFolder _folder{"ka_game"};
  const std::filesystem::path _dir = _folder.path();

};

}  // namespace ka::test
