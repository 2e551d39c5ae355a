// The mission screen: the list grown from one template, the four looks, and claiming rewards with
// their coin animations, refusals, timings and events.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "effects/pool_controller.h"
#include "effects/ui_rect_transform_scale_animator.h"
#include "platform/io/content.h"
#include "platform/clock/culture.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/mission.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_test_support.h"
#include "services/analytics_controller.h"
#include "testkit/engine_fixture.h"
#include "ui/menu_settings.h"
#include "ui/mission_screen_prefabs.h"
#include "ui/ui_controller.h"
#include "ui/ui_mission.h"
#include "testkit/headless_drawing.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

using MissionType = MissionController::MissionType;
using CoinAnimationType = Mission::CoinAnimationType;

// A test first writes its save through record() and its goals through asset or Reach, then calls
// Build, which wakes the controllers and the screen, and then Show. Item, Coins and ActiveCoins
// read pointers that Build fills in, so they need it to have run.
class MissionScreenTest : public test::EngineFixture {
 protected:
  MissionScreenTest() : _input(engine()) {
    Sprite::SetArtDirectory(std::string(KA_ASSETS_DIR) + "/art");
    Culture::SetDeviceForTesting("en_US.UTF-8");
    Screen::SetSize(1280, 720);
    Input::Reset();
    // The members are already constructed when this body runs, so the fake analytics exists before
    // the controller wakes.
    scene().CreateObject("AnalyticsController").AddComponent<AnalyticsController>();
    // Missions 1-10: goal 5 each, rewards 50, 35, 10, then 20 each.
    const int rewards[] = {50, 35, 10, 20, 20, 20, 20, 20, 20, 20};
    // The index is cast straight to MissionType, so mission N sits at index N - 1: Reach(2) and
    // Item(2) both concern Mission3, whose reward is 10.
    for (int i = 0; i < 10; ++i)
      asset.MissionDictionary[static_cast<MissionType>(i)] = {0, 5, "Score 5 points in one round",
                                                              MissionData::MissionRewardType::Coin, rewards[i]};
  }
  ~MissionScreenTest() override {
    // The drawing goes first, while the sprites are still loaded. Left to its own member
    // destructor, it would go only after this body had unloaded them.
    drawing.reset();
    Input::Reset();
    Sprite::UnloadAll();
    Culture::SetDeviceForTesting("");
  }

  SaveGameData& record() { return store.SaveGameData(); }

  /// The game as the scene builder puts it together, woken in its creation order.
  void Build(CoinAnimationType coins = CoinAnimationType::SlideToCoinIcon, MissionType last = MissionType::Mission10) {
    // This is the object that asset refers to, so a test can fill it before Build and still change
    // a counter afterwards.
    scene().CreateObject("AssetController").AddComponent<AssetController>().SetMissionAsset(chain);
    scene().CreateObject("Camera").AddComponent<Camera>();
    scene().CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& missionsObject = scene().CreateObject("MissionController");
    // Kept inactive until the last mission and the score group are set, because the controller
    // would otherwise wake with the defaults.
    missionsObject.SetActive(false);
    missions = &missionsObject.AddComponent<MissionController>();
    missions->_lastMissionType = last;
    missions->_scoreMissionTypeGroupList = {MissionType::Mission1, MissionType::Mission2, MissionType::Mission3};
    missionsObject.SetActive(true);

    // The prefabs are registered before the pool wakes, since the pool knows its coin only by the
    // prefab's name.
    MissionScreenPrefabs::RegisterPrefabs();
    GameObject& poolsObject = scene().CreateObject("PoolController");
    poolsObject.SetActive(false);
    pools = &poolsObject.AddComponent<PoolController>();
    PoolData coinPool;
    coinPool.GameObjectPrefab = MissionScreenPrefabs::kMissionCoin;
    // Twenty coins is the most a test can see at once: the reward of 50 is also shown with 20.
    coinPool.Amount = 20;
    pools->_poolDictionary = {{PoolController::PoolType::UIMissionCoin, coinPool}};
    poolsObject.SetActive(true);
    scene().CreateObject("GameController").AddComponent<GameController>();

    GameObject& uiRoot = scene().CreateObject("UI");
    ui = &uiRoot.AddComponent<UIController>();
    // The reference size is 1.5 times the 1280 x 720 screen in both directions, so one canvas unit
    // is two thirds of a pixel.
    GameObject& canvas = test::ScaledCanvas(uiRoot.CreateChildAs<RectTransform>("Canvas"), {1920, 1080});
    auto& counter = static_cast<RectTransform&>(canvas.CreateChildAs<RectTransform>("Coin Container").transform());
    // Both anchors lie in the top right corner, so the negative offsets below lead left and down
    // into the canvas.
    counter.SetAnchors({1, 1}, {1, 1});
    counter.SetSizeDelta({300, 100});
    counter.SetAnchoredPosition({-172, -34});
    coinIcon = &static_cast<RectTransform&>(counter.gameObject().CreateChildAs<RectTransform>("Coin Icon").transform());
    coinIcon->SetSizeDelta({76, 76});
    coinIcon->gameObject().AddComponent<Image>();
    coinContainer = &counter;

    GameObject& hold = canvas.CreateChildAs<RectTransform>("Holder");
    hold.SetActive(false);  // the screen's settings go in before it wakes
    screen = &MissionScreenPrefabs::BuildMissionScreen(hold, MenuSettings{}, coinContainer, coinIcon);
    screen->_coinAnimationType = coins;
    // Moving from the inactive holder to the active canvas is what wakes the screen, now that its
    // animation type is set.
    screen->gameObject().SetParent(&canvas, false);
    // The empty holder would otherwise stay among the canvas's children, whose order the tests
    // check through the coin container's sibling index.
    DestroyImmediate(&hold);
    Step();  // every Start
  }

