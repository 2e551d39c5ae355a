/*
 * Ties the opening and closing of the pause screen to the game's pause state, skipping a
 * controller that does not exist.
 */
#include "ui/ui_pause.h"

#include "core/game_controller.h"
#include "services/ad_controller.h"

namespace ka {

void UIPause::AfterDisplay() {
  if (GameController::Instance) GameController::Instance->PauseGame();
  if (AdController::Instance) AdController::Instance->CheckInternetConnectionAndRequest();
}

void UIPause::AfterHide() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
}

}  // namespace ka
