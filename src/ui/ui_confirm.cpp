/*
 * Asks the player a yes/no question and carries out the answer. An opener calls Setup, which
 * stores the kind of question and fills in both texts, and then asks the UIController for the
 * dialog. Yes later switches on the stored kind, so that value is the only link between the
 * question and its action. The video questions close the dialog through the controller, while the
 * reset and mission answers hide and show the screens themselves.
 */
#include "ui/ui_confirm.h"

#include <string_view>

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "platform/device/application.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"
#include "ui/menu_texts.h"
#include "ui/ui_game.h"
#include "ui/ui_game_over.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_mission.h"
#include "ui/ui_options.h"

namespace ka {

namespace {

/// The coins a rewarded video pays: the ad controller's amount, or the game's own setting that
/// it takes over.
int RewardAmount() {
  // The ad controller wins whenever it exists, even if its amount is 0; the game's setting counts
  // only without one, and with neither the amount is 0.
  if (AdController::Instance) return AdController::Instance->AdmobRewardBasedVideoRewardAmount();
  return GameController::Instance ? GameController::Instance->CurrencyRewardVideoAdRewardAmount() : 0;
}

// Setup has to run before this, so that the dialog comes up with its new question already in
// place.
void DisplayDialog() {
  if (UIController::Instance) UIController::Instance->DisplayUIConfirm();
}

void CloseDialog() {
  if (UIController::Instance) UIController::Instance->UIHide();
}

}  // namespace

// The kind is stored even when a text element is missing, so Yes still matches the last question
// set. A second call replaces the first question entirely.
void UIConfirm::Setup(ConfirmType confirm, const std::string& titleText, const std::string& contentText) {
  _confirm = confirm;
  if (_titleText) _titleText->SetText(titleText);
  if (_contentText) _contentText->SetText(contentText);
}

// ---- Texts -------------------------------------------------------------------------------------

std::string UIConfirm::QuitApplicationText() {
  return "Would you like to " + MenuTexts::Open(MenuTexts::WarningColor()) + "exit the game" +
         std::string(MenuTexts::kClose) + "?";
}

std::string UIConfirm::ResetGameText() {
  return "Are you sure you want to " + MenuTexts::Open(MenuTexts::WarningColor()) + "reset the game" +
         std::string(MenuTexts::kClose) + "?";
}

std::string UIConfirm::RewardBasedVideoAdCurrencyText() {
  // The amount is read when the text is built: 20 with the currency word "Coin" reads "20 Coins",
  // coloured as one piece. Yes reads the amount again when it grants coins directly, so the two
  // agree only while the setting stays the same.
  return "View this ad to receive " + MenuTexts::Open(MenuTexts::CurrencyColor()) +
         std::to_string(RewardAmount()) + " " + MenuTexts::CurrencyWord() + "s" +
         std::string(MenuTexts::kClose) + "?";
}

std::string UIConfirm::RewardBasedVideoAdsTemporarilyDisabledText() {
  return "Watch whole video to " + MenuTexts::Open(MenuTexts::RewardColor()) + "remove ads for 1 hour" +
         std::string(MenuTexts::kClose) + "?";
}

std::string UIConfirm::MissionCompleteText() {
  return "Would you like to claim your " + MenuTexts::Open(MenuTexts::RewardColor()) + "mission reward" +
         std::string(MenuTexts::kClose) + " now?";
}

// ---- Openers -----------------------------------------------------------------------------------

void UIConfirm::QuitApplication() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  Setup(ConfirmType::QuitApplication, "Exit Game", QuitApplicationText());
  DisplayDialog();
}

void UIConfirm::ResetGame() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  Setup(ConfirmType::ResetGame, "Reset Game", ResetGameText());
  DisplayDialog();
}

void UIConfirm::RewardBasedVideoAdCurrency() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  Setup(ConfirmType::RewardBasedVideoAdCurrency, "Reward Video Ad", RewardBasedVideoAdCurrencyText());
  DisplayDialog();
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIConfirmRewardAd");
}

void UIConfirm::RewardBasedVideoAdsTemporarilyDisabled() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  Setup(ConfirmType::RewardBasedVideoAdsTemporarilyDisabled, "Reward Video Ad",
        RewardBasedVideoAdsTemporarilyDisabledText());
  DisplayDialog();
}

// Unlike the other openers, this one plays no click sound.
void UIConfirm::MissionComplete() {
  Setup(ConfirmType::MissionComplete, "Mission Complete", MissionCompleteText());
  DisplayDialog();
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIConfirmMission");
}

// ---- Yes ---------------------------------------------------------------------------------------

void UIConfirm::Yes() {
  // Each case closes or hides the dialog itself, except quitting, which leaves it open; where Quit
  // does nothing, the question stays on display.
  switch (_confirm) {
    case ConfirmType::QuitApplication:
      Application::Quit();  // nothing in the editor
      break;
    case ConfirmType::ResetGame: YesResetGame(); break;
    case ConfirmType::RewardBasedVideoAdCurrency:
      // The dialog closes before the coins are added or the video is requested. Outside the editor
      // no coins are added here; the request only tells the ad controller which reward the video
      // is for.
      CloseDialog();
      if (Application::isEditor()) {
        // No video in the editor: the reward comes at once.
        if (GameController::Instance)
          GameController::Instance->AddCoin(RewardAmount(), kRewardCounterDuration);
      } else {
        if (AdController::Instance)
          AdController::Instance->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::Currency);
      }
      if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIConfirmRewardAdYes");
      break;
    case ConfirmType::RewardBasedVideoAdsTemporarilyDisabled:
      CloseDialog();
      if (Application::isEditor()) {
        // The editor plays no video, so the ad-free period is switched on directly.
        if (AdController::Instance) AdController::Instance->AdsTemporarilyDisabled();
      } else {
        if (AdController::Instance)
          AdController::Instance->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::AdsTemporarilyDisabled);
      }
      break;
    case ConfirmType::MissionComplete: YesMissionComplete(); break;
  }
}

void UIConfirm::YesResetGame() {
  // The running game and the saved data are reset separately, and either one is skipped if its
  // controller is missing. Score and coins get a duration of 0.25 s for their run down to 0.
  if (GameController* game = GameController::Instance) {
    game->ResetGameCounters();
    game->SetScore(0, kResetCounterDuration);
    game->SetCoin(0, kResetCounterDuration);
  }
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().ResetGame();
    // Saving comes after the saved data is reset; the other way round, the old progress would be
    // written out again.
    save->SaveGame();
  }
  if (WorldController::Instance) WorldController::Instance->ResetTutorial();

  UIController* ui = UIController::Instance;
  Hide(true);
  if (ui && ui->UIOptions()) ui->UIOptions()->Hide(false);
  if (ui && ui->UIMainMenu()) ui->UIMainMenu()->Display(false);
  // The options screen is refreshed last, once the counters, the saved data and the tutorial have
  // been reset, so that it reads the new values.
  if (ui && ui->UIOptions()) ui->UIOptions()->UpdateGameUI();
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
}

void UIConfirm::YesMissionComplete() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  UIController* ui = UIController::Instance;
  Hide(true);
  // The dialog, the game-over screen and the game screen are hidden before the mission screen is
  // displayed. Each is checked on its own, so a missing screen does not stop the rest. The reward
  // is not granted here; this answer only leads to the mission screen.
  if (ui && ui->UIGameOver()) ui->UIGameOver()->Hide(true);
  if (ui && ui->UIGame()) ui->UIGame()->Hide(false);
  if (ui && ui->UIMission()) ui->UIMission()->Display(false);
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIConfirmMissionYes");
}

}  // namespace ka
