/*
 * Runs the offer to go on with a lost round. BeforeDisplay decides whether the offer may open,
 * AfterDisplay pauses the round and starts the countdown, and Update hides the screen once the
 * time is up. A refusal is settled in AfterHide, which reports a failed continue unless
 * _selectedYes is set. Whatever accepts the offer must therefore set that flag before the screen
 * is hidden.
 */
#include "ui/ui_game_continue.h"

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "platform/device/application.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"

namespace ka {

namespace {

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void ResumeGame() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
}

}  // namespace

void UIGameContinue::Awake() {
  UIScreen::Awake();
  // Both bars go off first, so the result depends on _progressBarType alone and not on how the
  // scene left them.
  SetActive(_rectangleProgressBarGameObject, false);
  SetActive(_radialProgressBarGameObject, false);
  switch (_progressBarType) {
    case ProgressBarType::Radial:
      SetActive(_radialProgressBarGameObject, true);
      _progressBarImage = _radialProgressBarImage;
      break;
    case ProgressBarType::Rectangle:
      SetActive(_rectangleProgressBarGameObject, true);
      _progressBarImage = _rectangleProgressBarImage;
      break;
  }
}

void UIGameContinue::Update() {
  if (!_timerEnabled) return;
  _timer -= Time::UnscaledDeltaTime();
  // A long frame may jump past the last mark: the offer has run out all the same.
  if (_timer < 0.0f) _timer = 0.0f;
  // A _maxTime of zero gives a fraction of 0 instead of a division by zero; the offer then runs
  // out on its first frame, whichever way the bar moves.
  const float fraction = _maxTime > 0.0f ? _timer / _maxTime : 0.0f;
  bool runOut = false;
  if (_countUp) {
    _amount = 1.0f - fraction;
    SetProgressBarAmount(_amount);
    // The end is taken slightly early: with _maxTime at 10, the bar reaches 0.992 when about 0.08
    // seconds are left.
    runOut = _amount >= 0.992f;
  } else {
    _amount = fraction;
    SetProgressBarAmount(_amount);
    runOut = _amount <= 0.008f;
  }
  if (runOut && UIController::Instance) UIController::Instance->UIHide();  // declined
}

bool UIGameContinue::BeforeDisplay() {
  // A missing network or video is recorded as a used continue, so the refusal holds until
  // GameContinueReset, even if the network returns in between.
  if (!GameController::CheckInternetAvailability()) _gameContinueUsed = true;
  const AdController* ads = AdController::Instance;  // without one a continue can be granted in test builds
  if (Application::isMobilePlatform() && ads && !ads->IsRewardBasedVideoAdLoaded()) _gameContinueUsed = true;
  if (_gameContinueUsed) {
    // The screen does not open, so there will be no AfterHide to report the failure; it is
    // reported here instead.
    if (WorldController::Instance) WorldController::Instance->UIGameContinueFailed();
    return false;
  }
  return true;
}

void UIGameContinue::AfterDisplay() {
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIGameContinue");
  if (GameController::Instance && SaveGameController::Instance)
    GameController::Instance->SetScore(SaveGameController::Instance->SaveGameData().Score, 0.0f);
  _timerEnabled = true;
  // The continue is spent once the offer is shown, not when it is accepted, so a refused offer
  // cannot come back before GameContinueReset.
  _gameContinueUsed = true;
  _timer = _maxTime;
  if (GameController::Instance) GameController::Instance->PauseGame();
  SetActive(_noButtonGameObject, false);
  DisplayNoButtonOnDelay();
}

void UIGameContinue::AfterHide() {
  ResumeGame();
  // This also stops a delay still running, which would otherwise switch the button on after the
  // screen has gone.
  HideNoButton();
  _timerEnabled = false;
  if (!_selectedYes && WorldController::Instance) WorldController::Instance->UIGameContinueFailed();
  _selectedYes = false;
}

void UIGameContinue::Yes() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  // The countdown stops before a video is asked for; left running, it could hide the screen and
  // end the offer meanwhile.
  _timerEnabled = false;
  _selectedYes = true;

  const bool grantAtOnce = Application::isEditor() || !GameController::Instance ||
                           GameController::Instance->Build() == GameController::BuildType::DebugBuild;
  if (grantAtOnce) {
    // _selectedYes is already true here, so hiding the screen does not count as a refusal.
    if (UIController::Instance) UIController::Instance->UIHide();
    GameContinue();
    // Without a UIController nothing is hidden and AfterHide does not resume the round, so it is
    // resumed here as well.
    ResumeGame();
    return;
  }
  if (AdController* ads = AdController::Instance) {
    if (ads->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::GameContinue))
      return;  // the ad controller grants the continue or ends the round
    // No video went up (the network dropped since the offer opened, say). Unless the ad
    // controller ended the offer, it goes on: its countdown and the no button still end it.
    if (UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::GameContinue) {
      // The acceptance is taken back so that a later timeout or no counts as a refusal again.
      // _timer was not touched: an offer stopped with 6 seconds left goes on from 6.
      _selectedYes = false;
      _timerEnabled = true;
    }
    return;
  }
  // No video can be shown: the offer ends without a refusal, in the game-over screen.
  if (UIController::Instance) {
    UIController::Instance->UIHide();
    UIController::Instance->DisplayUIGameOver();
  }
}

void UIGameContinue::GameContinue() {
  _gameContinueUsed = true;
  if (WorldController::Instance) WorldController::Instance->UIGameContinuePassed();
}

void UIGameContinue::SetProgressBarAmount(float amount) {
  if (_progressBarImage) _progressBarImage->SetFillAmount(amount);
}

void UIGameContinue::DisplayNoButtonOnDelay() {
  // The flag stays set until HideNoButton, so a repeated call does not start a second delay.
  if (_displayingNoButton) return;
  _displayingNoButton = true;
  _noButtonDelayCoroutine = StartRoutine(NoButtonDelay());
}

Routine UIGameContinue::NoButtonDelay() {
  // Real time matches the unscaled countdown in Update, so the pause made in AfterDisplay does not
  // hold the button back.
  co_await WaitForSecondsRealtime{kNoButtonDelay};
  SetActive(_noButtonGameObject, true);
}

void UIGameContinue::HideNoButton() {
  if (_noButtonDelayCoroutine == 0) return;  // never started
  StopRoutine(_noButtonDelayCoroutine);
  _displayingNoButton = false;
  SetActive(_noButtonGameObject, false);
}

}  // namespace ka
