/*
 * Tests GameController against a real save file and scene: score and coin changes, counters, time
 * scale, frame rate policy, camera shake, vibration, store pages, pooled pop-ups and the shipped
 * settings. Each fixture test starts with its own temporary folder, save store and controller,
 * then calls the controller and reads the outcome from the record, the file on disk or the scene.
 * Much of the platform is static (Application, Culture, Input, Handheld, Debug), so tests that
 * change it put it back at their end. Components that need settings before they wake are added to
 * an inactive object, filled in and then activated.
 */
#include "core/game_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/asset_controller.h"
#include "core/world_controller.h"
#include "debug/debug_log.h"
#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "platform/io/content.h"
#include "platform/clock/culture.h"
#include "platform/device/application.h"
#include "platform/device/handheld.h"
#include "platform/input/input.h"
#include "platform/io/json.h"
#include "platform/render/camera.h"
#include "platform/scene/prefab.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_test_support.h"
#include "services/ad_controller.h"
#include "testkit/engine_fixture.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_view_score.h"

namespace ka {
namespace {

using test::ReadFile;
using MissionType = MissionController::MissionType;

// The members are initialised in the order they are declared: the folder first, then the store
// that saves into it, then the controller. Moving one changes what exists when the next is made.
class GameControllerTest : public test::EngineFixture {
 protected:
  test::TempDataFolder folder;
  SaveGameController& store = test::MakeSaveStore(scene());
  GameController& game = MakeGame();

