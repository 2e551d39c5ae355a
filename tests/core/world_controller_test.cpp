/*
 * Checks the round's state machine, its hit pauses, the tutorial and the events sent when the app
 * is left. Each test builds the round through the fixture, triggers something by a direct call or
 * by damage to the player, and then steps frames, because countdowns, the health watch and hit
 * pauses advance there. State, time scale, active screen and arena are compared after exact frame
 * counts, so a change of frame length or countdown shifts the expected results.
 */
#include "core/world_controller.h"

#include <gtest/gtest.h>

#include "core/world_fixture.h"
#include "platform/time/time.h"

namespace ka::test {
namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so countdowns land on their marks
using UIType = UIController::UIType;

// Shortens the round's countdowns to two frames each. Its StartPlaying hides the fixture's
// version, which ends the countdown in one long frame; two exact quarters leave the timers on
// round values.
class WorldControllerTest : public WorldFixture {
 protected:
  /// StartGame, then the start countdown (0.5 s) in two frames.
  void StartPlaying() {
    world->StartGame();
    Step(2, kFrame);
    ASSERT_EQ(world->CurrentGameState(), State::GamePlaying);
  }
  void SetUp() override {
    Build();
    world->_gameStartAnimationTime = 0.5f;
    world->_gameContinueAnimationTime = 0.5f;
    world->_gameOverAnimationTime = 0.5f;
  }
};

TEST_F(WorldControllerTest, RoundRunsFromStartCountdownToGameOverScreen) {
  // A leftover score, to show that StartGame resets it.
  record().Score = 7;
  world->StartGame();
  EXPECT_EQ(world->CurrentGameState(), State::GameStartAnimation);
  EXPECT_FALSE(pause->PauseEnabled());
  EXPECT_EQ(record().Score, 0);
  EXPECT_FALSE(world->GamePlaying());

  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameStartAnimation);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GamePlaying);
  EXPECT_EQ(world->PreviousGameState(), State::GameStart);
  EXPECT_TRUE(pause->PauseEnabled());
  EXPECT_TRUE(world->GamePlaying());
  EXPECT_EQ(world->CurrentMaxNumberOfEnemiesAllowed(), 2);

  // The damage equals the full health of 3, but the round ends only when the next frame looks at
  // the health. That frame starts the 0.5 s countdown and two more run it out, so a loss by damage
  // takes three frames, against two after a direct GameOver call.
  player->TakeDamage(3);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameOverAnimation);
  EXPECT_FALSE(pause->PauseEnabled());
  Step(1, kFrame);
  EXPECT_EQ(ActiveUI(), UIType::Game);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameOver);
  EXPECT_EQ(ActiveUI(), UIType::GameContinue);
  // The offer counts as used as soon as it is shown, whatever the answer.
  EXPECT_TRUE(gameContinue->GameContinueUsed());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);

  // Closing the offer leaves the state alone and puts the game-over screen in its place; the stack
  // below shows that the offer does not stay underneath.
  ui->UIHide();  // declined
  EXPECT_EQ(world->CurrentGameState(), State::GameOver);
  EXPECT_EQ(ActiveUI(), UIType::GameOver);
  EXPECT_EQ(ui->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver}));
  EXPECT_TRUE(pause->PauseEnabled());
}

TEST_F(WorldControllerTest, StartGameKeepsARunningCountdownButRestartsAPlayingRound) {
  world->StartGame();
  Step(1, kFrame);
  // With 0.25 s left, a second StartGame changes nothing. Once the round is playing, the same call
  // resets the score and starts a full countdown of 0.5 s.
  world->StartGame();
  EXPECT_FLOAT_EQ(world->CurrentGameStartAnimationTime(), 0.25f);

  Step(1, kFrame);
  ASSERT_EQ(world->CurrentGameState(), State::GamePlaying);
  record().Score = 4;
  world->StartGame();
  EXPECT_EQ(world->CurrentGameState(), State::GameStartAnimation);
  EXPECT_FLOAT_EQ(world->CurrentGameStartAnimationTime(), 0.5f);
  EXPECT_EQ(record().Score, 0);
}

