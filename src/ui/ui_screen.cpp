/*
 * Runs the common opening and closing sequence and leaves what differs between screens to the
 * virtual hooks.
 */
#include "ui/ui_screen.h"

#include "debug/debug_log.h"
#include "ui/ui_animator.h"

namespace ka {

void UIScreen::Awake() {
  _uiAnimator = GetComponent<ka::UIAnimator>();
  if (!_uiAnimator) Debug::LogError(std::string("UI: [") + TypeName() + "] has no UIAnimator on its object");
}

void UIScreen::Display(bool displayUIBackground) {
  if (!BeforeDisplay()) return;
  // A screen without an animator still opens and is pushed, only without the animation.
  if (_uiAnimator) {
    if (displayUIBackground) _uiAnimator->DisplayBackgroundAnimation();
    _uiAnimator->DisplayAnimation();
  }
  if (UIController::Instance) UIController::Instance->PushUI(ScreenType());
  AfterDisplay();
}

void UIScreen::Hide(bool hideUIBackground) {
  // The background is settled before PopUI(), while this screen is still on the controller's
  // stack.
  if (_uiAnimator && hideUIBackground) _uiAnimator->HideBackgroundAnimation();
  else if (!hideUIBackground && UIController::Instance) UIController::Instance->SetUIBackgroundToPreviousUI();
  if (_uiAnimator) _uiAnimator->HideAnimation();
  if (UIController::Instance) UIController::Instance->PopUI();
  AfterHide();
}

}  // namespace ka
