#include "actors/star.h"

#include "actors/actor_world.h"
#include "actors/ball.h"
#include "core/game_controller.h"
#include "effects/pool_controller.h"
#include "platform/time/time.h"

namespace ka {

void Star::ApplySettings(const Settings& s) {
  _maxLifeTime = s.maxLifeTime;
  _tutorialStarActivationDelay = s.tutorialStarActivationDelay;
}

void Star::Awake() { _currentLifeTime = _maxLifeTime; }

void Star::Setup(StarType starType) {
  _currentStarType = starType;
  _currentLifeTime = _maxLifeTime;
  if (starType == StarType::Tutorial) {
    // Out of the ball's reach until the delay has run out.
    ActorWorld::SetLayer(gameObject(), "Tutorial Star");
    _tutorialStarActivationTimer = _tutorialStarActivationDelay;
  }
}

void Star::ResetStar() {
  _currentLifeTime = _maxLifeTime;
  _tutorialStarActivationTimer = _tutorialStarActivationDelay;
}

void Star::ReturnStarToPool() {
  ResetStar();
  const auto pool =
      _currentStarType == StarType::Tutorial ? PoolController::PoolType::TutorialStar : PoolController::PoolType::Star;
  if (PoolController::Instance) {
    PoolController::Instance->ReturnPooledObject(pool, gameObject());
  } else {
    gameObject().SetActive(false);
  }
}

void Star::Update() {
  // In every state of the round, with scaled time: a star does not age while the world is stopped.
  if (!(_currentLifeTime > 0.0f)) {
    ReturnStarToPool();
    return;
  }
  if (_currentStarType == StarType::Tutorial) {
    if (_tutorialStarActivationTimer <= 0.0f) ActorWorld::SetLayer(gameObject(), "Default");
    _tutorialStarActivationTimer -= Time::DeltaTime();  // it stays until collected
  } else {
    _currentLifeTime -= Time::DeltaTime();
  }
}

void Star::OnTriggerEnter2D(Collider2D& other) {
  // Only the ball collects, and only once: a star already taken waits for its next frame to leave.
  if (!(_currentLifeTime > 0.0f) || !ActorWorld::Find<Ball>(other)) return;
  ActorWorld::PlaySoundEffect(AudioController::SoundEffectType::CollectStar);
  if (_currentStarType == StarType::Regular) {
    if (GameController::Instance) {
      GameController::Instance->AddCoin(1, 0.0f);
      GameController::Instance->DisplayWorldUIImageAndTextAndPool(transform(), {0.0f, 0.5f, 0.0f}, "+1");
    }
  } else {
    ActorWorld::ReportTutorialStep(WorldController::TutorialStep::TeachGettingStars);
  }
  _currentLifeTime = 0.0f;
}

}  // namespace ka
