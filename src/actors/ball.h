// Ball: the one ball of the arena. The physics moves it and bounces it off the floor, ceiling and
// walls; this component decides when gravity holds it, what a kick does to it, how long a kick keeps
// it charged, and what a charged ball does to the enemy it strikes: only a charged ball hurts. A
// charged ball sits on the layer "Active Ball" with its aura enlarged and its particles playing; an
// uncharged one on "Ball". It is also what collects stars.
#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class ParticleSystem;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;

class Ball : public Component {
 public:
  enum class BallType { Default };

  struct Settings {
    float maxChargedSpeed = 0.0f;
    float chargedTime = 0.0f;
    float maxGravity = 0.0f;
  };
  void ApplySettings(const Settings& settings);

  /// Where the ball is placed at round start (editor link).
  void SetStartPosition(Transform* startPosition) { _startPosition = startPosition; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

  /// Velocity along `velocity`'s direction at the kick speed; a zero vector stops the ball.
  void SetVelocity(Vector2 velocity);
  void ChargeUp();
  /// Round reset: still, floating at the start position, uncharged.
  void Setup();
  /// Shows the ball skin the player has equipped.
  void EquipShopItem();
  bool IsGrounded() const { return _onGround; }

  bool IsCharged() const { return _isCharged; }
  float ChargedTimer() const { return _chargedTimer; }
  float MaxChargedSpeed() const { return _maxChargedSpeed; }
  Transform* BallAuraTransform() const { return _ballAuraTransform; }
  ParticleSystem* BallAuraParticle() const { return _ballAuraParticle; }

  const char* TypeName() const override { return "Ball"; }

  static constexpr float kHitPauseDuration = 0.055f;
  static constexpr float kEnemyDeathTime = 0.2f;

 private:
  void Discharge();

  Transform* _transform = nullptr;
  Transform* _startPosition = nullptr;
  Transform* _ballAuraTransform = nullptr;
  ParticleSystem* _ballAuraParticle = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  SpriteRenderer* _spriteRenderer = nullptr;

  float _maxChargedSpeed = 0.0f;
  float _chargedTime = 0.0f;
  float _chargedTimer = 0.0f;
  float _maxGravity = 0.0f;
  bool _isCharged = false;
  bool _onGround = false;
};

}  // namespace ka
