// The UIController's screens as the game scene wires them, for tests that build a UI of their own:
// UIScreens names the thirteen screens and the shared background (a test builds those it needs;
// the rest stay unset), BareScreen makes a stand-in screen with nothing on it, and
// SharedBackground the dimmed layer that a tap on closes the top dialog. For test programs that
// link the game.
#pragma once
#include <string>

#include "platform/math/color.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_confirm.h"
#include "ui/ui_controller.h"
#include "ui/ui_credits.h"
#include "ui/ui_game.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_info.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_mission.h"
#include "ui/ui_options.h"
#include "ui/ui_pause.h"
#include "ui/ui_rate_game.h"
#include "ui/ui_shop.h"
#include "ui/ui_tutorial.h"

namespace ka::test {

struct UIScreens {
  UIGame* game = nullptr;
  UIMainMenu* mainMenu = nullptr;
  UIOptions* options = nullptr;
  UICredits* credits = nullptr;
  UIShop* shop = nullptr;
  UIMission* mission = nullptr;
  UIPause* pause = nullptr;
  UIGameContinue* gameContinue = nullptr;
  UIGameOver* gameOver = nullptr;
  UITutorial* tutorial = nullptr;
  UIRateGame* rateGame = nullptr;
  UIConfirm* confirm = nullptr;
  UIInfo* info = nullptr;
  GameObject* background = nullptr;

  /// Hands the controller every screen built (and the background); the others it keeps as they are.
  void WireInto(UIController& controller) const {
    if (background) controller.SetUIBackgroundGO(background);
    if (game) controller.SetUIGame(game);
    if (mainMenu) controller.SetUIMainMenu(mainMenu);
    if (options) controller.SetUIOptions(options);
    if (credits) controller.SetUICredits(credits);
    if (shop) controller.SetUIShop(shop);
    if (mission) controller.SetUIMission(mission);
    if (pause) controller.SetUIPause(pause);
    if (gameContinue) controller.SetUIGameContinue(gameContinue);
    if (gameOver) controller.SetUIGameOver(gameOver);
    if (tutorial) controller.SetUITutorial(tutorial);
    if (rateGame) controller.SetUIRateGame(rateGame);
    if (confirm) controller.SetUIConfirm(confirm);
    if (info) controller.SetUIInfo(info);
  }
};

/// A screen with nothing on it: its root over the parent with the animator and the screen, and an
/// empty content panel; it wakes with the scene.
template <class T> T& BareScreen(GameObject& parent, const std::string& name) {
  UiBuild::ScreenRoot<T> built = UiBuild().Screen<T>(parent, name);
  built.root.SetActive(true);
  return built.screen;
}

/// The shared background over the whole canvas, in `color`: a tap on it is the controller's
/// UIBackground (it closes the top dialog).
inline GameObject& SharedBackground(GameObject& canvas, Color color) {
  GameObject& background = UiBuild().Stretch(canvas, "UI Background").gameObject();
  background.AddComponent<Image>().SetColor(color);
  background.AddComponent<Button>().onClick().AddListener([] { UIController::Instance->UIBackground(); });
  return background;
}

}  // namespace ka::test
