/*
 * Puts a date-of-birth gate in front of the game and turns the answer into an age bracket. Waking
 * silences the audio and reads the bracket; starting then either raises the screen or goes
 * straight on to set up the scene. While the screen is up, edits pass from the controls through
 * the validators to the submit buttons, and SubmitPrivacy turns the date into _ageRangeType, saves
 * it, sets up the scene and moves on. Input is read from the active layout, while clamped values
 * and the submit state go to both. The last part builds and wires the two layouts, which must be
 * done before the controller wakes.
 */
#include "services/ui_privacy_controller.h"

#include <charconv>

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "platform/io/content.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/device/application.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/singleton.h"
#include "platform/time/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/game_object_disabled_on_under_age.h"
#include "services/kochava_controller.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_options.h"
#include "util/color_extension.h"

namespace ka {

UIPrivacyController* UIPrivacyController::Instance = nullptr;

namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;

// The earliest year accepted, itself included. 1900 divides by 4 but was no leap year, so the
// February tests here exclude it by name.
constexpr int kFirstYear = 1900;
// Separates a year still being typed from a whole one: 201 lies below it and is left alone, 1850
// lies above it and is clamped.
constexpr int kFirstFourDigitYear = 1000;

/// The ads SDK is set up for the bracket now known, and the web banner checked against it.
void SetupAds() {
  if (AdController* ads = AdController::Instance) {
    ads->SetupAdmob();
    ads->CustomBannerPrivacyCheck();
  }
}

// Takes the dropdown's zero-based index: 3, 5, 8 and 10 are April, June, September and November.
// ValidDay counts months from 1 and so tests 4, 6, 9 and 11; the two must not be mixed.
bool IsThirtyDayMonthIndex(int m) { return m == 3 || m == 5 || m == 8 || m == 10; }

}  // namespace

UIPrivacyController::~UIPrivacyController() { ReleaseInstance(this, Instance); }

// ---- Hooks -----------------------------------------------------------------------------------

void UIPrivacyController::Awake() {
  // A second copy keeps running its own screen but never answers for the game.
  ClaimInstance(this, Instance, /*survive=*/false, SingletonRule::KeepFirst);

  // The braces copy both Layout structs, but a Layout holds only pointers, so the calls still
  // reach the real controls. The same loop is used wherever both layouts change.
  for (const Layout& l : {_portrait, _landscape}) {
    if (l.ContainerGameObject) l.ContainerGameObject->SetActive(false);
    if (l.MonthText) l.MonthText->SetText(kMonthPlaceholder);
  }

  // Silent until the bracket is known and the stored options are applied.
  if (AudioController::Instance) AudioController::Instance->StopAudio();

  _ageRangeType = AgeRangeType::None;
  if (const SaveGameData* record = SaveGameController::Record()) {
    const int stored = record->AgeRangeType;
    // The save holds a plain int. A number outside the enum is ignored and leaves None, so the
    // player is asked again instead of getting a bracket that SetupScene has no case for.
    if (stored >= 0 && stored <= static_cast<int>(AgeRangeType::EighteenAndOlder))
      _ageRangeType = static_cast<AgeRangeType>(stored);
  }
  if (GameController* game = GameController::Instance) {
    const GameController::BuildType build = game->Build();
    // Replaces even a valid stored bracket. The default is EighteenAndOlder, so these builds skip
    // the screen unless the setting is None. The record itself is not changed here.
    if (build == GameController::BuildType::DebugBuild || build == GameController::BuildType::QABuild)
      _ageRangeType = _debugAgeRangeType;
  }
}

void UIPrivacyController::Start() { DisplayPrivacy(); }

// ---- Screen ----------------------------------------------------------------------------------

void UIPrivacyController::DisplayPrivacy() {
  // None is the one value that means "not answered". This path returns without setting up the
  // scene, so ads, attribution and music wait for SubmitPrivacy.
  if (_ageRangeType == AgeRangeType::None) {
    const Layout& l = Active();
    if (l.ContainerGameObject) {
      l.ContainerGameObject->SetActive(true);
      // Over the first screen, which waits behind it.
      l.ContainerGameObject->transform().SetAsLastSibling();
    }
    // HidePrivacy later pops this entry, and does so only if it is then the active one.
    if (UIController::Instance) UIController::Instance->PushUI(UIController::UIType::Privacy);
    SetupPrivacy();
    return;
  }
  // The bracket is already known, so this is the end of SubmitPrivacy without the screen: set-up
  // first, then the first screen.
  SetupScene();
  ShowFirstScreen();
}

