// UIScreen: the contract every screen of the UIController keeps.
//
//   Display(displayUIBackground): take the shared background if asked, play the display
//     animation, push the screen's UIType, then the screen's own steps.
//   Hide(hideUIBackground): hide the shared background if asked (else hand it back to the screen
//     below), play the hide animation, pop, then the screen's own steps.
//
// A screen adds its own steps by overriding AfterDisplay / AfterHide; a screen that may refuse to
// open (pause while pausing is off, the continue offer, the rating prompt) overrides
// BeforeDisplay, and when that says no none of the steps run. The screen's UIAnimator sits on the
// same object and is found on creation.
#pragma once
#include "platform/scene/component.h"
#include "ui/ui_controller.h"

namespace ka {

class UIAnimator;

class UIScreen : public Component {
 public:
  void Display(bool displayUIBackground);
  void Hide(bool hideUIBackground);

  virtual UIController::UIType ScreenType() const = 0;
  ka::UIAnimator* UIAnimator() const { return _uiAnimator; }

  void Awake() override;

 protected:
  /// Steps before the common ones; false: the screen does not open.
  virtual bool BeforeDisplay() { return true; }
  /// The screen's own steps after the push / the pop.
  virtual void AfterDisplay() {}
  virtual void AfterHide() {}

  ka::UIAnimator* _uiAnimator = nullptr;
};

}  // namespace ka
