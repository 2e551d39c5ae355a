// The ad controller inside the whole game scene, with scripted SDK ads and our own ad service on
// 127.0.0.1: who gets the web banner, what each request carries, when interstitials and rewarded
// videos show and what they pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/world_controller.h"
#include "debug/debug_log.h"
#include "game/game_scenes.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/io/base64.h"
#include "platform/io/rijndael256.h"
#include "testkit/ad_service_process.h"
#include "platform/net/http_client.h"
#include "platform/render/screen.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/desktop_web_view.h"
#include "platform/sdk/fake_ads.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "progress/save_game_controller.h"
#include "progress/save_test_support.h"
#include "services/ad_controller.h"
#include "services/ui_privacy_controller.h"
#include "testkit/game_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"

namespace ka::test {
namespace {

using AgeRange = UIPrivacyController::AgeRangeType;
using Kind = AdObject::Kind;
using Type = AdController::RewardBasedVideoAdType;
using UIType = UIController::UIType;

// Started on the first call and shared by the tests after it, since a function-local static lives
// until the process ends. Start() fails on an empty url(), so a service that did not come up is
// reported as such and not as a missing banner.
AdServiceProcess& Service() {
  static AdServiceProcess service;
  return service;
}

// The conditions one launch starts from. Start() writes the bracket, the withheld flag and the
// counter into the save, and hands the host and settings to the ad controller. The setters return
// *this, so a test names only what differs from an adult who allows everything:
// Launch().Stored(r).Withheld(true).
struct Launch {
  AgeRange stored = AgeRange::EighteenAndOlder;
  bool ccpa = false;               // the player withheld personal data
  // A game over takes one off before it looks at the interstitial: 1 becomes 0 and the ad may
  // show, while 2 becomes 1 and that game over passes without one.
  int adsDelayCounter = 1;
  std::string host;                // the ad service; empty: the local one
  std::function<void(AdController&)> settings;  // before the controller wakes

  Launch& Stored(AgeRange r) { stored = r; return *this; }
  Launch& Withheld(bool w) { ccpa = w; return *this; }
  Launch& DelayCounter(int n) { adsDelayCounter = n; return *this; }
  Launch& Host(std::string h) { host = std::move(h); return *this; }
  Launch& Settings(std::function<void(AdController&)> f) { settings = std::move(f); return *this; }
};

// Runs the full game scene for each launch. Much of what it touches is static (platform,
// overrides, reachability, the Instance pointers), so the constructor sets it before a scene
// exists and the destructor puts it back for the next test.
class AdGameTest : public GameFixture {
 protected:
  AdGameTest() {
    Screen::SetSize(1280, 720);
    Input::Reset();
    // The platform is pinned because the tests compare app id and feed fields with the
    // controller's Android values.
    Application::SetPlatform(Application::PlatformType::Android);
    Application::SetReachableForTesting(true);
    GameController::SetBuildOverride(GameController::BuildType::PublishBuild);
  }
  // The destructor body runs before the members are destroyed, so _data still exists while the
  // scenes unload. Offline mode is cleared here too, which covers a test that stops at a failed
  // ASSERT before its own reset.
  ~AdGameTest() override {
    engine().scenes().UnloadEverything();  // while the data folder is still this test's
    AdController::SetAdServiceOverride(std::nullopt);
    GameController::SetBuildOverride(std::nullopt);
    Application::SetReachableForTesting(false);
    Application::SetOffline(false);
    Input::Reset();
  }

