/*
 * Runs the rating prompt from the slider to the player's answer. A slider change sets five star
 * flags, and these colour the stars, switch the submit buttons and decide in Yes() between the
 * store page and an e-mail. Yes() and No() write their outcome to the save record, where
 * CanDisplay() finds it before the next opening. Parts of the layout may be missing: each is
 * tested before use.
 */
#include "ui/ui_rate_game.h"

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "platform/clock/clock.h"
#include "platform/device/application.h"
#include "platform/io/url.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "services/ui_privacy_controller.h"

namespace ka {

namespace {

void Colour(Graphic* graphic, Color color) {
  if (graphic) graphic->SetColor(color);
}

void Pressable(Button* button, bool pressable) {
  if (button) button->SetInteractable(pressable);
}

// The editor counts as Android, so it gets the star layout and the Android store link.
bool AndroidLike() {
  const Application::PlatformType platform = Application::platform();
  return platform == Application::PlatformType::Android || platform == Application::PlatformType::Editor;
}

}  // namespace

void UIRateGame::Awake() {
  // The base step finds the animator that Display() and Hide() play.
  UIScreen::Awake();
  // Without a game icon the layout's own picture stays, rather than a blank square.
  if (Sprite* icon = GameController::Instance ? GameController::Instance->DefaultIconSprite() : nullptr; icon && _androidIconImage)
    _androidIconImage->SetSprite(icon);
  if (_androidTitleText) _androidTitleText->SetText("Enjoying " + Application::productName() + "?");
  if (_androidSubmitButtonTextButton) {
    GameObject& textButton = _androidSubmitButtonTextButton->gameObject();
    _androidSubmitText = textButton.GetComponent<Text>();
    if (!_androidSubmitText) _androidSubmitText = textButton.GetComponentInChildren<Text>(true);
  }
  Colour(_androidSubmitText, kUnlitColor);
  if (_androidStarSlider) {
    // The listener holds the screen weakly, so a slider change after the screen is gone does
    // nothing.
    Weak<UIRateGame> self(this);
    _androidStarSlider->onValueChanged().AddListener([self](float) {
      if (self) self->AndroidSliderValueChangeCheck();
    });
  }
  SetSubmitEnabled(false);
  // On a platform that is neither Android-like nor iOS the layout keeps the state it already has.
  if (_androidGameObject) {
    if (AndroidLike()) _androidGameObject->SetActive(true);
    else if (Application::platform() == Application::PlatformType::IOS) _androidGameObject->SetActive(false);
  }
}

bool UIRateGame::CanDisplay() const {
  const SaveGameController* save = SaveGameController::Instance;
  const GameController* game = GameController::Instance;
  if (!save || !game) return false;
  const SaveGameData& record = save->SaveGameData();
  if (!record.UIRateGameEnabled) return false;
  // Without a privacy controller the age test is skipped and does not block the prompt.
  if (UIPrivacyController::Instance &&
      UIPrivacyController::Instance->AgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen)
    return false;
  // Minutes until the next show time must not be positive.
  if (record.UIRateGameNextShowTime - Clock::NowTicks() > 0) return false;
  // Strictly more than 4: a counter of 4 still refuses, 5 is the first to pass.
  return game->GamePlayCounter() > 4;
}

void UIRateGame::AndroidSliderValueChangeCheck() {
  const float v = _androidStarSlider ? _androidStarSlider->value() : 0.0f;
  int stars = 5;
  // The first threshold that is not exceeded gives the star count. A value of 0.5 passes 0.001,
  // 0.16 and 0.4 and stops at 0.63, index 3, so three stars light up. Above 0.85 the loop finds no
  // match and the initial 5 stays. A missing slider counts as 0 and gives no stars.
  for (int i = 0; i < 5; ++i) {
    if (v <= kStarThresholds[i]) {
      stars = i;
      break;
    }
  }
  // The flags are cumulative: a star is lit only if those before it are lit too.
  _firstStarEnabled = stars >= 1;
  _secondStarEnabled = stars >= 2;
  _thirdStarEnabled = stars >= 3;
  _fourthStarEnabled = stars >= 4;
  _fifthStarEnabled = stars >= 5;
  SetSubmitEnabled(stars > 0);
  Colour(_androidSubmitText, stars > 0 ? kLitColor : kUnlitColor);
  ShowStars();
}

// Reads only the flags, so it has to run after they change.
void UIRateGame::ShowStars() {
  Colour(_androidFirstStarImage, _firstStarEnabled ? kLitColor : kUnlitColor);
  Colour(_androidSecondStarImage, _secondStarEnabled ? kLitColor : kUnlitColor);
  Colour(_androidThirdStarImage, _thirdStarEnabled ? kLitColor : kUnlitColor);
  Colour(_androidFourthStarImage, _fourthStarEnabled ? kLitColor : kUnlitColor);
  Colour(_androidFifthStarImage, _fifthStarEnabled ? kLitColor : kUnlitColor);
}

void UIRateGame::SetSubmitEnabled(bool enabled) {
  Pressable(_androidSubmitButton, enabled);
  Pressable(_androidSubmitButtonTextButton, enabled);
}

// For a product called Game and version 1.2 on Android this gives "Game Issue - Android V1.2".
std::string UIRateGame::FeedbackSubject(const std::string& version) {
  switch (Application::platform()) {
    case Application::PlatformType::Android:
    case Application::PlatformType::Editor: return Application::productName() + " Issue - Android V" + version;
    case Application::PlatformType::IOS: return Application::productName() + " Issue - iOS V" + version;
  }
  // Reached only on a platform the switch does not list; the subject is then empty.
  return {};
}

std::string UIRateGame::FeedbackMailURL(const std::string& address, const std::string& subject) {
  // Escaped so the mail program reads the spaces and the colon as text, not as the end of the link.
  return "mailto:" + address + "?subject=" + Url::Escape(subject) + "&body=" + Url::Escape(kFeedbackBody);
}

void UIRateGame::Yes() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  SaveGameController* save = SaveGameController::Instance;
  // As the flags are cumulative, these three together mean three stars or more.
  if (_firstStarEnabled && _secondStarEnabled && _thirdStarEnabled) {
    if (const GameController* game = GameController::Instance) {
      if (AndroidLike()) Application::OpenURL(game->AndroidURL());
      else if (Application::platform() == Application::PlatformType::IOS)
        Application::OpenURL(game->IOSURL() + GameController::kIOSReviewSuffix);
    }
  } else {
    // Without a save controller the version is empty and the subject simply ends in "V".
    const std::string version = save ? save->SaveGameData().Version : std::string();
    Application::OpenURL(FeedbackMailURL(_feedbackEmail, FeedbackSubject(version)));
  }
  // Done for both outcomes, even if no page could be opened because the game controller is
  // missing.
  if (save) {
    save->SaveGameData().UIRateGameEnabled = false;
    save->SaveGame();
  }
  // Hiding comes last, because AfterHide() clears the star flags that the choice above depends on.
  if (UIController::Instance) UIController::Instance->UIHide();
}

void UIRateGame::No() {
  if (SaveGameController* save = SaveGameController::Instance) {
    // Stored in clock ticks, the unit CanDisplay() subtracts in: now plus 1440 minutes' worth.
    save->SaveGameData().UIRateGameNextShowTime = Clock::NowTicks() + kNotNowMinutes * DateTime::kTicksPerMinute;
    save->SaveGame();
  }
  if (UIController::Instance) UIController::Instance->UIHide();
}

void UIRateGame::AfterHide() {
  _firstStarEnabled = _secondStarEnabled = _thirdStarEnabled = _fourthStarEnabled = _fifthStarEnabled = false;
  Colour(_androidSubmitText, kUnlitColor);
  // If this changes the value, the listener works out zero stars from 0, which agrees with the
  // flags cleared above.
  if (_androidStarSlider) _androidStarSlider->SetValue(0.0f);
  // The slider may have been at 0 already, so its check did not run: show the reset stars here.
  ShowStars();
  SetSubmitEnabled(false);
}

}  // namespace ka