void UIPrivacyController::HidePrivacy() {
  if (UIController* ui = UIController::Instance) {
    // Popping while another screen is active would remove that one from the stack, so the type is
    // checked first. The layouts are hidden in either case.
    if (ui->ActiveUI() == UIController::UIType::Privacy) ui->PopUI();
    else Log::Warning("PRIVACY: [screen stack] the privacy screen is not the active screen; the stack is left as it is");
  }
  for (const Layout& l : {_portrait, _landscape})
    if (l.ContainerGameObject) l.ContainerGameObject->SetActive(false);
}

void UIPrivacyController::SetupPrivacy() {
  _ageRangeType = AgeRangeType::None;
  const Layout& l = Active();
  if (l.ProductNameText) l.ProductNameText->SetText(Application::productName());
  if (l.SubmitButton) l.SubmitButton->SetInteractable(false);
  // Set without notifying, so SwitchCCPACompliance does not run. The matching flag is written
  // directly below: switch on means CCPAComplianceEnabled is false.
  if (l.PersonalDataToggle) l.PersonalDataToggle->SetIsOnWithoutNotify(true);
  if (SaveGameData* record = SaveGameController::Record()) record->CCPAComplianceEnabled = false;
}

void UIPrivacyController::MonthTextOnValidate() {
  // Only the colour changes, from the hint grey the caption was built with to the text colour.
  // Whether a month is chosen is read from the caption's text, not from this colour.
  const Color textColor = ColorExtension::HexToColor(kMonthTextColor);
  for (const Layout& l : {_portrait, _landscape})
    if (l.MonthText) l.MonthText->SetColor(textColor);
  SubmitTextOnValidate();
}

void UIPrivacyController::DayTextOnValidate() {
  // Zero-based, so 1 is February below. Text that is no whole number, such as an empty field, is
  // left as it is.
  const int m = ActiveMonthIndex();
  if (const std::optional<int> d = WholeNumber(ActiveDayText())) {
    if (*d <= 0) {
      SetBothDays(1);
    } else if (*d >= 29 && m == 1) {
      // February is tested before the other limits, so a 31 there never reaches the 30 or 31
      // branch. In 2024 a 30 becomes 29, in 2023 it becomes 28, and so it does in 1900.
      const std::optional<int> y = WholeNumber(ActiveYearText());
      SetBothDays(y && *y != kFirstYear && *y % 4 == 0 ? 29 : 28);
    } else if (*d >= 31 && IsThirtyDayMonthIndex(m)) {
      // Covers everything from 31 up in a short month: 31 or 45 in April becomes 30. The last
      // branch then needs to handle only the months of 31 days.
      SetBothDays(30);
    } else if (*d >= 32) {
      SetBothDays(31);
    }
  }
  // Runs after the clamp, because a corrected day can turn an incomplete date into a valid one.
  SubmitTextOnValidate();
}

void UIPrivacyController::YearTextOnValidate() {
  // Only a whole year is clamped. "2", "20" or "201" is a year not finished yet: made 1900, it
  // would pass a child off as an adult, so it stays as typed and submit stays off.
  if (const std::optional<int> y = WholeNumber(ActiveYearText())) {
    // With a four-digit field, 1850 becomes 1900 and 9999 becomes the current year. A negative
    // number matches neither branch; it stays as typed and ValidYear refuses it.
    const int currentYear = Clock::CurrentYear();
    if (*y >= kFirstFourDigitYear && *y < kFirstYear) SetBothYears(kFirstYear);
    else if (*y > currentYear) SetBothYears(currentYear);
  }
  SubmitTextOnValidate();
}

