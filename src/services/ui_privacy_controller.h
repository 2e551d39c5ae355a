// UIPrivacyController: the age gate. A fresh save shows the date-of-birth screen before anything
// else; the answer becomes an age bracket that is stored and that every age-dependent feature
// (ads, web banner, cross-promotion, analytics, the rating prompt, marked objects) asks for
// through AgeRange. The same screen carries the personal-data switch (CCPAComplianceEnabled).
//
// Once the bracket is known — at submit, or at once on every later launch — the scene is set up:
// ads SDK and attribution as the bracket allows, the stored options applied (which restores the
// volumes silenced while the screen is up), the music started, and the first screen shown.
// Debug and QA builds use _debugAgeRangeType instead of the stored bracket.
//
// The day and year validators run when editing of their field ends (focus leaves it, or Enter),
// so a year can be typed digit by digit; the submit button's test runs on every change.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/date_time.h"
#include "platform/scene/component.h"

namespace ka {

class Button;
class ContentFile;
class Dropdown;
class GameObject;
class InputField;
class Text;
class Toggle;

class UIPrivacyController : public Component {
 public:
  enum class AgeRangeType { None, YoungerThanThirteen, ThirteenToSeventeen, EighteenAndOlder };
  enum class MonthType {
    January = 1, February, March, April, May, June, July, August, September, October, November, December,
  };

  static UIPrivacyController* Instance;

  // ---- Settings (scene builder and services.json) --------------------------------------------
  AgeRangeType _debugAgeRangeType = AgeRangeType::EighteenAndOlder;
  /// The maker's privacy-policy page.
  std::string _privacyPolicyURL;

  /// One layout of the screen: its root and the elements the handlers read and write.
  struct Layout {
    GameObject* ContainerGameObject = nullptr;
    Text* ProductNameText = nullptr;
    Text* MonthText = nullptr;
    Dropdown* MonthDropdown = nullptr;
    InputField* DayInputField = nullptr;
    InputField* YearInputField = nullptr;
    Toggle* PersonalDataToggle = nullptr;
    Button* SubmitButton = nullptr;
  };
  /// The screen in portrait and in landscape; only the one of UIController's device orientation
  /// is used, but a clamp or a month caption's colour is written to both.
  Layout _portrait;
  Layout _landscape;

  ~UIPrivacyController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Singleton rule, both layouts off, audio silenced, the bracket read.
  void Awake() override;
  /// DisplayPrivacy.
  void Start() override;

  // ---- Properties ----------------------------------------------------------------------------
  AgeRangeType AgeRange() const { return _ageRangeType; }
  AgeRangeType DebugAgeRangeType() const { return _debugAgeRangeType; }
  void SetDebugAgeRangeType(AgeRangeType ageRangeType) { _debugAgeRangeType = ageRangeType; }

  // ---- Screen --------------------------------------------------------------------------------
  /// Shows the screen (no bracket yet) or sets the scene up and shows the first screen.
  void DisplayPrivacy();
  /// Pops the privacy screen off the stack and hides both layouts.
  void HidePrivacy();
  /// Month chosen: the caption takes the text colour.
  void MonthTextOnValidate();
  /// Day field edited: clamps the day to the month.
  void DayTextOnValidate();
  /// Year field edited: clamps a four-digit year to 1900 … the current year; a shorter number is
  /// left as typed (not finished yet).
  void YearTextOnValidate();
  /// Enables both submit buttons exactly when the date is complete and valid: a month chosen, a
  /// day of that month and a whole year from 1900 to the current year.
  void SubmitTextOnValidate();
  /// CCPAComplianceEnabled ← the personal-data switch is off (saved with the next save).
  void SwitchCCPACompliance();
  /// Stores the bracket of the date entered, sets the scene up, hides the screen, shows the first one.
  void SubmitPrivacy();
  /// Opens the privacy-policy page in the browser.
  void VelmoraPrivacyPolicyURL();

  /// Ads SDK and attribution for the bracket, stored options, music.
  void SetupScene();
  /// The screen's starting state: no bracket, product name, submit off, switch on.
  void SetupPrivacy();

  // ---- Date rules ----------------------------------------------------------------------------
  /// Whether `day` can be a day of `month` (1-12). A year that is not a whole number of 1900 or
  /// later cannot be judged, so only the month's own limit applies then.
  static bool ValidDay(int month, std::string_view dayText, std::string_view yearText);
  /// A whole number from 1900 to the current year (the engine's clock): a complete year.
  static bool ValidYear(std::string_view yearText);
  /// The text as a whole number (optional minus, digits, nothing else, within int).
  static std::optional<int> WholeNumber(std::string_view text);
  /// The bracket of someone born on `birth`, on `today`. The age counts the birthday: someone
  /// whose birthday is still ahead this year is a year younger.
  static AgeRangeType AgeRangeOn(const DateTime& birth, const DateTime& today);

  /// Builds the age screen under `screensRoot` (a full-screen UI object of the canvas; build it
  /// after the other screens so it draws over them): the controller on a stretched root with its
  /// landscape and portrait layouts — product name, month list, day and year fields, the
  /// personal-data switch, submit, the privacy-policy link — wired to the handlers above.
  static UIPrivacyController& BuildPrivacyScreen(GameObject& screensRoot);

  /// Reads the "uiPrivacyController" object of services.json (debug bracket, policy URL).
  static void Load(ContentFile& file, UIPrivacyController& controller);

  /// The caption a month list shows before a month is chosen.
  static constexpr const char* kMonthPlaceholder = "Month";
  /// The month caption's text colour once a month is chosen.
  static constexpr const char* kMonthTextColor = "1F2428";

  const char* TypeName() const override { return "UIPrivacyController"; }

 private:
  /// The layout of UIController's device orientation (landscape without a UIController).
  const Layout& Active() const;
  int ActiveMonthIndex() const;
  std::string ActiveDayText() const;
  std::string ActiveYearText() const;
  void SetBothDays(int day);
  void SetBothYears(int year);
  void ShowFirstScreen();

  AgeRangeType _ageRangeType = AgeRangeType::None;
};

}  // namespace ka
