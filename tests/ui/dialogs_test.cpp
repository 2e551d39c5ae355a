// The confirmation dialog's five questions, the information dialog's six messages (the "Hacked"
// one that cannot be closed) and the rating prompt.
#include <gtest/gtest.h>

#include <functional>

#include "platform/sdk/fake_ads.h"
#include "platform/ui/slider.h"
#include "services/ad_controller.h"
#include "services/ui_privacy_controller.h"
#include "ui/menu_kit.h"
#include "util/color_extension.h"

namespace ka::test {
namespace {

using ConfirmType = UIConfirm::ConfirmType;
using Platform = Application::PlatformType;

// The kit's constructors are inherited so that a derived fixture can pass its own settings and a
// function that writes the save.
class DialogsTest : public MenuKit {
 protected:
  using MenuKit::MenuKit;

  // A point 12 pixels in from the screen's corner, away from the dialog's buttons, so the tap
  // lands on the shared background.
  void TapBackground() { Tap({12, 12}); }
  // What the stack must hold again once a dialog opened over the main menu has closed.
  const std::vector<UIType> kMenuStack{UIType::Display, UIType::MainMenu};

  /// An ad controller with its rewarded video loaded by the scripted SDK (its own set-up, the
  /// web banner's, is not what is tested here).
  AdController& Ads() {
    // A second call returns the same controller, so a test can reach it more than once without
    // setting up the ads again.
    if (AdController::Instance) return *AdController::Instance;
    GameObject& object = engine().scenes().GetActiveScene()->CreateObject("Ad Controller");
    // The object stays inactive, which keeps the controller's own start-up from running. That is
    // why Instance is set by hand and SetupAdmob called directly.
    object.SetActive(false);
    AdController& controller = object.AddComponent<AdController>();
    AdController::Instance = &controller;
    controller.SetupAdmob();
    // The scripted SDK delivers its load results when pumped; without this the controller would
    // have no video ready to show.
    ads.Pump();
    return controller;
  }

  FakeAds ads{&engine()};
};

// ---- Confirmation ----------------------------------------------------------------------------------

TEST_F(DialogsTest, EachQuestionHasItsTitleColouredTextClickAndEvent) {
  // The clicks and events columns are what opening the dialog adds by itself. The mission question
  // differs from the others: it makes no click sound but reports an event.
  struct Case {
    std::function<void(UIConfirm&)> open;
    ConfirmType type;
    const char* title;
    const char* text;
    int clicks;
    std::vector<std::string> events;
  } cases[] = {
      {&UIConfirm::QuitApplication, ConfirmType::QuitApplication, "Exit Game",
       "Would you like to <#FF5A5FFF>exit the game</color>?", 1, {}},
      {&UIConfirm::ResetGame, ConfirmType::ResetGame, "Reset Game",
       "Are you sure you want to <#FF5A5FFF>reset the game</color>?", 1, {}},
      {&UIConfirm::RewardBasedVideoAdCurrency, ConfirmType::RewardBasedVideoAdCurrency, "Reward Video Ad",
       "View this ad to receive <#FFC93CFF>20 coins</color>?", 1, {"UIConfirmRewardAd"}},
      {&UIConfirm::RewardBasedVideoAdsTemporarilyDisabled, ConfirmType::RewardBasedVideoAdsTemporarilyDisabled,
       "Reward Video Ad", "Watch whole video to <#5DD39EFF>remove ads for 1 hour</color>?", 1, {}},
      {&UIConfirm::MissionComplete, ConfirmType::MissionComplete, "Mission Complete",
       "Would you like to claim your <#5DD39EFF>mission reward</color> now?", 0, {"UIConfirmMission"}},
  };
  ShowMainMenu();
  // Runs across the rows, so the three ways to decline take turns: the five questions use the no
  // button, the back key, the background, then the no button and the back key again.
  int decline = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Cleared for each row so that events holds just what this opener reports. The clicks are a
    // running total and are compared by difference instead.
    analytics.Clear();
    const int clicksBefore = Clicks();
    c.open(*confirm);
    EXPECT_EQ(ui().ActiveUI(), UIType::Confirm);
    EXPECT_EQ(confirm->Confirm(), c.type);
    EXPECT_EQ(confirm->_titleText->text(), c.title);
    EXPECT_EQ(confirm->_contentText->text(), c.text);
    EXPECT_EQ(Clicks(), clicksBefore + c.clicks);
    EXPECT_EQ(events, c.events);
    // The dialog has to finish sliding in before a tap; until then its buttons are not at their
    // final place.
    Settle();

    // Declining — by the no button, the back key or the background — only closes the dialog.
    switch (decline++ % 3) {
      case 0: Tap(*confirm, "Content/Panel/No Button"); break;
      case 1: BackKey(); break;
      case 2: TapBackground(); break;
    }
    Settle();
    EXPECT_EQ(Stack(), kMenuStack);
    // The same list as after opening: declining reports nothing of its own. The checks below rule
    // out the effects of a yes, such as an opened link, a quit or paid coins.
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(urls.empty());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(record().Coin, 0);
  }

