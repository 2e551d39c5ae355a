// Bomb: the Bomber's projectile. It flies straight along the direction it was given (towards where
// the player was) and is gone when it meets the floor, a wall or the player, costing the player one
// health in the last case. Ceiling, ball and enemies let it fly on.
#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class Rigidbody2D;
class SpriteRenderer;
class Transform;

class Bomb : public Component {
 public:
  struct Settings {
    float maxMoveSpeed = 0.0f;
    float accelerationRate = 0.0f;
  };
  void ApplySettings(const Settings& settings);

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  void Setup(Vector2 direction);
  void ResetBomb();
  /// Back to the bomb pool.
  void RemoveBomb();

  Vector2 TargetDirection() const { return _targetDirection; }
  float CurrentSpeed() const { return _currentSpeed; }
  float MaxMoveSpeed() const { return _maxMoveSpeed; }

  const char* TypeName() const override { return "Bomb"; }

 private:
  Transform* _transform = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  SpriteRenderer* _spriteRenderer = nullptr;

  Vector2 _targetDirection;
  float _maxMoveSpeed = 0.0f;
  float _accelerationRate = 0.0f;
  float _currentSpeed = 0.0f;
};

}  // namespace ka
