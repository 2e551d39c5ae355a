// UIGameContinue: the offer to continue a lost round once, for a rewarded video. It opens only
// when a continue is still possible (network, a loaded video on the phones, not yet used in this
// round); otherwise the round goes straight to the game-over screen. The offer runs for
// _maxTime seconds of real time with a filling or emptying bar; the no button appears after a
// short delay so it is not pressed by accident.
#pragma once
#include "platform/time/routine.h"
#include "ui/ui_screen.h"

namespace ka {

class GameObject;
class Image;

class UIGameContinue : public UIScreen {
 public:
  enum class ProgressBarType { Rectangle, Radial };

  /// Real seconds before the no button shows.
  static constexpr float kNoButtonDelay = 0.7f;

  // ---- Settings (scene builder) --------------------------------------------------------------
  bool _gameContinueEnabled = true;
  ProgressBarType _progressBarType = ProgressBarType::Radial;
  GameObject* _rectangleProgressBarGameObject = nullptr;
  Image* _rectangleProgressBarImage = nullptr;
  GameObject* _radialProgressBarGameObject = nullptr;
  Image* _radialProgressBarImage = nullptr;
  GameObject* _noButtonGameObject = nullptr;
  bool _countUp = false;
  float _maxTime = 10.0f;

  UIController::UIType ScreenType() const override { return UIController::UIType::GameContinue; }
  const char* TypeName() const override { return "UIGameContinue"; }

  /// The animator, then only the chosen bar switched on.
  void Awake() override;
  /// The offer's real-time countdown.
  void Update() override;

  bool GameContinueEnabled() const { return _gameContinueEnabled; }
  bool GameContinueUsed() const { return _gameContinueUsed; }

  /// The accept button.
  void Yes();
  /// The offer is granted (a test build's Yes, or a watched video).
  void GameContinue();
  void GameContinueReset() { _gameContinueUsed = false; }
  void SetProgressBarAmount(float amount);
  void DisplayNoButtonOnDelay();
  void HideNoButton();

  // Read-outs for the HUD and tests.
  bool TimerEnabled() const { return _timerEnabled; }
  float Timer() const { return _timer; }
  float Amount() const { return _amount; }
  Image* ProgressBarImage() const { return _progressBarImage; }

 protected:
  bool BeforeDisplay() override;
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  Routine NoButtonDelay();

  bool _gameContinueUsed = false;
  Image* _progressBarImage = nullptr;
  bool _displayingNoButton = false;
  RoutineHandle _noButtonDelayCoroutine = 0;
  bool _timerEnabled = false;
  float _timer = 0.0f;
  float _amount = 0.0f;
  bool _selectedYes = false;
};

}  // namespace ka
