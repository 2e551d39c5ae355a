// The main menu, the options in both looks, the credits, the reset confirmation and the press
// ripple, driven the way a player drives them: taps, drags and the back key.
#include <gtest/gtest.h>

#include "effects/ui_rect_transform_scale_animator.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "ui/ui_pause.h"
#include "ui/menu_kit.h"
#include "ui/ui_button_android_native_animation.h"

namespace ka::test {
namespace {

using State = WorldController::GameStateType;

// Shared base for the tests below. record() gives the live save data and SavedRecord() what has
// been written, so comparing the two shows when a screen saves. Clicks() is compared as a
// difference from a count taken just before the action under test.
class MenusTest : public MenuKit {
 protected:
  // The default argument lets gtest build the fixture without parameters, while a derived fixture
  // can pass other settings before the kit and its screens are built.
  explicit MenusTest(MenuSettings settings = ShippedSettings()) : MenuKit(std::move(settings)) {}

  /// The main menu, then one of its buttons, with the animations done.
  void Open(const char* button) {
    ShowMainMenu();
    // Pass only the button's own name, since the "Content/" prefix is added here and the lookup
    // starts at the main menu.
    Tap(*mainMenu, std::string("Content/") + button);
    Settle();
  }
  // Reads the x scale of the screen's animated rect. After the animations, a closed screen reads 0
  // and an open one reads 1, which the reset test relies on.
  float ContentScale(UIScreen& screen) { return screen.UIAnimator()->UIRectTransform()->localScale().x; }
};

// ---- Main menu -----------------------------------------------------------------------------------

TEST_F(MenusTest, FirstMainMenuCountsAFreshSavesFirstPlayAndLaterOnesClearTheRound) {
  // Without a cross-promotion controller the first display has nothing to wait for; the wait for
  // the promotion itself is tested on the menu with the real panel (MarketingOnTheMenuTest).
  ASSERT_EQ(record().GamePlayCounter, 0);
  // No frame runs between this call and the two checks below, so both the event and the saved
  // counter must come from the call itself and not from a later update.
  ui().DisplayUIMainMenu();
  EXPECT_EQ(events, std::vector<std::string>{"GameFirstPlay"});
  EXPECT_EQ(SavedRecord().GamePlayCounter, 1) << "the counter is saved before the wait begins";
  RunFor(0.15f);
  EXPECT_FALSE(mainMenu->FirstTimeMainMenuDisplayed());

  // A round, then back to the menu from the pause screen.
  Tap(*mainMenu, "Content/Play Button");
  ASSERT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_EQ(world->CurrentGameState(), State::GameStartAnimation);
  // Waits until the pause screen may open. The limit of 600 steps keeps a countdown that never
  // finishes from hanging the test; the ASSERT on the active screen then reports it.
  for (int i = 0; i < 600 && !ui().UIPause()->PauseEnabled(); ++i) Step();  // the start countdown
  ui().DisplayUIPause();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::Pause);
  ui().DisplayUIMainMenu();
  EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
  EXPECT_EQ(world->CurrentGameState(), State::GameNotPlaying) << "the round is cleared behind the menu";
  EXPECT_EQ(events, (std::vector<std::string>{"GameFirstPlay", "UIGame"})) << "GameFirstPlay: only a fresh save's first display";
  // The counter went from 1 to 2 while GameFirstPlay stayed at one entry, so counting a play and
  // reporting the first one are separate things.
  EXPECT_EQ(SavedRecord().GamePlayCounter, 2);
}

TEST_F(MenusTest, ButtonsAndTheBackKeyWalkTheMenus) {
  // Each row starts on the main menu and must end there, so rows can be added or reordered without
  // affecting one another.
  struct Route {
    const char* button;
    UIType opens;
    const char* backButton;  // nullptr: leave by the back key
  } routes[] = {
      {"Options Button", UIType::Options, nullptr},
      {"Options Button", UIType::Options, "Content/Panel/Back Button"},
      {"Credits Button", UIType::Credits, nullptr},
      {"Credits Button", UIType::Credits, "Content/Panel/Back Button"},
      {"Shop Button", UIType::Shop, nullptr},
      {"Missions Button", UIType::Mission, nullptr},
  };
  ShowMainMenu();
  for (const Route& r : routes) {
    SCOPED_TRACE(testing::Message() << r.button << (r.backButton ? " and back button" : " and back key"));
    Tap(*mainMenu, std::string("Content/") + r.button);
    Settle();
    EXPECT_EQ(ui().ActiveUI(), r.opens);
    // Every route other than Options gets the credits screen here, even Shop and Missions. That
    // works because the pointer is used only for rows with a back button, which are Options and
    // Credits. A back button row for another screen needs its own case here.
    UIScreen* screen = r.opens == UIType::Options ? static_cast<UIScreen*>(options) : credits;
    if (r.backButton) Tap(*screen, r.backButton);
    else BackKey();
    Settle();
    // Compares the whole stack, not just the active screen, so a screen left open underneath the
    // menu is caught as well.
    EXPECT_EQ(Stack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu}));
  }

  // The back key on the main menu asks whether to exit; "no" stays.
  BackKey();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::Confirm);
  EXPECT_EQ(confirm->_titleText->text(), "Exit Game");
  Tap(*confirm, "Content/Panel/No Button");
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
  EXPECT_FALSE(Application::quitRequested());

  // A tap on Play after the dialog has closed shows that the menu takes input again.
  Tap(*mainMenu, "Content/Play Button");
  EXPECT_EQ(ui().ActiveUI(), UIType::Game);
}

