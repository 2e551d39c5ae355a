#include "app/demo_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/ball.h"
#include "actors/player_controller.h"
#include "core/world_controller.h"
#include "platform/input/input.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

// A player that reacts at once and never fumbles, so each case shows one decision.
DemoBrain::Skill Sharp() {
  DemoBrain::Skill s;
  s.minReaction = s.maxReaction = 0.0f;
  s.aimError = 0.0f;
  s.missChance = 0.0f;
  s.dodgeChance = 1.0f;
  return s;
}

constexpr float kFrame = 1.0f / 60.0f;
const DemoGeometry kArena{};
const float kStandY = kArena.floorTop + kArena.standHeight;  // the character's centre on the floor
const float kBallOnFloor = kArena.floorTop + kArena.ballRadius;

DemoView Round(Vector2 player, Vector2 ball) {
  DemoView v;
  v.playing = true;
  v.player = player;
  v.ball = ball;
  return v;
}

DemoView::Thing At(Vector2 p, Vector2 velocity = {}) { return {p, velocity}; }

constexpr int kAny = 2;

TEST(DemoBrain, Decisions) {
  struct Case {
    const char* what;
    DemoView view;
    int steer;  // kAny: whichever way
    bool jump;
    bool kick;
  };
  DemoView facingLeftLined = Round({2.0f, kStandY}, {1.4f, kStandY - 0.2f});
  facingLeftLined.facingLeft = true;
  facingLeftLined.enemies.push_back(At({-4.0f, 1.0f}));
  DemoView lined = Round({0.0f, kStandY}, {0.45f, kStandY - 0.2f});
  lined.enemies.push_back(At({5.0f, 2.0f}));
  DemoView rollerRushing = Round({0.0f, kStandY}, {-5.0f, kBallOnFloor});
  rollerRushing.enemies.push_back(At({1.2f, kArena.floorTop + 0.42f}, {-2.4f, 0.0f}));
  DemoView notPlaying = Round({0.0f, kStandY}, {5.0f, kBallOnFloor});
  notPlaying.playing = false;
  const std::vector<Case> cases = {
      {"ball far right on the floor: run right", Round({-3.0f, kStandY}, {4.0f, kBallOnFloor}), 1, false, false},
      {"ball far left on the floor: run left", Round({3.0f, kStandY}, {-4.0f, kBallOnFloor}), -1, false, false},
      {"ball in front, lined up at an enemy: kick", lined, 0, false, true},
      {"facing left, ball in front: kick", facingLeftLined, 0, false, true},
      {"ball hanging just above reach overhead: jump",
       Round({0.0f, kStandY}, {0.5f, kStandY + kArena.feetOffset.y + kArena.kickMax.y + 1.6f}), kAny, true, false},
      {"roller about to run into us: jump over it", rollerRushing, -1, true, false},
      {"round not taking input: hands off", notPlaying, 0, false, false},
  };
  for (const Case& c : cases) {
    DemoBrain brain(kArena, 7, Sharp());
    const DemoIntent got = brain.Decide(c.view, kFrame);
    if (c.steer != kAny) {
      EXPECT_EQ(got.steer, c.steer) << c.what;
    }
    EXPECT_EQ(got.jump, c.jump) << c.what;
    EXPECT_EQ(got.kick, c.kick) << c.what;
  }
}

TEST(DemoBrain, RunsAwayFromABombFallingOnIt) {
  DemoBrain brain(kArena, 3, Sharp());
  DemoView v = Round({0.0f, kStandY}, {-6.0f, kBallOnFloor});
  v.bombs.push_back(At({0.3f, kStandY + 2.5f}, {0.0f, -3.0f}));
  EXPECT_EQ(brain.Decide(v, kFrame).steer, -1);
  v.bombs[0].position.x = -0.3f;
  DemoBrain other(kArena, 3, Sharp());
  EXPECT_EQ(other.Decide(v, kFrame).steer, 1);
}