  // Safe to call from a member initialiser because it uses nothing but the scene of the base
  // class, which is built first. The component belongs to its scene object, so the fixture keeps
  // only a reference.
  GameController& MakeGame() {
    GameObject& object = scene().CreateObject("GameController");
    auto& controller = object.AddComponent<GameController>();
    return controller;
  }
  SaveGameData& record() { return store.SaveGameData(); }
  // Reads and parses the file again on each call, so it sees what was really written and not the
  // record in memory. The file has to exist already, as the parse result is used directly.
  int CoinOnDisk() const {
    const auto json = Json::Parse(ReadFile(folder.save()));
    return (*json)["Coin"].get<int>();
  }
  int ScoreOnDisk() const {
    const auto json = Json::Parse(ReadFile(folder.save()));
    return (*json)["Score"].get<int>();
  }
};

// ---- Score and coins -----------------------------------------------------------------------

TEST_F(GameControllerTest, CoinChangesClampAndSaveAtOnce) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // Each case starts from its own balance and runs one change; the text names the case when a
  // check fails.
  struct Case {
    const char* what;
    int before;
    std::function<void(GameController&)> change;
    int after;
  };
  // Only AddCoin lets the balance go below zero: 5 - 10 gives -5, while RemoveCoin and SetCoin
  // stop at 0. At the top, kMax - 1 + 10 would not fit in an int, so the sum is held at the
  // maximum.
  const Case cases[] = {
      {"AddCoin adds", 5, [](GameController& g) { g.AddCoin(3, 0); }, 8},
      {"AddCoin takes a negative amount as it is", 5, [](GameController& g) { g.AddCoin(-10, 0); }, -5},
      {"AddCoin stops at the largest balance", kMax - 1, [](GameController& g) { g.AddCoin(10, 0); }, kMax},
      {"RemoveCoin of more than owned leaves 0", 5, [](GameController& g) { g.RemoveCoin(9, 0); }, 0},
      {"RemoveCoin removes", 5, [](GameController& g) { g.RemoveCoin(2, 0); }, 3},
      {"SetCoin below 0 gives 0", 5, [](GameController& g) { g.SetCoin(-3, 0); }, 0},
      {"SetCoin sets", 5, [](GameController& g) { g.SetCoin(40, 0); }, 40},
  };
  for (const Case& c : cases) {
    // Written straight into the record without saving, so the file can match the result only if
    // the change itself saved.
    record().Coin = c.before;
    c.change(game);
    EXPECT_EQ(record().Coin, c.after) << c.what;
    EXPECT_EQ(CoinOnDisk(), c.after) << c.what << ": saved at once";
  }
}

TEST_F(GameControllerTest, ScoreChangesAreNotSavedAndFollowTheScoreMissions) {
  game.AddScore(1, 0);
  game.AddScore(2, 0);
  EXPECT_EQ(record().Score, 3);
  // The file already exists with a score of 0 at this point, and the two additions have not
  // touched it.
  EXPECT_EQ(ScoreOnDisk(), 0) << "a score alone is not saved";
  // As with SetCoin, a negative value becomes 0, so the 4 added next is the whole score.
  game.SetScore(-5, 0);
  EXPECT_EQ(record().Score, 0);
  game.AddScore(4, 0);
  game.AddCoin(1, 0);  // something else saves: the score goes with it
  EXPECT_EQ(ScoreOnDisk(), 4);

  // A chain whose first mission counts the round's score.
  auto chain = std::make_shared<MissionAsset>();
  chain->MissionDictionary[MissionType::Mission1] = {0, 50, "Score 50", MissionData::MissionRewardType::Coin, 10};
  // The asset controller with its chain is in place before the mission controller wakes.
  scene().CreateObject("AssetController").AddComponent<AssetController>().SetMissionAsset(chain);
  GameObject& missionObject = scene().CreateObject("MissionController");
  // Kept inactive until the list of score missions is set, so the component wakes with it.
  missionObject.SetActive(false);
  missionObject.AddComponent<MissionController>()._scoreMissionTypeGroupList = {MissionType::Mission1};
  missionObject.SetActive(true);
  // A reference into the record, so each check below reads the current count.
  const int& missionCounter = record().MissionCounterArray[0];
  // The score still stands at 4 from the first half. Starting again from 0 makes the expected
  // counts 1 and 1 + 2 = 3.
  game.SetScore(0, 0);

  game.AddScore(1, 0);
  EXPECT_EQ(missionCounter, 1) << "the missions get the new score";
  game.AddScore(2, 0);
  EXPECT_EQ(missionCounter, 3) << "the missions get the new score";

  game.SetScore(-5, 0);
  // The score itself is 0 again here, yet the mission keeps the 3 it had reached.
  EXPECT_EQ(missionCounter, 3) << "SetScore counts no mission";
}

TEST_F(GameControllerTest, CountersRollUpAfterEachChange) {
  GameObject& ui = scene().CreateObjectAs<RectTransform>("Counters");
  auto& scoreText = ui.CreateChildAs<RectTransform>("Score").AddComponent<Text>();
  auto& coinText = ui.CreateChildAs<RectTransform>("Coin").AddComponent<Text>();
  auto& score = ui.AddComponent<UIViewScore>();
  auto& coin = ui.AddComponent<UIViewCoin>();
  score._scoreText = &scoreText;
  coin._coinText = &coinText;
  // The controller is given both views directly, so a change of score or coins can reach their
  // texts.
  game._uiViewScore = &score;
  game._uiViewCoin = &coin;
  // Fixes the grouping sign to a comma whatever the machine running the test is set to.
  Culture::SetDeviceForTesting("en_US.UTF-8");
  Step();

  game.AddScore(1234, 0);
  game.SetCoin(1234567, 0);
  // No frame passes between the changes and these checks: with 0 as the second argument the final
  // number is there at once.
  EXPECT_EQ(scoreText.text(), "1,234");
  EXPECT_EQ(coinText.text(), "1,234,567");
  Culture::SetDeviceForTesting("");
}

// ---- Counters and world control ------------------------------------------------------------

TEST_F(GameControllerTest, PauseAndResumeSetTheTimeScaleWithoutRemembering) {
  // A scale other than 1 shows what resuming does: it sets 1 and does not bring back the 0.5 from
  // before the pause.
  Time::SetTimeScale(0.5f);
  game.PauseGame();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  game.ResumeGame();
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  game.IncrementGamePlayCounter();
  game.IncrementGamePlayCounter();
  game.IncrementGameOverCounter();
  EXPECT_EQ(game.GamePlayCounter(), 2);
  EXPECT_EQ(game.GameOverCounter(), 1);
  game.ResetGameCounters();
  EXPECT_EQ(game.GamePlayCounter() + game.GameOverCounter(), 0);
}

TEST_F(GameControllerTest, FrameRatePolicyAndMultiTouchApplyBeforeTheFirstFrame) {
  struct Case {
    GameController::TargetFrameRateType policy;
    int rate;
    int vsync;
  };
  const Case cases[] = {
      {GameController::TargetFrameRateType::SixtyFramesPerSecond, 60, 0},
      {GameController::TargetFrameRateType::ThirtyFramesPerSecond, 30, 2},
      {GameController::TargetFrameRateType::Uncapped, 45, 1},  // left as they were
  };
  for (const Case& c : cases) {
    // Neither 45 nor 1 is a value the two capped policies set, so finding both unchanged shows
    // that the uncapped policy leaves them alone.
    Application::SetTargetFrameRate(45);
    Application::SetVSyncCount(1);
    // The fixture has already made a controller. Clearing Instance means the new one finds no
    // earlier holder.
    GameController::Instance = nullptr;
    GameObject& object = scene().CreateObject("Another GameController");
    auto& controller = object.AddComponent<GameController>();
    // The object is already active when these are set, so the policy has to be applied during the
    // step below and not when the component is added.
    controller._targetFrameRate = c.policy;
    controller._multiTouchEnabled = false;
    Step();
    EXPECT_EQ(Application::targetFrameRate(), c.rate);
    EXPECT_EQ(Application::vSyncCount(), c.vsync);
    EXPECT_FALSE(Input::multiTouchEnabled());
    // Removed at once, so the next case does not run beside this controller.
    DestroyImmediate(&object);
  }
  Application::Reset();
  Input::SetMultiTouchEnabled(true);
}

// ---- Feedback ------------------------------------------------------------------------------

TEST_F(GameControllerTest, ASecondShakeDuringOneIsDroppedAndTheCameraSettles) {
  GameObject& cameraObject = scene().CreateObject("Main Camera");
  cameraObject.AddComponent<Camera>();
  // A position away from the origin, so coming back to it differs from being reset to zero.
  cameraObject.transform().SetLocalPosition({0, 0, -10});

  game.ShakeCamera(0.5f, 1.0f, 10, 90.0f);
  EXPECT_TRUE(game.ShakingCamera());
  Step(15, 0.02f);  // 0.3 s
  // Would last 2 s if it were accepted. The steps come to 0.3 + 0.22 = 0.52 s, just past the first
  // shake's 0.5 s, so a shake still running then would be this one.
  game.ShakeCamera(2.0f, 1.0f, 10, 90.0f);
  Step(11, 0.02f);  // past the first shake's 0.5 s
  EXPECT_FALSE(game.ShakingCamera()) << "the first shake was not extended";
  EXPECT_EQ(cameraObject.transform().localPosition(), Vector3(0, 0, -10));

  game.ShakeCamera(1.0f, 1.0f, 10, 90.0f);
  // Takes the camera away while a 1 s shake is running, so that shake cannot reach its normal end.
  DestroyImmediate(&cameraObject);  // its shake dies with it
  GameObject& another = scene().CreateObject("New Camera");
  another.AddComponent<Camera>();
  Step();
  game.ShakeCamera(0.1f, 1.0f, 10, 90.0f);
  Step(10, 0.02f);
  // Only about 0.2 s has been stepped since the camera went, far less than the lost shake's 1 s,
  // so its flag cannot have cleared by simply running out. The new 0.1 s shake has had time to
  // finish.
  EXPECT_FALSE(game.ShakingCamera()) << "a shake lost with its camera does not block the next one";
}

TEST_F(GameControllerTest, VibrateFollowsTheOption) {
  int buzzes = 0;
  // The callback counts into a local variable by reference, so it has to be removed before the
  // test returns.
  Handheld::SetVibratorForTesting([&] { ++buzzes; });
  // Nothing has set the option yet: a new record has vibration switched on, and this call makes
  // the one buzz expected below.
  game.Vibrate();
  record().VibrateEnabled = false;
  game.Vibrate();
  Handheld::SetVibratorForTesting(nullptr);
  EXPECT_EQ(buzzes, 1);
}

TEST(NumberFormatTest, GroupsThousandsInTheDeviceCulture) {
  Culture::SetDeviceForTesting("en_US.UTF-8");
  EXPECT_EQ(GameController::NumberToStringCommaNumber(1234567), "1,234,567");
  // The sign is not counted as a digit: three digits follow the comma and no separator lands right
  // after the minus.
  EXPECT_EQ(GameController::NumberToStringCommaNumber(-1000), "-1,000");
  EXPECT_EQ(GameController::NumberToStringCommaNumber(999), "999");
  // The culture is looked up on each call, so the same number changes its separator within one
  // run.
  Culture::SetDeviceForTesting("de_DE.UTF-8");
  EXPECT_EQ(GameController::NumberToStringCommaNumber(1234567), "1.234.567");
  Culture::SetDeviceForTesting("");
}

TEST_F(GameControllerTest, InternetCheckFollowsReachability) {
  // Forces the answer, so the check does not depend on the network of the machine running the
  // test.
  Application::SetOffline(true);
  EXPECT_FALSE(GameController::CheckInternetAvailability());
  Application::SetOffline(false);
}

TEST_F(GameControllerTest, RateGameClicksAndOpensThePlatformsStorePage) {
  std::vector<std::string> opened;
  // Stands in for the system's browser: it records the address and reports success. It holds the
  // local list by reference and is removed at the end for that reason.
  Application::SetUrlOpenerForTesting([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game._androidURL = "https://play.google.com/store/apps/details?id=com.maker.kickarena";
  game._iOSURL = "https://itunes.apple.com/us/app/kick-arena/id42?mt=8";

  struct Case {
    Application::PlatformType platform;
    std::vector<std::string> opens;
  };
  // The iOS address already carries a query (?mt=8), so the review request is joined with & and
  // not with a second question mark. The editor has no store page and opens nothing.
  const Case cases[] = {
      {Application::PlatformType::Android, {game._androidURL}},
      {Application::PlatformType::IOS, {game._iOSURL + "&action=write-review"}},
      {Application::PlatformType::Editor, {}},
  };
  for (const Case& c : cases) {
    opened.clear();
    Application::SetPlatform(c.platform);
    game.RateGame();
    EXPECT_EQ(opened, c.opens) << Application::PlatformName(c.platform);
  }
  Application::SetUrlOpenerForTesting(nullptr);
  Application::Reset();
}

TEST_F(GameControllerTest, StoreAddressTestsOpenOrReportTheBuildError) {
  std::vector<std::string> errors;
  // The message arrives as a view, so it is copied into a string that can be kept after the call.
  Debug::SetListenerForTesting([&](DebugFile::LogType, std::string_view m) { errors.emplace_back(m); });
  std::vector<std::string> opened;
  Application::SetUrlOpenerForTesting([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });

  // Neither address has been set yet, so these two calls each report an error and open nothing.
  game.TestAndroidURL();
  game.TestIOSURL();
  game._iOSURL = "https://itunes.apple.com/us/app/kick-arena/id42?mt=8";
  game.TestIOSURL();

  // Exactly two messages in call order: the third call, made with an address in place, adds none.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "Build Error - Android store page URL not setup properly.\nWill fail android publish build.",
                        "Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build."}));
  // The address is opened as it is, without the review request that RateGame adds on iOS.
  EXPECT_EQ(opened, (std::vector<std::string>{game._iOSURL}));
  Debug::SetListenerForTesting(nullptr);
  Application::SetUrlOpenerForTesting(nullptr);
}