TEST_F(MenusTest, MissionBadgeShowsOnlyForAnUnclaimedMissionWhenMissionsAreUsed) {
  GameObject& badge = *mainMenu->_unclaimedMissionNotificationContainerGameObject;
  auto& pulse = *badge.GetComponent<UIRectTransformScaleAnimator>();
  // With Mission3 current, the loop below marks entry 0 as claimed in each case, which leaves
  // entry 1 to decide: 0 shows the badge and 1 hides it, as long as missions are enabled.
  missions->SetMission(MissionController::MissionType::Mission3);
  struct Case {
    bool missionEnabled;
    int secondClaimed;
    // The last case repeats the first after two hidden ones, so the badge and its pulse must be
    // able to come back and not only switch off.
    bool shown;
  } cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {true, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.missionEnabled << " " << c.secondClaimed);
    mainMenu->_missionEnabled = c.missionEnabled;
    record().MissionClaimedCounterArray[0] = 1;
    record().MissionClaimedCounterArray[1] = c.secondClaimed;
    mainMenu->IsMissionUnclaimed();
    EXPECT_EQ(badge.activeSelf(), c.shown);
    EXPECT_EQ(pulse.Animating(), c.shown);
  }

  // The display checks it too.
  record().MissionClaimedCounterArray[1] = 1;
  // Hides the badge first. The next line makes the mission unclaimed again without a refresh, so
  // only the display of the menu can bring the badge back.
  mainMenu->IsMissionUnclaimed();
  record().MissionClaimedCounterArray[1] = 0;
  ShowMainMenu();
  EXPECT_TRUE(badge.activeSelf());
}

// ---- Options -------------------------------------------------------------------------------------

