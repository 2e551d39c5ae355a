/*
 * Turns joystick input and gravity into movement, and movement into facing, state and animation.
 * The physics step works out both speeds and moves the body, while the frame step counts the kick
 * down and then picks the side, the state and the clip from those speeds. Contact callbacks feed
 * the ground and wall flags that the next physics step reads. Both steps stand still unless a
 * round is playing, so StartGame puts speeds, flags, health and pose in order itself.
 */
#include "actors/player_controller.h"

#include <algorithm>

#include "actors/actor_world.h"
#include "actors/ball.h"
#include "actors/floor.h"
#include "actors/joystick_controller.h"
#include "actors/kick_object.h"
#include "actors/wall.h"
#include "core/game_controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/singleton.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace ka {

PlayerController* PlayerController::Instance = nullptr;

using TutorialStep = WorldController::TutorialStep;

// Current health is not touched here: StartGame copies the new maximum into it, so a changed value
// counts from the next round.
void PlayerController::ApplySettings(const Settings& s) {
  _maxRunSpeed = s.maxRunSpeed;
  _runAccelerationRate = s.runAccelerationRate;
  _minJoystickXThreshold = s.minJoystickXThreshold;
  _maxGravity = s.maxGravity;
  _gravityAccelerationRate = s.gravityAccelerationRate;
  _maxJumpSpeed = s.maxJumpSpeed;
  _kickDuration = s.kickDuration;
  _maxHealth = s.maxHealth;
}

PlayerController::~PlayerController() { ReleaseInstance(this, Instance); }

void PlayerController::Awake() {
  // When the claim fails, the cached pointers keep their null defaults, which the other methods
  // test for.
  if (!ClaimInstance(this, Instance, /*survive=*/false)) return;
  _transform = &transform();
  _parentTransform = _transform->parent();
  _kickObjectAnchor = _transform->childCount() > 0 ? &_transform->GetChild(0) : nullptr;
  _rigidbody = GetComponent<Rigidbody2D>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
  _animator = GetComponent<Animator>();
  // The link is resolved just here, so SetKickCollider has to be called before Awake.
  _kickObject = _kickCollider ? _kickCollider->GetComponent<KickObject>() : nullptr;
}

void PlayerController::Update() {
  if (!ActorWorld::GamePlaying()) return;
  if (_kickObject) {
    // Uses the flip left by the previous frame, since SetFacingDirection runs further down.
    _kickObject->SetDirection(FacingLeft() ? -1.0f : 1.0f);
    if (_kickObjectAnchor) _kickObject->SetPosition(_kickObjectAnchor->position());
  }
  if (_kicking) {
    // The kick ends on the frame after the timer runs out: 0.25 s at 0.1 s a frame leaves 0.15,
    // 0.05, -0.05, and the fourth frame clears the flag.
    if (_kickTimer > 0.0f) {
      _kickTimer -= Time::DeltaTime();
    } else {
      _kicking = false;  // the area stays armed until a launch or DisableKickCollider
    }
  }
  // Runs before SetPlayerState, so it still sees last frame's state; the state in turn must be
  // settled before its animation is chosen.
  SetFacingDirection(_currentXSpeed);
  SetPlayerState();
  SetPlayerAnimations();
}

