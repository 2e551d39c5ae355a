/*
 * Runs the age gate from its date arithmetic up to the drawn screen. The date rules are called as
 * plain static functions, while the other tests call Launch, which builds a small game around the
 * screen and steps it once, so that the gate either shows the privacy screen or lets the first
 * screen open. Tests then type, tap and submit as a player would, and read the outcome in the
 * bracket, the UI stack, the save data, the fake ads, attribution and the music level. The clock,
 * the SDK state and the URL opener are process-wide, so the fixture sets or resets them around
 * each of its tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_asset.h"
#include "audio/audio_controller.h"
#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "platform/io/content.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/loopback_fixture.h"
#include "platform/clock/clock.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/sdk/attribution_sdk.h"
#include "platform/sdk/fake_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"
#include "audio/audio_test_support.h"
#include "progress/save_test_support.h"
#include "services/ad_controller.h"
#include "services/game_object_disabled_on_under_age.h"
#include "services/kochava_controller.h"
#include "services/ui_privacy_controller.h"
#include "ui/ui_animator.h"
#include "ui/ui_controller.h"
#include "ui/ui_game.h"
#include "ui/ui_main_menu.h"
#include "testkit/ui_fixture.h"
#include "testkit/ui_screens.h"
#include "util/color_extension.h"
#include "testkit/headless_drawing.h"

namespace ka::test {
namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;
using BuildType = GameController::BuildType;
using UIType = UIController::UIType;
using Music = AudioController::BackgroundMusicType;

// The expected brackets are worked out from this day. With 15 June 2024 as today, the latest birth
// date that counts as thirteen is 15 June 2011, and for eighteen it is 15 June 2006. Moving this
// date shifts the expected values in the tables below.
const DateTime kToday{2024, 6, 15, 12, 0, 0};

// The defaults describe a first start of a published build with no answer stored. Tests override
// single fields with designated initializers, which C++ accepts only in declaration order, so
// reordering the fields can break the calls.
struct LaunchOptions {
  AgeRangeType stored = AgeRangeType::None;
  BuildType build = BuildType::PublishBuild;
  UIController::FirstUIType firstUI = UIController::FirstUIType::MainMenu;
  UIController::DeviceOrientationType orientation = UIController::DeviceOrientationType::Landscape;
  std::string policyURL = "https://velmora.example/privacy";
  // False leaves the debug bracket that BuildPrivacyScreen gave the controller. It matters to the
  // debug build, which asks for the age once the bracket is None.
  bool setDebugBracketToNone = false;
};

// A launch of the game as far as the age gate reaches: save store, game controller, audio with
// two tracks, the UI controller with the two first screens, attribution, and the age screen.
class PrivacyTest : public LoopbackFixture {
 protected:
  // The clock is fixed before any Launch, since both the year limit and the bracket depend on the
  // current date.
  PrivacyTest() : _input(engine()) {
    Input::Reset();
    Screen::SetSize(1280, 720);
    Clock::SetNowForTesting(kToday);
    AttributionSdk::Reset();
  }
  // Clearing the URL opener matters beyond tidiness: the link test installs a lambda that holds a
  // reference to a local vector, and that vector is already gone when this destructor runs.
  ~PrivacyTest() override {
    Clock::SetNowForTesting(std::nullopt);
    AttributionSdk::Reset();
    Application::SetUrlOpenerForTesting(nullptr);
    Input::Reset();
    Content::Clear();
  }

  // The order here is a precondition of the tests. The save, the build, the audio, the ads and the
  // marked object exist before the canvas is activated, so whatever the gate decides finds them in
  // place. Calling it twice in one test needs a Quit in between, or a second set of controllers
  // joins the first.
  void Launch(const LaunchOptions& o = {}) {
    save = &MakeSaveStore(scene());
    save->SaveGameData().AgeRangeType = static_cast<int>(o.stored);
    save->SaveGameData().BackgroundMusicVolume = 0.5f;
    save->SaveGame();

    GameObject& gameObject = scene().CreateObject("Game Controller");
    // The component is added while its object is inactive, so the build is already set when the
    // object becomes active.
    gameObject.SetActive(false);
    gameObject.AddComponent<GameController>().SetBuild(o.build);
    gameObject.SetActive(true);

    MakeAudio();

    GameObject& adObject = scene().CreateObject("Ad Controller");
    adObject.SetActive(false);  // settings only: its own set-up is not what is tested here
    // The object stays inactive, so the instance pointer is assigned by hand instead of being left
    // to the component's activation.
    AdController::Instance = &adObject.AddComponent<AdController>();
    // The fake ads belong to the fixture and outlive Quit, so their record grows from launch to
    // launch. The mark lets Requested() see this launch alone: if a first launch made the three
    // requests of kAdsSetUp, the second starts reading at index 3.
    loadsBefore = ads.loads().size();

    GameObject& kochava = scene().CreateObject("Kochava Controller");
    kochava.AddComponent<KochavaController>();

    marker = &scene().CreateObject("Marked For Thirteen And Over");
    marker->AddComponent<GameObjectDisabledOnUnderAge>();

    GameObject& canvasObject = scene().CreateObjectAs<RectTransform>("UI Canvas");
    // The canvas stays inactive until the first UI, the orientation, the screens and the privacy
    // controller are all wired. Activating it earlier would let the UI controller start with part
    // of these unset.
    canvasObject.SetActive(false);
    ScaledCanvas(canvasObject, {1920, 1080});
    ui = &canvasObject.AddComponent<UIController>();
    ui->SetFirstUI(o.firstUI);
    ui->SetDeviceOrientationType(o.orientation);
    GameObject& screens = UiBuild().Stretch(canvasObject, "Screens").gameObject();
    mainMenu = &BareScreen<UIMainMenu>(screens, "UI Main Menu");
    game = &BareScreen<UIGame>(screens, "UI Game");
    UIScreens{.game = game, .mainMenu = mainMenu}.WireInto(*ui);

    privacy = &UIPrivacyController::BuildPrivacyScreen(screens);
    privacy->_privacyPolicyURL = o.policyURL;
    if (o.setDebugBracketToNone) privacy->SetDebugAgeRangeType(AgeRangeType::None);
    ui->SetUIPrivacyController(privacy);
    canvasObject.SetActive(true);

    scene().CreateObject("Event System").AddComponent<EventSystem>();
    Step();  // before the first frame: the age gate decides
  }

  /// Everything of the launch gone, survivors included, so the next Launch starts from nothing.
  void Quit() {
    for (Scene* s : {&scene(), &engine().scenes().persistent()}) {
      // The roots are collected before the first is destroyed, because destroying one changes the
      // list that GetRoot indexes. Afterwards the fixture's pointers to the launched objects
      // dangle until the next Launch assigns them again, so nothing may read them in between.
      std::vector<GameObject*> roots;
      for (int i = 0; i < s->rootCount(); ++i) roots.push_back(&s->GetRoot(i));
      for (GameObject* root : roots) DestroyImmediate(root);
    }
  }

  void MakeAudio() {
    auto [asset, bgm, sfx] = AudioAssetWithMixer();
    for (Music m : {Music::BackgroundMusic1, Music::BackgroundMusic2})
      asset->BackgroundMusicDictionary[m] = {Tone(5.0f), 0.5f, {1, 1}, bgm};
    // The raw pointer is taken before the asset is moved away on the next line; afterwards the
    // local asset no longer gives access to the mixer.
    mixer = asset->AudioMixer.get();
    audio = &MakeAudioController(scene(), std::move(asset));
  }

  float MusicDecibels() const {
    // The start value differs from the -80 expected on the silent screen, so a failed read cannot
    // pass for silence.
    float db = 1.0f;
    EXPECT_TRUE(mixer->GetFloat(AudioController::kBackgroundMusicParameter, db));
    return db;
  }

  // ---- Driving the screen like a player -------------------------------------------------------

  InputField& Day() const { return *privacy->_landscape.DayInputField; }
  // Day, Year and Submit reach into the landscape layout whatever the orientation. In a portrait
  // launch they therefore show whether the hidden layout follows the visible one.
  InputField& Year() const { return *privacy->_landscape.YearInputField; }
  Button& Submit() const { return *privacy->_landscape.SubmitButton; }

  /// Opens the month list and taps the month (0 = January).
  void ChooseMonth(int index, Dropdown* dropdown = nullptr) {
    Dropdown& d = dropdown ? *dropdown : *privacy->_landscape.MonthDropdown;
    d.Show();
    // A failed ASSERT leaves this helper only; the calling test carries on with the month
    // unchanged.
    ASSERT_TRUE(d.list());
    // Pressing the row takes the player's path. Setting the value would not stand in for it with
    // January, because the dropdown already holds index 0 before anything is chosen.
    d.list()->GetChild(index).GetComponent<Button>()->Press();
    Step();
  }
  /// Focuses the field, types `text` over its content, and ends the edit (focus leaves it).
  void Enter(InputField& field, const std::string& text) {
    // The three steps cannot be folded into SetText: changing the text updates the submit button,
    // but the clamp waits for the end of an edit, which needs the field to have been focused.
    field.ActivateInputField();
    field.SetText(text);
    field.DeactivateInputField();
  }
  void EnterDate(int monthIndex, const std::string& day, const std::string& year) {
    // The day comes last because its clamp uses the month and year present when its edit ends.
    // Entering 29 February 2000 day first would cut the 29 to 28, since February counts 28 days
    // while the year is empty.
    ChooseMonth(monthIndex);
    Enter(Year(), year);
    Enter(Day(), day);
  }

  // These are set by Launch and null before it. They point at objects owned by the scene or by its
  // components, so the fixture must not delete them.
  SaveGameController* save = nullptr;
  AudioController* audio = nullptr;
  AudioMixer* mixer = nullptr;
  UIController* ui = nullptr;
  UIMainMenu* mainMenu = nullptr;
  UIGame* game = nullptr;
  UIPrivacyController* privacy = nullptr;
  GameObject* marker = nullptr;
  FakeAds ads{&engine()};
  std::size_t loadsBefore = 0;
  /// The SDK ads requested since the launch, in order.
  std::vector<AdObject::Kind> Requested() const {
    std::vector<AdObject::Kind> kinds;
    for (std::size_t i = loadsBefore; i < ads.loads().size(); ++i) kinds.push_back(ads.loads()[i].kind);
    return kinds;
  }
  /// What the ad controller asks of the SDK once the bracket is known.
  static inline const std::vector<AdObject::Kind> kAdsSetUp{AdObject::Kind::Banner, AdObject::Kind::Interstitial,
                                                            AdObject::Kind::RewardBasedVideo};

 private:
  TempDataFolder _data;
  InputSystem _input;
};

// ---- Date rules ------------------------------------------------------------------------------

TEST(PrivacyDateRules, ValidDayJudgesTheMonthAndOnlyAJudgeableYear) {
  // Months count from 1 here, while the dropdown indexes in the screen tests count from 0. A year
  // that cannot be judged makes February lenient, so even day 31 passes with "abc", yet November
  // 31 fails with no year because its length never depends on one. 1900 is a common year, being
  // divisible by 100 but not by 400; 2000 is a leap year.
  struct Case {
    int month;
    const char* day;
    const char* year;
    bool valid;
  } cases[] = {
      {1, "31", "2001", true},  {1, "32", "2001", false}, {1, "0", "2001", false},  {1, "", "2001", false},
      {1, "-", "2001", false},  {4, "30", "2001", true},  {4, "31", "2001", false}, {11, "31", "", false},
      {2, "29", "2000", true},  {2, "29", "2001", false}, {2, "29", "1900", false}, {2, "28", "1900", true},
      {2, "30", "2000", false}, {2, "29", "", true},      {2, "29", "19", true},    {2, "31", "abc", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIPrivacyController::ValidDay(c.month, c.day, c.year), c.valid)
        << c.month << " " << c.day << " " << c.year;

  // A complete year: whole, from 1900 to the current year of the engine's clock.
  Clock::SetNowForTesting(kToday);
  for (const char* year : {"1900", "1990", "2024"}) EXPECT_TRUE(UIPrivacyController::ValidYear(year)) << year;
  // The last entry has eleven digits and does not fit a 32-bit integer; it must be refused and not
  // wrap round to some accepted year.
  for (const char* year : {"1899", "2025", "2", "20", "201", "", "-", "99999999999"})
    EXPECT_FALSE(UIPrivacyController::ValidYear(year)) << year;
  // This test has no fixture to restore the clock. The checks above are EXPECTs, so a failure
  // among them still reaches this line.
  Clock::SetNowForTesting(std::nullopt);
}

TEST(PrivacyDateRules, TheAgeCountsTheBirthday) {
  // The age is the difference of the years, less one while the birthday is still ahead. For 16
  // June 2006 that is 18 - 1 = 17. For 1 December 2024 it is 0 - 1 = -1, which must still land in
  // the youngest bracket.
  struct Case {
    DateTime birth;
    AgeRangeType bracket;
  } cases[] = {
      {{2011, 6, 15}, AgeRangeType::ThirteenToSeventeen},  // thirteenth birthday today
      {{2011, 6, 16}, AgeRangeType::YoungerThanThirteen},  // tomorrow
      {{2011, 12, 31}, AgeRangeType::YoungerThanThirteen},
      {{2011, 1, 1}, AgeRangeType::ThirteenToSeventeen},
      {{2006, 6, 15}, AgeRangeType::EighteenAndOlder},
      {{2006, 6, 16}, AgeRangeType::ThirteenToSeventeen},
      {{2006, 12, 31}, AgeRangeType::ThirteenToSeventeen},
      {{1900, 1, 1}, AgeRangeType::EighteenAndOlder},
      {{2024, 12, 1}, AgeRangeType::YoungerThanThirteen},  // not born yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIPrivacyController::AgeRangeOn(c.birth, kToday), c.bracket)
        << c.birth.year << "-" << c.birth.month << "-" << c.birth.day;

  // Born on 29 February: the birthday of a common year is passed on 1 March.
  EXPECT_EQ(UIPrivacyController::AgeRangeOn({2008, 2, 29}, {2021, 2, 28}), AgeRangeType::YoungerThanThirteen);
  EXPECT_EQ(UIPrivacyController::AgeRangeOn({2008, 2, 29}, {2021, 3, 1}), AgeRangeType::ThirteenToSeventeen);
}

// ---- The screen's validators -----------------------------------------------------------------

TEST_F(PrivacyTest, TheDayIsClampedToTheMonthWhenItsEditEnds) {
  Launch();
  // Month indexes count from 0, so 1 is February. The clamp is stricter than ValidDay about an
  // empty year: ValidDay lets 29 February pass, while the clamp brings it down to 28. Values below
  // the month, such as 0 and -3, rise to 1.
  struct Case {
    int monthIndex;
    const char* year;
    const char* day;
    const char* expected;
  } cases[] = {
      {3, "2001", "31", "30"},  // April
      {1, "2000", "30", "29"},  {1, "1900", "30", "28"}, {1, "2001", "30", "28"}, {1, "", "29", "28"},
      {1, "2000", "29", "29"},  {0, "2001", "45", "31"}, {0, "2001", "0", "1"},   {0, "2001", "-3", "1"},
      {0, "2001", "31", "31"},  {5, "2001", "30", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.monthIndex) + " " + c.year + " " + c.day);
    // Month and year are set before the day's edit starts, because the clamp at its end reads
    // both.
    privacy->_landscape.MonthDropdown->SetValue(c.monthIndex);
    Year().SetText(c.year);
    Day().ActivateInputField();
    Day().SetText(c.day);
    EXPECT_EQ(Day().text(), c.day) << "clamped before the edit ended";
    Day().DeactivateInputField();
    EXPECT_EQ(Day().text(), c.expected);
    // The portrait field is checked just where the clamp rewrote the text. The std::string makes
    // this a comparison of contents; two char pointers would be compared by address.
    if (std::string(c.expected) != c.day) {
      EXPECT_EQ(privacy->_portrait.DayInputField->text(), c.expected) << "a clamp writes both layouts";
    }
  }
}

TEST_F(PrivacyTest, AWholeYearIsClampedWhenItsEditEndsSoItCanBeTypedDigitByDigit) {
  Launch();
  // Typed through the keyboard: "1" is no year yet, and stays until Enter.
  Year().ActivateInputField();
  // Each digit gets its own frame, as from a keyboard. A clamp on every change would turn "1" into
  // 1900 at once and make 1990 impossible to type.
  for (const char* digit : {"1", "9", "9"}) {
    Input::InjectText(digit);
    Step();
  }
  EXPECT_EQ(Year().text(), "199");
  Input::InjectText("0");
  Step();
  Input::InjectKeyDown(KeyCode::Return);
  Step();
  Input::InjectKeyUp(KeyCode::Return);
  EXPECT_FALSE(Year().isFocused());
  EXPECT_EQ(Year().text(), "1990");

  // Four digits count as a whole year and are pulled into 1900 to 2024, so 1000 becomes 1900 and
  // 9999 becomes 2024. Shorter entries stay exactly as typed, since pulling "19" up to 1900 would
  // invent a birth year.
  struct Case {
    const char* typed;
    std::string expected;
  } cases[] = {{"1899", "1900"}, {"1000", "1900"}, {"2025", "2024"}, {"9999", "2024"}, {"2024", "2024"},
               {"1900", "1900"}, {"19", "19"}, {"-5", "-5"}, {"", ""}};
  for (const Case& c : cases) {
    Enter(Year(), c.typed);
    EXPECT_EQ(Year().text(), c.expected) << c.typed;
    if (c.expected != c.typed) {
      EXPECT_EQ(privacy->_portrait.YearInputField->text(), c.expected) << c.typed;
    }
  }
}

TEST_F(PrivacyTest, TheSubmitButtonFollowsEveryChange) {
  Launch();
  Text& caption = *privacy->_landscape.MonthText;
  EXPECT_EQ(caption.text(), "Month");
  EXPECT_FALSE(Submit().interactable());

  Day().SetText("9");
  Year().SetText("2000");
  EXPECT_FALSE(Submit().interactable()) << "no month chosen yet";

  // January is already the list's value: choosing it must still take the placeholder away.
  ChooseMonth(0);
  EXPECT_EQ(caption.text(), "January");
  EXPECT_EQ(caption.color(), ColorExtension::HexToColor("1F2428"));
  EXPECT_EQ(privacy->_portrait.MonthText->color(), caption.color());
  EXPECT_TRUE(Submit().interactable());
  EXPECT_TRUE(privacy->_portrait.SubmitButton->interactable());

  Year().SetText("");
  EXPECT_FALSE(Submit().interactable()) << "empty year";
  // Both days exist in January, so the missing year is the one thing that can keep the button off,
  // and changing the day must not bring it back.
  for (const char* day : {"1", "31"}) {
    Day().SetText(day);
    EXPECT_FALSE(Submit().interactable()) << "empty year, day " << day;
  }

  ChooseMonth(1);  // February
  Year().SetText("2001");
  Day().SetText("29");
  EXPECT_FALSE(Submit().interactable()) << "29 February 2001, before the edit ends";
  // Focusing and leaving the field without typing is enough to run the clamp. The 29 becomes 28,
  // and that change in turn makes the date valid and enables the button.
  Day().ActivateInputField();
  Day().DeactivateInputField();
  EXPECT_EQ(Day().text(), "28");
  EXPECT_TRUE(Submit().interactable());
}

TEST_F(PrivacyTest, PortraitOrientationUsesThePortraitLayout) {
  Launch({.orientation = UIController::DeviceOrientationType::Portrait});
  EXPECT_TRUE(privacy->_portrait.ContainerGameObject->activeSelf());
  EXPECT_FALSE(privacy->_landscape.ContainerGameObject->activeSelf());
  EXPECT_EQ(privacy->_portrait.ProductNameText->text(), Application::productName());

  ChooseMonth(3, privacy->_portrait.MonthDropdown);
  Enter(*privacy->_portrait.YearInputField, "1990");
  Enter(*privacy->_portrait.DayInputField, "31");
  // April has 30 days, so the 31 typed in the portrait field is clamped, and the result must reach
  // the landscape field as well.
  EXPECT_EQ(Day().text(), "30") << "the landscape fields follow";
  EXPECT_TRUE(privacy->_portrait.SubmitButton->interactable());
  privacy->_portrait.SubmitButton->Press();
  EXPECT_EQ(privacy->AgeRange(), AgeRangeType::EighteenAndOlder);
  EXPECT_FALSE(privacy->_portrait.ContainerGameObject->activeSelf());
}

// ---- Launch and submit -----------------------------------------------------------------------

TEST_F(PrivacyTest, AFreshSaveShowsTheSilentScreenAndSubmitStartsTheGame) {
  Launch();
  EXPECT_EQ(ui->ActiveUI(), UIType::Privacy);
  EXPECT_EQ(privacy->AgeRange(), AgeRangeType::None);
  EXPECT_TRUE(privacy->_landscape.ContainerGameObject->activeSelf());
  EXPECT_FALSE(privacy->_portrait.ContainerGameObject->activeSelf());
  EXPECT_EQ(privacy->_landscape.ProductNameText->text(), "Kick Arena");
  EXPECT_TRUE(privacy->_landscape.PersonalDataToggle->isOn());
  EXPECT_FALSE(save->SaveGameData().CCPAComplianceEnabled);
  // The saved music volume is 0.5, so -80 dB shows that the screen mutes the music over the
  // player's setting. After the submit the level is back at the saved volume.
  EXPECT_FLOAT_EQ(MusicDecibels(), -80.0f);  // the playlist runs, unheard
  EXPECT_TRUE(Requested().empty()) << "no ads before the age is known";

  // The switch turned off withholds consent; it reaches the disk with the submit's save.
  privacy->_landscape.PersonalDataToggle->SetIsOn(false);
  EXPECT_TRUE(save->SaveGameData().CCPAComplianceEnabled);
  privacy->_landscape.PersonalDataToggle->SetIsOn(true);
  EXPECT_FALSE(save->SaveGameData().CCPAComplianceEnabled);
  // The switch ends turned off so that the saved flag must be true. The earlier state was false,
  // so the file check at the end cannot pass on a value that was there from the start.
  privacy->_landscape.PersonalDataToggle->SetIsOn(false);

  EnterDate(2, "9", "2007");  // 9 March 2007: seventeen
  ASSERT_TRUE(Submit().interactable());
  Submit().Press();

  EXPECT_EQ(privacy->AgeRange(), AgeRangeType::ThirteenToSeventeen);
  EXPECT_FALSE(privacy->_landscape.ContainerGameObject->activeSelf());
  EXPECT_EQ(ui->ActiveUI(), UIType::MainMenu);
  EXPECT_EQ(ui->UIStack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu}));
  EXPECT_EQ(Requested(), kAdsSetUp);
  EXPECT_TRUE(AttributionSdk::configured());
  EXPECT_NEAR(MusicDecibels(), AudioController::VolumeToDecibel(0.5f), 1e-3f);
  EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
  EXPECT_EQ(audio->PlayingBackgroundMusicIndex(), static_cast<int>(audio->FirstBackgroundMusicToPlay()));

  const std::string file = ReadFile(SaveGameController::FilePath());
  // The bracket is stored as its integer, 2 being thirteen to seventeen. The search is for literal
  // text, so it also depends on the single space the writer puts after the colon.
  EXPECT_NE(file.find("\"AgeRangeType\": 2"), std::string::npos) << file;
  EXPECT_NE(file.find("\"CCPAComplianceEnabled\": true"), std::string::npos);
}

TEST_F(PrivacyTest, AnUnderThirteenAnswerHidesMarkedObjectsAndStartsNoAttribution) {
  Launch();
  EnterDate(11, "31", "2011");  // thirteen only on 31 December
  Submit().Press();
  EXPECT_EQ(privacy->AgeRange(), AgeRangeType::YoungerThanThirteen);
  EXPECT_EQ(save->SaveGameData().AgeRangeType, 1);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_FALSE(AttributionSdk::configured());
  // This bracket still gets the full set of ad requests; what it withholds is attribution and the
  // marked object.
  EXPECT_EQ(Requested(), kAdsSetUp);
  EXPECT_EQ(ui->ActiveUI(), UIType::MainMenu);
}

TEST_F(PrivacyTest, AnUnfinishedYearKeepsSubmitOffAndDecidesNothing) {
  // A child who stops after "201" must not come out as an adult born in 1900.
  Launch();
  ChooseMonth(4);
  Enter(Day(), "20");
  for (const char* year : {"2", "20", "201", "-", "0", "999"}) {
    SCOPED_TRACE(year);
    Year().ActivateInputField();
    Year().SetText(year);
    EXPECT_FALSE(Submit().interactable()) << "while typing";
    Year().DeactivateInputField();
    EXPECT_EQ(Year().text(), year) << "not clamped";
    EXPECT_FALSE(Submit().interactable()) << "after the edit";
    EXPECT_FALSE(privacy->_portrait.SubmitButton->interactable());
    // The direct call goes round the disabled button, so SubmitPrivacy itself has to refuse the
    // unfinished date.
    privacy->SubmitPrivacy();  // as a stray press would
    EXPECT_EQ(privacy->AgeRange(), AgeRangeType::None);
    EXPECT_EQ(ui->ActiveUI(), UIType::Privacy);
  }
  EXPECT_TRUE(Requested().empty()) << "no ads set up";
  EXPECT_EQ(save->SaveGameData().AgeRangeType, 0);

  // The day and month entered before the loop are still there, so a whole year completes the date:
  // 20 May 2016 gives an age of eight.
  Enter(Year(), "2016");
  ASSERT_TRUE(Submit().interactable());
  Submit().Press();
  EXPECT_EQ(privacy->AgeRange(), AgeRangeType::YoungerThanThirteen);
}

TEST_F(PrivacyTest, AStoredBracketSkipsTheScreen) {
  struct Case {
    AgeRangeType stored;
    bool attribution;
    bool markerShown;
  } cases[] = {{AgeRangeType::YoungerThanThirteen, false, false},
               {AgeRangeType::ThirteenToSeventeen, true, true},
               {AgeRangeType::EighteenAndOlder, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    // The fixture resets the SDK once per test, but this loop launches three times; without the
    // reset a configured state would carry over into the next case.
    AttributionSdk::Reset();
    // Starting with the game screen shows that the skipped gate leads to the configured first
    // screen and not simply to the main menu.
    Launch({.stored = c.stored, .firstUI = UIController::FirstUIType::Game});
    EXPECT_EQ(privacy->AgeRange(), c.stored);
    EXPECT_EQ(ui->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game}));
    EXPECT_FALSE(privacy->_landscape.ContainerGameObject->activeSelf());
    EXPECT_EQ(Requested(), kAdsSetUp);
    EXPECT_EQ(AttributionSdk::configured(), c.attribution);
    EXPECT_EQ(marker->activeSelf(), c.markerShown);
    EXPECT_NEAR(MusicDecibels(), AudioController::VolumeToDecibel(0.5f), 1e-3f);
    EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
    Quit();
  }
}

TEST_F(PrivacyTest, DebugAndQABuildsTakeTheAdultBracketWithoutAsking) {
  for (BuildType build : {BuildType::DebugBuild, BuildType::QABuild}) {
    for (AgeRangeType stored : {AgeRangeType::None, AgeRangeType::YoungerThanThirteen}) {
      // The trace packs both values into one number: build value 2 with stored value 1 would read
      // 21.
      SCOPED_TRACE(static_cast<int>(build) * 10 + static_cast<int>(stored));
      Launch({.stored = stored, .build = build});
      EXPECT_EQ(privacy->AgeRange(), AgeRangeType::EighteenAndOlder);
      EXPECT_EQ(ui->ActiveUI(), UIType::MainMenu);
      EXPECT_EQ(save->SaveGameData().AgeRangeType, static_cast<int>(stored)) << "the stored answer is kept";
      Quit();
    }
  }
  // A debug bracket of None asks, as a published build does.
  Launch({.build = BuildType::DebugBuild, .setDebugBracketToNone = true});
  EXPECT_EQ(ui->ActiveUI(), UIType::Privacy);
}

TEST_F(PrivacyTest, ThePrivacyPolicyLinkOpensTheConfiguredPage) {
  std::vector<std::string> opened;
  Application::SetUrlOpenerForTesting([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Launch();
  Button* link = privacy->_landscape.ContainerGameObject->Find("Panel/Privacy Policy Button")->GetComponent<Button>();
  link->Press();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://velmora.example/privacy"}));

  // The address is read at each press and not copied at launch, so clearing it now is enough. The
  // second press then opens nothing and logs the reason, and the count stays at one.
  privacy->_privacyPolicyURL.clear();
  link->Press();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(LoggedContains("no privacy-policy URL"));
}

TEST_F(PrivacyTest, TheShippedSettingsLoad) {
  Launch();
  ContentFile file = ContentFile("services.json").Object("uiPrivacyController");
  // Both settings are wiped first, so the values checked after Load can only have come from the
  // content file.
  privacy->_privacyPolicyURL.clear();
  privacy->SetDebugAgeRangeType(AgeRangeType::None);
  UIPrivacyController::Load(file, *privacy);
  EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());
  EXPECT_EQ(privacy->DebugAgeRangeType(), AgeRangeType::EighteenAndOlder);
  EXPECT_TRUE(Application::IsAllowedURL(privacy->_privacyPolicyURL)) << privacy->_privacyPolicyURL;
}

// ---- Layout ----------------------------------------------------------------------------------

// The screen drawn headless in both layouts: the card stays on the screen and every label fits
// its box. The pictures land in the build folder (privacy_<layout>_<width>x<height>.png).
struct ScreenShape {
  int width, height;
  UIController::DeviceOrientationType orientation;
};

class PrivacyLayoutTest : public PrivacyTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  PrivacyLayoutTest() {
    // A drawing that could not start merely ends the constructor; each test then fails on its own
    // ASSERT_TRUE(drawing).
    if (!drawing) return;
    GameObject& cameraObject = scene().CreateObject("Main Camera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>();
  }

  // Built after the base fixture, whose engine it takes, and before the constructor body, which
  // tests it. It is also destroyed before that engine.
  HeadlessDrawing drawing{engine(), {.width = GetParam().width, .height = GetParam().height}};
};

TEST_P(PrivacyLayoutTest, TheScreenFitsAndReads) {
  ASSERT_TRUE(drawing);
  const ScreenShape shape = GetParam();
  const bool portrait = shape.orientation == UIController::DeviceOrientationType::Portrait;
  Launch({.orientation = shape.orientation});
  GameObject& layout = portrait ? *privacy->_portrait.ContainerGameObject : *privacy->_landscape.ContainerGameObject;
  ChooseMonth(2, portrait ? privacy->_portrait.MonthDropdown : privacy->_landscape.MonthDropdown);
  Enter(portrait ? *privacy->_portrait.DayInputField : Day(), "9");
  Step();

  const Rect card = static_cast<RectTransform&>(layout.Find("Panel")->transform()).WorldBounds();
  EXPECT_GE(card.x, 0.0f);
  EXPECT_GE(card.y, 0.0f);
  // The half pixel allows for rounding when the 1920 by 1080 reference is scaled to the screen.
  EXPECT_LE(card.x + card.width, static_cast<float>(shape.width) + 0.5f);
  EXPECT_LE(card.y + card.height, static_cast<float>(shape.height) + 0.5f);
  for (const Text* text : layout.GetComponentsInChildren<Text>()) {
    if (text->text().empty()) continue;
    const Rect box = text->rectTransform()->rect();
    const Text::Layout laid = text->LaidOut();
    EXPECT_LE(laid.width, box.width + 1.0f) << "\"" << text->text() << "\" is too wide";
    EXPECT_LE(laid.height, box.height + 1.0f) << "\"" << text->text() << "\" is too tall";
  }
  // The month list opens on the screen, all twelve rows.
  Dropdown& months = portrait ? *privacy->_portrait.MonthDropdown : *privacy->_landscape.MonthDropdown;
  // The list is opened once the labels have been measured, so its rows take no part in the fit
  // check above.
  months.Show();
  ASSERT_TRUE(months.list());
  Step();
  const Rect list = static_cast<RectTransform&>(months.list()->transform()).WorldBounds();
  EXPECT_GE(list.y, -0.5f);
  EXPECT_LE(list.y + list.height, static_cast<float>(shape.height) + 0.5f);

  const std::string path = std::string(KA_BINARY_DIR) + "/privacy_" + (portrait ? "portrait_" : "landscape_") +
                           std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png";
  // An old picture is removed first, so a failed save cannot leave one that looks like this run's
  // result.
  std::filesystem::remove(path);
  EXPECT_TRUE(drawing.Save(path));
}

TEST_P(PrivacyLayoutTest, TheFocusedFieldShowsItsBoxAndABlinkingCursor) {
  ASSERT_TRUE(drawing);
  const ScreenShape shape = GetParam();
  const bool portrait = shape.orientation == UIController::DeviceOrientationType::Portrait;
  Launch({.orientation = shape.orientation});
  InputField& year = portrait ? *privacy->_portrait.YearInputField : Year();
  const Vector2 at = static_cast<RectTransform&>(year.transform()).WorldBounds().center();
  Input::InjectTouchBegin(0, at);
  Step();
  Input::InjectTouchEnd(0, at);
  // The text arrives in the same frame as the release, so the field must have the focus by the
  // time that step handles the text.
  Input::InjectText("19");
  Step();
  ASSERT_TRUE(year.isFocused());
  EXPECT_EQ(year.text(), "19");

  // As drawn: the focused field's frame is blue, the others' grey, every box white inside.
  InputField& day = portrait ? *privacy->_portrait.DayInputField : Day();
  PixelBuffer pixels;
  ASSERT_TRUE(drawing.renderer().ReadPixels(pixels));
  auto frameAndBox = [&](const InputField& field) {
    const Rect r = static_cast<const RectTransform&>(field.transform()).WorldBounds();
    // Bounds count y upwards from the bottom, while pixel rows count down from the top, hence the
    // flip: y 100 on a 720 high screen is row 619. The frame is sampled one pixel inside the left
    // edge and the box a tenth of the width further in.
    const int y = static_cast<int>(r.center().y);
    const auto frame = pixels.At(static_cast<int>(r.xMin()) + 1, shape.height - 1 - y);
    const auto box = pixels.At(static_cast<int>(r.xMin() + r.width * 0.1f), shape.height - 1 - y);
    return std::pair{std::vector<int>{frame[0], frame[1], frame[2]}, std::vector<int>{box[0], box[1], box[2]}};
  };
  const auto [focusedFrame, focusedBox] = frameAndBox(year);
  const auto [idleFrame, idleBox] = frameAndBox(day);
  EXPECT_EQ(focusedFrame, (std::vector<int>{0x11, 0x8A, 0xB2}));
  EXPECT_EQ(idleFrame, (std::vector<int>{0xD3, 0xD7, 0xDD}));
  EXPECT_EQ(focusedBox, (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(idleBox, (std::vector<int>{255, 255, 255}));

  // The cursor stands after the text, inside the box, and blinks.
  ASSERT_NE(year.caret(), nullptr);
  const Rect caret = static_cast<RectTransform&>(year.caret()->transform()).WorldBounds();
  const Rect text = year.textComponent()->rectTransform()->WorldBounds();
  EXPECT_TRUE(static_cast<const RectTransform&>(year.transform()).WorldBounds().Contains(caret.center()));
  EXPECT_GT(caret.center().x, text.center().x) << "after the digits";
  // The cursor's bounds were read earlier because caret() returns null in the hidden phase. It
  // must be hidden 0.6 s after the drawn frame and back at 1.1 s, which also puts it in the
  // picture saved below.
  RunFor(0.6f);
  EXPECT_EQ(year.caret(), nullptr);
  RunFor(0.5f);
  EXPECT_NE(year.caret(), nullptr);

  const std::string path = std::string(KA_BINARY_DIR) + "/privacy_focused_" + std::to_string(shape.width) + "x" +
                           std::to_string(shape.height) + ".png";
  std::filesystem::remove(path);
  EXPECT_TRUE(drawing.Save(path));
}

// 960x540 is half the canvas reference and so the smallest landscape scale, 2560x1080 is much
// wider than the reference shape, and 720x1280 brings in the portrait layout. The sizes differ, so
// the picture names built from them do not collide.
INSTANTIATE_TEST_SUITE_P(Shapes, PrivacyLayoutTest,
                         ::testing::Values(ScreenShape{1280, 720, UIController::DeviceOrientationType::Landscape},
                                           ScreenShape{960, 540, UIController::DeviceOrientationType::Landscape},
                                           ScreenShape{2560, 1080, UIController::DeviceOrientationType::Landscape},
                                           ScreenShape{720, 1280, UIController::DeviceOrientationType::Portrait}));

}  // namespace
}  // namespace ka::test