  // The coin offer names the ad controller's amount.
  Ads().SetAdmobRewardBasedVideoRewardAmount(35);
  EXPECT_EQ(UIConfirm::RewardBasedVideoAdCurrencyText(), "View this ad to receive <#FFC93CFF>35 coins</color>?");
}

// With just the display on the stack the controller refuses to open the dialog and logs why. The
// texts are set all the same, but the panel must still be parked off the screen after the
// animations have had time to run.
TEST_F(DialogsTest, AnOpenerWhereTheDialogMayNotOpenOnlySetsItUp) {
  confirm->ResetGame();  // nothing shown yet
  EXPECT_EQ(Stack(), std::vector<UIType>{UIType::Display});
  EXPECT_EQ(confirm->_titleText->text(), "Reset Game");
  EXPECT_EQ(messages, std::vector<std::string>{"The display for this UI is not implemented yet..."});
  Settle();
  EXPECT_FLOAT_EQ(confirm->UIAnimator()->UIRectTransform()->anchoredPosition().y, -UIAnimator::kOffScreen);
}

// In the editor a yes takes effect without a video: 20 coins or the ad-free hour at once, and a
// quit does nothing. On a phone the video is shown instead and nothing is granted yet, because the
// reward depends on watching it.
TEST_F(DialogsTest, YesToAQuitOrAVideoActsByPlatform) {
  using Video = AdController::RewardBasedVideoAdType;
  AdController& ad = Ads();
  struct Case {
    std::function<void(UIConfirm&)> open;
    bool quit;
    Platform platform;
    bool quits;
    int coins;  // granted at once
    int currencyVideos, adFreeVideos, adFreeHours;
    std::vector<std::string> events;
  } cases[] = {
      {&UIConfirm::QuitApplication, true, Platform::Editor, false, 0, 0, 0, 0, {}},
      {&UIConfirm::QuitApplication, true, Platform::Android, true, 0, 0, 0, 0, {}},
      {&UIConfirm::RewardBasedVideoAdCurrency, false, Platform::Editor, false, 20, 0, 0, 0, {"UIConfirmRewardAdYes"}},
      {&UIConfirm::RewardBasedVideoAdCurrency, false, Platform::Android, false, 0, 1, 0, 0, {"UIConfirmRewardAdYes"}},
      {&UIConfirm::RewardBasedVideoAdsTemporarilyDisabled, false, Platform::Editor, false, 0, 0, 0, 1, {}},
      {&UIConfirm::RewardBasedVideoAdsTemporarilyDisabled, false, Platform::IOS, false, 0, 0, 1, 0, {}},
  };
  ShowMainMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Application::PlatformName(c.platform) << (c.quit ? " quit" : " video"));
    // Drops what the last row left behind, such as its quit request. It has to come first, since
    // the link opener, the platform and the reachability are set up again after it.
    Application::Reset();
    Application::SetUrlOpenerForTesting([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
    Application::SetPlatform(c.platform);
    Application::SetReachableForTesting(true);
    record().Coin = 0;
    record().AdsTemporarilyDisabled = false;
    // The fake counts shows over its whole life, so a row is judged by the difference.
    const int videosBefore = ads.shows(AdObject::Kind::RewardBasedVideo);
    c.open(*confirm);
    Settle();
    // Cleared after opening, so that the event of the question itself is left out and the list
    // holds just what the yes reports.
    analytics.Clear();
    Tap(*confirm, "Content/Panel/Yes Button");
    Settle();
    const int videos = ads.shows(AdObject::Kind::RewardBasedVideo) - videosBefore;
    EXPECT_EQ(Application::quitRequested(), c.quits);
    EXPECT_EQ(record().Coin, c.coins);
    // The controller remembers the type of the last video asked for. The row's shows are therefore
    // credited to the type it names: one show with the type Currency counts as 1 here and 0 in the
    // next check.
    EXPECT_EQ(ad.RewardBasedVideoType() == Video::Currency ? videos : 0, c.currencyVideos);
    EXPECT_EQ(ad.RewardBasedVideoType() == Video::AdsTemporarilyDisabled ? videos : 0, c.adFreeVideos);
    // Counts the hour when it was granted without a video; a flag set while a video was shown
    // would not count as granted at once.
    EXPECT_EQ(videos == 0 && record().AdsTemporarilyDisabled ? 1 : 0, c.adFreeHours) << "the hour at once";
    EXPECT_EQ(events, c.events);
    if (videos > 0) {
      ads.CloseFullScreen();  // closed early: nothing paid, the next video loads
      ads.Pump();
    }
    if (c.quit) {
      ui().UIHide();  // the question stays up while the app winds down; close it for the next case
      Settle();
    }
    EXPECT_EQ(Stack(), kMenuStack);
  }
}

// The yes takes the game, the game over screen and the question off the stack together and leaves
// the missions directly over the display. Going back from there cannot lead to the finished game.
TEST_F(DialogsTest, ClaimingAMissionFromGameOverOpensTheMissions) {
  ShowMainMenu();
  ui().DisplayUIGame();
  ui().DisplayUIGameOver();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::GameOver);
  confirm->MissionComplete();
  Settle();
  ASSERT_EQ(Stack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver, UIType::Confirm}));
  // Drops the events reported on the way here, so that the order checked below starts with the
  // yes.
  analytics.Clear();
  const int clicksBefore = Clicks();
  Tap(*confirm, "Content/Panel/Yes Button");
  EXPECT_EQ(Stack(), (std::vector<UIType>{UIType::Display, UIType::Mission}));
  // The order matters: the missions screen opens, and reports itself, before the dialog reports
  // the yes.
  EXPECT_EQ(events, (std::vector<std::string>{"UIMission", "UIConfirmMissionYes"})) << "the missions screen reports itself";
  EXPECT_EQ(Clicks(), clicksBefore + 1);
}