void UIPrivacyController::SubmitTextOnValidate() {
  const Layout& a = Active();
  const std::string day = ActiveDayText();
  const std::string year = ActiveYearText();
  // The index cannot tell whether a month was chosen: ActiveMonthIndex gives 0 for January and
  // also when there is no list. The caption still showing the placeholder can.
  const bool monthChosen = a.MonthText && a.MonthText->text() != kMonthPlaceholder;
  // Both year and day tests are needed, since ValidDay lets an unfinished year pass. 29 February
  // with the year "20" satisfies ValidDay, and only ValidYear keeps submit off. The + 1 turns the
  // list index into a calendar month.
  const bool ready = monthChosen && !day.empty() && ValidYear(year) && ValidDay(ActiveMonthIndex() + 1, day, year);
  for (const Layout& l : {_portrait, _landscape})
    if (l.SubmitButton) l.SubmitButton->SetInteractable(ready);
}

void UIPrivacyController::SwitchCCPACompliance() {
  const Layout& a = Active();
  // The flag is the opposite of the switch, and a missing switch counts as off, which sets the
  // flag. Only the record in memory changes; SubmitPrivacy saves it along with the bracket.
  if (SaveGameData* record = SaveGameController::Record())
    record->CCPAComplianceEnabled = !(a.PersonalDataToggle && a.PersonalDataToggle->isOn());
}

void UIPrivacyController::SubmitPrivacy() {
  // A press on the button ends the editing of a field; a direct call must clamp the same way.
  YearTextOnValidate();
  // The day is clamped after the year because its February limit depends on it. For 29 February
  // 1800 the year first becomes 1900 and the day then 28. In the other order 29 would be kept, as
  // 1800 divides by 4, and the date would be refused.
  DayTextOnValidate();
  const Layout& a = Active();
  // Both validators end in SubmitTextOnValidate, so the button's state reflects the clamped
  // fields. It serves as the result of the whole check, for direct calls as well as presses.
  if (!a.SubmitButton || !a.SubmitButton->interactable()) {
    Log::Warning("PRIVACY: [date of birth] not complete; nothing is submitted");
    return;
  }
  const int m = ActiveMonthIndex();
  const std::string text = DateFormat::YearMonthDayText(ActiveYearText(), m + 1, ActiveDayText());
  const std::optional<DateTime> birth = DateFormat::ParseYearMonthDay(text);
  if (!birth) {
    // Only text the fields should never hold gets here; the screen stays for another try.
    Log::Warning("PRIVACY: [date of birth] '" + text + "' is no calendar date; the age screen stays");
    // Keeps the same text from being submitted again at once; the next edit runs the test anew.
    for (const Layout& l : {_portrait, _landscape})
      if (l.SubmitButton) l.SubmitButton->SetInteractable(false);
    return;
  }

  // Must come before SetupScene, which switches on this member.
  _ageRangeType = AgeRangeOn(*birth, Clock::Now());
  // Stored as the enum's number, which Awake casts back. Reordering the enumerators would change
  // the meaning of existing saves.
  if (SaveGameData* record = SaveGameController::Record()) record->AgeRangeType = static_cast<int>(_ageRangeType);
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();

  // The scene is set up while the age screen still covers it. The screen must then leave the stack
  // before the first one is shown, or HidePrivacy would no longer find it active.
  SetupScene();
  HidePrivacy();
  ShowFirstScreen();
}

void UIPrivacyController::VelmoraPrivacyPolicyURL() {
  if (_privacyPolicyURL.empty()) {
    Log::Warning("PRIVACY: [policy link] no privacy-policy URL is set");
    return;
  }
  Application::OpenURL(_privacyPolicyURL);
}

void UIPrivacyController::SetupScene() {
  switch (_ageRangeType) {
    case AgeRangeType::YoungerThanThirteen:
      // Inactive objects are searched too, so a marked object on a screen not yet opened is also
      // handled.
      if (Engine* engine = Engine::Current())
        for (GameObjectDisabledOnUnderAge* marker :
             engine->scenes().FindObjectsOfType<GameObjectDisabledOnUnderAge>(/*includeInactive=*/true))
          marker->DisabledOnUnderAge();
      SetupAds();
      break;
    case AgeRangeType::ThirteenToSeventeen:
    case AgeRangeType::EighteenAndOlder:
      SetupAds();
      // Attribution starts only from thirteen up; the youngest bracket gets the ads set-up but not
      // this call.
      if (KochavaController::Instance) KochavaController::Instance->Setup();
      break;
    // Neither service starts without a bracket, though the audio part below still runs.
    case AgeRangeType::None: break;
  }

  // Undoes the silence from Awake. Volumes come back through the options if there are any,
  // otherwise directly from the audio controller.
  AudioController* audio = AudioController::Instance;
  ka::UIOptions* options = UIController::Instance ? UIController::Instance->UIOptions() : nullptr;
  if (options) options->UpdateGameUI();  // also restores the volumes
  else if (audio) audio->SetAudioToNormalValue();
  if (audio) {
    // Stopping first keeps the opening track from playing over one already started.
    audio->StopAllBackgroundMusic();
    audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
  }
}

