/*
 * Runs the in-game screens against a scene built from real controllers, a fake ads SDK and fake
 * analytics, and checks the game screen, pause, the continue offer and the game-over screen. The
 * usual path is to open the game screen, step past the start countdown, lose the round through the
 * world controller and then read the UI stack, the save record and the counted ad calls.
 * Controllers are reached through their static instances, so the scene must exist before a test
 * touches them. Clock, platform and network state are global and outlive a single call, so tests
 * set them before the step that reads them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/asset_controller.h"
#include "core/fairness_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/io/files.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "platform/sdk/fake_analytics.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/ad_test_support.h"
#include "services/analytics_controller.h"
#include "core/world_fixture.h"
#include "testkit/data_folder.h"
#include "ui/screen_stack_kit.h"
#include "ui/ui_view_countdown.h"
#include "util/color_extension.h"

namespace ka::test {
namespace {

/// A fresh data folder for the save store, and the internet, ready before the scene is built.
struct OnlineDataFolder : TempDataFolder {
  // Reachability is a global switch, so it is turned on here and put back by the destructor for
  // the tests that follow.
  OnlineDataFolder() { Application::SetReachableForTesting(true); }
  ~OnlineDataFolder() { Application::SetReachableForTesting(false); }
};

// The order of the bases matters: bases are constructed left to right, so the data folder and the
// network are ready when ScreenStackKit builds its scene. Destruction runs the other way, and the
// folder outlives the scene.
class InGameScreensTest : private OnlineDataFolder, public ScreenStackKit {
 protected:
  using State = WorldController::GameStateType;

  InGameScreensTest()
      : ScreenStackKit([](Scene& s, std::vector<Component*>& order) {
          // The push order is the creation order handed to the kit: the save store goes first and
          // the game controller second, ahead of the components that follow them.
          order.push_back(&s.CreateObject("Save").AddComponent<SaveGameController>());
          order.push_back(&s.CreateObject("Game").AddComponent<GameController>());
          auto& fairness = s.CreateObject("Fairness").AddComponent<FairnessController>();
          // Scores are judged against this target: 2 in the fairness test lies below it, 1,234 in
          // the books test far above.
          fairness._targetScore = 10;
          order.push_back(&fairness);
          auto& world = s.CreateObject("World").AddComponent<WorldController>();
          // Half a second for each animation, short enough for the fixed step counts used below; a
          // longer value would leave Step(40) inside the countdown.
          world._gameStartAnimationTime = 0.5f;
          world._gameOverAnimationTime = 0.5f;
          world._enemySpawnRate = 1.0f;
          order.push_back(&world);
          order.push_back(&s.CreateObject("Analytics").AddComponent<AnalyticsController>());
        }) {
    // This cannot move into the scene lambda above. The lambda works on the base class's scene,
    // while `ads` is a member of this class and is constructed only after the bases; in the
    // constructor body both exist.
    MakeAdController(*engine().scenes().GetActiveScene(), ads);
    // With the tutorial off, the first round starts directly on the game screen. The world
    // controller is reset afterwards, once the record holds the new value.
    record().TutorialEnabled = false;
    WorldController::Instance->ResetTutorial();
  }

  SaveGameData& record() { return SaveGameController::Instance->SaveGameData(); }
  WorldController& world() { return *WorldController::Instance; }
  GameController& gameController() { return *GameController::Instance; }

  /// The game screen, a round played up to `score`, then lost: ends in the frame that reaches
  /// the game-over state (which asks for the continue).
  void LoseRound(int score = 0) {
    ui().DisplayUIGame();
    // The round has to be past its start animation before it can be lost as a played round.
    Step(40);  // the start countdown
    // Set only now, because opening the game screen resets the score to 0.
    record().Score = score;
    world().GameOver();
    // The game-over animation takes time, so this steps until the state changes and stops in that
    // very frame. The limit of 100 steps turns a stuck state into a failure instead of an endless
    // loop.
    for (int i = 0; i < 100 && world().CurrentGameState() != State::GameOver; ++i) Step();
    // A fatal assertion in a helper returns from the helper only; the calling test goes on to its
    // own checks.
    ASSERT_EQ(world().CurrentGameState(), State::GameOver);
  }

  Text& AddText(UIScreen& screen, const std::string& name) {
    // UI text needs a RectTransform, so the child is created with one instead of a plain
    // transform.
    GameObject& object = screen.gameObject().CreateChildAs<RectTransform>(name);
    return object.AddComponent<Text>();
  }

  /// What the ads SDK was asked to do since `since`: banner shows and hides, interstitials shown.
  struct AdCalls {
    int bannerShows, bannerHides, interstitials;
    bool operator==(const AdCalls&) const = default;
  };
  AdCalls Calls() const { return Calls(AdCalls{0, 0, 0}); }
  // The fake's counters run from its creation, so a test takes a snapshot and compares
  // differences. With 3 banner shows now and 2 in the snapshot, bannerShows is 1.
  AdCalls Calls(const AdCalls& since) const {
    return {ads.shows(AdObject::Kind::Banner) - since.bannerShows, ads.hides(AdObject::Kind::Banner) - since.bannerHides,
            ads.shows(AdObject::Kind::Interstitial) - since.interstitials};
  }

  // Takes the address of the base class's engine, which is already constructed when members are
  // initialised.
  FakeAds ads{&engine()};
  FakeAnalytics analytics;
  /// The analytics events sent, in order.
  const std::vector<std::string>& events = analytics.events();
};

// ---- Game screen -----------------------------------------------------------------------------

TEST_F(InGameScreensTest, GameScreenStartsARoundAndHidesItsVideoButton) {
  // The bare game screen has no such button, so the test makes one and wires it in.
  GameObject& adFreeButton = game->gameObject().CreateChild("Ad-free Button");
  game->_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject = &adFreeButton;
  gameContinue->GameContinue();  // a continue spent in an earlier round
  gameController().ResumeGame();
  // A leftover score, so that the 0 expected below proves a reset and not just a fresh record.
  record().Score = 9;
  const AdCalls before = Calls();
  // Drops the events of the setup, since the list is compared as a whole below.
  analytics.Clear();

  ui().DisplayUIGame();
  EXPECT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_EQ(gameController().GamePlayCounter(), 1);
  EXPECT_EQ(world().CurrentGameState(), State::GameStartAnimation);
  EXPECT_EQ(record().Score, 0);
  EXPECT_FALSE(gameContinue->GameContinueUsed());
  EXPECT_FALSE(adFreeButton.activeSelf());
  EXPECT_EQ(Calls(before), (AdCalls{1, 0, 0}));
  EXPECT_EQ(events, std::vector<std::string>{"UIGame"});

  // To the main menu through the pause screen: the button comes back with the menus.
  Step(40);
  // The start countdown forbids pausing, which is why the steps above come first.
  ui().DisplayUIPause();
  Settle();
  ui().DisplayUIMainMenu();
  EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
  EXPECT_TRUE(adFreeButton.activeSelf());
  // Only the hides are compared here, as the screens passed on the way may show banners of their
  // own.
  EXPECT_EQ(Calls(before).bannerHides, 1) << "the banner goes with the game screen";
}

// One row of the mission table: the first fields set the chain up, the last four are what the game
// screen must show.
struct MissionCase {
  const char* name;
  bool completedThisRound;
  int current;
  int counter;  // of the current mission
  const char* content;
  const char* counterText;
  const char* maxText;
  bool banner;
};

TEST_F(InGameScreensTest, MissionLineReadsOnlyMissionsOfTheTable) {
  Text& content = AddText(*game, "Mission Content");
  Text& counter = AddText(*game, "Mission Counter");
  Text& max = AddText(*game, "Mission Max");
  Text& banner = AddText(*game, "Mission Complete");
  game->_missionContentText = &content;
  game->_missionCurrentCounterText = &counter;
  game->_missionMaxCounterText = &max;
  game->_missionCompleteText = &banner;

  // A chain of three missions in use (0-2), each "Kill N" with target 5; the table holds a fourth
  // that must never show.
  using MissionType = MissionController::MissionType;
  // The table is shared with the asset controller, so the counters the test changes through this
  // pointer are the ones the mission code reads.
  auto table = std::make_shared<MissionAsset>();
  for (int m = 0; m < 4; ++m)
    table->MissionDictionary[static_cast<MissionType>(m)] = {0, 5, "Kill " + std::to_string(m), MissionData::MissionRewardType::Coin, 10};
  AssetController::Instance->SetMissionAsset(table);
  GameObject& chainObject = engine().scenes().GetActiveScene()->CreateObject("MissionController");
  // The object is inactive while the controller is added and its last mission set, so the chain's
  // end is in place before it becomes active.
  chainObject.SetActive(false);
  MissionController& missions = chainObject.AddComponent<MissionController>();
  missions._lastMissionType = MissionType::Mission3;
  chainObject.SetActive(true);
  // The chain standing at `current`, its counter at `counter`, after completing the mission before
  // it in this round (the first one, when there is none before it) or not.
  auto stand = [&](int current, bool completedThisRound, int counter) {
    // The flag for a mission completed in this round would otherwise carry over from the case
    // before.
    missions.ResetMissionCompleteDuringGameplay();
    if (completedThisRound) {
      // With current 2 this completes mission 1. With current 0 there is nothing before it, so the
      // maximum keeps the index at 0 and mission 0 itself is completed.
      const auto done = static_cast<MissionType>(std::max(current - 1, 0));
      missions.SetMission(done);
      // Earlier cases may have left this counter at its target of 5; it starts from 0 so that the
      // update below really completes the mission.
      table->Find(done)->CurrentCounter = 0;
      missions.UpdateMissionCounter(done, 5, MissionController::MissionCounterType::SetToCounter);
      ASSERT_TRUE(missions.MissionCompleteDuringGameplay());
    }
    // Done after the completion, so the chain ends at the case's mission whatever completing the
    // other one did to it.
    missions.SetMission(static_cast<MissionType>(current));
    // Written last: for current 0 the completed mission and the current one are the same, and this
    // replaces the 5 just counted with the case's 0.
    if (MissionData* d = table->Find(static_cast<MissionType>(current))) d->CurrentCounter = counter;
  };

  // A completion in this round makes the line show the mission before the current one, without
  // figures and with the banner: current 2 reads "Kill 1". Index 3 lies past the chain and must
  // read as all complete, although the table has a "Kill 3" entry.
  const MissionCase cases[] = {
      {"running mission", false, 1, 3, "Kill 1", "3", "/5", false},
      {"counter at its target", false, 1, 5, "Missions Complete!", "", "", false},
      {"completed this round: the one before", true, 2, 0, "Kill 1", "", "", true},
      {"last one completed this round", true, 3, 0, "Kill 2", "", "", true},
      {"past the last mission", false, 3, 0, "Missions Complete!", "", "", false},
      {"completed with nothing before it", true, 0, 0, "Missions Complete!", "", "", true},
  };
  for (const MissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    stand(c.current, c.completedThisRound, c.counter);
    game->UpdateMissionInfo();
    EXPECT_EQ(content.text(), c.content);
    EXPECT_EQ(counter.text(), c.counterText);
    EXPECT_EQ(max.text(), c.maxText);
    EXPECT_EQ(banner.gameObject().activeSelf(), c.banner);
  }
}

TEST_F(InGameScreensTest, FlairHighlightsTheCounterAndSettlesBack) {
  Text& counter = AddText(*game, "Mission Counter");
  counter.SetColor(Color::white());
  game->_missionCurrentCounterText = &counter;
  // The text was wired after the screen was created, so Awake is run again by hand to pick up its
  // white colour; the flair returns to that colour.
  game->Awake();  // remembers the colour, as on creation

  game->FlairMissionInfo();
  // A few frames in, the highlight must be at full colour; the 40 steps after it leave time for
  // the way back.
  Step(3);
  EXPECT_EQ(counter.color(), ColorExtension::HexToColor(UIGame::kFlairColor));
  Step(40);
  EXPECT_EQ(counter.color(), Color::white());
}

// An offset from the start of the ad-free hour, negative when the clock was set back, with the
// state and minutes expected after one frame.
struct AdFreeCase {
  int secondsSinceStart;
  bool stillAdFree;
  int minutesLeft;
};

TEST_F(InGameScreensTest, AdFreeHourCountsDownInRoundedMinutes) {
  GameObject& adFreeButton = game->gameObject().CreateChild("Ad-free Button");
  game->_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject = &adFreeButton;
  const DateTime start{2024, 5, 1, 13, 0, 0, 0};
  // The minutes left are 60 less the elapsed minutes, rounded first. At 59 min 29 s the elapsed
  // time rounds to 59, leaving 1; a second later it is 59.5, rounds to 60 and ends the hour.
  const AdFreeCase cases[] = {
      {10 * 60, true, 50},  {58 * 60 + 30, true, 2},  // 58.5 rounds to the even 58
      {59 * 60 + 29, true, 1}, {59 * 60 + 30, false, 0},  // 59.5 rounds to 60: the hour is over
      {-5 * 60, true, 65},  // the clock set back makes the hour longer
  };
  for (const AdFreeCase& c : cases) {
    SCOPED_TRACE(c.secondsSinceStart);
    // Set again for each case, because a case that ends the hour clears it.
    record().AdsTemporarilyDisabled = true;
    // Despite its name the field holds the moment the hour began, as text in the save pattern, and
    // not a remaining time.
    record().AdsTemporarilyDisabledTimeLeft = DateFormat::Format(start, SaveGameData::kTimeLeftPattern);
    // Shown again so that each case proves the screen hides it. It stays hidden even when the hour
    // is over, since it returns only with the main menu.
    adFreeButton.SetActive(true);
    Clock::SetNowForTesting(DateTime::FromTicks(start.Ticks() + c.secondsSinceStart * DateTime::kTicksPerSecond));
    Step();
    EXPECT_EQ(record().AdsTemporarilyDisabled, c.stillAdFree);
    EXPECT_EQ(game->AdsDisabledTimeLeftInMinutes(), c.minutesLeft);
    EXPECT_FALSE(adFreeButton.activeSelf());
  }
  // The clock is global; without this the fixed time would leak into later tests.
  Clock::SetNowForTesting(std::nullopt);

  // Reading from disk matters here: the last case left the flag true in memory, so the false below
  // can only come from the save made when the 59.5 minute case ended the hour.
  SaveGameController::Instance->LoadGame();
  EXPECT_FALSE(record().AdsTemporarilyDisabled);  // the end of the hour was saved

  // The button comes back once the main menu is active.
  ui().DisplayUIMainMenu();
  Step();
  EXPECT_TRUE(adFreeButton.activeSelf());
}

TEST_F(InGameScreensTest, UnreadableAdFreeStartEndsTheHour) {
  record().AdsTemporarilyDisabled = true;
  // A start that cannot be parsed counts as an hour already over, so a damaged save cannot keep
  // the ads off for good.
  record().AdsTemporarilyDisabledTimeLeft = "not a date";
  Step();
  EXPECT_FALSE(record().AdsTemporarilyDisabled);
  EXPECT_EQ(game->AdsDisabledTimeLeftInMinutes(), 0);
}

// ---- Pause -----------------------------------------------------------------------------------

TEST_F(InGameScreensTest, PauseStopsTheGameTimeUnlessPausingIsOff) {
  // With an ad already loaded there would be nothing to ask for, and the load count below would
  // not move.
  ads.SetLoadResult(FakeAds::LoadResult::NoFill);  // nothing loaded: the pause screen asks again
  AdController::Instance->SetupAdmob();
  // Delivers the pending load results, so the failed requests are finished before the loads are
  // counted.
  ads.Pump();
  ui().DisplayUIGame();
  Step(40);  // the start countdown forbids pausing; it is over now
  ASSERT_TRUE(pause->PauseEnabled());
  const std::size_t loadsBefore = ads.loads().size();
  ui().DisplayUIPause();
  EXPECT_EQ(ui().ActiveUI(), UIType::Pause);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(ads.loads().size(), loadsBefore + 2) << "the interstitial and the rewarded video are asked for again";
  ui().UIHide();
  EXPECT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

  world().StartGame();  // a start countdown again
  ASSERT_FALSE(pause->PauseEnabled());
  // A copy taken before the call, to compare with the live stack after it.
  const auto stack = ui().UIStack();
  // During the countdown this must neither open the pause screen nor remove the game screen, and
  // time keeps running.
  ui().UIHide();
  EXPECT_EQ(ui().UIStack(), stack);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// ---- Continue offer --------------------------------------------------------------------------

class InGameContinueTest : public InGameScreensTest {
 protected:
  InGameContinueTest() {
    // The bare continue screen has no parts of its own; the button and the radial bar are made
    // here, before Awake runs again and looks for the bar.
    noButton = &gameContinue->gameObject().CreateChild("No Button");
    gameContinue->_noButtonGameObject = noButton;
    GameObject& bar = gameContinue->gameObject().CreateChildAs<RectTransform>("Radial Bar");
    gameContinue->_radialProgressBarGameObject = &bar;
    gameContinue->_radialProgressBarImage = &bar.AddComponent<Image>();
    gameContinue->Awake();  // picks the bar, as on creation
  }
  GameObject* noButton = nullptr;
};

TEST_F(InGameContinueTest, DeclinedOfferShowsTheGameOverScreenOnce) {
  // A score other than 0, so the list of game-over scores below shows that this round was entered,
  // and entered once.
  LoseRound(4);
  ASSERT_EQ(ui().ActiveUI(), UIType::GameContinue);
  EXPECT_TRUE(gameContinue->GameContinueUsed());
  EXPECT_TRUE(gameContinue->TimerEnabled());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FALSE(noButton->activeSelf());
  // Together the two runs make 0.8 s: at 0.6 s the button must still be hidden, and by 0.8 s its
  // 0.7 s delay has passed.
  RunFor(0.6f);
  EXPECT_FALSE(noButton->activeSelf());
  RunFor(0.2f);
  EXPECT_TRUE(noButton->activeSelf());  // after 0.7 s of real time, though the game is paused

  // Hiding the offer is how it is declined: the game-over screen takes its place above the game
  // screen.
  ui().UIHide();  // the no button
  EXPECT_FALSE(noButton->activeSelf());
  EXPECT_EQ(ui().UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver}));
  EXPECT_EQ(world().CurrentGameState(), State::GameOver);
  EXPECT_EQ(record().GameOverScoreList, std::vector<int>{4});

  // The next round may be continued again.
  ui().DisplayUIGame();
  EXPECT_FALSE(gameContinue->GameContinueUsed());
}

TEST_F(InGameContinueTest, AcceptedOfferContinuesTheRound) {
  LoseRound();
  ASSERT_EQ(ui().ActiveUI(), UIType::GameContinue);
  gameContinue->Yes();  // a debug build grants it at once
  EXPECT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_EQ(world().CurrentGameState(), State::GameContinueAnimation);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(gameContinue->TimerEnabled());

  // A second loss in the round: no second offer.
  Step(40);
  world().GameOver();
  Step(40);
  // Index 2 is the entry above Display and Game, so the check holds even if a dialog opens on top
  // of the game-over screen.
  EXPECT_EQ(ui().UIStack()[2], UIType::GameOver);
}

TEST_F(InGameContinueTest, StartAndContinueCountTheSecondsDownThenSayGo) {
  GameObject& countdown = game->gameObject().CreateChildAs<RectTransform>("Countdown");
  GameObject& badge = countdown.CreateChildAs<RectTransform>("Display");
  auto& view = countdown.AddComponent<UIViewCountdown>();
  view._displayGameObject = &badge;
  view._countdownText = &badge.AddComponent<Text>();
  // Starts hidden, so a badge that is seen active was switched on by the view.
  badge.SetActive(false);
  // One and a half seconds start the count at "2", so each run passes two figures before "GO!".
  world()._gameStartAnimationTime = 1.5f;
  world()._gameContinueAnimationTime = 1.5f;

  // What the badge shows, each new figure once, until play has gone on for a second.
  auto shown = [&] {
    std::vector<std::string> seen;
    float badgeScale = 0.0f;
    // Long enough for the 1.5 s animation, the "GO!" and the badge's disappearance, which adds the
    // final empty entry.
    for (int i = 0; i < 160; ++i) {
      Step();
      const std::string& now = view.TextShown();
      EXPECT_EQ(badge.activeSelf(), !now.empty());
      if (!now.empty()) {
        EXPECT_EQ(view._countdownText->text(), now);
      }
      // Only changes are recorded: frames reading 2, 2, 1, 1 give "2", "1". The scale is sampled
      // in the frame of the change, when the pop is still large.
      if (seen.empty() || seen.back() != now) {
        seen.push_back(now);
        badgeScale = badge.transform().localScale().x;
        if (now == "2") {
          EXPECT_GT(badgeScale, 1.2f) << "it pops in";
        }
      }
    }
    EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.0f) << "and settles";
    return seen;
  };

  ui().DisplayUIGame();
  ASSERT_EQ(world().CurrentGameState(), State::GameStartAnimation);
  EXPECT_EQ(shown(), (std::vector<std::string>{"2", "1", "GO!", ""}));
  EXPECT_EQ(world().CurrentGameState(), State::GamePlaying);

  world().GameOver();
  // The offer opens only after the game-over animation, so this waits for the screen itself, with
  // a limit.
  for (int i = 0; i < 100 && ui().ActiveUI() != UIType::GameContinue; ++i) Step();
  ASSERT_EQ(ui().ActiveUI(), UIType::GameContinue);
  EXPECT_EQ(view.TextShown(), "") << "nothing over the offer";
  gameContinue->Yes();
  ASSERT_EQ(world().CurrentGameState(), State::GameContinueAnimation);
  EXPECT_EQ(shown(), (std::vector<std::string>{"2", "1", "GO!", ""}));
  EXPECT_EQ(world().CurrentGameState(), State::GameContinuePlaying);
}

TEST_F(InGameContinueTest, OfferWithoutAVideoEndsInTheGameOverScreen) {
  // A debug build grants the continue without a video, which would hide the case tested here.
  gameController().SetBuild(GameController::BuildType::PublishBuild);
  // Destroyed at once, so no ad controller is left when the offer is accepted.
  DestroyImmediate(&AdController::Instance->gameObject());
  LoseRound();
  gameContinue->Yes();  // nothing can show the video
  EXPECT_EQ(ui().UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver}));
}

// One way of running out: the direction of the bar, the frame length, and the real time by which
// the offer must be closed.
struct TimeoutCase {
  bool countUp;
  float frame;  // real seconds per frame
  float closesAfter;
};
class InGameContinueTimeoutTest : public InGameContinueTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(InGameContinueTimeoutTest, OfferRunsOutOnItsMark) {
  const TimeoutCase& c = GetParam();
  gameContinue->_countUp = c.countUp;
  LoseRound();
  ASSERT_EQ(ui().ActiveUI(), UIType::GameContinue);
  // A single frame shows which end the bar starts from. Even a 0.3 s frame moves a 10 s bar by
  // just 0.03, well inside the 0.1 margin.
  Step(1, c.frame);
  const float fill = gameContinue->ProgressBarImage()->fillAmount();
  if (c.countUp)
    EXPECT_LT(fill, 0.1f);  // fills from 0
  else
    EXPECT_GT(fill, 0.9f);  // empties from 1
  // The frame already stepped is subtracted, so this stops 0.3 s before the mark: for 9.92 s the
  // offer must still be open at 9.62 s.
  RunFor(c.closesAfter - 0.3f - c.frame, c.frame);
  EXPECT_EQ(ui().ActiveUI(), UIType::GameContinue);
  // Goes one frame beyond the mark, so the closing frame is included whatever the rounding of the
  // frame sum.
  RunFor(0.3f + c.frame, c.frame);
  EXPECT_EQ(ui().ActiveUI(), UIType::GameOver);
}

// 10 s offer: the bar closes at 0.008 (9.92 s); a frame of 0.3 s jumps from 0.2 s left to below
// zero, which closes it just the same.
INSTANTIATE_TEST_SUITE_P(Cases, InGameContinueTimeoutTest,
                         ::testing::Values(TimeoutCase{false, 1.0f / 60.0f, 9.92f}, TimeoutCase{true, 1.0f / 60.0f, 9.92f},
                                           TimeoutCase{false, 0.3f, 10.2f}, TimeoutCase{true, 0.3f, 10.2f}));

// The screen kit's continue screen opens whenever asked; its own conditions are tested on the
// plain round of the world tests.
struct SkipCase {
  const char* name;
  bool offline;
  bool videoLoaded;
  Application::PlatformType platform;
  bool offered;
};
class ContinueConditionsTest : public WorldFixture, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(ContinueConditionsTest, OfferNeedsTheNetworkAndOnPhonesAVideo) {
  const SkipCase& c = GetParam();
  Build();
  Application::SetOffline(c.offline);
  Application::SetPlatform(c.platform);
  FakeAds ads(&engine());
  ads.SetLoadResult(c.videoLoaded ? FakeAds::LoadResult::Fill : FakeAds::LoadResult::NoFill);
  MakeAdController(scene(), ads);
  world->StartGame();
  // Six steps of 0.25 s are 1.5 s, enough to leave the start animation; the three after the loss
  // give 0.75 s for the game-over animation.
  Step(6, 0.25f);
  world->GameOver();
  Step(3, 0.25f);
  ASSERT_EQ(world->CurrentGameState(), WorldController::GameStateType::GameOver);
  EXPECT_EQ(ui->UIStack().back(), c.offered ? UIType::GameContinue : UIType::GameOver);
  // Holds for the skipped offers too: the round's one chance counts as used even when no offer was
  // shown.
  EXPECT_TRUE(gameContinue->GameContinueUsed());
}

// The offline case has a video loaded, so the network alone decides it. The last two cases differ
// in platform and video. Tests are named by index because the case names contain spaces, which
// GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueConditionsTest,
    ::testing::Values(SkipCase{"offline", true, true, Application::PlatformType::Android, false},
                      SkipCase{"no video on a phone", false, false, Application::PlatformType::IOS, false},
                      SkipCase{"video loaded", false, true, Application::PlatformType::Android, true},
                      SkipCase{"no video needed in the editor", false, false, Application::PlatformType::Editor, true}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- Game over -------------------------------------------------------------------------------

TEST_F(InGameScreensTest, GameOverSettlesTheRoundsBooks) {
  Text& scoreText = AddText(*gameOver, "Score");
  Text& highScoreText = AddText(*gameOver, "High Score");
  gameOver->_scoreText = &scoreText;
  gameOver->_highScoreText = &highScoreText;
  // With the offer off, a loss leads straight to the game-over screen.
  gameContinue->_gameContinueEnabled = false;
  record().HighScore = 1000;
  // A full list of ten: the new score goes to the front and the oldest entry, 10, drops off the
  // end.
  record().GameOverScoreList = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  record().AdsDelayCounter = 1;

  LoseRound(1234);
  ASSERT_EQ(ui().UIStack()[2], UIType::GameOver);
  EXPECT_EQ(scoreText.text(), "Score: 1,234");
  EXPECT_EQ(highScoreText.text(), "High Score: 1,234");
  EXPECT_EQ(gameController().GameOverCounter(), 1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_NE(std::find(events.begin(), events.end(), "UIGameOver"), events.end());

  // Replaces the record in memory with the one on disk, so the checks below cover what was saved
  // and not just what was set.
  SaveGameController::Instance->LoadGame();  // all of it saved
  EXPECT_EQ(record().HighScore, 1234);
  EXPECT_EQ(record().GameOverScoreList, (std::vector<int>{1234, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(record().AdsDelayCounter, 0);
  EXPECT_FLOAT_EQ(record().AlphaModifier, 0.0f);  // 1,234 is above the target: stays at its floor
}

struct GameOverAdCase {
  const char* name;
  int rounds;  // started in this launch
  Application::PlatformType platform;
  bool ratePrompt;
  // Counted from just before the round, so the banner shown by the game screen is included in each
  // row.
  int bannerShows, bannerHides, interstitials;
};
class GameOverAdTest : public InGameScreensTest, public ::testing::WithParamInterface<GameOverAdCase> {};

TEST_P(GameOverAdTest, RatingPromptOrInterstitial) {
  const GameOverAdCase& c = GetParam();
  Application::SetPlatform(c.platform);
  gameContinue->_gameContinueEnabled = false;
  // Starts at 1 because opening the game screen in LoseRound counts one more: for 5 rounds this
  // adds 4.
  for (int i = 1; i < c.rounds; ++i) gameController().IncrementGamePlayCounter();  // the last: LoseRound
  const AdCalls before = Calls();
  LoseRound();
  EXPECT_EQ(ui().UIStack().back(), c.ratePrompt ? UIType::RateGame : UIType::GameOver);
  EXPECT_EQ(Calls(before), (AdCalls{c.bannerShows, c.bannerHides, c.interstitials}));
}

// The round count decides first: at 5 no interstitial is shown on either platform, and only
// Android gets the rating prompt. The iOS row therefore ends on the plain game-over screen with
// the game screen's banner untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverAdTest,
    // The first banner is the game screen's own; early on the game over hides it, shows an
    // interstitial and the banner again.
    ::testing::Values(GameOverAdCase{"early rounds", 1, Application::PlatformType::Android, false, 2, 1, 1},
                      GameOverAdCase{"rating due", 5, Application::PlatformType::Android, true, 1, 0, 0},
                      GameOverAdCase{"rating due on iOS", 5, Application::PlatformType::IOS, false, 1, 0, 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(InGameScreensTest, GameOverBelowTargetRaisesFairness) {
  gameContinue->_gameContinueEnabled = false;
  // A score of 2 is under the fixture's target of 10, so the modifier leaves its floor of 0.
  LoseRound(2);
  EXPECT_NEAR(record().AlphaModifier, 0.002f, 1e-6f);
}

}  // namespace
}  // namespace ka::test