// ---- Information -----------------------------------------------------------------------------------

TEST_F(DialogsTest, EachMessageHasItsTitleAndTextAndOkClosesIt) {
  // The text is a std::string, unlike the title, because the version message is put together at
  // run time.
  struct Case {
    std::function<void(UIInfo&)> open;
    UIInfo::InfoType type;
    const char* title;
    std::string text;
  } cases[] = {
      {&UIInfo::FailedInternetConnection, UIInfo::InfoType::FailedInternetConnection, "Internet Failed",
       "Not connected to the internet!"},
      {&UIInfo::VersionInfo, UIInfo::InfoType::VersionInfo, "Version", "v" + Application::version()},
      {&UIInfo::SentFeedback, UIInfo::InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!"},
      {&UIInfo::FailedShopItemPurchase, UIInfo::InfoType::FailedShopItemPurchase, "Purchase",
       "Purchase failed, not enough <#FFC93CFF>coins</color>."},
      {&UIInfo::FailedToLoadRewardBasedVideoAd, UIInfo::InfoType::FailedToLoadRewardBasedVideoAd, "Video Ad",
       "Sorry, no video ads available. Please try again later!"},
  };
  ShowMainMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const int clicksBefore = Clicks();
    c.open(*info);
    EXPECT_EQ(ui().ActiveUI(), UIType::Info);
    EXPECT_EQ(info->Info(), c.type);
    EXPECT_EQ(info->_titleText->text(), c.title);
    EXPECT_EQ(info->_contentText->text(), c.text);
    // Unlike the questions, these messages make one click sound in each row, with no exception.
    EXPECT_EQ(Clicks(), clicksBefore + 1);
    Settle();
    Tap(*info, "Content/Panel/OK Button");
    Settle();
    EXPECT_EQ(Stack(), kMenuStack);
  }

  // The options' corner button shows the version.
  Tap(*mainMenu, "Content/Options Button");
  // The options must have slid in before their version button can be tapped at its place.
  Settle();
  Tap(*options, "Content/Panel/Version Button");
  EXPECT_EQ(ui().ActiveUI(), UIType::Info);
  EXPECT_EQ(info->Info(), UIInfo::InfoType::VersionInfo);
}