void UIPrivacyController::ShowFirstScreen() {
  UIController* ui = UIController::Instance;
  if (!ui) return;
  if (ui->FirstUI() == UIController::FirstUIType::MainMenu) ui->DisplayUIMainMenu();
  else ui->DisplayUIGame();
}

// ---- Date rules ------------------------------------------------------------------------------

std::optional<int> UIPrivacyController::WholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  // The end pointer bounds the read, as a string_view need not end in a null character. "12a"
  // stops early and is refused, as are " 5", "+5" and numbers too big for int. "007" gives 7 and
  // "-5" gives -5, so callers check the range themselves.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

bool UIPrivacyController::ValidYear(std::string_view yearText) {
  const std::optional<int> y = WholeNumber(yearText);
  // Both limits are included, so the values YearTextOnValidate clamps to always pass.
  return y && *y >= kFirstYear && *y <= Clock::CurrentYear();
}

bool UIPrivacyController::ValidDay(int month, std::string_view dayText, std::string_view yearText) {
  const std::optional<int> d = WholeNumber(dayText);
  if (!d || *d < 1 || *d > 31) return false;
  if ((month == 4 || month == 6 || month == 9 || month == 11) && *d > 30) return false;
  const std::optional<int> y = WholeNumber(yearText);
  if (!y || *y < kFirstYear) return true;  // not judged yet; the year validator clamps it
  if (month == 2) {
    // Must agree with the clamp in DayTextOnValidate. Dividing by 4 is the full calendar rule from
    // 1901 to 2099, 2000 being a leap year: 29 February passes for 2004 and fails for 2003.
    const int limit = *y > kFirstYear && *y % 4 == 0 ? 29 : 28;
    if (*d > limit) return false;
  }
  return true;
}

AgeRangeType UIPrivacyController::AgeRangeOn(const DateTime& birth, const DateTime& today) {
  int age = today.year - birth.year;
  // Someone born on 15 June 2010 is 13 - 1 = 12 on 14 June 2023 and 13 a day later. Born on 29
  // February, they turn a year older on 1 March in a common year. A birth date later this year
  // gives -1, which falls in the youngest bracket.
  if (today.month < birth.month || (today.month == birth.month && today.day < birth.day)) --age;
  if (age < 13) return AgeRangeType::YoungerThanThirteen;
  if (age < 18) return AgeRangeType::ThirteenToSeventeen;
  return AgeRangeType::EighteenAndOlder;
}

void UIPrivacyController::Load(ContentFile& file, UIPrivacyController& controller) {
  // The names stand in the order of the enumerators; a new bracket needs its name at the same
  // place.
  file.ReadEnum("debugAgeRangeType", controller._debugAgeRangeType,
                {"None", "YoungerThanThirteen", "ThirteenToSeventeen", "EighteenAndOlder"});
  file.Read("privacyPolicyURL", controller._privacyPolicyURL);
}

// ---- Layouts ---------------------------------------------------------------------------------

const UIPrivacyController::Layout& UIPrivacyController::Active() const {
  // Worked out on every call and never kept, so each handler reads the layout that matches the
  // orientation at that moment.
  const bool portrait = UIController::Instance &&
                        UIController::Instance->DeviceOrientation() == UIController::DeviceOrientationType::Portrait;
  return portrait ? _portrait : _landscape;
}

int UIPrivacyController::ActiveMonthIndex() const {
  // Zero-based: callers add 1 where a calendar month is needed.
  const Layout& a = Active();
  return a.MonthDropdown ? a.MonthDropdown->value() : 0;
}

std::string UIPrivacyController::ActiveDayText() const {
  const Layout& a = Active();
  return a.DayInputField ? a.DayInputField->text() : std::string();
}