TEST_F(GameControllerTest, EditValidationClampsTheAppleIdAndCopiesTheRewardAmount) {
  GameObject& adObject = scene().CreateObject("Ad Controller");
  adObject.SetActive(false);  // settings only: its own set-up is not what is tested here
  AdController& ads = adObject.AddComponent<AdController>();
  // The inactive object has not woken, so the shared instance is set by hand; the reward amount is
  // copied to the controller found there.
  AdController::Instance = &ads;
  game._appleID = -4;
  game._currencyRewardVideoAdRewardAmount = 35;
  game.OnValidate();
  EXPECT_EQ(game.AppleID(), 0);
  EXPECT_EQ(ads.AdmobRewardBasedVideoRewardAmount(), 35);
}

// ---- World-space pop-ups -------------------------------------------------------------------

TEST_F(GameControllerTest, PopUpShortcutsPlaceAPooledObjectAndStartIt) {
  // Gives each prefab a RectTransform at its root, as these pop-ups live under canvases.
  auto rect = [] { return std::make_unique<RectTransform>(); };
  Prefabs::Register("GameControllerTestPopUp", [](GameObject& root) {
    root.CreateChildAs<RectTransform>("Label").AddComponent<Text>().SetText("old");
    root.AddComponent<PoolWorldUIGameObjectAnimator>()._totalDuration = 5.0f;
  }, rect);
  Prefabs::Register("GameControllerTestLabel", [](GameObject& root) {
    root.CreateChildAs<RectTransform>("Label").AddComponent<Text>().SetText("old");
    root.AddComponent<PoolWorldUIImageAndTextAnimator>()._totalDuration = 5.0f;
  }, rect);
  // Has no animator: a progress bar is handed to its caller, so nothing on it ends its run.
  Prefabs::Register("GameControllerTestBar", [](GameObject&) {}, rect);
  GameObject& poolObject = scene().CreateObject("PoolController");
  poolObject.SetActive(false);
  auto& pools = poolObject.AddComponent<PoolController>();
  // Star and WorldUIGameObject share one prefab, so the check at the end shows that a pop-up goes
  // back by pool type and not by prefab.
  const std::pair<PoolController::PoolType, const char*> kinds[] = {
      {PoolController::PoolType::WorldUIGameObject, "GameControllerTestPopUp"},
      {PoolController::PoolType::Star, "GameControllerTestPopUp"},
      {PoolController::PoolType::WorldUIImageAndText, "GameControllerTestLabel"},
      {PoolController::PoolType::WorldUIProgressBar, "GameControllerTestBar"}};
  for (const auto& [type, prefab] : kinds) {
    PoolData data;
    data.GameObjectPrefab = prefab;
    data.Amount = 1;
    pools._poolDictionary.emplace_back(type, data);
  }
  // Activated only now, with all four entries in place, because the pools are built from this
  // list.
  poolObject.SetActive(true);

  // The world's pop-up container, built by the world controller on its world canvas.
  GameObject& worldObject = scene().CreateObject("WorldController");
  worldObject.SetActive(false);
  auto& world = worldObject.AddComponent<WorldController>();
  // The cast holds because the canvas object was created with a RectTransform as its transform.
  world._worldCanvasRectTransform = static_cast<RectTransform*>(&scene().CreateObjectAs<RectTransform>("World Canvas").transform());
  worldObject.SetActive(true);
  ASSERT_NE(world.PoolWorldUIContainerRectTransform(), nullptr);
  GameObject& popUps = world.PoolWorldUIContainerRectTransform()->gameObject();

  GameObject& container = scene().CreateObjectAs<RectTransform>("Screen pop-ups");
  GameObject& target = scene().CreateObject("Enemy");
  target.transform().SetPosition({3, 4, 0});

  // Position is target plus offset: (3, 4, 0) + (0, 1, 0) = (3, 5, 0). The text replaces the
  // label's "old", which the pooled object carries from its prefab.
  game.DisplayWorldUIGameObjectAndPool(PoolController::PoolType::Star, &container.transform(), target.transform(),
                                       {0, 1, 0}, "+12");
  GameObject& popUp = container.GetChild(0);
  EXPECT_TRUE(popUp.activeInHierarchy());
  EXPECT_EQ(popUp.transform().position(), Vector3(3, 5, 0));
  EXPECT_EQ(popUp.GetComponentInChildren<Text>()->text(), "+12");
  EXPECT_TRUE(popUp.GetComponent<PoolWorldUIGameObjectAnimator>()->Animating());

  // This shortcut takes neither a pool type nor a parent: the label comes from the
  // WorldUIImageAndText pool and goes under the world controller's container.
  game.DisplayWorldUIImageAndTextAndPool(target.transform(), {1, 0, 0}, "Nice!");
  ASSERT_EQ(popUps.childCount(), 1);
  GameObject& label = popUps.GetChild(0);
  EXPECT_EQ(label.transform().position(), Vector3(4, 4, 0));
  EXPECT_EQ(label.GetComponentInChildren<Text>()->text(), "Nice!");

  GameObject& barParent = scene().CreateObject("Bars");
  // Hands the object back to the caller, already active and placed at (3, 4, 0) + (0, -1, 0) = (3,
  // 3, 0), under the parent it was given.
  GameObject* bar = game.GetWorldUIProgressBarFromPool(PoolController::PoolType::WorldUIProgressBar,
                                                       &barParent.transform(), target.transform(), {0, -1, 0});
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parent(), &barParent);
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_EQ(bar->transform().position(), Vector3(3, 3, 0));

  // Each pop-up goes back to the pool it was taken from when its run ends.
  Step(60, 0.1f);
  // The steps add up to 6 s, past the 5 s both animators run. The references remain valid because
  // the objects are moved back to their pools and not destroyed.
  EXPECT_EQ(popUp.parent(), &pools.FindPool(PoolController::PoolType::Star)->ContainerTransform->gameObject());
  EXPECT_EQ(label.parent(), &pools.FindPool(PoolController::PoolType::WorldUIImageAndText)->ContainerTransform->gameObject());
}