// The hash is typed in, not computed from the contents, so it cannot match the coins written
// beside it, and the store takes the save for an edited one.
void WriteTamperedSave(const TempDataFolder& folder) {
  SaveGameData edited;
  edited.Coin = 99999;
  edited.HashOfContents = std::string(64, '0');
  WriteFile(folder.save(), edited.ToJsonText());
}

// The writer is handed to the kit's constructor because the file has to be on disk before the
// store loads it; writing it in the test body would be too late.
class HackedSaveTest : public DialogsTest {
 protected:
  HackedSaveTest() : DialogsTest(ShippedSettings(), WriteTamperedSave) {}
};

TEST_F(HackedSaveTest, TheHackedDialogIgnoresOkTheBackgroundAndTheBackKey) {
  ASSERT_TRUE(store().Hacked());
  // No opener is called here: the dialog has to come up by itself from the state of the save.
  Step();  // before the first frame
  ASSERT_EQ(ui().ActiveUI(), UIType::Info);
  EXPECT_EQ(info->_titleText->text(), "Hacked");
  EXPECT_EQ(info->_contentText->text(), "Change save file back to original data!");
  EXPECT_FALSE(info->_okButton->interactable());
  // With its button disabled, the background can no longer call the controller, which would close
  // the top dialog. The OK button is blocked by not being interactable.
  EXPECT_FALSE(background->GetComponent<Button>()->enabled());

  Settle();
  Tap(*info, "Content/Panel/OK Button");
  TapBackground();
  BackKey();
  Settle();
  // Three attempts to leave, and the stack is unchanged. For the back key this is the one check,
  // as no control shows that it is blocked.
  EXPECT_EQ(Stack(), (std::vector<UIType>{UIType::Display, UIType::Info}));
}

// ---- Rating prompt ---------------------------------------------------------------------------------

class RateGameTest : public DialogsTest {
 protected:
  using AgeRange = UIPrivacyController::AgeRangeType;