TEST_F(MenusTest, SliderVolumeIsSavedOnlyWhenTheOptionsAreLeftByTheBackKey) {
  Open("Options Button");
  // Taken after the screen is open, so the tap that opened it is not counted.
  const int clicksBefore = Clicks();
  GameObject& area = Find(*options, "Content/Panel/Music Slider/Handle Slide Area");
  const Rect track = static_cast<RectTransform&>(area.transform()).WorldBounds();
  // The drag points are fractions of the track's width in world coordinates. For a track starting
  // at 100 and 400 wide, the finger goes from 420 to 200, and the slider should end at 0.25.
  const Vector2 start{track.x + 0.8f * track.width, track.center().y};
  const Vector2 end{track.x + 0.25f * track.width, track.center().y};
  Input::InjectTouchBegin(0, start);
  // A frame runs after each touch event, so the begin, the move and the end are handled one by one
  // as in a real drag.
  Step();
  Input::InjectTouchMove(0, end);
  Step();
  Input::InjectTouchEnd(0, end);
  Step();

  EXPECT_NEAR(options->_backgroundMusicSlider->value(), 0.25f, 0.01f);
  // The drag must reach the slider, the live record and the playing volume alike. The tolerance of
  // 0.01 leaves room for small differences in where the drag lands.
  EXPECT_NEAR(record().BackgroundMusicVolume, 0.25f, 0.01f);
  EXPECT_NEAR(MusicVolume(), 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(SavedRecord().BackgroundMusicVolume, 1.0f) << "not written while the screen is open";
  options->SetSoundEffectsVolume(0.6f);
  EXPECT_NEAR(EffectsVolume(), 0.6f, 0.001f);
  EXPECT_EQ(Clicks(), clicksBefore) << "sliders make no click";

  BackKey();
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::MainMenu);
  EXPECT_NEAR(SavedRecord().BackgroundMusicVolume, 0.25f, 0.01f);
  EXPECT_FLOAT_EQ(SavedRecord().SoundEffectsVolume, 0.6f);

  // The options screen writes the save itself, before the menu comes back (which saves too).
  Tap(*mainMenu, "Content/Options Button");
  Settle();
  options->SetSoundEffectsVolume(0.2f);
  // Hides the screen directly instead of pressing back, because the main menu's own save on its
  // return would mask a missing save here. The menu is displayed by hand afterwards.
  options->Hide(false);
  EXPECT_FLOAT_EQ(SavedRecord().SoundEffectsVolume, 0.2f);
  mainMenu->Display(false);
}

