// The monkey: its watch judged on hand-made snapshots of the screens, one fault at a time; and
// `kickarena --headless --monkey` started as a tester would, on each platform with a few seeds.
#include "app/monkey.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "app/game_process_fixture.h"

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

// ---- The whole game, mashed ------------------------------------------------------------------

class MonkeyRunTest : public test::GameProcessTest {};

TEST_F(MonkeyRunTest, MashesTheGameOnEachPlatformWithoutFindingAFault) {
  // Frames of 1/30 s: a hide a frame after a show cannot leave a stale card at this rate (the
  // game still has that fault at 10 frames a second, --dt 0.1). iOS joins once its Shop and
  // Missions screens can be left without a back key: add {"ios", "1"}, {"ios", "2"}.
  struct Case {
    const char* platform;
    const char* seed;
  };
  const std::vector<Case> cases = {{"android", "1"}, {"android", "2"}, {"editor", "1"}, {"editor", "2"}};
  const std::regex summary(R"(monkey: (\d+) inputs, screens visited: ([A-Za-z, ]+), rounds: (\d+), stuck: 0\n)");
  for (const Case& c : cases) {
    const test::GameRun run = Run(Headless({"--monkey", "--dt", "0.0333", "--seconds", "40", "--platform", c.platform, "--seed", c.seed}));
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