  /// An age gate that has answered `bracket` (the kit's debug build takes its debug bracket); its
  /// screen is not needed.
  void AgeGate(AgeRange bracket) {
    // Removes the gate of an earlier call at once, not at the end of the frame, so that Instance
    // does not still point to it when the new one wakes. Tests call this once per row.
    if (UIPrivacyController::Instance) DestroyImmediate(&UIPrivacyController::Instance->gameObject());
    GameObject& object = engine().scenes().GetActiveScene()->CreateObject("UIPrivacyController");
    // Inactive until the bracket is set, so the gate already knows its answer when it wakes.
    object.SetActive(false);
    auto& gate = object.AddComponent<UIPrivacyController>();
    gate.SetDebugAgeRangeType(bracket);
    object.SetActive(true);
    // Disabled after it has woken: Instance and the bracket stay in place for the prompt to ask,
    // while the gate itself no longer runs.
    gate.SetEnabled(false);
  }
  // The counter is reset first, so exactly n rounds count whatever an earlier row or ShowPrompt
  // has played.
  void Rounds(int n) {
    gameController().ResetGameCounters();
    for (int i = 0; i < n; ++i) gameController().IncrementGamePlayCounter();
  }
  /// The prompt over the main menu, due and with five rounds played.
  void ShowPrompt() {
    Rounds(5);
    // The main menu is shown just when it is not already on top, so that a test can call this
    // again in a loop after closing the prompt.
    if (ui().ActiveUI() != UIType::MainMenu) ShowMainMenu();
    ui().DisplayUIRateGame();
    Settle();
    // A failed ASSERT leaves this helper but not the test that called it; the caller goes on with
    // its next line.
    ASSERT_EQ(ui().ActiveUI(), UIType::RateGame);
  }
  /// How many stars are lit; they light from the first.
  int LitStars() const {
    // Counts from the first star up to the first unlit one, then fails for any lit star after it.
    // With stars 1, 2 and 4 lit it returns 2 and reports star 4, so a gap cannot pass as a plain
    // count of three.
    const bool lit[] = {rateGame->FirstStarEnabled(), rateGame->SecondStarEnabled(), rateGame->ThirdStarEnabled(),
                        rateGame->FourthStarEnabled(), rateGame->FifthStarEnabled()};
    int n = 0;
    while (n < 5 && lit[n]) ++n;
    for (int i = n; i < 5; ++i) EXPECT_FALSE(lit[i]) << "star " << i + 1 << " lit after an unlit one";
    return n;
  }
  // In order from the first star: the callers take index i to be star i + 1.
  std::vector<Image*> StarImages() const {
    return {rateGame->_androidFirstStarImage, rateGame->_androidSecondStarImage, rateGame->_androidThirdStarImage,
            rateGame->_androidFourthStarImage, rateGame->_androidFifthStarImage};
  }
  // Compares colours as eight hex digits, red, green, blue and alpha, so tiny float differences do
  // not matter and a failure is easy to read.
  static std::string Hex(Color c) { return ColorExtension::ColorToHex(c); }
};

// The first two rows meet the conditions, one of them exactly at the limits: due this very moment,
// with five rounds. Each of the other four breaks a single condition and keeps the rest, so a
// refusal can have just one cause.
TEST_F(RateGameTest, ShowsOnlyWhenAllFourConditionsHold) {
  struct Case {
    const char* what;
    bool enabled;
    bool young;
    int minutesUntilDue;
    int rounds;
    bool shows;
  } cases[] = {
      {"due, five rounds", true, false, 0, 5, true},
      {"overdue", true, false, -90, 9, true},
      {"submitted before", false, false, 0, 5, false},
      {"under thirteen", true, true, 0, 5, false},
      {"due in a minute", true, false, 1, 5, false},
      {"four rounds", true, false, 0, 4, false},
  };
  ShowMainMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record().UIRateGameEnabled = c.enabled;
    AgeGate(c.young ? AgeRange::YoungerThanThirteen : AgeRange::EighteenAndOlder);
    // The minutes are turned into clock ticks and added to now: -90 makes the prompt an hour and a
    // half overdue, 0 makes it due now, and 1 is still too early.
    record().UIRateGameNextShowTime = Clock::NowTicks() + c.minutesUntilDue * DateTime::kTicksPerMinute;
    Rounds(c.rounds);
    EXPECT_EQ(rateGame->CanDisplay(), c.shows);
    ui().DisplayUIRateGame();
    // A refused prompt must leave the main menu on top. CanDisplay is checked apart from this, so
    // the controller is shown to follow its answer.
    EXPECT_EQ(ui().ActiveUI(), c.shows ? UIType::RateGame : UIType::MainMenu);
    if (c.shows) rateGame->No();
    Settle();
    EXPECT_EQ(Stack(), kMenuStack);
  }
}