TEST_F(WorldControllerTest, CountdownsHoldWhileAnotherScreenIsOnTop) {
  world->StartGame();
  CoverGameScreen(true);
  // Two seconds are four times the countdown, yet none of it is used up while the game screen is
  // covered.
  Step(8, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameStartAnimation);
  EXPECT_FLOAT_EQ(world->CurrentGameStartAnimationTime(), 0.5f);

  CoverGameScreen(false);
  Step(2, kFrame);
  ASSERT_EQ(world->CurrentGameState(), State::GamePlaying);
  CoverGameScreen(true);
  // The state is still GamePlaying; GamePlaying() also asks for the game screen to be on top.
  EXPECT_FALSE(world->GamePlaying());
}

TEST_F(WorldControllerTest, ZeroStartTimePlaysInTheFirstFrameOnTheGameScreen) {
  world->_gameStartAnimationTime = 0.0f;
  CoverGameScreen(true);
  world->StartGame();
  // Even a countdown of 0 ends only in a frame with the game screen on top, so StartGame alone
  // never reaches GamePlaying here.
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameStartAnimation);
  CoverGameScreen(false);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GamePlaying);
}

TEST_F(WorldControllerTest, GameOverIsIgnoredInTheGameOverStates) {
  StartPlaying();
  world->GameOver();
  Step(1, kFrame);
  // The frame used up half of the 0.5 s; a restarted countdown would read 0.5 again.
  EXPECT_FLOAT_EQ(world->CurrentGameOverAnimationTime(), 0.25f);
  world->GameOver();  // does not restart the countdown
  EXPECT_FLOAT_EQ(world->CurrentGameOverAnimationTime(), 0.25f);
  Step(1, kFrame);
  ASSERT_EQ(world->CurrentGameState(), State::GameOver);
  world->GameOver();
  EXPECT_EQ(world->CurrentGameState(), State::GameOver);
  EXPECT_EQ(ActiveUI(), UIType::GameContinue);
}

TEST_F(WorldControllerTest, GrantedContinueClearsTheArenaAndPlaysOn) {
  StartPlaying();
  // The enemy comes in the third frame. The second would need a seventh, so the count is exactly
  // 1.
  Step(4, kFrame);  // the first enemy arrives one second into play
  ASSERT_EQ(world->CurrentNumberOfEnemies(), 1);
  player->TakeDamage(3);
  // One frame notices the loss and two run the countdown, as after any fatal hit outside the
  // tutorial.
  Step(3, kFrame);
  ASSERT_EQ(ActiveUI(), UIType::GameContinue);

  gameContinue->Yes();  // a debug build grants it at once
  EXPECT_EQ(world->CurrentGameState(), State::GameContinueAnimation);
  EXPECT_EQ(ActiveUI(), UIType::Game);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);  // the continue countdown runs in game time
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 0);
  EXPECT_EQ(EnemiesInArena(), 0);
  EXPECT_FALSE(pause->PauseEnabled());
  EXPECT_EQ(player->GetHealth(), 3);  // a fresh start, or the round would end at once
  EXPECT_EQ(events, (std::vector<std::string>{"UIGameContinue", "UIGameContinueYes"})) << "the offer, then the yes";

  // The continue countdown was set to 0.5 s in SetUp, so it takes two frames and ends in
  // GameContinuePlaying, which counts as playing just as GamePlaying does.
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameContinueAnimation);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameContinuePlaying);
  EXPECT_EQ(world->PreviousGameState(), State::GameContinue);
  EXPECT_TRUE(world->GamePlaying());

  // A second loss in the round goes straight to the game-over screen.
  player->TakeDamage(3);
  // The same three frames as for the first loss, but the offer was used up in this round and is
  // skipped.
  Step(3, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameOver);
  EXPECT_EQ(ActiveUI(), UIType::GameOver);
}

