// MenuScreenPrefabs: the look of the menus and dialogs — the main menu, the options (either look),
// the credits, the confirmation and information dialogs and the rating prompt. Each builder makes
// the screen's root under the UI canvas (the screen component and its UIAnimator on it, the
// content the animator moves as its first child), lays the screen out for landscape, wires its
// controls to the screen's handlers and the UIController's operations, and fills in the screen's
// element fields. The scene builder calls them and hands the screens to the UIController.
//
// Layouts are drawn for a 1920 x 1080 screen and scaled to the canvas's reference resolution by the
// UiBuild kit, so they look the same whatever the CanvasScaler is set to.
#pragma once
#include "platform/math/color.h"

namespace ka {

class GameObject;
class UIConfirm;
class UICredits;
class UIInfo;
class UIMainMenu;
class UIOptions;
class UIRateGame;
struct MenuSettings;

class MenuScreenPrefabs {
 public:
  static UIMainMenu& BuildMainMenuScreen(GameObject& canvas, const MenuSettings& settings);
  /// The look (sliders and toggles, or on/off pictures) is settings.optionsType.
  static UIOptions& BuildOptionsScreen(GameObject& canvas, const MenuSettings& settings);
  static UICredits& BuildCreditsScreen(GameObject& canvas, const MenuSettings& settings);
  static UIConfirm& BuildConfirmDialog(GameObject& canvas, const MenuSettings& settings);
  static UIInfo& BuildInfoDialog(GameObject& canvas, const MenuSettings& settings);
  static UIRateGame& BuildRateGameDialog(GameObject& canvas, const MenuSettings& settings);

  // The palette, after the round's art.
  static constexpr Color kInk{0x2b / 255.0f, 0x2d / 255.0f, 0x42 / 255.0f, 1.0f};
  static constexpr Color kGold{1.0f, 0xd1 / 255.0f, 0x66 / 255.0f, 1.0f};
  static constexpr Color kBlue{0x11 / 255.0f, 0x8a / 255.0f, 0xb2 / 255.0f, 1.0f};
};

}  // namespace ka