// The limits belong to the lower count: 0.16 is still one star and 0.161 is two. The same holds at
// 0.001, 0.4, 0.63 and 0.85. The last two rows move the slider back, so stars must also go out
// again and submitting must be blocked at none.
TEST_F(RateGameTest, SliderThresholdsLightTheStarsAndEnableSubmitting) {
  struct Case {
    float value;
    int stars;
  } cases[] = {{0.0f, 0},  {0.001f, 0}, {0.0011f, 1}, {0.16f, 1}, {0.161f, 2}, {0.4f, 2}, {0.401f, 3},
               {0.63f, 3}, {0.631f, 4}, {0.85f, 4},   {0.851f, 5}, {1.0f, 5},  {0.2f, 2}, {0.0f, 0}};
  ShowPrompt();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    rateGame->_androidStarSlider->SetValue(c.value);
    EXPECT_EQ(LitStars(), c.stars);
    const std::vector<Image*> images = StarImages();
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Hex(images[static_cast<std::size_t>(i)]->color()), i < c.stars ? "009688FF" : "DBDBDBFF") << i;
    EXPECT_EQ(rateGame->_androidSubmitButton->interactable(), c.stars > 0);
    // The submit button has a second button on its text; both must switch together, or a tap on
    // the words would behave differently from one beside them.
    EXPECT_EQ(rateGame->_androidSubmitButtonTextButton->interactable(), c.stars > 0);
    EXPECT_EQ(Hex(rateGame->AndroidSubmitText()->color()), c.stars > 0 ? "009688FF" : "DBDBDBFF");
  }

  // A tap on a star's centre chooses that many.
  for (int star = 1; star <= 5; ++star) {
    // The centre of a star has to give a slider value inside that star's range, so this ties the
    // layout of the prompt to the limits tested above.
    Tap(*rateGame, "Content/Panel/Android/Star Slider/Star " + std::to_string(star));
    EXPECT_EQ(LitStars(), star);
  }
}

// A slider at 0.3 lights two stars, as it is above 0.16 but not above 0.4, and leads to the mail.
// At 0.7 it lights four and leads to the store page, where the editor uses the same one as
// Android.
TEST_F(RateGameTest, SubmitOpensTheStoreFromThreeStarsAndTheFeedbackMailBelow) {
  // A fixed version, because it is part of the mail's subject in the expected links.
  record().Version = "0.1.0";
  struct Case {
    float value;
    Platform platform;
    std::string url;
  } cases[] = {
      {0.3f, Platform::Android,
       "mailto:feedback@velmoragames.com?subject=Kick%20Arena%20Issue%20-%20Android%20V0.1.0"
       "&body=Please%20tell%20us%20your%20issue%3A%20"},
      {0.3f, Platform::IOS,
       "mailto:feedback@velmoragames.com?subject=Kick%20Arena%20Issue%20-%20iOS%20V0.1.0"
       "&body=Please%20tell%20us%20your%20issue%3A%20"},
      {0.7f, Platform::Android, "https://play.google.com/store/apps/details?id=com.kickarenagames.kickarena"},
      {0.7f, Platform::Editor, "https://play.google.com/store/apps/details?id=com.kickarenagames.kickarena"},
      {0.7f, Platform::IOS, "https://itunes.apple.com/us/app/kick-arena/id1459813201?mt=8&action=write-review"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " " << Application::PlatformName(c.platform));
    // The last row's submit has switched the prompt off for good. It is switched on again and
    // saved, so that the false read from the file further down must come from this row's submit.
    record().UIRateGameEnabled = true;
    store().SaveGame();
    ShowPrompt();
    rateGame->_androidStarSlider->SetValue(c.value);
    // Changed once the prompt is open, so it decides where submitting leads but not how the prompt
    // was dressed.
    Application::SetPlatform(c.platform);
    const int clicksBefore = Clicks();
    Tap(*rateGame, "Content/Panel/Android/Submit Button");
    Settle();
    // Put back before the next row opens the prompt again.
    Application::SetPlatform(Platform::Android);
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(urls.back(), c.url);
    // At least one click, not exactly one: the submit and the closing may both make a sound.
    EXPECT_GE(Clicks(), clicksBefore + 1);
    EXPECT_FALSE(SavedRecord().UIRateGameEnabled) << "the prompt never returns";
    EXPECT_FALSE(rateGame->CanDisplay());
    EXPECT_EQ(Stack(), kMenuStack);
    // Closed, it starts afresh next time.
    EXPECT_EQ(LitStars(), 0);
    // Checks the reset from the slider to the button and its colour, since a choice left over
    // would let the next prompt be submitted without a tap on a star.
    EXPECT_FLOAT_EQ(rateGame->_androidStarSlider->value(), 0.0f);
    EXPECT_FALSE(rateGame->_androidSubmitButton->interactable());
    EXPECT_EQ(Hex(rateGame->AndroidSubmitText()->color()), "DBDBDBFF");
  }
}

