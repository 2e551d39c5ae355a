/*
 * Sends events through the analytics controller and checks which of them reach the service, given
 * the player's age bracket and consent at the moment of each call. Launch() builds a small game
 * from a save store, game controller, privacy screen and analytics controller, and the tests then
 * change consent in the live save record. The controllers are reached through static Instance
 * pointers, so a test that launches again must destroy the earlier set first. A service that
 * writes to a file and the setup of the attribution SDK are checked in the same surroundings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_controller.h"
#include "platform/io/content.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/sdk/json_lines_analytics.h"
#include "progress/save_test_support.h"
#include "services/analytics_controller.h"
#include "services/kochava_controller.h"
#include "services/ui_privacy_controller.h"
#include "testkit/engine_fixture.h"

namespace ka::test {
namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;

// Every event the game sends.
const std::vector<std::string> kEvents{
    "GameFirstPlay", "GameQuit", "GameQuitBeforeEngagement", "UIGame", "UIGameContinue", "UIGameContinueYes",
    "UIGameOver", "UIMission", "UIMissionClaimed", "UIMissionMultipleClaimed", "UIShop", "UIShopItemBought",
    "UIShopItemMultipleBought", "UITutorial", "UIConfirmRewardAd", "UIConfirmRewardAdYes", "UIConfirmMission",
    "UIConfirmMissionYes", "UIMarketingCrossPromotionSaw", "UIMarketingCrossPromotionClicked",
};

class AnalyticsTest : public EngineFixture {
 protected:
  // Content loaded by a test is held statically, so it is dropped here for the next one.
  ~AnalyticsTest() override { Content::Clear(); }

  /// A published game whose save holds `stored`, past its first frame, with the analytics controller.
  void Launch(AgeRangeType stored) {
    SaveGameController& store = MakeSaveStore(scene());
    // Set before the privacy controller exists, which takes its bracket from the save.
    store.SaveGameData().AgeRangeType = static_cast<int>(stored);
    GameObject& gameObject = scene().CreateObject("Game Controller");
    // Kept inactive until the build type is set, so the controller already wakes as a published
    // build.
    gameObject.SetActive(false);
    gameObject.AddComponent<GameController>().SetBuild(GameController::BuildType::PublishBuild);
    gameObject.SetActive(true);
    scene().CreateObject("Privacy").AddComponent<UIPrivacyController>();
    scene().CreateObject("Analytics Controller").AddComponent<AnalyticsController>();
    Step();
    // Points into the store, so it is valid only until the save controller's object is destroyed.
    record = &store.SaveGameData();
  }

  TempDataFolder data;
  FakeAnalytics service;
  SaveGameData* record = nullptr;
};

TEST_F(AnalyticsTest, EventsFlowOnlyForThirteenAndOverWithConsent) {
  // Two things block events: withheld consent, and the bracket under 13 even with consent. An
  // unknown bracket with consent lets them through.
  struct Case {
    AgeRangeType bracket;
    bool ccpa;
    bool sent;
  } cases[] = {
      {AgeRangeType::None, false, true},
      {AgeRangeType::None, true, false},
      {AgeRangeType::YoungerThanThirteen, false, false},
      {AgeRangeType::YoungerThanThirteen, true, false},
      {AgeRangeType::ThirteenToSeventeen, false, true},
      {AgeRangeType::ThirteenToSeventeen, true, false},
      {AgeRangeType::EighteenAndOlder, false, true},
      {AgeRangeType::EighteenAndOlder, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.bracket)) + (c.ccpa ? " consent withheld" : " consent given"));
    Launch(c.bracket);
    ASSERT_EQ(UIPrivacyController::Instance->AgeRange(), c.bracket);
    // Changed after the launch, so the controller has to read consent when an event is sent and
    // not keep the value from its start.
    record->CCPAComplianceEnabled = c.ccpa;
    // Drops whatever the launch or the previous case sent, so the list can be compared with
    // kEvents exactly, order included.
    service.Clear();
    for (const std::string& event : kEvents) AnalyticsController::Instance->CustomEvent(event);
    EXPECT_EQ(service.events(), c.sent ? kEvents : std::vector<std::string>{});
    EXPECT_EQ(AnalyticsController::EventsAllowed(), c.sent);
    // An analytics controller removes itself when one is already there, so all four objects have
    // to go before the next Launch().
    DestroyImmediate(&UIPrivacyController::Instance->gameObject());
    DestroyImmediate(&AnalyticsController::Instance->gameObject());
    DestroyImmediate(&SaveGameController::Instance->gameObject());
    DestroyImmediate(&GameController::Instance->gameObject());
  }
}

TEST_F(AnalyticsTest, TheTestIsMadeForEveryEventAndNothingIsQueued) {
  Launch(AgeRangeType::EighteenAndOlder);
  AnalyticsController* analytics = AnalyticsController::Instance;
  record->CCPAComplianceEnabled = true;
  // Sent while consent is withheld. Had it been kept for later, it would arrive with UIGame and
  // the list would hold two events.
  analytics->CustomEvent("UIShop");
  record->CCPAComplianceEnabled = false;
  analytics->CustomEvent("UIGame");
  EXPECT_EQ(service.events(), (std::vector<std::string>{"UIGame"}));

  // A second controller removes itself; the first one goes on answering, until it is gone too.
  scene().CreateObject("Second Analytics").AddComponent<AnalyticsController>();
  Step();
  EXPECT_EQ(AnalyticsController::Instance, analytics);
  DestroyImmediate(&analytics->gameObject());
  EXPECT_EQ(AnalyticsController::Instance, nullptr);
  // Still the one event from before: neither the second controller nor the removal of the first
  // sent anything.
  EXPECT_EQ(service.events().size(), 1u);
}

TEST_F(AnalyticsTest, TheDesktopServiceWritesOneLinePerEvent) {
  // Created after the fixture's fake, so it takes over as the receiver for this test.
  JsonLinesAnalytics desktop;  // the current service while it lives
  Launch(AgeRangeType::ThirteenToSeventeen);
  AnalyticsController::Instance->CustomEvent("UITutorial");
  record->CCPAComplianceEnabled = true;
  AnalyticsController::Instance->CustomEvent("UIShop");
  const std::string text = ReadFile(JsonLinesAnalytics::FilePath());
  EXPECT_NE(text.find("\"UITutorial\""), std::string::npos) << text;
  // Searched without quotation marks, so the withheld event may not appear in the file in any
  // form.
  EXPECT_EQ(text.find("UIShop"), std::string::npos) << text;
  EXPECT_TRUE(service.events().empty()) << "only the newest service gets events";
}

TEST_F(AnalyticsTest, KochavaCleansItsIdAndItsSetupStartsNothing) {
  AttributionSdk::Reset();
  auto& kochava = scene().CreateObject("Kochava").AddComponent<KochavaController>();
  // Holds plain spaces, a tab, a line break and a Unicode em space, at the start and in the
  // middle, so trimming the ends alone would not pass.
  kochava._appGUID = " kokick-arena \t\n-1\u2003";
  kochava.OnValidate();
  EXPECT_EQ(kochava.AppGUID(), "kokick-arena-1");
  EXPECT_TRUE(kochava.KochavaEnabled());
  // Passes the cleaned id to the SDK and stops there: configured, but not started.
  kochava.Setup();
  EXPECT_TRUE(AttributionSdk::configured());
  EXPECT_FALSE(AttributionSdk::started());
  EXPECT_EQ(AttributionSdk::settings().appGuid, "kokick-arena-1");

  ContentFile file = ContentFile("services.json").Object("kochavaController");
  // Loads the shipped settings over the id set by hand, to show that they can be read and contain
  // an id.
  KochavaController::Load(file, kochava);
  EXPECT_TRUE(Content::Ok());
  EXPECT_FALSE(kochava.AppGUID().empty());
  AttributionSdk::Reset();
}

}  // namespace
}  // namespace ka::test