  /// Writes the save the launch starts from, then loads the game scene and waits for the menu
  /// (or the age gate, for a save without a bracket).
  void Start(const Launch& launch = Launch()) {
    ASSERT_FALSE(Service().url().empty()) << "the reference ad service did not start";
    // The save has to be written before the scene loads, because the game takes its bracket and
    // counter from it while starting.
    WriteSave([&launch](SaveGameData& record) {
      record.AgeRangeType = static_cast<int>(launch.stored);
      record.CCPAComplianceEnabled = launch.ccpa;
      record.AdsDelayCounter = launch.adsDelayCounter;
      record.TutorialEnabled = false;
    });
    // Set ahead of Play(), so that the controller's very first feed request already goes to this
    // host.
    AdController::SetAdServiceOverride(launch.host.empty() ? Service().url() : launch.host);
    GameSceneOptions options;
    options.logoMinimumTime = 0.0f;
    // The settings are captured by copy, so the callback does not depend on the caller's Launch,
    // which is often a temporary. A key, path or switch changed here is in place before the
    // controller first uses it.
    options.beforeActivation = [settings = launch.settings](Scene& scene) {
      if (!settings) return;
      for (AdController* c : scene.FindObjectsOfType<AdController>(true)) settings(*c);
    };
    game().Play(options, "Game");
    ASSERT_TRUE(StepUntil([] { return UIController::Instance != nullptr; }));
    // Taken afresh on every launch: after UnloadEverything() the pointer from the previous scene
    // must not be used.
    ad = AdController::Instance;
    ASSERT_NE(ad, nullptr);
    Step(30);
  }

  /// Waits for the feed probe (and the page it loads) to settle.
  void SettleFeed() {
    DesktopWebView* view = WebView();
    // With no probe sent the condition holds at once, so launches without a feed cost no waiting.
    // Otherwise both the accepted probe and a page that has left Loading are needed. The result is
    // not checked here; a feed that never settles shows up in the caller's expectations.
    StepUntil([this, view] {
      return !ad->FeedProbeSent() || (ad->CustomAdInitialized() && view->pageState() != DesktopWebView::PageState::Loading);
    }, 5.0);
    Step(10);
  }

  /// From the main menu into a round, as the play button does.
  void EnterRound() {
    UI().DisplayUIGame();
    Step(30);
    ASSERT_EQ(UI().ActiveUI(), UIType::Game);
  }

  /// A round played up to `score`, then lost: ends when the round has reached its game-over state.
  void LoseRound(int score) {
    EnterRound();
    WorldController& world = *WorldController::Instance;
    // The round must really be running before it can be lost, so the score and the game over wait
    // for that.
    ASSERT_TRUE(StepUntil([&world] { return world.GamePlaying(); }));
    // Written straight into the live record before GameOver(), so the game over works with this
    // score without any playing.
    Record().Score = score;
    world.GameOver();
    ASSERT_TRUE(StepUntil([&world] { return world.CurrentGameState() == WorldController::GameStateType::GameOver; }));
    Step(30);
  }

  // Null until Start() has found a controller. The web view is a component on the same object as
  // the ad controller.
  DesktopWebView* WebView() const { return ad ? ad->gameObject().GetComponent<DesktopWebView>() : nullptr; }
  // The record in memory, not the file: a test that changes it affects the running game at once.
  static SaveGameData& Record() { return SaveGameController::Instance->SaveGameData(); }
  static UIController& UI() { return *UIController::Instance; }

  TempDataFolder _data;

