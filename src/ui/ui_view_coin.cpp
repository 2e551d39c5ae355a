#include "ui/ui_view_coin.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"

namespace ka {
namespace {

int SavedCoin() { return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().Coin : 0; }

}  // namespace

void UIViewCoin::Start() { Show(SavedCoin()); }

void UIViewCoin::UpdateCoinText(float duration) {
  if (_animationCoroutine != 0) {
    StopRoutine(_animationCoroutine);  // the number shown stays where it was
    _animationCoroutine = 0;
  }
  const int target = SavedCoin();
  if (!isActiveAndEnabled()) {
    Show(target);  // a hidden counter has no frames to count in
    return;
  }
  _animationCoroutine = StartRoutine(CountTo(target, duration));
}

Routine UIViewCoin::CountTo(int target, float duration) {
  const int start = _coinAmount;
  const float span = static_cast<float>(static_cast<long long>(target) - start);
  float timer = 0.0f;
  while (timer < duration) {
    Show(static_cast<int>(std::trunc(start + static_cast<double>(span * timer / duration))));
    co_await NextFrame{};
    timer += Time::DeltaTime();
  }
  Show(target);
  _animationCoroutine = 0;
}

void UIViewCoin::Show(int value) {
  _coinAmount = value;
  if (_coinText) _coinText->SetText(GameController::NumberToStringCommaNumber(value));
}

}  // namespace ka
