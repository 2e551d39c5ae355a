// UIGameOver: the game-over screen. Shown, it settles the round's books — the high score, the last
// ten scores, the fairness modifier and the ads delay — offers a mission completed in the round,
// and then shows either the rating prompt or an interstitial with the banner.
#pragma once
#include "ui/ui_screen.h"

namespace ka {

class Text;

class UIGameOver : public UIScreen {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  Text* _scoreText = nullptr;
  Text* _highScoreText = nullptr;

  UIController::UIType ScreenType() const override { return UIController::UIType::GameOver; }
  const char* TypeName() const override { return "UIGameOver"; }

  /// "Score: " and the round's score with thousands separators.
  void SetScoreText();
  /// "High Score: " and the high score, the same way.
  void SetHighScoreText();

 protected:
  void AfterDisplay() override;
  void AfterHide() override;
};

}  // namespace ka
