// UIViewGameContinueTimer: the whole seconds left of the continue offer, shown in the middle of
// its countdown bar.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Text;
class UIGameContinue;

class UIViewGameContinueTimer : public Component {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  UIGameContinue* _uiGameContinue = nullptr;
  Text* _timerText = nullptr;

  void Update() override;

  /// The seconds shown for `timer` seconds left: rounded up, never below 0.
  static int SecondsShown(float timer);

  const char* TypeName() const override { return "UIViewGameContinueTimer"; }

 private:
  int _secondsShown = -1;
};

}  // namespace ka
