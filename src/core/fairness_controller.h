// FairnessController: keeps, across rounds, a persisted fairness modifier that grows after rounds
// ending below a target score and shrinks after rounds at or above it, faster the longer the
// streak. The modifier is kept up to date and saved after each game over for rules that want it.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class ContentFile;

class FairnessController : public Component {
 public:
  static FairnessController* Instance;

  // ---- Settings (world.json) -----------------------------------------------------------------
  /// The score a round should reach; 0 or less switches fairness off.
  int _targetScore = 0;
  float _maximumFairnessModifier = 0.2f;
  int _maximumConsecutiveGames = 7;
  /// Smallest change of the modifier.
  float _delta = 0.001f;

  ~FairnessController() override;

  /// Singleton rule, then the base from the streak length and the bound.
  void Awake() override;

  /// After a game over: moves the streak and the record's modifier, and saves.
  void AdjustFairness();
  /// The smallest b (in steps of 0.1) whose sum b^n + ... + b^0, times 0.001, reaches the bound.
  static float CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier);

  int ConsecutiveGamesCounter() const { return _consecutiveGamesCounter; }
  float Base() const { return _base; }
  int RecentPerformanceDirection() const { return _recentPerformanceDirection; }

  /// Reads the "fairness" object of world.json.
  static void Load(ContentFile& file, FairnessController& controller);

  const char* TypeName() const override { return "FairnessController"; }

 private:
  int _consecutiveGamesCounter = 0;  // > 0 rounds below target in a row, < 0 at or above
  float _base = 0.0f;
  int _recentPerformanceDirection = 0;
};

}  // namespace ka