void PlayerController::FixedUpdate() {
  if (!ActorWorld::GamePlaying()) return;
  if (!_onGround) {
    // A kick in the air halves the fall limit: with a maximum of 20, a fall at -18 is drawn back
    // towards -10. The rate is a fraction of the maximum per physics step, not per second.
    const float target = _kicking ? -0.5f * _maxGravity : -_maxGravity;
    _currentYSpeed = Mathf::MoveTowards(_currentYSpeed, target, _maxGravity * _gravityAccelerationRate);
  }

  const JoystickController* joystick = JoystickController::Instance;
  const float x = joystick ? joystick->GetXAxis() : 0.0f;
  float targetSpeed = 0.0f;
  // The stick works as a switch: with a threshold of 0.9, 0.95 asks for full speed and 0.9 for
  // none.
  if (Mathf::Abs(x) > _minJoystickXThreshold) {
    ActorWorld::ReportTutorialStep(TutorialStep::TeachMove);
    // A grounded kick halves the speed and keeps the direction (standing still counts as right).
    targetSpeed = _kicking && _onGround ? Mathf::Sign(_currentXSpeed) * _maxRunSpeed * 0.5f
                                        : Mathf::Sign(x) * _maxRunSpeed;
  }
  _currentXSpeed = Mathf::MoveTowards(_currentXSpeed, targetSpeed, _maxRunSpeed * _runAccelerationRate);

  // Comes after the acceleration so that speed into a wall is dropped before the move, while speed
  // away from it is kept.
  if (_onRightWall) {
    if (_currentXSpeed > 0.0f) _currentXSpeed = 0.0f;
  } else if (_onLeftWall) {
    if (_currentXSpeed < 0.0f) _currentXSpeed = 0.0f;
  }

  _moveVector = {_currentXSpeed, _currentYSpeed};
  if (_rigidbody) {
    // Clears the body's own velocity, leaving the displacement below as the movement: a speed of 5
    // over 0.02 s moves it 0.1.
    _rigidbody->SetVelocity({});
    _rigidbody->MovePosition(_rigidbody->position() + _moveVector * Time::FixedDeltaTime());
  }
}

void PlayerController::OnCollisionEnter2D(const Collision2D& collision) { ContactChanged(collision, true); }
void PlayerController::OnCollisionExit2D(const Collision2D& collision) { ContactChanged(collision, false); }

void PlayerController::ContactChanged(const Collision2D& collision, bool begins) {
  // Wall flags follow the contacts in every state: a contact that ends between rounds (the start
  // of a round moves the character away from the wall) must not leave it unable to run that way.
  if (ActorWorld::Find<Wall>(collision)) {
    // The side is judged by comparing centres; equal x positions change neither flag.
    const float wallX = collision.transform().position().x;
    const float ownX = _transform ? _transform->position().x : transform().position().x;
    if (wallX < ownX) {
      _onLeftWall = begins;
    } else if (wallX > ownX) {
      _onRightWall = begins;
    }
    return;
  }
  if (!ActorWorld::GamePlaying()) return;
  if (ActorWorld::Find<Floor>(collision)) {
    _onGround = begins;
    // Gravity is skipped on the ground, so a fall speed left here would keep pushing the character
    // into the floor.
    if (begins) _currentYSpeed = 0.0f;
  }
}

void PlayerController::StartGame() {
  EquipShopItem();
  if (_rigidbody) _rigidbody->SetVelocity({});
  _currentXSpeed = 0.0f;
  _currentYSpeed = 0.0f;
  _moveVector = {};
  if (_parentTransform) {
    const Vector3 start = _parentTransform->position();
    if (_rigidbody) {
      _rigidbody->SetPosition({start.x, start.y});
    } else {
      transform().SetPosition(start);
    }
  }
  _kicking = false;
  if (_kickObject) {
    if (_kickObjectAnchor) _kickObject->SetPosition(_kickObjectAnchor->position());
    _kickObject->SetColliderState(false);
  }
  _currentPlayerState = PlayerState::Idle;
  SetPlayerAnimations();
  StopHitFlash();  // a round ended mid-flash starts the next one in its own colours
  if (_ball) _ball->Setup();
  // Set by hand because floor contacts are ignored outside play.
  _onGround = true;
  _currentHealth = _maxHealth;
}

void PlayerController::EquipShopItem() {
  if (_ball) _ball->EquipShopItem();
}

void PlayerController::DoJump() {
  ActorWorld::ReportTutorialStep(TutorialStep::TeachJump);  // the attempt counts, even if refused
  if (!_onGround || _kicking) return;
  // Cleared at once, without waiting for the contact to end, so a second call is refused and
  // gravity acts from the next physics step.
  _onGround = false;
  _currentYSpeed = _maxJumpSpeed;
}

void PlayerController::DoKick() {
  // A repeated press neither restarts the timer nor reports the step again.
  if (_kicking) return;
  ActorWorld::ReportTutorialStep(TutorialStep::TeachKick);
  _kicking = true;
  _kickTimer = _kickDuration;
  if (_kickObject) _kickObject->SetColliderState(true);
}