TEST_F(MenusTest, DefaultTogglesTakeTheirStateAndMusicSwitchKeepsTheSliderVolume) {
  Open("Options Button");
  // Brings the controls in line with the record first, because a tap flips whatever the toggle
  // shows at that moment.
  options->UpdateGameUI();
  const int clicksBefore = Clicks();
  Tap(options->_vibrateToggle->gameObject());
  EXPECT_FALSE(options->_vibrateToggle->isOn());
  EXPECT_FALSE(record().VibrateEnabled);
  Tap(options->_tutorialToggle->gameObject());
  EXPECT_FALSE(record().TutorialEnabled);
  EXPECT_EQ(Clicks(), clicksBefore + 2);

  // Showing the record on the controls is not a change by the player.
  record().VibrateEnabled = true;
  options->SetupVibrate();
  EXPECT_TRUE(options->_vibrateToggle->isOn());
  EXPECT_EQ(Clicks(), clicksBefore + 2);

  // In this look the switches flip the flag but the volume stays the slider's.
  record().BackgroundMusicVolume = 0.4f;
  // Music and effects get different volumes, so a mix-up between the two channels or their sliders
  // would show in the checks.
  record().SoundEffectsVolume = 0.7f;
  options->SwitchBackgroundMusic();
  options->SwitchSoundEffects();
  EXPECT_FALSE(record().BackgroundMusicEnabled);
  EXPECT_FALSE(record().SoundEffectsEnabled);
  EXPECT_NEAR(MusicVolume(), 0.4f, 0.001f);
  EXPECT_NEAR(EffectsVolume(), 0.7f, 0.001f);
  EXPECT_FLOAT_EQ(options->_backgroundMusicSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(options->_soundEffectsSlider->value(), 0.7f);

  Tap(*options, "Content/Panel/Back Button");
  Settle();
  const SaveGameData saved = SavedRecord();
  // The tap switched vibration off, but the record was set back to true directly, and it is the
  // record that gets saved on leaving.
  EXPECT_TRUE(saved.VibrateEnabled);
  EXPECT_FALSE(saved.TutorialEnabled);
  EXPECT_FALSE(saved.BackgroundMusicEnabled);
}

// Called while the fixture's base is still to be constructed, so it is a free function that uses
// no fixture state. It changes only the options look and keeps the other shipped settings.
MenuSettings ImageLook() {
  MenuSettings s = MenuKit::ShippedSettings();
  s.optionsType = UIOptions::UIOptionsType::Image;
  return s;
}

class ImageOptionsTest : public MenusTest {
 protected:
  ImageOptionsTest() : MenusTest(ImageLook()) {}
};

TEST_F(ImageOptionsTest, SwitchesFlipTheirFlagPictureAndFullVolume) {
  record().BackgroundMusicVolume = 0.3f;  // what a slider once stored
  record().SoundEffectsVolume = 0.3f;
  Open("Options Button");
  options->UpdateGameUI();
  EXPECT_EQ(options->CurrentUIOptions(), UIOptions::UIOptionsType::Image);
  // The record still holds 0.3, yet this look plays the music at full volume as soon as the screen
  // has been refreshed.
  EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);

  struct Case {
    const char* button;
    // Pointers to members let one loop check all four switches: the flag is read from the live
    // record and the volume is called on this fixture. Vibration and tutorial have no volume, so
    // theirs is nullptr and those checks are skipped.
    bool SaveGameData::*flag;
    Image* image;
    Sprite* on;
    Sprite* off;
    float (MenuKit::*volume)() const;
  } cases[] = {
      {"Music Button", &SaveGameData::BackgroundMusicEnabled, options->_musicImage, options->_musicOnSprite,
       options->_musicOffSprite, &MenuKit::MusicVolume},
      {"Sound Button", &SaveGameData::SoundEffectsEnabled, options->_soundImage, options->_soundOnSprite,
       options->_soundOffSprite, &MenuKit::EffectsVolume},
      {"Vibrate Button", &SaveGameData::VibrateEnabled, options->_vibrateImage, options->_vibrateOnSprite,
       options->_vibrateOffSprite, nullptr},
      {"Tutorial Button", &SaveGameData::TutorialEnabled, options->_tutorialImage, options->_tutorialOnSprite,
       options->_tutorialOffSprite, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Without two distinct pictures, the sprite checks below could pass although the switch never
    // changed its image.
    ASSERT_TRUE(c.image && c.on && c.off && c.on != c.off);
    EXPECT_EQ(c.image->sprite(), c.on);
    const int clicksBefore = Clicks();
    // Each switch must start on, because the first tap is expected to turn it off and the second
    // to turn it on again.
    Tap(*options, std::string("Content/Panel/") + c.button);
    EXPECT_FALSE(record().*c.flag);
    EXPECT_EQ(c.image->sprite(), c.off);
    if (c.volume) {
      EXPECT_FLOAT_EQ((this->*c.volume)(), 0.0f);
    }
    Tap(*options, std::string("Content/Panel/") + c.button);
    EXPECT_TRUE(record().*c.flag);
    EXPECT_EQ(c.image->sprite(), c.on);
    if (c.volume) {
      EXPECT_FLOAT_EQ((this->*c.volume)(), 1.0f) << "on is full volume, not the stored 0.3";
    }
    EXPECT_EQ(Clicks(), clicksBefore + 2);
  }
  // Switching off and on played 0 and then 1 but left the stored volume alone, so the slider's
  // value is not lost.
  EXPECT_FLOAT_EQ(record().BackgroundMusicVolume, 0.3f);
}

// ---- Reset -----------------------------------------------------------------------------------------

TEST_F(MenusTest, ResetConfirmationPutsTheGameBackToNew) {
  // Each value differs from what the reset must produce, so a field the reset skips fails its
  // check at the end.
  record().Coin = 500;
  record().Score = 80;
  record().HighScore = 120;
  record().VibrateEnabled = false;
  record().TutorialEnabled = false;
  record().BackgroundMusicVolume = 0.3f;
  record().MissionCounterArray[0] = 4;
  // Puts the old values into the written save too. Otherwise the checks on SavedRecord() could
  // pass without the reset writing anything.
  store().SaveGame();
  // Brings both counters to 500 and 80 at once, so that they have something to run down from after
  // the reset.
  coinView->UpdateCoinText(0.0f);
  scoreView->UpdateScoreText(0.0f);
  gameController().IncrementGamePlayCounter();
  gameController().IncrementGamePlayCounter();
  // With the tutorial disabled in the record this leaves it inactive, so finding it active later
  // must be the work of the reset.
  world->ResetTutorial();
  ASSERT_FALSE(world->TutorialActive());

  Open("Options Button");
  options->UpdateGameUI();  // as the age gate does at launch
  ASSERT_FALSE(options->_vibrateToggle->isOn());
  Tap(*options, "Content/Panel/Reset Game Button");
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::Confirm);
  EXPECT_EQ(confirm->_titleText->text(), "Reset Game");
  EXPECT_EQ(confirm->_contentText->text(), "Are you sure you want to <#FF5A5FFF>reset the game</color>?");

  const int clicksBefore = Clicks();
  Tap(*confirm, "Content/Panel/Yes Button");
  // Checked right after the tap, without settling: the dialog and the options leave the stack at
  // once, while their closing animations are still to run.
  EXPECT_EQ(Stack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu}));
  EXPECT_EQ(Clicks(), clicksBefore + 1);
  EXPECT_EQ(gameController().GamePlayCounter(), 0);
  EXPECT_TRUE(world->TutorialActive()) << "the tutorial runs again";

  // The counters run down over a quarter of a second.
  RunFor(0.1f);
  EXPECT_GT(coinView->CoinAmount(), 0);
  EXPECT_LT(coinView->CoinAmount(), 500);
  EXPECT_GT(scoreView->ScoreAmount(), 0);
  // Together with the first 0.1 seconds this makes 0.4, past the quarter second the counters take,
  // so both must have arrived at 0.
  RunFor(0.3f);
  EXPECT_EQ(coinView->CoinAmount(), 0);
  EXPECT_EQ(scoreView->ScoreAmount(), 0);

  const SaveGameData saved = SavedRecord();
  EXPECT_EQ(saved.Coin, 0);
  EXPECT_EQ(saved.HighScore, 0);
  EXPECT_EQ(saved.MissionCounterArray[0], 0);
  EXPECT_TRUE(saved.VibrateEnabled);
  EXPECT_TRUE(saved.TutorialEnabled);
  EXPECT_FLOAT_EQ(saved.BackgroundMusicVolume, 1.0f);

  // The options show the defaults; the dialog and the options are gone, the menu is up.
  EXPECT_TRUE(options->_vibrateToggle->isOn());
  EXPECT_TRUE(options->_tutorialToggle->isOn());
  EXPECT_FLOAT_EQ(options->_backgroundMusicSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(ContentScale(*confirm), 0.0f);
  EXPECT_FLOAT_EQ(ContentScale(*options), 0.0f);
  EXPECT_FLOAT_EQ(ContentScale(*mainMenu), 1.0f);
}

