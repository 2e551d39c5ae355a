// The monkey: its watch judged on hand-made snapshots of the screens, one fault at a time; and
// `kickarena --headless --monkey` started as a tester would, on each platform with a few seeds.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "app/game_process_fixture.h"
#include "core/game_controller.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/screen.h"
#include "progress/save_test_support.h"
#include "testkit/game_fixture.h"
#include "ui/ui_animator.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_options.h"

namespace ka {
namespace {

using UIType = UIController::UIType;
using RoundState = WorldController::GameStateType;

MonkeyLook Look(std::vector<UIType> stack, std::initializer_list<UIType> drawn,
                RoundState round = RoundState::GameNotPlaying, bool ad = false) {
  MonkeyLook look;
  look.stack = std::move(stack);
  for (UIType s : drawn) look.drawn[static_cast<int>(s)] = true;
  look.round = round;
  look.adShowing = ad;
  return look;
}

// A screen with its own card drawn, over nothing else.
MonkeyLook Shows(UIType screen) { return Look({UIType::Display, screen}, {screen}); }

TEST(MonkeyWatch, JudgesTheScreensFrameByFrame) {
  struct Phase {
    MonkeyLook look;
    float seconds;
  };
  struct Case {
    const char* what;
    std::vector<Phase> phases;
    const char* fault;  // what the fault says, or nullptr for none
  };
  const MonkeyLook shop = Shows(UIType::Shop);
  const MonkeyLook infoOverShop = Look({UIType::Display, UIType::Shop, UIType::Info}, {UIType::Shop, UIType::Info});
  const MonkeyLook inRound = Look({UIType::Display, UIType::Game}, {UIType::Game}, RoundState::GamePlaying);
  std::vector<Phase> dialogLoop;
  for (int i = 0; i < 6; ++i) {
    dialogLoop.push_back({shop, 2.0f});
    dialogLoop.push_back({infoOverShop, 2.0f});
  }
  const std::vector<Case> cases = {
      {"a card sliding in has time to arrive", {{Look({UIType::Display, UIType::MainMenu}, {}), 0.3f}, {Shows(UIType::MainMenu), 5}}, nullptr},
      {"a card left behind by its hide",
       {{Look({UIType::Display, UIType::MainMenu}, {UIType::MainMenu, UIType::Options}), 1}},
       "the card of Options is drawn, but it is not on the stack"},
      {"the stack's top never drawn", {{Look({UIType::Display, UIType::Shop}, {}), 1}}, "the stack's top Shop is not drawn"},
      {"the age gate covers the first screen waiting behind it",
       {{Look({UIType::Display, UIType::Privacy}, {UIType::Privacy, UIType::MainMenu}), 5}}, nullptr},
      {"a round left running under the menus",
       {{Look({UIType::Display, UIType::MainMenu}, {UIType::MainMenu}, RoundState::GamePlaying), 1}},
       "a round is in the state GamePlaying with no game screen on the stack"},
      {"a game screen holding a finished round with no screen of its own",
       {{Look({UIType::Display, UIType::Game}, {UIType::Game}, RoundState::GameOver), 13}},
       "the game screen has held the round in the state GameOver"},
      {"a screen with no way out", {{shop, 21}}, "the screen Shop has had no way out for 20 s of input"},
      {"a dialog coming and going over it is no way out", dialogLoop,
       "the screen Shop has had no way out for 20 s of input (only dialogs over it came and went)"},
      {"leaving and coming back starts its clock again", {{shop, 15}, {Shows(UIType::MainMenu), 1}, {shop, 15}}, nullptr},
      {"a round that plays is a way forward", {{inRound, 60}}, nullptr},
      {"the game screen under the pause screen is the round's",
       {{inRound, 30}, {Look({UIType::Display, UIType::Game, UIType::Pause}, {UIType::Game, UIType::Pause}, RoundState::GamePlaying), 19}},
       nullptr},
      {"a pause screen that does not let go",
       {{Look({UIType::Display, UIType::Game, UIType::Pause}, {UIType::Game, UIType::Pause}, RoundState::GamePlaying), 21}},
       "the screen Pause has had no way out"},
      {"a full-screen ad's time is the ad's",
       {{shop, 15}, {Look({UIType::Display, UIType::Shop}, {UIType::Shop}, RoundState::GameNotPlaying, true), 30}, {shop, 4}},
       nullptr},
  };
  constexpr float kDt = 0.1f;
  for (const Case& c : cases) {
    MonkeyWatch watch;
    std::optional<std::string> fault;
    for (const Phase& p : c.phases)
      for (float t = 0.0f; t < p.seconds - 1e-4f && !fault; t += kDt) fault = watch.See(p.look, kDt);
    if (c.fault) {
      ASSERT_TRUE(fault.has_value()) << c.what;
      EXPECT_NE(fault->find(c.fault), std::string::npos) << c.what << ": " << *fault;
    } else {
      EXPECT_FALSE(fault.has_value()) << c.what << ": " << fault.value_or("");
    }
  }
}

TEST(MonkeyWatch, AnErrorInTheLogFailsAtOnce) {
  MonkeyWatch watch;
  MonkeyLook look = Shows(UIType::MainMenu);
  look.loggedError = "UI: [UIController] PopUI on an empty screen stack";
  const std::optional<std::string> fault = watch.See(look, 0.016f);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(*fault, "the game logged an error: UI: [UIController] PopUI on an empty screen stack");
}

// ---- The monkey on the game, in this process ---------------------------------------------------

// A QA build (the adult bracket without the age gate) on android, at the main menu.
class MonkeyGameTest : public test::GameFixture {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  MonkeyGameTest() {
    Screen::SetSize(1280, 720);
    Input::Reset();
    Application::SetPlatform(Application::PlatformType::Android);
    Application::SetOffline(true);
    GameController::SetBuildOverride(GameController::BuildType::QABuild);
    GameSceneOptions options;
    options.logoMinimumTime = 0.0f;
    game().Play(options, "Game");
    for (int i = 0; i < 600 && !(UIController::Instance && UIController::Instance->ActiveUI() == UIType::MainMenu); ++i)
      Step();
    Step(30);  // the menu's card in place
  }
  ~MonkeyGameTest() override {
    engine().scenes().UnloadEverything();  // while the data folder is still this test's
    GameController::SetBuildOverride(std::nullopt);
    Application::SetOffline(false);
    Input::Reset();
  }

