// UIPause: the pause screen over a round. It does not open while pausing is switched off (the
// round switches it off during its start, continue and game-over animations). Shown, it stops the
// game time and asks the ads to refresh; hidden, it lets the time run again.
#pragma once
#include "ui/ui_screen.h"

namespace ka {

class UIPause : public UIScreen {
 public:
  UIController::UIType ScreenType() const override { return UIController::UIType::Pause; }
  const char* TypeName() const override { return "UIPause"; }

  bool PauseEnabled() const { return _pauseEnabled; }
  void SetPause(bool state) { _pauseEnabled = state; }

 protected:
  bool BeforeDisplay() override { return _pauseEnabled; }
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  bool _pauseEnabled = true;
};

}  // namespace ka