// ---- Credits ---------------------------------------------------------------------------------------

TEST_F(MenusTest, CreditsLinksOpenTheMakersPagesForThePlatform) {
  Open("Credits Button");
  Tap(*credits, "Content/Panel/Facebook Button");
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls.back(), "https://www.facebook.com/velmoragames");

  struct Case {
    Application::PlatformType platform;
    std::string url;
  } cases[] = {
      {Application::PlatformType::Android, credits->_velmoraGamesAndroidURL},
      {Application::PlatformType::Editor, credits->_velmoraGamesAndroidURL},
      {Application::PlatformType::IOS, credits->_velmoraGamesIOSURL},
  };
  for (const Case& c : cases) {
    // The same credits screen serves all three cases, so the link has to be chosen from the
    // platform at the moment of the tap.
    Application::SetPlatform(c.platform);
    const int clicksBefore = Clicks();
    Tap(*credits, "Content/Panel/Velmora Games Button");
    EXPECT_EQ(urls.back(), c.url);
    EXPECT_EQ(Clicks(), clicksBefore + 1);
  }
  // If the two links were equal, the cases above could not tell a wrong choice from a right one.
  EXPECT_NE(credits->_velmoraGamesAndroidURL, credits->_velmoraGamesIOSURL);
}

// ---- Press ripple ----------------------------------------------------------------------------------