std::string UIPrivacyController::ActiveYearText() const {
  const Layout& a = Active();
  return a.YearInputField ? a.YearInputField->text() : std::string();
}

void UIPrivacyController::SetBothDays(int day) {
  // A clamp goes to both layouts, so the day fields hold the same corrected number.
  for (const Layout& l : {_portrait, _landscape})
    if (l.DayInputField) l.DayInputField->SetText(std::to_string(day));
}

void UIPrivacyController::SetBothYears(int year) {
  for (const Layout& l : {_portrait, _landscape})
    if (l.YearInputField) l.YearInputField->SetText(std::to_string(year));
}

// ---- The screen -------------------------------------------------------------------------------

namespace {

constexpr Color kBackdrop{0x1D / 255.0f, 0x23 / 255.0f, 0x33 / 255.0f, 1.0f};
constexpr Color kCard{0xF4 / 255.0f, 0xF5 / 255.0f, 0xF7 / 255.0f, 1.0f};
constexpr Color kField{1.0f, 1.0f, 1.0f, 1.0f};
// The same colour as kMonthTextColor, so a chosen month looks like the typed day and year. Change
// both together.
constexpr Color kInk{0x1F / 255.0f, 0x24 / 255.0f, 0x28 / 255.0f, 1.0f};
constexpr Color kHint{0x8A / 255.0f, 0x90 / 255.0f, 0x99 / 255.0f, 1.0f};
constexpr Color kLink{0x11 / 255.0f, 0x8A / 255.0f, 0xB2 / 255.0f, 1.0f};
constexpr Color kFrame{0xD3 / 255.0f, 0xD7 / 255.0f, 0xDD / 255.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Field text, and the month list's rows (the list uses the caption's font).
constexpr float kFieldFont = 38.0f;
// Twelve rows take 12 x 42 = 504 units. In landscape the month field's lower edge is 140 - 50 = 90
// above the centre of a 1080-unit screen, which leaves 630 below it for the list.
constexpr float kListItemHeight = 42.0f;

// The position in this list is the month index that the date rules use, so the order must stay
// January to December.
const std::vector<std::string> kMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};

// The screen's own controls, placed by the kit in design units (pixels of a 1920 x 1080 screen).

/// A white box in a frame: grey, and blue while the control has the focus (its list open, its text
/// being typed); a plain white box would vanish into the card under the focus tint.
void Frame(const UiBuild& kit, RectTransform& r, Selectable& control) {
  // This outer fill is the part that changes colour with the control's state. The white box added
  // last is inset by 4 units and leaves just a rim of it visible.
  control.SetTargetGraphic(&UiBuild::Fill(r, kWhite, /*raycast=*/true));
  ColorBlock colors = control.colors();
  colors.normalColor = kFrame;
  colors.highlightedColor = kFrame;
  colors.pressedColor = kLink;
  colors.selectedColor = kLink;
  control.SetColors(colors);
  UiBuild::Fill(kit.Stretch(r.gameObject(), "Box", {4, 4}, {4, 4}), kField);
}

Dropdown& MonthList(const UiBuild& kit, GameObject& parent, Vector2 size, Vector2 at, Text*& caption) {
  RectTransform& r = kit.Centred(parent, "Month Dropdown", size, at);
  Dropdown& dropdown = r.gameObject().AddComponent<Dropdown>();
  Frame(kit, r, dropdown);
  dropdown.AddOptions(kMonthNames);
  dropdown.SetItemTextColor(kInk);
  dropdown.SetItemHeight(kit.U(kListItemHeight));
  // Starts with the very constant that SubmitTextOnValidate compares against; any other wording
  // would count as a chosen month. The reference parameter hands the label back for
  // Layout::MonthText.
  caption = &kit.Label(kit.Stretch(r.gameObject(), "Label", {32, 0}, {32, 0}), UIPrivacyController::kMonthPlaceholder,
                      kFieldFont, kHint, false, TextAnchor::MiddleLeft);
  dropdown.SetCaptionText(caption);
  // The font has no triangle: the page arrow, turned to point down.
  RectTransform& arrow = kit.Child(r.gameObject(), "Arrow", {1, 0.5f}, {44, 44}, {-48, 0}, UiBuild::kMiddle);
  UiBuild::Picture(arrow, "tutorial/arrow_right.svg", kHint).SetPreserveAspect(true);
  arrow.SetLocalRotation(-90.0f);
  return dropdown;
}

