// UITutorial: the tutorial pages over the game screen. Its own steps (pausing, the pages and their
// animations) come with the tutorial.
#pragma once
#include "ui/ui_screen.h"

namespace ka {

class UITutorial : public UIScreen {
 public:
  UIController::UIType ScreenType() const override { return UIController::UIType::Tutorial; }
  const char* TypeName() const override { return "UITutorial"; }
};

}  // namespace ka
