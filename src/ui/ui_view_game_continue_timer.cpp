#include "ui/ui_view_game_continue_timer.h"

#include <cmath>
#include <string>

#include "platform/ui/text.h"
#include "ui/ui_game_continue.h"

namespace ka {

void UIViewGameContinueTimer::Update() {
  if (!_uiGameContinue || !_timerText) return;
  // Between offers the last count stays, so a screen on its way out does not jump back to full.
  if (!_uiGameContinue->TimerEnabled() && _secondsShown >= 0) return;
  const float timer = _uiGameContinue->TimerEnabled() ? _uiGameContinue->Timer() : _uiGameContinue->_maxTime;
  const int seconds = SecondsShown(timer);
  if (seconds == _secondsShown) return;
  _secondsShown = seconds;
  _timerText->SetText(std::to_string(seconds));
}

int UIViewGameContinueTimer::SecondsShown(float timer) {
  if (!(timer > 0.0f)) return 0;
  return static_cast<int>(std::ceil(timer));
}

}  // namespace ka
