/*
 * Prepares the main menu each time it shows: it clears an earlier round, counts the display in the
 * save, brings up the cross-promotion and refreshes the mission badge. Only the first display may
 * have to wait for the promotion's data, and it does so in a routine so that the rest carries on.
 */
#include "ui/ui_main_menu.h"

#include "actors/player_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "effects/ui_rect_transform_scale_animator.h"
#include "platform/scene/game_object.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"
#include "services/ui_marketing_controller.h"

namespace ka {

namespace {

/// Without a cross-promotion controller there is nothing to wait for.
bool CrossPromotionGameLoaded() {
  // Answering true with no controller ends the waiting loop at once.
  return !UIMarketingController::Instance || UIMarketingController::Instance->CrossPromotionGameLoaded();
}

void DisplayCrossPromotion() {
  if (UIMarketingController::Instance) UIMarketingController::Instance->DisplayCrossPromotion();
}

}  // namespace

void UIMainMenu::AfterDisplay() {
  // Back from a round: the arena is cleared behind the menu.
  if (GameController::Instance && GameController::Instance->GamePlayCounter() > 0 && WorldController::Instance)
    WorldController::Instance->ClearGame();

  if (SaveGameController* save = SaveGameController::Instance) {
    SaveGameData& record = save->SaveGameData();
    // The test has to come before the increment: a fresh save holds 0 and sends the event, then
    // stores 1, so the next display sends nothing.
    if (record.GamePlayCounter <= 0 && AnalyticsController::Instance)
      AnalyticsController::Instance->CustomEvent("GameFirstPlay");
    ++record.GamePlayCounter;
    save->SaveGame();
  }

  if (_firstTimeMainMenuDisplayed) {
    // Cleared before the routine starts, so a second display takes the direct path even if the
    // first is still waiting.
    _firstTimeMainMenuDisplayed = false;
    StartRoutine(DisplayCrossPromotionWhenLoaded());
  } else {
    DisplayCrossPromotion();
  }

  // Worked out anew on each display, since missions may have been completed or claimed since the
  // last one.
  IsMissionUnclaimed();
  if (PlayerController::Instance) PlayerController::Instance->StartGame();
}

void UIMainMenu::AfterHide() {
  if (UIMarketingController::Instance) UIMarketingController::Instance->HideCrossPromotion();
}

Routine UIMainMenu::DisplayCrossPromotionWhenLoaded() {
  // Without network this keeps looking; the menu works meanwhile.
  while (!CrossPromotionGameLoaded()) co_await WaitForSeconds{kCrossPromotionCheckInterval};
  DisplayCrossPromotion();
}

void UIMainMenu::IsMissionUnclaimed() {
  GameObject* badge = _unclaimedMissionNotificationContainerGameObject;
  if (!badge) return;
  // The animator is optional; a badge without one is still switched on and off, just without the
  // pulse.
  auto* animator = badge->GetComponent<UIRectTransformScaleAnimator>();
  if (_missionEnabled && MissionController::Instance && MissionController::Instance->IsMissionUnclaimed()) {
    badge->SetActive(true);
    if (animator) animator->StartAnimation();
    return;
  }
  if (_missionEnabled && animator) animator->StopAnimation();
  badge->SetActive(false);
}

}  // namespace ka