// Putting it off moves the due time by one day and saves it, but leaves the prompt enabled, unlike
// submitting.
TEST_F(RateGameTest, NotNowMakesItDueAgainAtTheSameTimeNextDay) {
  ShowPrompt();  // the kit's clock reads 6 May 2024, 10:00
  Tap(*rateGame, "Content/Panel/Android/Not Now Button");
  Settle();
  EXPECT_EQ(Stack(), kMenuStack);
  const std::int64_t due = DateTime{2024, 5, 7, 10, 0, 0, 0}.Ticks();
  EXPECT_EQ(record().UIRateGameNextShowTime, due);
  EXPECT_EQ(SavedRecord().UIRateGameNextShowTime, due);
  EXPECT_TRUE(SavedRecord().UIRateGameEnabled);
  EXPECT_TRUE(urls.empty());

  // The five rounds played by ShowPrompt still count, so the clock alone decides here: one minute
  // early is refused, and the exact due time is enough.
  Clock::SetNowForTesting(DateTime{2024, 5, 7, 9, 59, 0, 0});
  EXPECT_FALSE(rateGame->CanDisplay());
  Clock::SetNowForTesting(DateTime{2024, 5, 7, 10, 0, 0, 0});
  EXPECT_TRUE(rateGame->CanDisplay());
}

// The first checks look at the prompt the kit built; the rows then build a new one per platform,
// because the dressing is done once, on creation.
TEST_F(RateGameTest, OnCreationItDressesThePromptForThePlatform) {
  EXPECT_EQ(rateGame->_androidTitleText->text(), "Enjoying " + Application::productName() + "?");
  EXPECT_FALSE(rateGame->_androidSubmitButton->interactable());
  EXPECT_FALSE(rateGame->_androidSubmitButtonTextButton->interactable());
  EXPECT_EQ(Hex(rateGame->AndroidSubmitText()->color()), "DBDBDBFF");

  Sprite* icon = Sprite::Load("star.svg");
  // Set before the prompts below are built, as they take the icon when they are created.
  gameController().SetDefaultIcon(icon);
  struct Case {
    Platform platform;
    bool starsShown;
  } cases[] = {{Platform::Android, true}, {Platform::Editor, true}, {Platform::IOS, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Application::PlatformName(c.platform));
    // Must come before the build: a prompt that already exists would not change its look.
    Application::SetPlatform(c.platform);
    UIRateGame& another = MenuScreenPrefabs::BuildRateGameDialog(ui().UICanvas()->gameObject(), ShippedSettings());
    // The star panel is hidden on iOS and shown in the editor as on Android, while the icon is
    // filled in on each of the three platforms.
    EXPECT_EQ(another._androidGameObject->activeSelf(), c.starsShown);
    EXPECT_EQ(another._androidIconImage->sprite(), icon);
  }
}

}  // namespace
}  // namespace ka::test