  /// Draws every frame from now on (slow; for screenshots).
  void StartDrawing() {
    drawing = std::make_unique<test::HeadlessDrawing>(engine());
    ASSERT_TRUE(*drawing);
  }
  void Show() {
    screen->Display(false);
    Step(20);  // the display animation (real time)
    LayoutUtility::RebuildLayout(UIController::Instance->gameObject());  // what the next UI pass would do
  }
  // Counts from 0, so Item(0) is the first mission. An index past the end throws from at() instead
  // of reading outside the list, which also catches a list that grew too short.
  Mission& Item(int i) { return *screen->MissionArray().at(static_cast<std::size_t>(i)); }
  // Lists the pool's coins whether active or not, in pool order. The sliding test relies on that
  // order being the order in which coins leave. The pool keeps ownership, so the pointers last
  // only as long as its objects do.
  std::vector<GameObject*> Coins() {
    std::vector<GameObject*> coins;
    for (const auto& c : pools->FindPool(PoolController::PoolType::UIMissionCoin)->PooledGameObjectList)
      coins.push_back(c.get());
    return coins;
  }
  int ActiveCoins() {
    int n = 0;
    for (GameObject* c : Coins()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  /// A mission's goal reached, as a round would leave it.
  void Reach(int index) {
    // The count is kept in the save and in the asset, and both are set so that they agree whether
    // this runs before Build or after it. The 5 is the goal given to the ten missions in the
    // constructor.
    record().MissionCounterArray[static_cast<std::size_t>(index)] = 5;
    asset.MissionDictionary[static_cast<MissionType>(index)].CurrentCounter = 5;
  }
  // Steps of 0.005 s are finer than the gap between two coins and than the margins around the
  // expected end times.
  void Run(float seconds) { RunFor(seconds, 0.005f); }
  // A running claim turns hiding off and its end turns it on again, so the tests use this as the
  // sign that a claim is over.
  bool HidingEnabled() const { return UIController::Instance->UIHideEnabled(); }

  // Members are constructed in the order they are declared, so the temporary folder stands before
  // the save store on the next line is made.
  test::TempDataFolder folder;
  SaveGameController& store = test::MakeSaveStore(scene());
  std::shared_ptr<MissionAsset> chain = std::make_shared<MissionAsset>();
  MissionAsset& asset = *chain;
  std::unique_ptr<test::HeadlessDrawing> drawing;
  MissionController* missions = nullptr;
  PoolController* pools = nullptr;
  UIController* ui = nullptr;
  UIMission* screen = nullptr;
  RectTransform* coinContainer = nullptr;
  RectTransform* coinIcon = nullptr;
  // Declared before events, which is a reference to this object's own list: it follows later
  // sends, and Clear() empties it too.
  FakeAnalytics analytics;
  /// The analytics events sent, in order.
  const std::vector<std::string>& events = analytics.events();

 private:
  InputSystem _input;
};

TEST_F(MissionScreenTest, TheListGrowsFromItsTemplateToTheMissionsInUse) {
  Build(CoinAnimationType::SlideToCoinIcon, MissionType::Mission10);
  ASSERT_EQ(screen->MissionArray().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Item(i).Index(), i);
    // The first item is the template itself and keeps its own name. The copies are numbered from
    // 2, so index 1 is "Mission (2)" and index 9 is "Mission (10)".
    if (i > 0) {
      EXPECT_EQ(Item(i).gameObject().name(), "Mission (" + std::to_string(i + 1) + ")");
    }
  }
  EXPECT_FLOAT_EQ(screen->MissionScrollRect()->verticalNormalizedPosition(), 1.0f);
}

TEST_F(MissionScreenTest, EachItemShowsItsPlaceInTheChain) {
  // The current mission is index 2. Index 0 is finished and claimed, index 1 finished but
  // unclaimed, index 2 stands at 3 of 5, and 3 and 4 are still locked, which gives one item for
  // each row of the table below.
  record().CurrentMissionType = 2;
  record().MissionCounterArray = {5, 5, 3};
  record().MissionClaimedCounterArray = {1};
  Build();
  Show();
  EXPECT_EQ(events, std::vector<std::string>{"UIMission"});
  // While the screen is shown the coin container is the canvas's last child; hiding the screen
  // moves it back to the front of the list.
  EXPECT_EQ(coinContainer->GetSiblingIndex(), coinContainer->gameObject().parent()->childCount() - 1);

  // One row per item in chain order, each column holding the expected state of one part of the
  // item.
  struct Look {
    const char* name;
    bool cover, lockImage, lockInfo, pressable, reward, hint, claimed;
  };
  const Look looks[] = {
      {"claimed", false, false, false, false, false, false, true},
      {"done", false, false, false, true, true, true, false},
      {"current", false, false, false, true, true, false, false},
      {"next", true, false, true, false, true, false, false},
      {"later", true, true, false, false, true, false, false},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(looks[i].name);
    Mission& m = Item(i);
    EXPECT_EQ(m._lockedBackgroundGameObject->activeSelf(), looks[i].cover);
    // The lock image and the lock text are compared only on covered items, so the false values in
    // the first three rows are not checked.
    if (looks[i].cover) {
      EXPECT_EQ(m._lockedImageGameObject->activeSelf(), looks[i].lockImage);
      EXPECT_EQ(m._lockedInfoTextGameObject->activeSelf(), looks[i].lockInfo);
    }
    EXPECT_EQ(m._missionButton->interactable(), looks[i].pressable);
    EXPECT_EQ(m._rewardContainerGameObject->activeSelf(), looks[i].reward);
    EXPECT_EQ(m._tapToClaimTextGameObject->activeSelf(), looks[i].hint);
    EXPECT_EQ(m._claimedTextGameObject->activeSelf(), looks[i].claimed);
  }
  EXPECT_TRUE(Item(1)._tapToClaimTextGameObject->GetComponent<UIRectTransformScaleAnimator>()->Animating());
  // Three points of the goal of 5, and below it the third entry of the reward table.
  EXPECT_EQ(Item(2)._counterText->text(), "3/5");
  EXPECT_EQ(Item(2)._coinRewardText->text(), "10");
  EXPECT_EQ(Item(2)._contentText->text(), "Score 5 points in one round");
}

TEST_F(MissionScreenTest, FiftyCoinsSlideAsTwentyCoinsAQuarterTickApartAndTheClaimEndsAt0875) {
  record().CurrentMissionType = 1;
  Reach(0);
  Build();
  Show();
  const int before = record().Coin;
  Item(0)._missionButton->Press();
  // The reward is paid and written to the save file at the press itself, before a single frame of
  // the animation, so it does not depend on the coins arriving.
  EXPECT_EQ(record().Coin, before + 50);
  EXPECT_NE(test::ReadFile(folder.save()).find("\"Coin\": " + std::to_string(before + 50)), std::string::npos);
  EXPECT_EQ(record().MissionClaimedCounterArray[0], 1);
  EXPECT_EQ(events.back(), "UIMissionClaimed");
  // Until the last coin lands the screen can be neither left through the controller nor scrolled.
  EXPECT_FALSE(HidingEnabled());
  EXPECT_FALSE(screen->MissionScrollRect()->enabled());
  EXPECT_EQ(ActiveCoins(), 20);

  const std::vector<GameObject*> coins = Coins();
  const Vector3 start = Item(0)._coinRectTransform->position();
  // A waiting coin rests at the item's own coin, so a larger distance than this small tolerance
  // means that it has set off.
  auto moved = [&](int i) { return (coins[static_cast<std::size_t>(i)]->transform().position() - start).magnitude() > 0.01f; };
  Run(0.015f);
  EXPECT_TRUE(moved(0));
  EXPECT_FALSE(moved(1));
  Run(0.02f);  // 0.035 s
  EXPECT_TRUE(moved(1));
  EXPECT_FALSE(moved(2));
  Run(0.8f);  // 0.835 s: the last coin is still on its way
  EXPECT_FALSE(HidingEnabled());
  // The runs add up to 0.015 + 0.02 + 0.8 = 0.835 s before this one and 0.885 s after it, on
  // either side of the expected 0.875 s.
  Run(0.05f);  // 0.885 s
  EXPECT_TRUE(HidingEnabled());
  EXPECT_EQ(ActiveCoins(), 0);
  EXPECT_TRUE(screen->MissionScrollRect()->enabled());
  EXPECT_TRUE(Item(0)._claimedTextGameObject->activeSelf());
  EXPECT_FALSE(Item(0)._rewardContainerGameObject->activeSelf());
  EXPECT_EQ(Item(0)._coinRewardText->text(), "0");
}

TEST_F(MissionScreenTest, OnlyTextCountsTheRewardDownOverItsOwnTime) {
  // The countdown's length depends on the reward, so each case carries its own expected duration.
  struct Case {
    int index;
    int reward;
    float duration;
  };
  record().CurrentMissionType = 3;
  Reach(1);
  Reach(2);
  Build(CoinAnimationType::OnlyText);
  Show();
  // The claims run one after the other in the same screen, since a second claim is refused while
  // the first is counting.
  for (const Case c : {Case{1, 35, 0.8375f}, Case{2, 10, 0.7f}}) {
    SCOPED_TRACE(c.reward);
    Item(c.index)._missionButton->Press();
    EXPECT_EQ(Item(c.index)._coinRewardText->text(), std::to_string(c.reward));  // the first step shows it all
    EXPECT_EQ(ActiveCoins(), 0);
    Run(c.duration / 2.0f);
    const int half = std::stoi(Item(c.index)._coinRewardText->text());
    EXPECT_GT(half, 0);
    EXPECT_LT(half, c.reward);
    // This stops about 0.015 s short of the end and the next run goes about as far past it. For 35
    // coins hiding is still off at 0.8225 s and on again at 0.8525 s.
    Run(c.duration / 2.0f - 0.015f);
    EXPECT_FALSE(HidingEnabled());
    Run(0.03f);
    EXPECT_TRUE(HidingEnabled());
    EXPECT_EQ(Item(c.index)._coinRewardText->text(), "0");
  }
}

TEST_F(MissionScreenTest, RisingCoinsClimbAndTheClaimEndsAfterTheirFade) {
  record().CurrentMissionType = 5;
  Reach(3);  // reward 20: 20 coins, 0.02 s apart
  Build(CoinAnimationType::RisingCoin);
  Show();
  screen->MissionScrollRect()->SetVerticalNormalizedPosition(0.5f);  // the fourth item into the visible band
  Item(3)._missionButton->Press();
  const std::vector<GameObject*> coins = Coins();
  // Read after the press but before any time passes, so it is the height the coins start from.
  const float startY = Item(3)._coinRectTransform->position().y;
  Run(0.09f);
  const float risen = coins[0]->transform().position().y - startY;
  // 720 / 20 = 36 pixels, with half a pixel of tolerance.
  EXPECT_NEAR(risen, 720.0f / 20.0f, 0.5f);  // a twentieth of the screen's height
  EXPECT_LT(coins[0]->GetComponentInChildren<Image>(true)->color().a, 1.0f);
  // Ends 0.4 / 3 + 0.02 × 19 = 0.5133 s after the press.
  Run(0.41f);
  // 0.09 + 0.41 = 0.50 s have passed here, and 0.525 s after the next run, so the end at 0.5133 s
  // lies between the two checks.
  EXPECT_FALSE(HidingEnabled());
  Run(0.025f);
  EXPECT_TRUE(HidingEnabled());
  EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(MissionScreenTest, TheThirdClaimOfASaveIsAMultipleClaim) {
  record().CurrentMissionType = 4;
  for (int i = 0; i < 3; ++i) Reach(i);
  Build(CoinAnimationType::OnlyText);
  Show();
  // Drops the event that opening the screen sent, so that the list compared below holds the claims
  // alone.
  analytics.Clear();
  for (int i = 0; i < 3; ++i) {
    Item(i)._missionButton->Press();
    // Long enough for each countdown to finish; a press during a running claim would be ignored
    // and its event would be lacking.
    Run(1.0f);
  }
  // The third claim sends the multiple event in place of the ordinary one, not in addition to it.
  EXPECT_EQ(events, (std::vector<std::string>{"UIMissionClaimed", "UIMissionClaimed", "UIMissionMultipleClaimed"}));
}

TEST_F(MissionScreenTest, PressesAtTheWrongTimeDoNothing) {
  // Mission 1 is claimed, mission 2 is ready to claim, mission 3 is current with 2 of 5, and
  // mission 4 is locked.
  record().CurrentMissionType = 2;
  Reach(0);
  Reach(1);
  record().MissionCounterArray[2] = 2;
  record().MissionClaimedCounterArray[0] = 1;
  Build(CoinAnimationType::OnlyText);
  Show();
  const int coins = record().Coin;

  Item(0).ClaimReward();  // already claimed
  Item(3).ClaimReward();  // locked
  EXPECT_EQ(record().Coin, coins);

  Item(1).ClaimReward();  // starts counting ...
  record().MissionClaimedCounterArray[2] = 0;
  Reach(2);
  Item(2).ClaimReward();  // ... so another claim waits
  EXPECT_EQ(record().MissionClaimedCounterArray[2], 0);
  // Lets mission 2's claim end, so that the refusals checked next are not simply due to a claim
  // still running.
  Run(1.0f);
  // Mission 3 is made unfinished again in both places that hold its count.
  record().MissionCounterArray[2] = 2;
  asset.MissionDictionary[MissionType::Mission3].CurrentCounter = 2;

  // Outside the visible band: the band is moved below the item.
  Mission& current = Item(2);
  RectTransform* top = current._topBoundary;
  // The real top boundary is kept and put back below, since the next check needs the item inside
  // the band.
  current._topBoundary = current._bottomBoundary;
  current.ClaimReward();
  EXPECT_FLOAT_EQ(current._incompleteText->color().a, 0.0f);  // not even the hint
  current._topBoundary = top;

  // Unfinished: only the hint flashes — up to opaque and back.
  current.ClaimReward();
  EXPECT_EQ(record().MissionClaimedCounterArray[2], 0);
  // The hint is at its brightest 0.22 s after the press, slightly enlarged, and has faded out
  // again by 1.02 s.
  Run(0.22f);
  EXPECT_NEAR(current._incompleteText->color().a, 1.0f, 1e-3f);
  EXPECT_NEAR(current._incompleteText->transform().localScale().x, 1.05f, 1e-3f);
  Run(0.8f);
  EXPECT_NEAR(current._incompleteText->color().a, 0.0f, 1e-3f);
  // A single total covers the whole test: one refused press that paid out would change it.
  EXPECT_EQ(record().Coin, coins + 35);  // only mission 2's reward was paid
}

TEST_F(MissionScreenTest, ATapOnADoneItemClaimsItAndHidingTheScreenPutsThingsBack) {
  record().CurrentMissionType = 1;
  Reach(0);
  Build();
  Show();
  const Vector3 at = Item(0).transform().position();
  // Sent through the input and event systems instead of Button::Press, with a frame after each
  // event so that the touch is seen going down and then up.
  Input::InjectTouchBegin(0, {at.x - 100, at.y});  // left of the reward, on the item
  Step();
  Input::InjectTouchEnd(0, {at.x - 100, at.y});
  Step();
  EXPECT_EQ(record().MissionClaimedCounterArray[0], 1);
  EXPECT_GT(ActiveCoins(), 0);

  // Called on the screen itself while the claim is still running and the coins are out, so the
  // screen has to tidy up on its own.
  screen->Hide(false);  // left mid-claim: the coins go back
  EXPECT_EQ(ActiveCoins(), 0);
  EXPECT_EQ(coinContainer->GetSiblingIndex(), 0);
  EXPECT_FLOAT_EQ(screen->MissionScrollRect()->verticalNormalizedPosition(), 1.0f);
}

TEST_F(MissionScreenTest, ScreenshotOfTheShippedChain) {
  // Starts with a clean slate, so that Ok() below speaks for this one load.
  Content::Clear();
  ContentFile file("missions.json");
  // Only a target for the loader. The chain itself goes into asset, which Build then hands to the
  // asset controller, so the load has to come before Build.
  MissionController loaded;
  MissionController::Load(file, loaded, asset);
  ASSERT_TRUE(Content::Ok());
  record().CurrentMissionType = 3;
  record().MissionCounterArray = {3, 10, 5, 12};
  record().MissionClaimedCounterArray = {1, 0};
  StartDrawing();
  Build(CoinAnimationType::SlideToCoinIcon, MissionType::Mission50);
  ASSERT_EQ(screen->MissionArray().size(), 50u);
  Show();
  Step(3);
  const std::string path = std::string(KA_BINARY_DIR) + "/mission_screen.png";
  // A picture left by an earlier run would let the check for the file pass without anything having
  // been saved.
  std::filesystem::remove(path);
  ASSERT_TRUE(drawing->Save(path));
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace ka
