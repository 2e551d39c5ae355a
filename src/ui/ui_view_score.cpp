#include "ui/ui_view_score.h"

#include <cmath>

#include "core/game_controller.h"
#include "platform/time/time.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"

namespace ka {
namespace {

int SavedScore() { return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().Score : 0; }

}  // namespace

void UIViewScore::Start() { Show(SavedScore()); }

void UIViewScore::UpdateScoreText(float duration) {
  if (_animationCoroutine != 0) {
    StopRoutine(_animationCoroutine);  // the number shown stays where it was
    _animationCoroutine = 0;
  }
  const int target = SavedScore();
  if (!isActiveAndEnabled()) {
    Show(target);  // a hidden counter has no frames to count in
    return;
  }
  _animationCoroutine = StartRoutine(CountTo(target, duration));
}

Routine UIViewScore::CountTo(int target, float duration) {
  const int start = _scoreAmount;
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

void UIViewScore::Show(int value) {
  _scoreAmount = value;
  if (_scoreText) _scoreText->SetText(GameController::NumberToStringCommaNumber(value));
}

}  // namespace ka
