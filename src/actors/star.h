// Star: a coin in the arena. A defeated enemy sometimes leaves a regular one behind; it stays for a
// while and the ball (never the player) collects it by passing through it. The tutorial's star waits
// until collected and only becomes collectable after a short delay: until then it sits on a layer
// the ball does not overlap.
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Star : public Component {
 public:
  enum class StarType { Regular, Tutorial };

  struct Settings {
    float maxLifeTime = 0.0f;
    float tutorialStarActivationDelay = 0.0f;
  };
  void ApplySettings(const Settings& settings);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  void Setup(StarType starType);
  void ResetStar();
  void ReturnStarToPool();

  StarType CurrentStarType() const { return _currentStarType; }
  float CurrentLifeTime() const { return _currentLifeTime; }
  float TutorialStarActivationTimer() const { return _tutorialStarActivationTimer; }

  const char* TypeName() const override { return "Star"; }

 private:
  float _maxLifeTime = 0.0f;
  float _currentLifeTime = 0.0f;
  float _tutorialStarActivationDelay = 0.0f;
  float _tutorialStarActivationTimer = 0.0f;
  StarType _currentStarType = StarType::Regular;
};

}  // namespace ka
