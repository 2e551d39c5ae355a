// PlayerController: the character the player steers. It runs from the joystick's horizontal axis,
// falls under its own gravity, jumps and kicks on the two action controls, and holds the player's
// health. Movement is worked out here every physics step and carried out by moving the body; the
// physics only reports floor and wall contacts. It also resets the ball at round start and dresses
// it in its skin. A lost heart is felt: the character flashes, its own sound plays and the camera
// shakes a little.
#pragma once
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ka {

class Animator;
class Ball;
class KickObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;

class PlayerController : public Component {
 public:
  enum class PlayerState { Idle, Running, Airborne, Kicking, Hit };

  static PlayerController* Instance;

  struct Settings {
    float maxRunSpeed = 0.0f;
    float runAccelerationRate = 0.0f;
    float minJoystickXThreshold = 0.9f;
    float maxGravity = 0.0f;
    float gravityAccelerationRate = 0.0f;
    float maxJumpSpeed = 0.0f;
    float kickDuration = 0.0f;
    int maxHealth = 0;
  };
  void ApplySettings(const Settings& settings);

  // Editor links.
  void SetBall(Ball* ball) { _ball = ball; }
  void SetKickCollider(GameObject* kickCollider) { _kickCollider = kickCollider; }

  ~PlayerController() override;
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnCollisionExit2D(const Collision2D& collision) override;

  int GetHealth() const { return _currentHealth; }
  void StartGame();
  void EquipShopItem();
  void DoJump();
  void DoKick();
  /// Health down by `damage` (never below 0); a heart actually lost gives the hit's feedback.
  void TakeDamage(int damage);
  void PlayHitAnimation(float animationTime);
  void EnableKickCollider();
  void DisableKickCollider();
  void SetFacingDirection(float direction);
  void SetPlayerState();
  void SetPlayerAnimations();

  PlayerState CurrentPlayerState() const { return _currentPlayerState; }
  bool OnGround() const { return _onGround; }
  bool OnLeftWall() const { return _onLeftWall; }
  bool OnRightWall() const { return _onRightWall; }
  bool Kicking() const { return _kicking; }
  float CurrentXSpeed() const { return _currentXSpeed; }
  float CurrentYSpeed() const { return _currentYSpeed; }
  Vector2 MoveVector() const { return _moveVector; }
  float MaxRunSpeed() const { return _maxRunSpeed; }
  Ball* GetBall() const { return _ball; }
  KickObject* GetKickObject() const { return _kickObject; }
  bool FacingLeft() const;

  /// The tint the character blinks with after losing a heart, and how often and how fast.
  static constexpr Color kHitFlashColor = Color::FromBytes(255, 80, 96);
  static constexpr int kHitFlashes = 3;
  static constexpr float kHitFlashInterval = 0.08f;

  const char* TypeName() const override { return "PlayerController"; }

 private:
  void CrossFadeTo(const char* stateName);
  void ContactChanged(const Collision2D& collision, bool begins);
  void HeartLost();
  void StopHitFlash();
  Routine HitFlash();

  Ball* _ball = nullptr;
  Transform* _transform = nullptr;
  Transform* _parentTransform = nullptr;
  Transform* _kickObjectAnchor = nullptr;
  GameObject* _kickCollider = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  SpriteRenderer* _spriteRenderer = nullptr;
  Animator* _animator = nullptr;
  KickObject* _kickObject = nullptr;

  PlayerState _currentPlayerState = PlayerState::Idle;
  bool _onGround = false;
  bool _onLeftWall = false;
  bool _onRightWall = false;
  bool _kicking = false;
  float _maxRunSpeed = 0.0f;
  float _runAccelerationRate = 0.0f;
  float _minJoystickXThreshold = 0.9f;
  float _currentXSpeed = 0.0f;
  float _maxGravity = 0.0f;
  float _gravityAccelerationRate = 0.0f;
  float _maxJumpSpeed = 0.0f;
  float _currentYSpeed = 0.0f;
  float _kickDuration = 0.0f;
  float _kickTimer = 0.0f;
  int _maxHealth = 0;
  int _currentHealth = 0;
  Vector2 _moveVector;
  RoutineHandle _hitFlashRoutine = 0;
};

}  // namespace ka
