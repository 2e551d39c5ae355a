/*
 * Each frame works out from the save record, the active screen and the countdown's owner whether
 * the label shows, and rewrites the text only when the minute count changes.
 */
#include "ui/ui_view_ads_disabled_time_left.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game.h"

namespace ka {

void UIViewAdsDisabledTimeLeft::Update() {
  const SaveGameData* record = SaveGameController::Record();
  const bool hourRuns = record && record->AdsTemporarilyDisabled;
  const bool onMainMenu =
      UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::MainMenu;
  const bool show = hourRuns && onMainMenu && _uiGame;
  if (_displayGameObject && _displayGameObject->activeSelf() != show) _displayGameObject->SetActive(show);
  if (!show) return;
  const int minutes = _uiGame->AdsDisabledTimeLeftInMinutes();
  // _minutesShown outlives a hidden spell, so a label that returns with the same count still
  // carries the right text.
  if (minutes == _minutesShown) return;
  _minutesShown = minutes;
  if (_timeLeftText) _timeLeftText->SetText(TimeLeftText(minutes));
}

std::string UIViewAdsDisabledTimeLeft::TimeLeftText(int minutes) {
  // Zero and negative counts both read as under a minute.
  return minutes < 1 ? "Ad-free: <1 min" : "Ad-free: " + std::to_string(minutes) + " min";
}

}  // namespace ka
