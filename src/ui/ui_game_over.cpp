/*
 * Settles a finished round when its screen shows. The save record is the source of the score: high
 * score, score list and ads delay are updated there, with a save after each change, before the
 * mission dialog and then the rating prompt or the ads get their turn. The round stays paused from
 * the end of AfterDisplay until AfterHide.
 */
#include "ui/ui_game_over.h"

#include "audio/audio_controller.h"
#include "core/fairness_controller.h"
#include "core/game_controller.h"
#include "platform/device/application.h"
#include "platform/ui/text.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"
#include "ui/ui_confirm.h"
#include "ui/ui_rate_game.h"

namespace ka {

namespace {

void Save() {
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

}  // namespace

void UIGameOver::AfterDisplay() {
  GameController* game = GameController::Instance;
  AdController* ads = AdController::Instance;
  MissionController* missions = MissionController::Instance;
  SaveGameData* record = SaveGameController::Record();

  if (game && record) game->SetScore(record->Score, 0.0f);
  // The new high score is saved before the texts read it.
  if (record && record->HighScore < record->Score) {
    // A record of 120 and a round of 150 give 150; an equal score changes nothing and needs no
    // save.
    record->HighScore = record->Score;
    Save();
  }
  SetScoreText();
  SetHighScoreText();
  if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
  if (game) game->IncrementGameOverCounter();

  if (record) {
    // The newest score goes to the front. One entry is added per display, so dropping a single one
    // from the back keeps the list within its length.
    record->GameOverScoreList.insert(record->GameOverScoreList.begin(), record->Score);
    if (record->GameOverScoreList.size() > SaveGameData::kGameOverScoreListLength) record->GameOverScoreList.pop_back();
    Save();
  }
  if (FairnessController::Instance) FairnessController::Instance->AdjustFairness();
  // The delay counts down by one per game-over screen and stops at zero.
  if (record && record->AdsDelayCounter > 0) {
    --record->AdsDelayCounter;
    Save();
  }
  if (ads) ads->CheckInternetConnectionAndRequest();

  UIController* ui = UIController::Instance;
  if (missions && missions->MissionCompleteDuringGameplay()) {
    if (ui && ui->UIConfirm()) ui->UIConfirm()->MissionComplete();
    // Cleared even when there is no dialog to show, so the same completion is not offered again
    // after the next round.
    missions->ResetMissionCompleteDuringGameplay();
  }

  // Asked once and kept, because both the choice below and the banner depend on the same answer. A
  // due rating holds back the interstitial and the banner.
  const bool rateGameDue = ui && ui->UIRateGame() && ui->UIRateGame()->CanDisplay();
  if (!rateGameDue) {
    if (ads) {
      ads->HideBanner();
      ads->DisplayInterstitial();
    }
  } else if (Application::platform() != Application::PlatformType::IOS) {
    ui->DisplayUIRateGame();
  }
  if (!rateGameDue && ads) ads->DisplayBanner();

  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIGameOver");
  if (game) game->PauseGame();
}

void UIGameOver::AfterHide() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
  if (AdController::Instance) AdController::Instance->HideBanner();
}

void UIGameOver::SetScoreText() {
  // Without a record the text shows a score of 0.
  const SaveGameData* record = SaveGameController::Record();
  if (_scoreText) _scoreText->SetText("Score: " + GameController::NumberToStringCommaNumber(record ? record->Score : 0));
}

void UIGameOver::SetHighScoreText() {
  const SaveGameData* record = SaveGameController::Record();
  if (_highScoreText)
    _highScoreText->SetText("High Score: " + GameController::NumberToStringCommaNumber(record ? record->HighScore : 0));
}

}  // namespace ka