// ---- Settings ------------------------------------------------------------------------------

TEST(GameSettingsTest, TheGamesSettingsLoadWithStoreAddressesInTheirShapes) {
  // Clears what earlier tests may have left, since the check below expects no content error at
  // all.
  Content::Clear();
  ContentFile file("game.json");
  // A bare controller without a scene object is enough, as loading only fills in its settings.
  GameController controller;
  GameController::Load(file, controller);
  EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());
  EXPECT_EQ(controller.Build(), GameController::BuildType::PublishBuild);
  EXPECT_FALSE(controller.CurrencyName().empty());
  // A match at position 0 means that the address begins with this text.
  EXPECT_EQ(controller.AndroidURL().rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
  // Ties two settings together: the store address must end in the same number as the Apple ID. An
  // ID of 42 needs an address ending in /id42?mt=8.
  const std::string iosTail = "/id" + std::to_string(controller.AppleID()) + "?mt=8";
  EXPECT_GT(controller.AppleID(), 0);
  // Must hold before the subtraction below: sizes are unsigned, so a shorter address would wrap to
  // a huge start position and substr would throw.
  ASSERT_GE(controller.IOSURL().size(), iosTail.size());
  EXPECT_EQ(controller.IOSURL().substr(controller.IOSURL().size() - iosTail.size()), iosTail);
  EXPECT_EQ(controller.IOSURL().rfind("https://itunes.apple.com/", 0), 0u);
  Content::Clear();
}

}  // namespace
}  // namespace ka