void PlayerController::TakeDamage(int damage) {
  const int before = _currentHealth;
  // With 1 health, a damage of 3 leaves 0; a further hit changes nothing and so gives no feedback.
  _currentHealth = std::max(0, _currentHealth - damage);
  if (_currentHealth < before) HeartLost();
}

void PlayerController::HeartLost() {
  ActorWorld::PlaySoundEffect(AudioController::SoundEffectType::LoseHeart);
  if (GameController::Instance) GameController::Instance->ShakeCameraFor(GameController::ShakeCause::PlayerHit);
  // Ends a flash still running, so two never fight over the colour.
  StopHitFlash();
  if (_spriteRenderer) _hitFlashRoutine = StartRoutine(HitFlash());
}

void PlayerController::StopHitFlash() {
  if (_hitFlashRoutine) StopRoutine(_hitFlashRoutine);
  _hitFlashRoutine = 0;
  if (_spriteRenderer) _spriteRenderer->SetColor(Color::white());
}

Routine PlayerController::HitFlash() {
  // Three blinks of 0.08 s tinted and 0.08 s white take about 0.48 s and end on white.
  for (int i = 0; i < kHitFlashes; ++i) {
    _spriteRenderer->SetColor(kHitFlashColor);
    co_await WaitForSeconds{kHitFlashInterval};
    _spriteRenderer->SetColor(Color::white());
    co_await WaitForSeconds{kHitFlashInterval};
  }
  // Zero means no flash is running, so StopHitFlash won't try to stop a finished one.
  _hitFlashRoutine = 0;
}

void PlayerController::PlayHitAnimation(float animationTime) {
  // During play the next Update recomputes the state, so Hit lasts only while health is 0.
  _currentPlayerState = PlayerState::Hit;
  CrossFadeTo("Take Hit");
  TransformTweens::PunchPosition(transform(), {0.1f, 0.0f, 0.0f}, 0.75f * animationTime, 10, 0.0f).Play();
}

void PlayerController::EnableKickCollider() {
  if (_kickObject) _kickObject->SetColliderState(true);
}

void PlayerController::DisableKickCollider() {
  // Leaves the kicking flag alone: the kick's state and timer run on with the area disarmed.
  if (_kickObject) _kickObject->SetColliderState(false);
}

void PlayerController::SetFacingDirection(float direction) {
  if (_currentPlayerState == PlayerState::Kicking || !_spriteRenderer) return;  // a kick keeps its side
  // Zero speed matches neither branch, so a standing character keeps its last side.
  if (direction > 0.0f) {
    _spriteRenderer->SetFlipX(false);
  } else if (direction < 0.0f) {
    _spriteRenderer->SetFlipX(true);
  }
}

void PlayerController::SetPlayerState() {
  // The order is the priority: no health beats a kick, and a kick beats being airborne.
  if (_currentHealth <= 0) {
    _currentPlayerState = PlayerState::Hit;
  } else if (_kicking) {
    _currentPlayerState = PlayerState::Kicking;
  } else if (!_onGround) {
    _currentPlayerState = PlayerState::Airborne;
  } else if (_currentXSpeed == 0.0f) {
    _currentPlayerState = PlayerState::Idle;
  } else {
    _currentPlayerState = PlayerState::Running;
  }
}

void PlayerController::SetPlayerAnimations() {
  switch (_currentPlayerState) {
    case PlayerState::Idle: CrossFadeTo("Idle"); break;
    case PlayerState::Running: CrossFadeTo("Running"); break;
    case PlayerState::Kicking: CrossFadeTo("Kick"); break;
    case PlayerState::Airborne:
      // At exactly zero vertical speed neither clip is requested and the current one carries on.
      if (_currentYSpeed > 0.0f) CrossFadeTo("Jump");
      if (_currentYSpeed < 0.0f) CrossFadeTo("Fall");
      break;
    case PlayerState::Hit: break;  // PlayHitAnimation starts it
  }
}

bool PlayerController::FacingLeft() const { return _spriteRenderer && _spriteRenderer->flipX(); }

void PlayerController::CrossFadeTo(const char* stateName) {
  // Update asks for a clip every frame; without the name test the same clip would be started over
  // each time.
  if (!_animator || _animator->GetCurrentAnimatorStateInfo(0).IsName(stateName)) return;
  _animator->CrossFade(stateName, 0.0f);
}

}  // namespace ka