TEST_F(WorldControllerTest, DisabledContinueShowsTheGameOverScreen) {
  gameContinue->_gameContinueEnabled = false;
  StartPlaying();
  world->GameOver();
  Step(2, kFrame);
  EXPECT_EQ(ActiveUI(), UIType::GameOver);
}

TEST_F(WorldControllerTest, UnavailableContinueFallsThroughToTheGameOverScreen) {
  Application::SetOffline(true);
  StartPlaying();
  world->GameOver();
  Step(2, kFrame);
  EXPECT_EQ(ActiveUI(), UIType::GameOver);
  // The whole stack is compared, to show that no continue screen is left under the game-over
  // screen.
  EXPECT_EQ(ui->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver}));
}

TEST_F(WorldControllerTest, ClearGameEmptiesTheArena) {
  StartPlaying();
  Step(4, kFrame);
  ASSERT_EQ(EnemiesInArena(), 1);
  // Leaving the round differs from losing it: no countdown and no screen, and pausing is possible
  // again at once.
  world->ClearGame();
  EXPECT_EQ(world->CurrentGameState(), State::GameNotPlaying);
  EXPECT_EQ(EnemiesInArena(), 0);
  EXPECT_TRUE(pause->PauseEnabled());
}

// ---- Hit pause -------------------------------------------------------------------------------

TEST_F(WorldControllerTest, HitPauseFreezesTheWorldForItsRealTime) {
  StartPlaying();
  // The length of 5.5 frames keeps the end away from a frame boundary, so rounding cannot move it.
  // After five frames the pause still holds; after seven it must be over.
  world->DoHitPause(0.055f);
  Step(1, 0.01f);
  EXPECT_TRUE(world->HitPauseActive());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  const float timer = world->EnemySpawnTimer();
  Step(4, 0.01f);
  EXPECT_FLOAT_EQ(world->EnemySpawnTimer(), timer);  // frozen: no game time passes
  Step(2, 0.01f);
  EXPECT_FALSE(world->HitPauseActive());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(world->RemainingHitPauseDuration(), 0.0f);
}

