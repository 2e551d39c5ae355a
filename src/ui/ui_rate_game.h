// UIRateGame: the rating prompt. It opens only when CanDisplay() says so. The player drags a slider
// over five stars; submitting with three or more opens the game's store page, with fewer a
// feedback e-mail, and either way the prompt never returns. "Not now" puts it off for 24 hours.
#pragma once
#include <cstdint>
#include <string>

#include "platform/math/color.h"
#include "ui/ui_screen.h"

namespace ka {

class Button;
class GameObject;
class Image;
class Slider;
class Text;

class UIRateGame : public UIScreen {
 public:
  /// A lit star, and the submit text while submitting is possible.
  static constexpr Color kLitColor{0.0f, 150.0f / 255.0f, 136.0f / 255.0f, 1.0f};  // #009688FF
  /// An unlit star, and the submit text while it is not.
  static constexpr Color kUnlitColor{219.0f / 255.0f, 219.0f / 255.0f, 219.0f / 255.0f, 1.0f};  // #DBDBDBFF
  /// Slider values up to which 0, 1, 2, 3 and 4 stars are lit; above the last, all five.
  static constexpr float kStarThresholds[5] = {0.001f, 0.16f, 0.4f, 0.63f, 0.85f};
  /// "Not now" puts the prompt off by this much.
  static constexpr int kNotNowMinutes = 1440;
  static constexpr const char* kFeedbackBody = "Please tell us your issue: ";

  // ---- Settings (scene builder and MenuSettings) -----------------------------------------------
  GameObject* _androidGameObject = nullptr;
  ka::Image* _androidIconImage = nullptr;
  Text* _androidTitleText = nullptr;
  ka::Image* _androidFirstStarImage = nullptr;
  ka::Image* _androidSecondStarImage = nullptr;
  ka::Image* _androidThirdStarImage = nullptr;
  ka::Image* _androidFourthStarImage = nullptr;
  ka::Image* _androidFifthStarImage = nullptr;
  Slider* _androidStarSlider = nullptr;
  Button* _androidSubmitButton = nullptr;
  Button* _androidSubmitButtonTextButton = nullptr;
  /// Where the feedback e-mail goes.
  std::string _feedbackEmail;

  UIController::UIType ScreenType() const override { return UIController::UIType::RateGame; }
  const char* TypeName() const override { return "UIRateGame"; }

  /// The icon, the title, the submit text's colour, the slider's listener, both submit buttons
  /// off, and the star layout shown on Android and in the editor (hidden on iOS).
  void Awake() override;

  /// The prompt is switched on in the save, the player is not under thirteen, its next show time
  /// has come, and at least five rounds were started since launch. False without a save record or
  /// a game controller.
  bool CanDisplay() const;
  /// Submit: the store page (three stars or more) or the feedback e-mail; never again.
  void Yes();
  /// Not now: due again in 24 hours.
  void No();
  /// Lights the stars for the slider's value and enables submitting from one star.
  void AndroidSliderValueChangeCheck();

  bool FirstStarEnabled() const { return _firstStarEnabled; }
  bool SecondStarEnabled() const { return _secondStarEnabled; }
  bool ThirdStarEnabled() const { return _thirdStarEnabled; }
  bool FourthStarEnabled() const { return _fourthStarEnabled; }
  bool FifthStarEnabled() const { return _fifthStarEnabled; }
  Text* AndroidSubmitText() const { return _androidSubmitText; }

  /// "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body escaped.
  static std::string FeedbackMailURL(const std::string& address, const std::string& subject);
  /// The product name, " Issue - Android V" or " Issue - iOS V", and the save's version.
  static std::string FeedbackSubject(const std::string& version);

 protected:
  bool BeforeDisplay() override { return CanDisplay(); }
  void AfterHide() override;

 private:
  void SetSubmitEnabled(bool enabled);
  void ShowStars();

  Text* _androidSubmitText = nullptr;
  bool _firstStarEnabled = false;
  bool _secondStarEnabled = false;
  bool _thirdStarEnabled = false;
  bool _fourthStarEnabled = false;
  bool _fifthStarEnabled = false;
};

}  // namespace ka
