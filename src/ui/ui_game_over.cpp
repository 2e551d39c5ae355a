#include "ui/ui_game_over.h"

#include "audio/audio_controller.h"
#include "core/fairness_controller.h"
#include "core/game_controller.h"
#include "platform/device/application.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "ui/round_screen_links.h"
#include "ui/ui_rate_game.h"

namespace ka {

namespace {

void Save() {
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

void Call(const std::function<void()>& link) {
  if (link) link();
}

}  // namespace

void UIGameOver::AfterDisplay() {
  const RoundScreenLinks& links = RoundScreenLinks::Shared();
  GameController* game = GameController::Instance;
  SaveGameData* record = SaveGameController::Record();

  if (game && record) game->SetScore(record->Score, 0.0f);
  // The new high score is saved before the texts read it.
  if (record && record->HighScore < record->Score) {
    record->HighScore = record->Score;
    Save();
  }
  SetScoreText();
  SetHighScoreText();
  if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
  if (game) game->IncrementGameOverCounter();

  if (record) {
    record->GameOverScoreList.insert(record->GameOverScoreList.begin(), record->Score);
    if (record->GameOverScoreList.size() > kGameOverScoreListLength) record->GameOverScoreList.pop_back();
    Save();
  }
  if (FairnessController::Instance) FairnessController::Instance->AdjustFairness();
  if (record && record->AdsDelayCounter > 0) {
    --record->AdsDelayCounter;
    Save();
  }
  Call(links.checkInternetConnectionAndRequest);

  if (links.missionCompleteDuringGameplay && links.missionCompleteDuringGameplay()) {
    Call(links.confirmMissionComplete);
    Call(links.resetMissionCompleteDuringGameplay);
  }

  UIController* ui = UIController::Instance;
  const bool rateGameDue = ui && ui->UIRateGame() && ui->UIRateGame()->CanDisplay();
  if (!rateGameDue) {
    Call(links.hideBanner);
    Call(links.displayInterstitial);
  } else if (Application::platform() != Application::PlatformType::IOS) {
    ui->DisplayUIRateGame();
  }
  if (!rateGameDue) Call(links.displayBanner);

  if (links.customEvent) links.customEvent("UIGameOver");
  if (game) game->PauseGame();
}

void UIGameOver::AfterHide() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
  Call(RoundScreenLinks::Shared().hideBanner);
}

void UIGameOver::SetScoreText() {
  const SaveGameData* record = SaveGameController::Record();
  if (_scoreText) _scoreText->SetText("Score: " + GameController::NumberToStringCommaNumber(record ? record->Score : 0));
}

void UIGameOver::SetHighScoreText() {
  const SaveGameData* record = SaveGameController::Record();
  if (_highScoreText)
    _highScoreText->SetText("High Score: " + GameController::NumberToStringCommaNumber(record ? record->HighScore : 0));
}

}  // namespace ka
