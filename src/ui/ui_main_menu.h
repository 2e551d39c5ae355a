// UIMainMenu: the main menu. Shown, it clears a round played before, counts the display in the
// save (the first one on a fresh save is the game's first play), brings up the cross-promotion
// (the first time after launch only once its data has arrived), shows the unclaimed-mission badge
// and resets the character behind the menu.
#pragma once
#include "platform/time/routine.h"
#include "ui/ui_screen.h"

namespace ka {

class GameObject;

class UIMainMenu : public UIScreen {
 public:
  /// While the cross-promotion data is missing, how often the first display looks again (game time).
  static constexpr float kCrossPromotionCheckInterval = 0.1f;

  // ---- Settings (scene builder) --------------------------------------------------------------
  /// Whether the unclaimed-mission badge is used.
  bool _missionEnabled = false;
  /// The badge on the missions button; may carry a UIRectTransformScaleAnimator.
  GameObject* _unclaimedMissionNotificationContainerGameObject = nullptr;

  UIController::UIType ScreenType() const override { return UIController::UIType::MainMenu; }
  const char* TypeName() const override { return "UIMainMenu"; }

  bool FirstTimeMainMenuDisplayed() const { return _firstTimeMainMenuDisplayed; }

  /// The badge on (pulsing) when missions are used and one before the current one is unclaimed;
  /// otherwise off.
  void IsMissionUnclaimed();

 protected:
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  Routine DisplayCrossPromotionWhenLoaded();

  bool _firstTimeMainMenuDisplayed = true;
};

}  // namespace ka