  /// Frames with the monkey at the controls until it fails or `seconds` pass; whether it failed.
  bool Mash(Monkey& monkey, float seconds) {
    for (float t = 0.0f; t < seconds; t += kDt) {
      monkey.Tick(kDt);
      Step(1, kDt);
      if (!monkey.FrameDone(kDt)) return true;
    }
    return false;
  }

  test::TempDataFolder _data;
};

TEST_F(MonkeyGameTest, ReadsWhatTheGameDrawsAgainstItsScreenStack) {
  ASSERT_NE(UIController::Instance, nullptr);
  UIController& ui = *UIController::Instance;
  ASSERT_EQ(ui.ActiveUI(), UIType::MainMenu);
  struct Case {
    const char* what;
    std::function<void()> fault;  // what goes wrong under the monkey
    const char* report;
  };
  const std::vector<Case> cases = {
      {"a card moved in with no screen pushed", [&ui] { ui.UIOptions()->UIAnimator()->DisplayUI(); },
       "the card of Options is drawn, but it is not on the stack"},
      {"the active screen's card moved away", [&ui] { ui.UIMainMenu()->UIAnimator()->HideUI(); },
       "the stack's top MainMenu is not drawn"},
      {"an error in the log", [] { Log::Error("TEST: [monkey] something broke"); },
       "the game logged an error: TEST: [monkey] something broke"},
  };
  for (const Case& c : cases) {
    Monkey monkey(3);
    // The monkey only watches here (its first input is half a second away), so the fault is ours.
    ASSERT_FALSE(Mash(monkey, 0.2f)) << c.what << ": " << monkey.failure();
    c.fault();
    ASSERT_TRUE(Mash(monkey, 1.0f)) << c.what;
    EXPECT_NE(monkey.failure().find(c.report), std::string::npos) << c.what << ": " << monkey.failure();
    EXPECT_NE(monkey.failure().find("screen stack: Display > MainMenu\n"), std::string::npos) << monkey.failure();
    EXPECT_NE(monkey.failure().find("round: GameNotPlaying\n"), std::string::npos) << monkey.failure();
    EXPECT_TRUE(monkey.Summary().ends_with("stuck: 1")) << monkey.Summary();
    // Back to a sound menu for the next case.
    ui.HideAllUIExceptFirstUI();
    Step(5);
  }
}

TEST_F(MonkeyGameTest, AFailureNamesTheLastTenInputs) {
  Monkey monkey(5);
  ASSERT_FALSE(Mash(monkey, 1.0f)) << monkey.failure();
  for (int i = 0; i < 3000 && monkey.Inputs() < 14; ++i) ASSERT_FALSE(Mash(monkey, kDt)) << monkey.failure();
  ASSERT_GE(monkey.Inputs(), 14);
  Log::Error("TEST: [monkey] something broke");
  ASSERT_TRUE(Mash(monkey, kDt));
  const std::string& failure = monkey.failure();
  const std::size_t inputs = failure.find("  last inputs:\n");
  ASSERT_NE(inputs, std::string::npos) << failure;
  int lines = 0;
  for (std::size_t i = inputs; (i = failure.find('\n', i + 1)) != std::string::npos && i + 1 < failure.size();) ++lines;
  EXPECT_EQ(lines, 10) << failure;
}

// ---- The whole game, mashed ------------------------------------------------------------------

class MonkeyRunTest : public test::GameProcessTest {};

TEST_F(MonkeyRunTest, MashesTheGameOnEachPlatformWithoutFindingAFault) {
  // Every platform, iOS without a back key too. Frames of 1/30 s, and one run at 10 frames a second,
  // where a hide a frame after a show once left a stale card (and the game-over card came back over
  // the main menu for editor seeds 1 and 3).
  struct Case {
    const char* platform;
    const char* seed;
    const char* dt = "0.0333";
  };
  const std::vector<Case> cases = {{"android", "1"}, {"android", "2"}, {"ios", "1"}, {"ios", "2"},
                                   {"editor", "1"}, {"editor", "3"}, {"android", "1", "0.1"}};
  const std::regex summary(R"(monkey: (\d+) inputs, screens visited: ([A-Za-z, ]+), rounds: (\d+), stuck: 0\n)");
  for (const Case& c : cases) {
    const test::GameRun run = Run(Headless({"--monkey", "--dt", c.dt, "--seconds", "40", "--platform", c.platform, "--seed", c.seed}));
    EXPECT_EQ(run.status, 0) << c.platform << " seed " << c.seed << "\n" << run.output;
    std::smatch m;
    if (!std::regex_search(run.output, m, summary)) {
      ADD_FAILURE() << c.platform << " seed " << c.seed << ": no summary of a clean run\n" << run.output;
      continue;
    }
    EXPECT_GT(std::stoi(m[1]), 100) << m[0];
    // Through the age gate and into the game: the menus and at least one round.
    EXPECT_NE(m[2].str().find("MainMenu"), std::string::npos) << m[0];
    EXPECT_GE(std::stoi(m[3]), 1) << m[0];
  }
}

}  // namespace
}  // namespace ka
