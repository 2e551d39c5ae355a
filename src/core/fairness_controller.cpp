/*
 * Turns the result of each finished round into a small, saved change of the record's
 * AlphaModifier. Awake derives the growth base once from the settings, so Load has to run before
 * it to count. AdjustFairness then updates the streak, raises the base to its length and moves the
 * modifier up or down within its bound.
 */
#include "core/fairness_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/io/content.h"
#include "platform/scene/singleton.h"
#include "progress/save_game_controller.h"

namespace ka {

FairnessController* FairnessController::Instance = nullptr;

FairnessController::~FairnessController() { ReleaseInstance(this, Instance); }

void FairnessController::Awake() {
  if (!ClaimInstance(this, Instance)) return;
  _base = CalculateBase(_maximumConsecutiveGames, _maximumFairnessModifier);
}

float FairnessController::CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier) {
  // With a length of 0 the sum stays 1 whatever b is, so the loop could never reach a bound above
  // 0.001.
  if (maximumConsecutiveGames < 1 || maximumFairnessModifier <= 0.0f) return 0.0f;
  // Single precision throughout, as the saved modifiers were always made with it.
  float b = 0.0f;
  // With the defaults 7 and 0.2 the sum must reach 200: b = 1.9 gives about 188, b = 2.0 gives
  // 255, so the base is about 2.
  float sum = 0.0f;
  do {
    b += 0.1f;
    sum = 0.0f;
    for (int power = maximumConsecutiveGames; power >= 0; --power) sum += std::pow(b, static_cast<float>(power));
  } while (sum * 0.001f < maximumFairnessModifier);
  return b;
}

void FairnessController::AdjustFairness() {
  if (_targetScore <= 0 || !SaveGameController::Instance) return;
  ka::SaveGameData& record = SaveGameController::Instance->SaveGameData();
  const bool below = record.Score < _targetScore;
  // A change of direction resets the streak to 0, not to 1 the other way. With base 2 and delta
  // 0.001, two low rounds from the start add 0.002 and 0.004; a good one then takes off 0.001.
  if (below)
    _consecutiveGamesCounter = _consecutiveGamesCounter >= 0 ? _consecutiveGamesCounter + 1 : 0;
  else
    _consecutiveGamesCounter = _consecutiveGamesCounter <= 0 ? _consecutiveGamesCounter - 1 : 0;
  _recentPerformanceDirection = below ? 1 : -1;

  const float step = std::pow(_base, static_cast<float>(std::abs(_consecutiveGamesCounter)));
  float modifier = record.AlphaModifier + _delta * static_cast<float>(_recentPerformanceDirection) * step;
  modifier = std::clamp(modifier, 0.0f, _maximumFairnessModifier);
  record.AlphaModifier = modifier;
  SaveGameController::Instance->SaveGame();
}

void FairnessController::Load(ContentFile& file, FairnessController& controller) {
  file.Read("targetScore", controller._targetScore);
  // Absent optional keys keep the defaults of the class.
  if (file.Has("maximumFairnessModifier"))
    file.Read("maximumFairnessModifier", controller._maximumFairnessModifier, ContentFile::NotNegative);
  if (file.Has("maximumConsecutiveGames"))
    file.Read("maximumConsecutiveGames", controller._maximumConsecutiveGames, ContentFile::NotNegative);
  if (file.Has("delta")) file.Read("delta", controller._delta, ContentFile::NotNegative);
}

}  // namespace ka
