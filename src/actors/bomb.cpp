/*
 * Moves a pooled projectile by stepping its position rather than by physics velocity. Setup gives
 * it a direction and a speed, FixedUpdate steps the body along them while the round plays, and a
 * contact that ends the flight goes through RemoveBomb, which clears both before handing the
 * object back.
 */
#include "actors/bomb.h"

#include "actors/actor_world.h"
#include "actors/floor.h"
#include "actors/player_controller.h"
#include "actors/wall.h"
#include "effects/pool_controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace ka {

void Bomb::ApplySettings(const Settings& s) {
  _maxMoveSpeed = s.maxMoveSpeed;
  _accelerationRate = s.accelerationRate;
}

void Bomb::Awake() {
  _transform = &transform();
  _rigidbody = GetComponent<Rigidbody2D>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
}

void Bomb::Setup(Vector2 direction) {
  ResetBomb();
  _targetDirection = direction;
  // Starts at full speed, so Update changes nothing until ApplySettings brings another maximum.
  _currentSpeed = _maxMoveSpeed;
}

void Bomb::ResetBomb() {
  _currentSpeed = 0.0f;
  // The zero direction is what keeps a reset bomb still, since Update may raise the speed again.
  _targetDirection = {};
}

void Bomb::Update() {
  if (!ActorWorld::GamePlaying()) return;
  // Per frame, as tuned.
  _currentSpeed = Mathf::MoveTowards(_currentSpeed, _maxMoveSpeed, _maxMoveSpeed * _accelerationRate);
}

void Bomb::FixedUpdate() {
  if (!ActorWorld::GamePlaying() || !_rigidbody) return;
  _rigidbody->SetVelocity({});
  // Direction (0, -1) at speed 5 with a step of 0.02 moves it 0.1 down; a direction longer than
  // one would fly faster.
  _rigidbody->MovePosition(_rigidbody->position() + _targetDirection * _currentSpeed * Time::FixedDeltaTime());
}

void Bomb::OnCollisionEnter2D(const Collision2D& collision) {
  // In every state of the round: a bomb that lands during a countdown is gone all the same.
  if (ActorWorld::Find<Floor>(collision) || ActorWorld::Find<Wall>(collision)) {
    RemoveBomb();
    return;
  }
  if (PlayerController* player = ActorWorld::Find<PlayerController>(collision)) {
    player->TakeDamage(1);
    RemoveBomb();
  }
  // Ceiling, ball, enemies: it flies on.
}

void Bomb::RemoveBomb() {
  ResetBomb();
  if (PoolController::Instance) {
    PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Bomb, gameObject());
  } else {
    gameObject().SetActive(false);
  }
}

}  // namespace ka