 public:
  // Belongs to the fixture and not to a scene, so loads and shows add up over several launches in
  // one test. A loop that counts them has to note the number before each launch.
  FakeAds& ads = scriptedAds();
  AdController* ad = nullptr;
};

// ---- Brackets: the web banner, the request extras ----------------------------------------------

TEST_F(AdGameTest, TheBracketDecidesTheWebBannerAndWhatEveryRequestCarries) {
  // The last three columns are the extras expected on the requests, where nullopt means the extra
  // must be absent. The second row shows that withholding data costs an adult the web banner but
  // leaves the SDK requests unchanged; the two younger brackets lose the banner and get different
  // tags.
  struct Case {
    AgeRange stored;
    bool ccpa;
    bool webBanner;
    std::optional<bool> childDirected;
    std::optional<std::string> underAge, rating;
  } const cases[] = {
      {AgeRange::EighteenAndOlder, false, true, std::nullopt, std::nullopt, std::nullopt},
      {AgeRange::EighteenAndOlder, true, false, std::nullopt, std::nullopt, std::nullopt},
      {AgeRange::ThirteenToSeventeen, false, false, std::nullopt, "true", "T"},
      {AgeRange::YoungerThanThirteen, false, false, true, std::nullopt, "PG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bracket " << static_cast<int>(c.stored) << ", withheld " << c.ccpa);
    // The old scene goes first; otherwise Start() would find the previous UIController::Instance
    // still set and return without waiting for the new one.
    engine().scenes().UnloadEverything();
    const std::size_t loadsBefore = ads.loads().size();
    Start(Launch().Stored(c.stored).Withheld(c.ccpa));
    SettleFeed();

    // The feed carries the device's data: it goes for an adult who allows it, and nobody else.
    EXPECT_EQ(ad->FeedProbeSent(), c.webBanner);
    EXPECT_EQ(ad->CustomAdInitialized(), c.webBanner);
    // One call serves both outcomes: the web banner comes up if the feed was accepted, and the SDK
    // banner takes its place if not.
    ad->DisplayBanner();
    Step(30);
    EXPECT_EQ(ad->CustomAdDisplaying(), c.webBanner);
    EXPECT_EQ(WebView()->shown(), c.webBanner);
    if (c.webBanner) {
      EXPECT_EQ(WebView()->pageState(), DesktopWebView::PageState::Picture);
      EXPECT_TRUE(WebView()->url().starts_with(Service().url() + "/ad?d="));
      // The back key waits while the web banner is up (the main menu would ask to quit).
      Input::InjectKeyDown(KeyCode::Escape);
      // Key down and key up each get a frame of their own, so the game sees a complete press
      // before the menu is checked.
      Step();
      Input::InjectKeyUp(KeyCode::Escape);
      Step();
      EXPECT_EQ(UI().ActiveUI(), UIType::MainMenu);
    } else {
      EXPECT_TRUE(WebView()->url().empty());
      ASSERT_TRUE(ad->BannerView());
      EXPECT_TRUE(ad->BannerView()->isVisible()) << "the SDK banner stands in";
    }
    ad->HideBanner();
    EXPECT_FALSE(ad->CustomAdDisplaying());

    // Banner, interstitial and rewarded video were each requested once, with the same extras.
    ASSERT_EQ(ads.loads().size(), loadsBefore + 3);
    // Starting at loadsBefore leaves out the requests of earlier brackets, which carried other
    // extras.
    for (std::size_t i = loadsBefore; i < ads.loads().size(); ++i) {
      const AdRequest& r = ads.loads()[i].request;
      EXPECT_EQ(r.tagForChildDirectedTreatment(), c.childDirected);
      EXPECT_EQ(r.Extra("tag_for_under_age_of_consent"), c.underAge);
      EXPECT_EQ(r.Extra("max_ad_content_rating"), c.rating);
    }
    EXPECT_EQ(ads.initializedAppIds().back(), ad->AndroidAdmobAppId());
  }
}

TEST_F(AdGameTest, TheFeedWaitsForTheAgeGateAndGoesOnceItSaysAdult) {
  // A save without a bracket opens the age gate in place of the menu, and the 30 further frames
  // give a premature probe or ad request time to show itself.
  Start(Launch().Stored(AgeRange::None));
  ASSERT_EQ(UI().ActiveUI(), UIType::Privacy);
  Step(30);
  EXPECT_FALSE(ad->FeedProbeSent()) << "nothing about the device leaves before the age is known";
  EXPECT_TRUE(ads.loads().empty());

  UIPrivacyController& gate = *UIPrivacyController::Instance;
  gate._landscape.MonthDropdown->SetValue(3);
  gate._landscape.DayInputField->SetText("12");
  // This year makes the player an adult whatever the day and month, so the result does not hang on
  // today's date.
  gate._landscape.YearInputField->SetText("1990");
  gate.SubmitPrivacy();
  EXPECT_EQ(gate.AgeRange(), AgeRange::EighteenAndOlder);
  // Checked without a step in between, so the probe has to leave within SubmitPrivacy() itself.
  EXPECT_TRUE(ad->FeedProbeSent());
  SettleFeed();
  EXPECT_TRUE(ad->CustomAdInitialized());
}

TEST_F(AdGameTest, TheDeviceAddressIsReadOnlyForAFeedThatMayGo) {
  // The feed column is true in one row only. Each of the others changes a single condition
  // (consent, network or bracket), so a failing row points at the check that let the address be
  // read.
  struct Case {
    const char* what;
    AgeRange stored;
    bool withheld;
    bool offline;
    bool feed;
  } const cases[] = {
      {"an adult who allows it", AgeRange::EighteenAndOlder, false, false, true},
      {"an adult who withheld it", AgeRange::EighteenAndOlder, true, false, false},
      {"an adult offline", AgeRange::EighteenAndOlder, false, true, false},
      {"13 to 17", AgeRange::ThirteenToSeventeen, false, false, false},
      {"under 13", AgeRange::YoungerThanThirteen, false, false, false},
      {"not asked yet", AgeRange::None, false, false, false},
  };
  int reads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().scenes().UnloadEverything();
    Device::SetHostAddressReaderForTesting([&reads] {  // forgets the address read last time
      ++reads;
      return std::string("192.0.2.7");
    });
    // Cleared after the scene is unloaded and before the new launch, so the count covers this
    // launch alone.
    reads = 0;
    Application::SetOffline(c.offline);
    Start(Launch().Stored(c.stored).Withheld(c.withheld));
    Step(30);
    EXPECT_EQ(ad->FeedProbeSent(), c.feed);
    // Exactly one read where the feed goes, and none elsewhere: a build of the data object that is
    // thrown away afterwards would already count as a read.
    EXPECT_EQ(reads, c.feed ? 1 : 0);
    if (c.feed) {
      // The bars on both sides show that the address is a whole field of the data object, neither
      // the first nor the last.
      EXPECT_NE(ad->GetQueryStringParameter().find("|192.0.2.7|"), std::string::npos);
    }
  }
  Application::SetOffline(false);
  // The reader holds a reference to the local counter, so it must be taken out before the test
  // returns.
  Device::SetHostAddressReaderForTesting(nullptr);
}

TEST_F(AdGameTest, AFeedThatFailsLeavesTheWebBannerOff) {
  // An empty feedPath or key leaves the controller's own setting in place, so each row breaks one
  // link: the answer, the connection or the encryption.
  struct Case {
    const char* what;
    std::string host;
    std::string feedPath;
    std::string key;
  };
  const std::string url = Service().url();
  const Case cases[] = {
      {"answer 500", url, "/test/status?code=500&d={dataobject}", ""},
      {"answer 204", url, "/test/status?code=204&d={dataobject}", ""},
      {"nobody listening", "http://127.0.0.1:9", "", ""},
      {"a data object the service cannot read (400)", url, "", "00000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().scenes().UnloadEverything();
    Start(Launch().Host(c.host).Settings([c](AdController& a) {
      // The {dataobject} placeholder is kept in the test paths, so the URL is filled in the same
      // way as the normal one and only the answer differs.
      if (!c.feedPath.empty()) a._feedBaseURL = a._adServiceHost + c.feedPath;
      if (!c.key.empty()) a._aesKey = c.key;
    }));
    // Makes sure the feed was asked for at all; without this the checks below would also pass for
    // a controller that never tried.
    ASSERT_TRUE(ad->FeedProbeSent());
    Step(60);
    // The request has to be over before the checks, because CustomAdInitialized() is false while
    // an answer is still pending as well.
    StepUntil([this] { return HttpClient::Current()->activeRequests() == 0; }, 5.0);
    Step(5);
    EXPECT_FALSE(ad->CustomAdInitialized());
    ad->DisplayBanner();
    EXPECT_FALSE(ad->CustomAdDisplaying());
    EXPECT_TRUE(ad->BannerView()->isVisible()) << "the SDK banner stands in";
    ad->HideBanner();
  }
}

// ---- Offline, or no ad service -----------------------------------------------------------------

TEST_F(AdGameTest, OfflineNothingIsRequestedAndAnUnreachableServiceIsReportedOnce) {
  struct Case {
    const char* what;
    bool offline;
    std::string host;
    std::size_t requests;  // handed to the network
  } const cases[] = {
      {"--offline, with the service up", true, "", 0},
      {"online, nobody listening", false, "http://127.0.0.1:9", 2},  // the feed and the list, once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().scenes().UnloadEverything();
    Time::SetTimeScale(1.0f);
    // Two listeners fill this one list, since messages go out through both Log and Debug; watching
    // one of them could miss a second report.
    std::vector<std::string> lines;  // every line the game writes, to the log or its log file
    const std::uint64_t listener = Log::AddListener([&lines](const LogMessage& m) { lines.push_back(m.message); });
    Debug::SetListenerForTesting([&lines](DebugFile::LogType, std::string_view m) { lines.emplace_back(m); });
    Application::SetOffline(c.offline);
    // startedRequests() is a running total, so each case is judged by the difference from here.
    const std::size_t before = HttpClient::Current()->startedRequests();

    Start(Launch().Host(c.host));
    StepUntil([this] { return HttpClient::Current()->activeRequests() == 0; }, 5.0);
    Step(30);
    // Going round twice asks for banners, game overs and the menu again, so a retry or a repeated
    // message would raise the counts checked below.
    for (int round = 0; round < 2; ++round) {  // banners, game overs, the menu's card
      EnterRound();
      UI().DisplayUIGameOver();
      Step(30);
      UI().DisplayUIMainMenu();
      Step(30);
      // The game over leaves the game paused, so time has to be set running again for the next
      // round.
      Time::SetTimeScale(1.0f);
    }
    // Both listeners refer to the local list and have to go before it does.
    Log::RemoveListener(listener);
    Debug::SetListenerForTesting({});

    EXPECT_EQ(HttpClient::Current()->startedRequests() - before, c.requests);
    EXPECT_FALSE(ad->CustomAdInitialized());
    EXPECT_FALSE(ad->AdServiceOn());
    std::vector<std::string> said;
    // The net is cast wide: a line that mentions the service, HTTP, the feed, cross-promotion or
    // the web view counts, so a second complaint in other words fails the test too.
    for (const std::string& line : lines)
      if (line.find("ad service") != std::string::npos || line.find("HTTP") != std::string::npos ||
          line.find("feed") != std::string::npos || line.find("cross-promotion") != std::string::npos ||
          line.find("WEBVIEW") != std::string::npos)
        said.push_back(line);
    // An ASSERT, because front() on an empty list below would be undefined.
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
    EXPECT_NE(said.front().find("no web banner and no cross-promotion in this run"), std::string::npos) << said.front();
  }
  Application::SetOffline(false);
}

// ---- The feed URL ----------------------------------------------------------------------------

TEST_F(AdGameTest, TheFeedCarriesFiveFieldsUnderTheSharedCipher) {
  // This bracket sends no feed at launch, yet the data object and its URL can still be built by
  // calling the controller directly.
  Start(Launch().Stored(AgeRange::ThirteenToSeventeen));
  const std::string fields = ad->GetQueryStringParameter();
  // Four separators make five fields.
  EXPECT_EQ(std::count(fields.begin(), fields.end(), '|'), 4);
  EXPECT_TRUE(fields.starts_with(std::to_string(ad->AndroidQuorvaneId()) + "|kick arena|")) << fields;

  // The URL is built once: the template is consumed.
  const std::string url = ad->GetFeedURL();
  EXPECT_EQ(ad->GetFeedURL(), url);
  EXPECT_EQ(url.find("{dataobject}"), std::string::npos);

  // What the service decrypts is the data object, exactly; 32 bytes stay one block.
  const auto iv = Base64::Decode(ad->_aesIvBase64);
  ASSERT_TRUE(iv);
  // Plays the service's part. The key's characters are used directly as bytes, whereas the IV is
  // stored as Base64 and has to be decoded first.
  auto decrypt = [&](const std::string& base64) {
    const auto bytes = Base64::Decode(base64);
    EXPECT_TRUE(bytes);
    const auto plain = Rijndael256::DecryptCbc(
        {reinterpret_cast<const std::uint8_t*>(ad->_aesKey.data()), ad->_aesKey.size()}, *iv, *bytes);
    EXPECT_TRUE(plain);
    return std::string(plain->begin(), plain->end());
  };
  EXPECT_EQ(decrypt(ad->EncryptAes(fields)), fields);
  // The cipher works in blocks of 32 bytes. A text that fills one block exactly must come back as
  // 32 bytes, not 64, so no extra block of padding may be added.
  const std::string block(32, 'k');
  EXPECT_EQ(Base64::Decode(ad->EncryptAes(block))->size(), 32u);

  // A controller outside any scene is enough for encryption. It gets the working IV, so the
  // five-character key is the only reason left for the throw.
  AdController copy;
  copy._aesKey = "short";
  copy._aesIvBase64 = ad->_aesIvBase64;
  EXPECT_THROW(copy.EncryptAes("x"), std::runtime_error);
}

// ---- Interstitials -----------------------------------------------------------------------------

TEST_F(AdGameTest, TheFirstGameOverMayShowAnInterstitialThenEveryTwoMinutesAtMost) {
  Start();
  Step(60);  // the interstitial loads
  ASSERT_TRUE(ad->InterstitialAd() && ad->InterstitialAd()->IsLoaded());

  EnterRound();
  UI().DisplayUIGameOver();  // the counter goes 1 -> 0 first, so this one may show
  Step();
  EXPECT_EQ(Record().AdsDelayCounter, 0);
  EXPECT_EQ(ads.shows(Kind::Interstitial), 1);
  // The ad on screen has to be closed before the next one can be loaded and the gap tested with an
  // ad at hand.
  ads.CloseFullScreen();
  Step(60);  // a fresh one loads
  ASSERT_TRUE(ad->InterstitialAd()->IsLoaded());

  // An interstitial is loaded at this point, so a refusal can come only from the time gap and not
  // from a missing ad.
  ad->DisplayInterstitial();
  EXPECT_EQ(ads.shows(Kind::Interstitial), 1) << "within 120 s of the last attempt";
  // The game over stopped game time, and with it the gap would never run out.
  Time::SetTimeScale(1.0f);
  // 119 s is just short of the gap, and the further 1.5 s bring it to 120.5 s. The refused calls
  // in between must not restart the gap, or the last call would be refused as well.
  RunFor(119.0f, 0.25f);
  ad->DisplayInterstitial();
  EXPECT_EQ(ads.shows(Kind::Interstitial), 1);
  RunFor(1.5f, 0.25f);
  ad->DisplayInterstitial();
  EXPECT_EQ(ads.shows(Kind::Interstitial), 2);
}

TEST_F(AdGameTest, ADelayCounterStillAboveZeroAtAGameOverSkipsItsInterstitial) {
  Start();
  Record().AdsDelayCounter = 2;  // in memory: a save holds at most the 1 it starts from
  Step(60);
  EnterRound();
  UI().DisplayUIGameOver();
  Step();
  EXPECT_EQ(Record().AdsDelayCounter, 1);
  // The counter went from 2 to 1 and not to 0, so the loaded interstitial stays unused.
  EXPECT_EQ(ads.shows(Kind::Interstitial), 0);
  EXPECT_TRUE(ad->InterstitialReady()) << "a skipped game over does not start the gap";
}

// ---- Rewarded videos ---------------------------------------------------------------------------

TEST_F(AdGameTest, ACoinVideoPaysItsCoinsWhenWatchedToTheEnd) {
  Start();
  Step(60);
  // Kept as the starting balance, so the test does not depend on how many coins a new save holds.
  const int coins = Record().Coin;
  ad->DisplayRewardBasedVideo(Type::Currency);
  ASSERT_EQ(ads.shows(Kind::RewardBasedVideo), 1);
  ads.CloseFullScreen();  // closed early: nothing
  Step(30);
  EXPECT_EQ(Record().Coin, coins);

  Step(60);  // the next video loads
  ad->DisplayRewardBasedVideo(Type::Currency);
  ASSERT_EQ(ads.shows(Kind::RewardBasedVideo), 2);
  // The reward comes from finishing the video, not from closing it: the first round closed without
  // this call and the balance stayed as it was.
  ASSERT_TRUE(ads.FinishRewardedVideo());
  ads.CloseFullScreen();
  Step(30);
  // The amount is read from the controller, so the test follows the configured reward.
  EXPECT_EQ(Record().Coin, coins + ad->AdmobRewardBasedVideoRewardAmount());
}

TEST_F(AdGameTest, TheContinueVideoResumesTheRoundOnlyWhenItPays) {
  struct Case {
    const char* what;
    bool fill;
    bool watched;
    UIType after;
  } const cases[] = {
      {"watched to the end", true, true, UIType::Game},
      {"closed early", true, false, UIType::GameOver},
      {"none loaded: no offer at all", false, false, UIType::GameOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().scenes().UnloadEverything();
    // Set before Start(), because the video is requested during the launch and this decides
    // whether it loads.
    ads.SetLoadResult(c.fill ? FakeAds::LoadResult::Fill : FakeAds::LoadResult::NoFill);
    Start();
    Step(60);
    EnterRound();
    // With a video loaded this opens the offer; with none it goes straight on to the game over,
    // which is why the last case skips the block below.
    UI().DisplayUIGameContinue();
    Step(30);
    if (c.fill) {
      ASSERT_EQ(UI().ActiveUI(), UIType::GameContinue);
      UI().UIGameContinue()->Yes();  // the player asks for the video
      ASSERT_TRUE(ads.showingFullScreen());
      if (c.watched) {
        ASSERT_TRUE(ads.FinishRewardedVideo());
      }
      // Lets the reward be handled in a frame of its own before the video closes.
      Step();
      ads.CloseFullScreen();
      Step(30);
    }
    EXPECT_EQ(UI().ActiveUI(), c.after);
  }
}

TEST_F(AdGameTest, AContinueVideoThatCannotBeShownEndsInTheGameOverWithAMessage) {
  Start();
  Step(60);
  EnterRound();
  UI().DisplayUIGameContinue();
  Step(30);
  ASSERT_EQ(UI().ActiveUI(), UIType::GameContinue);
  // The video went between the offer and the tap (shown and closed elsewhere, say).
  ads.SetLoadResult(FakeAds::LoadResult::NoFill);
  ad->CheckInternetConnectionAndRequest();
  // A new request that gets no fill replaces the loaded video. The offer is already on screen, so
  // Yes() meets a controller with nothing to show.
  ad->RewardBasedVideoAd()->LoadAd(AdRequest{}, "again");
  Step(5);
  ASSERT_FALSE(ad->IsRewardBasedVideoAdLoaded());
  UI().UIGameContinue()->Yes();
  Step(30);
  EXPECT_EQ(UI().ActiveUI(), UIType::Info) << "the no-video message, over the game over";
  // Closing the message must uncover the game over beneath it, not the offer or the round.
  UI().UIHide();
  Step(30);
  EXPECT_EQ(UI().ActiveUI(), UIType::GameOver);
}

TEST_F(AdGameTest, TheContinueOfferOutlivesTheNetworkDroppingBeforeTheVideo) {
  struct Case {
    const char* what;
    bool pressNo;  // or let the offer run out
  } const cases[] = {{"No Thanks", true}, {"the offer runs out", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().scenes().UnloadEverything();
    // The previous case ended offline, and a launch without network would load no video and so
    // make no offer.
    Application::SetOffline(false);
    Time::SetTimeScale(1.0f);  // the last game over paused the game
    Start();
    Step(60);
    // A known high score and list, so that the 7 of the lost round can be told apart from what was
    // there before.
    Record().HighScore = 3;
    Record().GameOverScoreList = {3};
    LoseRound(7);
    ASSERT_EQ(UI().ActiveUI(), UIType::GameContinue);
    UIGameContinue& offer = *UI().UIGameContinue();

    // The video is already loaded, so this shows that Yes() checks the network again and not just
    // the loaded ad.
    Application::SetOffline(true);  // between the offer and the tap
    offer.Yes();
    Step(30);
    EXPECT_FALSE(ads.showingFullScreen());
    EXPECT_EQ(UI().ActiveUI(), UIType::GameContinue);
    EXPECT_TRUE(offer.TimerEnabled()) << "the offer goes on counting down";

    if (c.pressNo) {
      // The No button stays hidden for the first part of the offer, so the test has to let that
      // time pass before it can press it.
      RunFor(UIGameContinue::kNoButtonDelay);
      ASSERT_TRUE(offer._noButtonGameObject->activeInHierarchy());
      offer._noButtonGameObject->GetComponent<Button>()->Press();
    } else {
      // Some of the offer's time has already gone, so running its full length is enough to pass
      // the end.
      RunFor(offer._maxTime);
    }
    Step(30);
    EXPECT_EQ(UI().ActiveUI(), UIType::GameOver);
    EXPECT_EQ(WorldController::Instance->CurrentGameState(), WorldController::GameStateType::GameOver);
    EXPECT_EQ(Record().HighScore, 7);
    // The 7 appears once and ahead of the 3: whichever way the offer ends, the lost round is
    // recorded a single time.
    EXPECT_EQ(Record().GameOverScoreList, (std::vector<int>{7, 3}));
  }
}

// ---- The ad-free hour --------------------------------------------------------------------------

TEST_F(AdGameTest, TheAdFreeHourStartsOnceAndKeepsEveryAdAway) {
  // A fixed clock makes the stored text predictable: 16:05:09 is written as 04:05:09 PM. The
  // counter starts at 0 below, so it cannot be what holds the interstitial back.
  Clock::SetNowForTesting(DateTime{2026, 12, 23, 16, 5, 9});
  Start(Launch().DelayCounter(0));
  Step(60);
  ad->DisplayRewardBasedVideo(Type::AdsTemporarilyDisabled);
  ASSERT_TRUE(ads.FinishRewardedVideo());
  ads.CloseFullScreen();
  Step(10);
  EXPECT_TRUE(Record().AdsTemporarilyDisabled);
  EXPECT_EQ(Record().AdsTemporarilyDisabledTimeLeft, "12/23/2026 04:05:09 PM");

  // 25 minutes on, still within the hour. Starting over would write 04:30:00 PM, so the unchanged
  // text proves that the call did nothing.
  Clock::SetNowForTesting(DateTime{2026, 12, 23, 16, 30, 0});
  ad->AdsTemporarilyDisabled();  // a running hour is left alone
  EXPECT_EQ(Record().AdsTemporarilyDisabledTimeLeft, "12/23/2026 04:05:09 PM");

  ad->DisplayBanner();
  ad->DisplayInterstitial();
  Step();
  EXPECT_FALSE(ad->BannerView()->isVisible());
  EXPECT_FALSE(ad->CustomAdDisplaying());
  EXPECT_EQ(ads.shows(Kind::Interstitial), 0);
  // The test clock is static and would otherwise stay fixed for later tests.
  Clock::SetNowForTesting(std::nullopt);
}

TEST_F(AdGameTest, SwitchedOffKindsOnlyReportTheirError) {
  std::vector<std::string> errors;
  // Keeps error messages only, so ordinary log lines of the launch do not disturb the exact
  // comparison below.
  Debug::SetListenerForTesting([&errors](DebugFile::LogType type, std::string_view message) {
    if (type == DebugFile::LogType::LogError) errors.emplace_back(message);
  });
  Start(Launch().Settings([](AdController& a) {
    a._admobBannerAd = false;
    a._admobInterstitialAd = false;
    a._admobRewardBasedVideoAd = false;
  }));
  ad->DisplayBanner();
  ad->DisplayInterstitial();
  ad->DisplayRewardBasedVideo(Type::Currency);
  Step();
  Debug::SetListenerForTesting({});
  // Compares the whole list: one error for each call, in the order of the calls, and none from the
  // launch itself.
  EXPECT_EQ(errors, (std::vector<std::string>{"Ad Error - Must enable admob banner ad.",
                                              "Ad Error - Must enable admob interstitial ad.",
                                              "Ad Error - Must enable admob reward based video ad."}));
  // A kind that is switched off must not be requested at startup either, not merely kept from
  // showing.
  EXPECT_TRUE(ads.loads().empty());
  EXPECT_FALSE(ad->IsRewardBasedVideoAdLoaded());
}

}  // namespace
}  // namespace ka::test
