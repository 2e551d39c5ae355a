// The in-game screens as the scene lays them out: the HUD over a round, the pause card, the
// continue offer and the game-over card, plus the coin counter that stays on top of every screen.
// Each Build function appends one screen under `screensRoot` (a rect stretched over the canvas),
// so the order of the calls is the screens' draw order. A screen is a stretched root carrying its
// UIAnimator and screen component, with its content as the root's first child (what the animator
// moves); every editor field of the screen is set and every button wired to its operation.
//
// Layout is for the 1920 x 1080 reference of the UI canvas (scaled with the screen, width and
// height matched half way). The HUD keeps to a strip along the top of the safe area, kHudHeight
// tall: hearts at the left, score and mission line in the middle, coins and pause at the right;
// the camera keeps the arena below it. The bottom corners stay free for the joystick and the jump
// and kick buttons, and the bottom middle for the banner ad.
//
// Build in a scene that is not yet active (the components wake when it is), after the
// UIController and its shared background exist.
#pragma once
#include "ui/ui_game.h"

namespace ka {

class GameObject;
class UIGameContinue;
class UIGameOver;
class UIPause;
class UIViewCoin;
class UIViewHealth;
class UIViewScore;
struct UiArt;

/// The height of the HUD's strip under the top of the safe area, in units of the 1920 x 1080
/// reference: the mission line's row (and the mission-complete banner over it) ends there.
inline constexpr float kHudHeight = 192.0f;

struct GameScreenOptions {
  /// Hearts in the health row (the player's health at round start); 0 shows none.
  int maxHealth = 0;
  /// Which rewarded-video button the screen manages.
  UIGame::DisplayRewardVasedVideoAdType rewardedVideoAdType =
      UIGame::DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
  /// Where the rewarded-video buttons and the ad-free hour's countdown go. They are seen on the
  /// menus, so they sit outside the HUD's content; null puts them on the game screen's root
  /// (drawn under the screens built after it).
  GameObject* menuButtonsParent = nullptr;
  /// Shows the "end the round" button (debug builds); it is built and wired either way.
  bool showGameOverButton = false;
};

struct GameScreenParts {
  UIGame* screen = nullptr;
  /// For GameController::_uiViewScore.
  UIViewScore* scoreCounter = nullptr;
  /// Null when maxHealth is 0.
  UIViewHealth* health = nullptr;
  /// For GameController::_uiGameGameOverButtonGameObject.
  GameObject* gameOverButton = nullptr;
};

/// The HUD (UIType::Game): hearts, score, mission line and mission-complete banner, pause
/// button, the end-round button, the round's start and continue countdown, and the rewarded-video
/// buttons with the ad-free countdown.
GameScreenParts BuildGameScreen(GameObject& screensRoot, const UiArt& art, const GameScreenOptions& options = {});

/// The pause card: resume (the back action) and main menu.
UIPause& BuildPauseScreen(GameObject& screensRoot, const UiArt& art);

/// The continue offer: a countdown ring (and the rectangular bar, used when _progressBarType is
/// Rectangle) with the seconds left, the watch-video button and the delayed no button. The
/// component's settings keep their defaults; change them before the scene wakes.
UIGameContinue& BuildContinueScreen(GameObject& screensRoot, const UiArt& art);

/// The game-over card: score, high score, the last ten scores, play again and main menu.
UIGameOver& BuildGameOverScreen(GameObject& screensRoot, const UiArt& art);

/// The coin balance for GameController::_uiViewCoin, at the top right next to the HUD's pause
/// button. Give it a parent drawn over every screen (it is read in the shop and the missions too).
UIViewCoin& BuildCoinCounter(GameObject& parent, const UiArt& art);

}  // namespace ka