TEST_F(WorldControllerTest, RequestDuringAHitPauseIsAbsorbed) {
  StartPlaying();
  world->DoHitPause(0.055f);
  Step(1, 0.01f);
  // Had this request replaced or extended the first, time would stand still for another second.
  // The scale is back at 1 after seven frames, and three further frames show that the request was
  // not queued either.
  world->DoHitPause(1.0f);
  Step(6, 0.01f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  Step(3, 0.01f);
  EXPECT_FALSE(world->HitPauseActive());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(WorldControllerTest, PauseScreenOpenedDuringAHitPauseKeepsTheWorldStopped) {
  StartPlaying();
  world->DoHitPause(0.055f);
  Step(1, 0.01f);
  ASSERT_TRUE(world->HitPauseActive());
  ui->DisplayUIPause();  // the pause screen stops the world itself
  ASSERT_EQ(ActiveUI(), UIType::Pause);
  Step(10, 0.01f);
  EXPECT_FALSE(world->HitPauseActive());
  // The hit pause has run out, but its end must not start time again under the pause screen.
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);

  ui->UIHide();  // resuming gives the world its time back
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(WorldControllerTest, HitPauseEndingUnderAnotherScreen) {
  struct Case {
    UIType screen;
    float timeScaleAfter;
  };
  // The world-stopping screens keep it stopped; a dialog stops nothing, so the scale comes back.
  for (const Case c : {Case{UIType::GameContinue, 0.0f}, Case{UIType::GameOver, 0.0f}, Case{UIType::Tutorial, 0.0f},
                       Case{UIType::Info, 1.0f}, Case{UIType::Confirm, 1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.screen));
    // The round is still playing from the previous case, so this restarts it with a fresh
    // countdown.
    world->StartGame();
    Step(2, kFrame);
    ASSERT_TRUE(world->GamePlaying());
    world->DoHitPause(0.055f);
    Step(1, 0.01f);
    ASSERT_TRUE(world->HitPauseActive());
    // Pushing skips the screen's own steps, so the scale of 0 comes from the hit pause alone. Its
    // end has to look at the active screen to decide whether to give time back.
    ui->PushUI(c.screen);
    Step(10, 0.01f);
    EXPECT_FALSE(world->HitPauseActive());
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.timeScaleAfter);
    ui->PopUI();
    // PopUI skips the steps of hiding too. Without this call, a case that ends with a scale of 0
    // would pass stopped time on to the next one.
    game->ResumeGame();
  }
}

TEST_F(WorldControllerTest, FatalHitWithAHitPauseStopsTimeForOneFrameOnly) {
  StartPlaying();
  player->TakeDamage(3);
  world->DoHitPause(0.055f);
  // The hit and the hit pause meet in one frame: the round ends and time stops together. The next
  // frame frees time after only 0.02 s of the 0.055 s, so the rest of the pause is dropped and the
  // game-over countdown can run.
  Step(1, 0.01f);
  EXPECT_EQ(world->CurrentGameState(), State::GameOverAnimation);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  Step(1, 0.01f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// ---- Tutorial --------------------------------------------------------------------------------

class WorldTutorialTest : public WorldControllerTest {
 protected:
  // Replaces the base SetUp without calling it, because Build must run with the tutorial switched
  // on. The props are attached after Build, so ResetTutorial is needed to hide them.
  void SetUp() override {
    Build(4, /*tutorial=*/true);
    world->_gameStartAnimationTime = 0.5f;
    moveImage = &scene().CreateObject("Move Image");
    moveText = &scene().CreateObject("Move Text");
    jumpImage = &scene().CreateObject("Jump Image");
    world->_moveTutorialImage = moveImage;
    world->_moveTutorialText = moveText;
    world->_jumpTutorialImage = jumpImage;
    world->ResetTutorial();
  }
  // Reports success and runs the frame after which the new step can be read. That frame also hides
  // the old step's props; the new ones show a frame later.
  void Succeed() {
    world->TutorialStepSucceeded();
    Step(1, kFrame);
  }
  GameObject* moveImage = nullptr;
  GameObject* moveText = nullptr;
  GameObject* jumpImage = nullptr;
};

TEST_F(WorldTutorialTest, TutorialFrameSkipsHealthSpawningAndHitPause) {
  EXPECT_FALSE(moveImage->activeSelf());
  StartPlaying();
  ASSERT_TRUE(world->TutorialActive());
  player->TakeDamage(3);
  world->DoHitPause(0.055f);
  // In normal play these 3 s would end the round through the damage, take up the hit pause and
  // spawn enemies. While the tutorial is active, none of the three happens.
  Step(12, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GamePlaying);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 0);
  EXPECT_FALSE(world->HitPauseActive());
  EXPECT_TRUE(moveImage->activeSelf());
  EXPECT_TRUE(moveText->activeSelf());
}

TEST_F(WorldTutorialTest, StepsAdvanceOnSuccessAndPlaceTheProps) {
  using Step_ = WorldController::TutorialStep;
  StartPlaying();
  Succeed();
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TeachJump);
  EXPECT_FALSE(moveImage->activeSelf());
  Step(1, kFrame);
  EXPECT_TRUE(jumpImage->activeSelf());
  Succeed();
  // Two successes pass from TeachJump over TeachKick to TeachKickBall.
  Succeed();
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TeachKickBall);
  EXPECT_EQ(EnemiesInArena(), 0);
  Succeed();
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TeachScoringPoints);
  EXPECT_EQ(EnemiesInArena(), 1);  // the tutorial enemy
  // The tutorial enemy stands in the arena but is left out of the count, so it takes no place
  // under the spawn cap.
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 0);
  Succeed();
  EXPECT_EQ(EnemiesInArena(), 2);  // and the tutorial star
  Succeed();
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TutorialDone);
  // Reaching TutorialDone does not end the tutorial at once; the following frame switches it off.
  EXPECT_TRUE(world->TutorialActive());
  Step(1, kFrame);
  EXPECT_FALSE(world->TutorialActive());

  // Normal play now: the health watch ends the round, and the done tutorial stays off.
  player->TakeDamage(3);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentGameState(), State::GameOverAnimation);
  // One second is more than the game-over countdown. Unlike an unfinished tutorial, a finished one
  // is not set back when the round ends.
  Step(4, kFrame);
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TutorialDone);
  EXPECT_FALSE(world->TutorialActive());
}

