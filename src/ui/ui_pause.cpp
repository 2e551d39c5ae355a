#include "ui/ui_pause.h"

#include "core/game_controller.h"
#include "ui/round_screen_links.h"

namespace ka {

void UIPause::AfterDisplay() {
  if (GameController::Instance) GameController::Instance->PauseGame();
  if (const auto& request = RoundScreenLinks::Shared().checkInternetConnectionAndRequest) request();
}

void UIPause::AfterHide() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
}

}  // namespace ka
