// Enemy: one enemy of the arena. One component serves every kind: the Roller rolls along the floor,
// the Bouncer flies in arcs off the floor, the Bomber crosses the air dropping bombs at the player,
// and the TutorialEnemy stands still, harmless, for the tutorial. An enemy moves itself each physics
// step by its own velocity; the physics only reports what it touched. A charged ball takes its
// health; at 0 it lingers as a dead body for its death timer, then leaves the arena for a point and,
// sometimes, a star.
#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class Animator;
class Rigidbody2D;
class SpriteRenderer;
class Transform;

class Enemy : public Component {
 public:
  enum class EnemyType { Bouncer, Bomber, Roller, TutorialEnemy };
  enum class DirectionFacing { Right, Left };
  enum class EnemyState { Moving, Dead, Bombing };

  /// Editor values of one enemy template.
  struct Settings {
    int maxHealth = 1;
    float maxSpeed = 0.0f;
    Vector2 bouncerTargetDirection;
    float rotationRate = 0.0f;
    float minBombAngle = 0.0f;
    float bombDropTime = 0.0f;
    float bombingAnimationDurationPercent = 0.0f;
    Vector2 rollerTargetDirection;
  };
  void ApplySettings(const Settings& settings);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  void Setup(EnemyType enemyType);
  void TakeDamage(int damage);
  void SetDeathTimer(float deathTimer);
  void ResetEnemy();
  void SetCurrrentDirection(float x, float y);
  /// The dead enemy leaves: maybe a star, a point, and back to its pool.
  void ReturnEnemyToPool();

  int CurrentHealth() const { return _currentHealth; }
  EnemyType CurrentEnemyType() const { return _currentEnemyType; }
  EnemyState CurrentEnemyState() const { return _currentEnemyState; }
  DirectionFacing CurrentDirectionFacing() const { return _currentDirectionFacing; }
  Vector2 TargetDirection() const { return _targetDirection; }
  Vector2 CurrentDirection() const { return _currentDirection; }
  float DeathTimer() const { return _deathTimer; }
  float BombDropTimer() const { return _bombDropTimer; }
  int Damage() const { return _damage; }
  float MaxSpeed() const { return _maxSpeed; }

  const char* TypeName() const override { return "Enemy"; }

  /// The angle, in degrees from the heading, around which a Bomber drops its bombs.
  static constexpr float kBombAngle = 70.0f;

 private:
  void UpdateAnimation();
  void MoveRoller();
  void MoveBouncer();
  void MoveBomber();
  void DropBomb(Vector2 towardsPlayer);
  void ApplyFacing();
  void SetState(EnemyState state) { _currentEnemyState = state; }
  void Bounce(int layerMask, const Transform& touched);

  Transform* _transform = nullptr;
  Animator* _animator = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  SpriteRenderer* _spriteRenderer = nullptr;

  EnemyType _currentEnemyType = EnemyType::Roller;
  DirectionFacing _currentDirectionFacing = DirectionFacing::Right;
  EnemyState _currentEnemyState = EnemyState::Moving;
  int _maxHealth = 1;
  int _currentHealth = 1;
  float _maxSpeed = 0.0f;
  Vector2 _targetDirection;
  Vector2 _currentDirection;
  int _damage = 1;
  Vector2 _bouncerTargetDirection;
  float _rotationRate = 0.0f;
  float _minBombAngle = 0.0f;
  float _bombDropTime = 0.0f;
  float _bombingAnimationDurationPercent = 0.0f;
  Vector2 _rollerTargetDirection;
  float _bombDropTimer = 0.0f;
  float _deathTimer = 0.0f;
};

}  // namespace ka