TEST_F(MenusTest, PressRippleGrowsFromTheFingerAndFadesInRealTime) {
  ShowMainMenu();
  GameObject& play = Find(*mainMenu, "Content/Play Button");
  auto& ripple = *play.GetComponent<UIButtonAndroidNativeAnimation>();
  RectTransform& circle = *ripple.CircleRectTransform();
  Image& image = *ripple._circleImage;
  EXPECT_FLOAT_EQ(circle.localScale().x, 0.0f);
  EXPECT_EQ(circle.anchoredPosition(), (Vector2{0, 0}));

  gameController().PauseGame();  // the ripple does not stop with the world
  // The press is given in screen pixels but the circle is placed in canvas units. At a scale
  // factor of 2, a press 60 right and 12 up from the centre puts the circle at 30 and 6.
  const float scale = ui().UICanvas()->scaleFactor();
  const Vector2 press = CenterOf(play) + Vector2{60, 12};
  Input::InjectTouchBegin(0, press);
  Step();
  EXPECT_NEAR(circle.localPosition().x, 60 / scale, 0.5f);
  EXPECT_NEAR(circle.localPosition().y, 12 / scale, 0.5f);
  EXPECT_LT(circle.localScale().x, 0.15f);
  EXPECT_GT(image.color().a, 0.85f);
  RunFor(0.25f);
  // Halfway through, the bounds are wide on purpose: they show that the circle is growing and
  // fading without depending on the exact curve.
  EXPECT_GT(circle.localScale().x, 0.3f);
  EXPECT_LT(circle.localScale().x, 0.99f);
  EXPECT_GT(image.color().a, 0.01f);
  EXPECT_LT(image.color().a, 0.7f);
  RunFor(0.3f);
  // The finger is still down here, so the ripple runs to its end without waiting for the release.
  EXPECT_FLOAT_EQ(circle.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(image.color().a, 0.0f);
  // Cancelled rather than ended, so the press does not count as a tap on Play.
  Input::InjectTouchCancel(0);
  Step();

  // A button that cannot be pressed shows no ripple.
  play.GetComponent<Button>()->SetInteractable(false);
  // The circle stays where the last ripple left it, right of the centre. The next press is 80 left
  // of the centre, so a ripple that started anyway would move it.
  const Vector3 before = circle.localPosition();
  Input::InjectTouchBegin(0, CenterOf(play) - Vector2{80, 0});
  Step();
  EXPECT_EQ(circle.localPosition(), before);
  EXPECT_FLOAT_EQ(image.color().a, 0.0f);
  Input::InjectTouchCancel(0);
  Step();
  gameController().ResumeGame();
}

// ---- Settings ----------------------------------------------------------------------------------

TEST(MenuSettingsTest, BadValuesNameTheKeyAndTheReason) {
  // The error list is shared by all loads, so it is emptied before each one and again at the end,
  // to keep errors from carrying over.
  Content::Clear();
  ContentFile shipped("menus.json");
  const MenuSettings settings = MenuSettings::Load(shipped);
  ASSERT_TRUE(Content::Ok()) << Content::Errors().front();
  EXPECT_TRUE(settings.missionEnabled);
  EXPECT_EQ(settings.optionsType, UIOptions::UIOptionsType::Default);
  EXPECT_FALSE(settings.feedbackEmail.empty());

  struct Case {
    // Each case spoils one key of the otherwise valid shipped file, so exactly one error is
    // expected. Where the reason is nullptr, only the name of the key is checked in the message.
    const char* section;
    const char* key;
    nlohmann::json value;
    const char* reason;
  } cases[] = {
      {"credits", "velmoraGamesFacebookURL", "javascript:alert(1)", "must be a link the game can open"},
      {"credits", "velmoraGamesIOSURL", "", "must be a link the game can open"},
      {"rateGame", "feedbackEmail", "feedback.velmoragames.com", "must be a plain e-mail address"},
      {"rateGame", "feedbackEmail", "a@b.com?cc=c@d.com", "must be a plain e-mail address"},
      {"options", "uiOptionsType", "Sliders", nullptr},
      {"pressRipple", "animationDuration", 0, "must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A fresh copy for each case, so the bad value from one case does not reach the next.
    nlohmann::json j = shipped.json();
    j[c.section][c.key] = c.value;
    Content::Clear();
    ContentFile file("menus.json", j);
    MenuSettings::Load(file);
    ASSERT_EQ(Content::Errors().size(), 1u);
    const std::string& error = Content::Errors().front();
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
    if (c.reason) {
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
  }
  Content::Clear();
}

}  // namespace
}  // namespace ka::test