// Where the brain plans to stand, the kick's launch (feet to ball) points at the target.
TEST(DemoBrain, PlannedSpotAimsTheKickAtTheTarget) {
  const float feetY = kStandY + kArena.feetOffset.y;
  struct Case {
    Vector2 ball, enemy;
  };
  for (const Case& c : std::vector<Case>{{{0.0f, feetY + 1.0f}, {3.0f, 3.0f}},
                                         {{2.0f, feetY + 0.8f}, {-2.0f, 3.5f}},
                                         {{-5.0f, feetY + 1.4f}, {-6.5f, 2.6f}}}) {
    DemoBrain brain(kArena, 11, Sharp());
    DemoView v = Round({c.ball.x, kStandY}, c.ball);
    v.enemies.push_back(At(c.enemy));
    brain.Decide(v, kFrame);
    ASSERT_TRUE(brain.Target());
    const Vector2 feet{brain.GoalX() + kArena.feetOffset.x, feetY};
    const Vector2 launch = DemoBrain::LaunchDirection(feet, c.ball);
    const Vector2 wanted = (c.enemy - c.ball).normalized();
    // A little above the line, for the charged ball's slow fall.
    const float angle = std::acos(std::clamp(launch.x * wanted.x + launch.y * wanted.y, -1.0f, 1.0f));
    EXPECT_LT(angle, 0.2f) << "ball " << c.ball.x << "," << c.ball.y << " enemy " << c.enemy.x << "," << c.enemy.y;
    EXPECT_TRUE(brain.InKickArea({brain.GoalX(), kStandY}, c.enemy.x < c.ball.x, c.ball));
  }
}

TEST(DemoBrain, BallPredictionBouncesInsideTheArena) {
  DemoBrain brain(kArena);
  const float right = kArena.wallInnerX - kArena.ballRadius;
  const Vector2 p = brain.PredictBall({right - 1.0f, 0.0f}, {11.0f, 0.0f}, 0.3f);
  EXPECT_LT(p.x, right);
  EXPECT_GT(p.x, right - 2.5f);  // it came back off the wall
  const Vector2 rest = brain.PredictBall({0.0f, 2.0f}, {0.0f, 0.0f}, 20.0f);
  EXPECT_NEAR(rest.y, kBallOnFloor, 0.05f);  // dropped and settled on the floor, not through it
}

// The first tutorial steps hold the ball in the air out of reach: the demo must not wait for it to
// fall for ever, but jump and swing, as the steps ask.
TEST(DemoBrain, ABallHeldOutOfReachGetsAJumpAndAKickInTheEnd) {
  DemoBrain brain(kArena, 9, Sharp());
  DemoView v = Round({0.0f, kStandY}, {0.0f, 0.5f});
  v.ballFloats = true;
  bool jumped = false, kicked = false;
  for (int frame = 0; frame < 4 * 60 && !(jumped && kicked); ++frame) {
    const DemoIntent i = brain.Decide(v, kFrame);
    jumped |= i.jump;
    kicked |= i.kick;
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(kicked);
}

TEST(DemoBrain, ABeginnerMissesSomeKicksButNotAll) {
  DemoBrain::Skill beginner;  // the demo's own defaults
  int kicks = 0, chances = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    DemoBrain brain(kArena, seed, beginner);
    DemoView v = Round({0.0f, kStandY}, {0.45f, kStandY - 0.2f});
    v.enemies.push_back(At({5.0f, 2.0f}));
    ++chances;
    if (brain.Decide(v, kFrame).kick) ++kicks;
  }
  EXPECT_GT(kicks, chances / 2);
  EXPECT_LT(kicks, chances);
}

