/*
 * Puts the saved score up at start, then on request hands CounterRoll the shown and saved amounts,
 * with Show as its callback.
 */
#include "ui/ui_view_score.h"

#include "core/game_controller.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "ui/counter_roll.h"

namespace ka {
namespace {

int SavedScore() {
  const SaveGameData* record = SaveGameController::Record();
  return record ? record->Score : 0;
}

}  // namespace

void UIViewScore::Start() { Show(SavedScore()); }

void UIViewScore::UpdateScoreText(float duration) {
  CounterRoll::Start(*this, _animationCoroutine, _scoreAmount, SavedScore(), duration, [this](int v) { Show(v); });
}

// _scoreAmount is set even without a text, so the next count has its starting number.
void UIViewScore::Show(int value) {
  _scoreAmount = value;
  if (_scoreText) _scoreText->SetText(GameController::NumberToStringCommaNumber(value));
}

}  // namespace ka