InputField& NumberField(const UiBuild& kit, GameObject& parent, const std::string& name, Vector2 size, Vector2 at,
                        const std::string& placeholder, int characterLimit) {
  RectTransform& r = kit.Centred(parent, name, size, at);
  InputField& field = r.gameObject().AddComponent<InputField>();
  Frame(kit, r, field);
  field.SetCaretColor(kLink);
  field.SetCaretWidth(kit.U(4));
  // Keeps out letters but not every bad number: with limits of 2 and 4 characters, 99 or 9999 can
  // still be typed, which is why the validators clamp.
  field.SetContentType(InputField::ContentType::IntegerNumber);
  field.SetCharacterLimit(characterLimit);
  const Vector2 inset{28, 0};
  // Placeholder and typed text share one inset, so the digits appear where the hint stood.
  field.SetPlaceholder(
      &kit.Label(kit.Stretch(r.gameObject(), "Placeholder", inset, inset), placeholder, kFieldFont, kHint));
  field.SetTextComponent(&kit.Label(kit.Stretch(r.gameObject(), "Text", inset, inset), "", kFieldFont, kInk));
  return field;
}

Toggle& Switch(const UiBuild& kit, GameObject& parent, Vector2 at) {
  RectTransform& r = kit.Centred(parent, "Personal Data Toggle", {88, 88}, at);
  UiBuild::Picture(r, "menu_toggle_box.svg", kWhite, /*raycast=*/true);
  Toggle& toggle = r.gameObject().AddComponent<Toggle>();
  // The box takes the press, while the check mark on top is the graphic that the toggle shows or
  // hides.
  toggle.SetGraphic(&UiBuild::Picture(kit.Centred(r.gameObject(), "Checkmark", {88, 88}), "menu_check.svg", kWhite));
  return toggle;
}

Button& SubmitButton(const UiBuild& kit, GameObject& parent, Vector2 at) {
  RectTransform& r = kit.Centred(parent, "Submit Button", {432, 128}, at);
  UiBuild::Picture(r, "ui/button_green.svg", kWhite, /*raycast=*/true);
  Button& button = r.gameObject().AddComponent<Button>();
  kit.Label(kit.Stretch(r.gameObject(), "Text", {16, 12}), "Submit", 52, kWhite, true);  // above the button's lip
  return button;
}

Button& LinkButton(const UiBuild& kit, GameObject& parent, Vector2 at) {
  RectTransform& r = kit.Centred(parent, "Privacy Policy Button", {640, 80}, at);
  Text& text = kit.Label(r, "Privacy Policy", 38, kLink, true);
  // The link has no picture behind it, so the text itself must take the press and also serve as
  // the graphic for the button's states.
  text.SetRaycastTarget(true);
  Button& button = r.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&text);
  return button;
}

/// Where a layout puts its elements, in design units from the card's centre.
struct LayoutPlan {
  // The plans fill these members by position, so a member moved or inserted here silently shifts
  // the values after it. Positive y is up: the title has 330, the link -330.
  Vector2 card;
  Vector2 title, prompt;
  Vector2 monthSize, monthAt;
  Vector2 daySize, dayAt;
  Vector2 yearSize, yearAt;
  Vector2 toggleAt, consentSize, consentAt;
  Vector2 submitAt, linkAt;
  float textWidth;
};

// The month field sits high: its list of twelve opens below it and must fit on the screen.
constexpr LayoutPlan kLandscapePlan{
    {1280, 880}, {0, 330}, {0, 240}, {500, 100}, {-330, 140}, {220, 100}, {80, 140}, {300, 100}, {380, 140},
    {-500, -20}, {900, 100}, {30, -20}, {0, -190}, {0, -330}, 1100};
// The month gets a row of its own, with day and year below it. Centred at -200 and 200 with a
// width of 360, they reach from -380 to 380, exactly the width of the 760-unit month field.
constexpr LayoutPlan kPortraitPlan{
    {960, 1200}, {0, 470}, {0, 365}, {760, 110}, {0, 210}, {360, 110}, {-200, 50}, {360, 110}, {200, 50},
    {-350, -150}, {620, 140}, {60, -150}, {0, -330}, {0, -465}, 860};