TEST_F(WorldTutorialTest, ACoveredRoundKeepsItsStepAndAResetGivesThePropsBack) {
  using Step_ = WorldController::TutorialStep;
  StartPlaying();
  for (int i = 0; i < 4; ++i) Succeed();  // up to the point where the tutorial enemy is placed
  ASSERT_EQ(world->GetCurrentTutorialStep(), Step_::TeachScoringPoints);
  ASSERT_EQ(EnemiesInArena(), 1);

  CoverGameScreen(true);  // a screen over the running round, as the pause screen is
  // Covering the game screen is not leaving the round: the state stays GamePlaying, so step and
  // props are kept.
  Step(5, kFrame);
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TeachScoringPoints);
  EXPECT_EQ(EnemiesInArena(), 1);
  CoverGameScreen(false);

  world->GameOver();  // the round ends before the tutorial does
  // The reset happens in the first frame after the round has stopped playing, not inside GameOver
  // itself.
  Step(1, kFrame);
  EXPECT_EQ(world->GetCurrentTutorialStep(), Step_::TeachMove);
  EXPECT_EQ(EnemiesInArena(), 0);  // the tutorial enemy went back to its pool
}

TEST_F(WorldTutorialTest, UnfinishedTutorialStartsOverWhenTheRoundIsLeft) {
  StartPlaying();
  Succeed();
  Succeed();
  ASSERT_EQ(world->GetCurrentTutorialStep(), WorldController::TutorialStep::TeachKick);
  world->ClearGame();
  // Set before the frame that does the reset, to show that the reset does not depend on the option
  // still being on.
  record().TutorialEnabled = false;  // switched off in the options meanwhile
  Step(1, kFrame);
  EXPECT_EQ(world->GetCurrentTutorialStep(), WorldController::TutorialStep::TeachMove);
  EXPECT_FALSE(world->TutorialActive());
}

// ---- Leaving the app -------------------------------------------------------------------------

struct QuitCase {
  // Only a counter of 1 reports leaving; 0 and 2 send nothing.
  int gamePlayCounter;
  int frames;  // of 0.25 s since the scene was loaded
  // Handed to OnApplicationPause: true when the app goes to the background, false when it comes
  // back, which sends nothing.
  bool paused;
  std::vector<std::string> events;
};

class WorldQuitEventTest : public WorldFixture, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(WorldQuitEventTest, FirstVisitReportsLeaving) {
  const QuitCase& c = GetParam();
  Build();
  record().GamePlayCounter = c.gamePlayCounter;
  Step(c.frames, kFrame);
  world->OnApplicationPause(c.paused);
  EXPECT_EQ(events, c.events);
}

// At 0.25 s a frame, 40 frames are 10 s, 240 are 60 s and 248 are 62 s. A quit at 60 s still
// counts as before engagement and one at 62 s no longer does, so the limit lies between them.
INSTANTIATE_TEST_SUITE_P(Cases, WorldQuitEventTest,
                         ::testing::Values(QuitCase{1, 40, true, {"GameQuit", "GameQuitBeforeEngagement"}},
                                           QuitCase{1, 240, true, {"GameQuit", "GameQuitBeforeEngagement"}},
                                           QuitCase{1, 248, true, {"GameQuit"}},
                                           QuitCase{2, 40, true, {}},
                                           QuitCase{0, 40, true, {}},
                                           QuitCase{1, 40, false, {}}));

}  // namespace
}  // namespace ka::test