TEST(DemoPlayer, ButtonChoicesMoveTheGameOn) {
  using UIType = UIController::UIType;
  struct Case {
    UIType screen;
    const char* better;
    const char* worse;  // scores lower, or never
    bool acceptContinue;
  };
  for (const Case& c : std::vector<Case>{
           {UIType::GameOver, "Play Again Button", "Main Menu Button", false},
           {UIType::GameOver, "ReplayButton", "Rate Button", false},
           {UIType::GameContinue, "Yes Button", "No Button", true},
           {UIType::GameContinue, "No Button", "Yes Button", false},
           {UIType::MainMenu, "Play Button", "Shop Button", false},
           {UIType::Confirm, "No Button", "Yes Button", false},
           {UIType::Pause, "Resume Button", "Menu Button", false},
       }) {
    const int better = DemoPlayer::ButtonPreference(c.screen, c.better, c.acceptContinue);
    EXPECT_GT(better, 0) << c.better;
    EXPECT_GT(better, DemoPlayer::ButtonPreference(c.screen, c.worse, c.acceptContinue)) << c.better;
  }
  // Never the round's own buttons, nor one that costs the player something.
  EXPECT_EQ(DemoPlayer::ButtonPreference(UIType::Game, "Pause Button", false), 0);
  EXPECT_EQ(DemoPlayer::ButtonPreference(UIType::GameOver, "Play Store Button", false), 0);
  EXPECT_EQ(DemoPlayer::ButtonPreference(UIType::GameOver, "Cannot", false), 0);  // "no" only as a word
}

// A bare round (no screens): the world controller, the character and the ball.
class DemoPlayerRound : public test::EngineFixture {
 protected:
  DemoPlayerRound() {
    Input::Reset();
    GameObject& ballObject = scene().CreateObject("Ball");
    ball = &ballObject.AddComponent<Ball>();
    GameObject& playerObject = scene().CreateObject("Player");
    playerObject.transform().SetPosition({-3.0f, kStandY, 0.0f});
    player = &playerObject.AddComponent<PlayerController>();
    player->SetBall(ball);
    world = &scene().CreateObject("World Controller").AddComponent<WorldController>();
  }
  ~DemoPlayerRound() override { Input::Reset(); }

  // One frame as the app runs it: the demo looks and presses, then the frame polls input.
  void Frame(DemoPlayer& demo) {
    demo.Tick(kFrame);
    Input::Poll();
  }

  Ball* ball = nullptr;
  PlayerController* player = nullptr;
  WorldController* world = nullptr;
};

TEST_F(DemoPlayerRound, HoldsTheArrowWhileRunningAndLetsGoWhenTheRoundStops) {
  ball->transform().SetPosition({5.0f, kBallOnFloor, 0.0f});
  world->SetGameState(WorldController::GameStateType::GamePlaying);
  DemoPlayer demo(kArena, 5);
  for (int i = 0; i < 5; ++i) Frame(demo);
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_TRUE(demo.view().playing);

  world->SetGameState(WorldController::GameStateType::GameOverAnimation);
  Frame(demo);
  Frame(demo);
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
  EXPECT_EQ(Input::queuedEvents(), 0u);
}

TEST_F(DemoPlayerRound, NoKeyStaysHeldAcrossAnAppPauseAndPlayResumesAfter) {
  ball->transform().SetPosition({5.0f, kBallOnFloor, 0.0f});
  world->SetGameState(WorldController::GameStateType::GamePlaying);
  DemoPlayer demo(kArena, 5);
  for (int i = 0; i < 5; ++i) Frame(demo);
  ASSERT_TRUE(Input::GetKey(KeyCode::RightArrow));

  Input::InjectApplicationPause(true);  // the system lets go of every key
  for (int i = 0; i < 3; ++i) Frame(demo);
  EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));

  Input::InjectApplicationPause(false);
  for (int i = 0; i < 3; ++i) Frame(demo);
  EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));  // pressed again, not believed still held
  // The ball moves to the other side: one arrow up, the other down, never both.
  ball->transform().SetPosition({-7.0f, kBallOnFloor, 0.0f});
  for (int i = 0; i < 30; ++i) {
    Frame(demo);
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow) && Input::GetKey(KeyCode::LeftArrow));
  }
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
}

}  // namespace
}  // namespace ka