/// One layout, laid out by `plan` and wired to the controller's handlers.
UIPrivacyController::Layout BuildLayout(const UiBuild& kit, GameObject& root, const std::string& name,
                                        const LayoutPlan& plan, UIPrivacyController* controller) {
  UIPrivacyController::Layout out;
  RectTransform& container = kit.Stretch(root, name);
  UiBuild::Fill(container, kBackdrop, /*raycast=*/true);  // nothing behind it takes a press
  out.ContainerGameObject = &container.gameObject();

  RectTransform& cardRect = kit.Centred(*out.ContainerGameObject, "Panel", plan.card);
  UiBuild::Fill(cardRect, kCard, /*raycast=*/true);
  GameObject& card = cardRect.gameObject();

  out.ProductNameText = &kit.Label(kit.Centred(card, "Product Name", {plan.textWidth, 110}, plan.title),
                                  Application::productName(), 80, kInk, true);
  kit.Label(kit.Centred(card, "Prompt", {plan.textWidth, 64}, plan.prompt), "Please enter your date of birth", 44,
            kHint);

  // Fills two members at once: the return value is the list, and out.MonthText receives its
  // caption.
  out.MonthDropdown = &MonthList(kit, card, plan.monthSize, plan.monthAt, out.MonthText);
  out.DayInputField = &NumberField(kit, card, "Day Input Field", plan.daySize, plan.dayAt, "Day", 2);
  out.YearInputField = &NumberField(kit, card, "Year Input Field", plan.yearSize, plan.yearAt, "Year", 4);

  out.PersonalDataToggle = &Switch(kit, card, plan.toggleAt);
  Text& consent = kit.Label(kit.Centred(card, "Personal Data Label", plan.consentSize, plan.consentAt),
                           "Allow the use of my personal data", 40, kInk, false, TextAnchor::MiddleLeft);
  consent.SetHorizontalOverflow(Text::HorizontalWrapMode::Wrap);

  out.SubmitButton = &SubmitButton(kit, card, plan.submitAt);
  Button& link = LinkButton(kit, card, plan.linkAt);

  // The listeners copy this plain pointer. The controls sit below the object that carries the
  // controller, so they belong to the same branch of the scene.
  UIPrivacyController* c = controller;
  out.MonthDropdown->onItemChosen().AddListener([c](int) { c->MonthTextOnValidate(); });
  // Each keystroke only tests the date; clamping waits for the end of editing, so that a
  // half-typed number is not rewritten under the player.
  out.DayInputField->onValueChanged().AddListener([c](const std::string&) { c->SubmitTextOnValidate(); });
  out.DayInputField->onEndEdit().AddListener([c](const std::string&) { c->DayTextOnValidate(); });
  out.YearInputField->onValueChanged().AddListener([c](const std::string&) { c->SubmitTextOnValidate(); });
  out.YearInputField->onEndEdit().AddListener([c](const std::string&) { c->YearTextOnValidate(); });
  out.PersonalDataToggle->onValueChanged().AddListener([c](bool) { c->SwitchCCPACompliance(); });
  out.SubmitButton->onClick().AddListener([c] { c->SubmitPrivacy(); });
  link.onClick().AddListener([c] { c->VelmoraPrivacyPolicyURL(); });
  out.SubmitButton->SetInteractable(false);
  return out;
}

}  // namespace

UIPrivacyController& UIPrivacyController::BuildPrivacyScreen(GameObject& screensRoot) {
  const UiBuild kit(UiBuild::DesignUnit(screensRoot));
  GameObject& root = kit.Stretch(screensRoot, "UI Privacy").gameObject();
  root.SetActive(false);  // wakes with every link in place
  auto& controller = root.AddComponent<UIPrivacyController>();
  // Filled while the root is still inactive. Awake goes through both layouts and skips null
  // pointers, so running it earlier would leave the captions and containers untouched.
  controller._landscape = BuildLayout(kit, root, "Landscape", kLandscapePlan, &controller);
  controller._portrait = BuildLayout(kit, root, "Portrait", kPortraitPlan, &controller);
  controller._landscape.ContainerGameObject->SetActive(false);
  controller._portrait.ContainerGameObject->SetActive(false);
  root.SetActive(true);
  return controller;
}

}  // namespace ka
