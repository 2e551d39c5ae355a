/*
 * Puts the saved balance up at start, then on request hands CounterRoll the shown and saved
 * amounts, with Show as its callback.
 */
#include "ui/ui_view_coin.h"

#include "core/game_controller.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "ui/counter_roll.h"

namespace ka {
namespace {

int SavedCoin() {
  const SaveGameData* record = SaveGameController::Record();
  return record ? record->Coin : 0;
}

}  // namespace

void UIViewCoin::Start() { Show(SavedCoin()); }

void UIViewCoin::UpdateCoinText(float duration) {
  CounterRoll::Start(*this, _animationCoroutine, _coinAmount, SavedCoin(), duration, [this](int v) { Show(v); });
}

// _coinAmount is set even without a text, so the next count has its starting number.
void UIViewCoin::Show(int value) {
  _coinAmount = value;
  if (_coinText) _coinText->SetText(GameController::NumberToStringCommaNumber(value));
}

}  // namespace ka
