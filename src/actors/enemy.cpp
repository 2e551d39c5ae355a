/*
 * Drives pooled enemies of four types through one life: Setup, movement, death and return to the
 * pool. Update turns the type's heading, _targetDirection, into a velocity, _currentDirection, and
 * FixedUpdate moves the body by that velocity. Contacts change either of them between frames, and
 * the next Update builds on the result. Damage only lowers the health; Update notices zero, holds
 * the enemy still until the death timer has run out, then pays the score and returns it. Setup
 * must run after the enemy is placed, because its position decides which way it faces.
 */
#include "actors/enemy.h"

#include <algorithm>
#include <cmath>

#include "actors/actor_world.h"
#include "actors/bomb.h"
#include "actors/ceiling.h"
#include "actors/floor.h"
#include "actors/player_controller.h"
#include "actors/star.h"
#include "actors/wall.h"
#include "core/game_controller.h"
#include "effects/pool_controller.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "util/random_extension.h"

namespace ka {

namespace {

constexpr float kStarDropChance = 0.35f;

// The names must match the animator's states, since UpdateAnimation both compares and plays them.
const char* StateName(Enemy::EnemyState state) {
  switch (state) {
    case Enemy::EnemyState::Moving: return "Moving";
    case Enemy::EnemyState::Dead: return "Dead";
    case Enemy::EnemyState::Bombing: return "Bombing";
  }
  return "Moving";
}

// Each type has a pool of its own, so an enemy must go back under the type it was set up with.
PoolController::PoolType PoolOf(Enemy::EnemyType type) {
  switch (type) {
    case Enemy::EnemyType::Bouncer: return PoolController::PoolType::BouncerEnemy;
    case Enemy::EnemyType::Bomber: return PoolController::PoolType::BomberEnemy;
    case Enemy::EnemyType::Roller: return PoolController::PoolType::RollerEnemy;
    case Enemy::EnemyType::TutorialEnemy: return PoolController::PoolType::TutorialEnemy;
  }
  return PoolController::PoolType::BouncerEnemy;
}

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

/// Takes an object from `pool`, parents it to the world root at `position` and switches it on.
GameObject* PlaceFromPool(PoolController::PoolType pool, Transform* fallbackParent, Vector3 position) {
  // Null when there is no pool controller or the pool hands out nothing; callers then go without
  // the object.
  PoolController* pools = PoolController::Instance;
  GameObject* object = pools ? pools->GetPooledObject(pool) : nullptr;
  if (!object) return nullptr;
  object->transform().SetParent(ActorWorld::WorldTransform(fallbackParent), true);
  // Placed before it is switched on, so whatever runs on activation already sees the new position.
  object->transform().SetPosition(position);
  object->SetActive(true);
  return object;
}

}  // namespace

// Speeds and rates apply at once, but health, heading and the bomb timer keep their running values
// until the next Setup.
void Enemy::ApplySettings(const Settings& s) {
  _maxHealth = s.maxHealth;
  _maxSpeed = s.maxSpeed;
  _bouncerTargetDirection = s.bouncerTargetDirection;
  _rotationRate = s.rotationRate;
  _minBombAngle = s.minBombAngle;
  _bombDropTime = s.bombDropTime;
  _bombingAnimationDurationPercent = s.bombingAnimationDurationPercent;
  _rollerTargetDirection = s.rollerTargetDirection;
}

void Enemy::Awake() {
  _transform = &transform();
  _animator = GetComponent<Animator>();
  _rigidbody = GetComponent<Rigidbody2D>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
  // A provisional Roller state, built from the settings as they stand now; Setup replaces it with
  // the real type.
  _currentEnemyType = EnemyType::Roller;
  _currentHealth = _maxHealth;
  _targetDirection = _rollerTargetDirection;
  _bombDropTimer = _bombDropTime;
}

// ---- Set-up -------------------------------------------------------------------------------------

void Enemy::Setup(EnemyType enemyType) {
  // The reset leaves the bomb timer full, so a Bomber may drop as soon as the player is in its
  // window.
  ResetEnemy();
  _currentEnemyType = enemyType;
  SetState(EnemyState::Moving);
  switch (enemyType) {
    case EnemyType::Bouncer: _targetDirection = _bouncerTargetDirection; break;
    case EnemyType::Bomber: _targetDirection = {1.0f, 0.0f}; break;
    case EnemyType::Roller: _targetDirection = _rollerTargetDirection; break;
    case EnemyType::TutorialEnemy:
      _damage = 0;
      _maxSpeed = 0.0f;
      break;
  }
  // Enemies face the middle of the arena.
  _currentDirectionFacing = transform().position().x > 0.0f ? DirectionFacing::Left : DirectionFacing::Right;
  ApplyFacing();
}

void Enemy::ResetEnemy() {
  ActorWorld::SetLayer(gameObject(), "Enemy");
  _currentDirection = {};
  _deathTimer = 0.0f;
  _currentHealth = _maxHealth;
  _bombDropTimer = _bombDropTime;
}

// Health stops at zero: 1 less 3 gives 0. Nothing else happens here, so the caller can still set
// the death timer before Update sees the death.
void Enemy::TakeDamage(int damage) { _currentHealth = std::max(0, _currentHealth - damage); }
void Enemy::SetDeathTimer(float deathTimer) { _deathTimer = deathTimer; }
void Enemy::SetCurrrentDirection(float x, float y) { _currentDirection = {x, y}; }

// ---- Every frame --------------------------------------------------------------------------------

void Enemy::Update() {
  if (!ActorWorld::GamePlaying()) return;
  // Runs before the state is chosen below, so a new state reaches the animator on the following
  // frame.
  UpdateAnimation();
  if (_currentHealth > 0) {
    switch (_currentEnemyType) {
      case EnemyType::Roller: MoveRoller(); break;
      case EnemyType::Bouncer: MoveBouncer(); break;
      case EnemyType::Bomber: MoveBomber(); break;
      case EnemyType::TutorialEnemy: break;
    }
    ApplyFacing();
    return;
  }
  SetState(EnemyState::Dead);
  // Asked for on each frame of dying; the layer is restored by ResetEnemy on the way to the pool.
  ActorWorld::SetLayer(gameObject(), "Dead Enemy");
  _currentDirection = {};
  // A timer of 0.2 with frames of 0.1 goes to 0.1, then 0, and the third frame returns the enemy.
  // A timer never set returns it on the first.
  if (_deathTimer <= 0.0f) {
    ReturnEnemyToPool();
  } else {
    _deathTimer -= Time::DeltaTime();
  }
}

void Enemy::UpdateAnimation() {
  const char* name = StateName(_currentEnemyState);
  // Cross-fading only on a change keeps the running animation from restarting every frame.
  if (_animator && !_animator->GetCurrentAnimatorStateInfo(0).IsName(name)) _animator->CrossFade(name, 0.0f);
}

void Enemy::MoveRoller() {
  SetState(EnemyState::Moving);
  _currentDirection = _targetDirection * _maxSpeed;
}

void Enemy::MoveBouncer() {
  SetState(EnemyState::Moving);
  // Per frame, as the arcs were tuned: the velocity turns towards the heading by a fixed amount.
  _currentDirection = Vector2::MoveTowards(_currentDirection, _targetDirection * _maxSpeed, _rotationRate);
}

void Enemy::MoveBomber() {
  if (_bombDropTimer >= _bombDropTime) {
    SetState(EnemyState::Moving);
  } else {
    // The timer counts up from the last drop, so the bombing pose fills the first part of the
    // wait: a drop time of 2 and a share of 0.25 show it for about 0.5 seconds.
    SetState(_bombDropTimer <= _bombDropTime * _bombingAnimationDurationPercent ? EnemyState::Bombing
                                                                               : EnemyState::Moving);
    _bombDropTimer += Time::DeltaTime();
  }
  if (PlayerController* player = PlayerController::Instance) {
    const Vector2 towardsPlayer = Flat(player->transform().position()) - Flat(transform().position());
    const float angle = Vector2::Angle(_targetDirection, towardsPlayer);
    // A _minBombAngle of 10 opens a window of 10 to either side of kBombAngle, ends excluded. The
    // timer was advanced above, so a drop can happen on the very frame the wait ends.
    if (kBombAngle - _minBombAngle < angle && angle < kBombAngle + _minBombAngle && _bombDropTimer >= _bombDropTime) {
      DropBomb(towardsPlayer);
      _bombDropTimer = 0.0f;
    }
  }
  _currentDirection = _targetDirection * _maxSpeed;
}

void Enemy::DropBomb(Vector2 towardsPlayer) {
  // The bomb starts at the enemy's position; the enemy's parent serves only when there is no world
  // root.
  GameObject* object = PlaceFromPool(PoolController::PoolType::Bomb, transform().parent(), transform().position());
  if (!object) return;
  // Dropped right on the player the direction is zero and stays zero (no NaN): the bomb is
  // already touching its target.
  if (Bomb* bomb = object->GetComponent<Bomb>()) bomb->Setup(towardsPlayer.normalized());
}

void Enemy::ApplyFacing() {
  // Taking the absolute value first makes repeated calls harmless: -1 facing right becomes 1 and
  // stays 1.
  const float x = std::fabs(_targetDirection.x);
  if (_currentDirectionFacing == DirectionFacing::Left) {
    if (_spriteRenderer) _spriteRenderer->SetFlipX(true);
    _targetDirection.x = -x;
  } else {
    if (_spriteRenderer) _spriteRenderer->SetFlipX(false);
    _targetDirection.x = x;
  }
}

// ---- Every physics step -------------------------------------------------------------------------

void Enemy::FixedUpdate() {
  if (!ActorWorld::GamePlaying() || !_rigidbody) return;
  // Clears whatever speed contacts gave the body, so only the step below moves it: a velocity of 3
  // with a step of 0.02 gives 0.06.
  _rigidbody->SetVelocity({});
  _rigidbody->MovePosition(_rigidbody->position() + _currentDirection * Time::FixedDeltaTime());
}

// ---- Contacts -----------------------------------------------------------------------------------

void Enemy::OnCollisionEnter2D(const Collision2D& collision) {
  if (!ActorWorld::GamePlaying()) return;
  if (ActorWorld::Find<Floor>(collision)) {
    if (_currentHealth <= 0) return;
    if (_currentEnemyType == EnemyType::Roller) {
      // A Roller may come in at a slant; from its first floor contact it runs level until Setup
      // restores the heading.
      _targetDirection.y = 0.0f;
      _currentDirection.y = 0.0f;
      return;
    }
    Bounce(LayerMask::GetMask("Floor"), collision.transform());
    return;
  }
  if (ActorWorld::Find<Ceiling>(collision)) {
    if (_currentHealth <= 0) return;
    _currentDirection.y = 0.0f;  // no bounce: a Bouncer steers back down
    return;
  }
  if (ActorWorld::Find<Wall>(collision)) {
    if (_currentHealth <= 0) return;
    // Faces away from the wall: an enemy to its left turns left. The next Update's ApplyFacing
    // flips the heading to match, without which it would steer back into the wall.
    _currentDirectionFacing =
        transform().position().x < collision.transform().position().x ? DirectionFacing::Left : DirectionFacing::Right;
    Bounce(LayerMask::GetMask("Wall"), collision.transform());
    return;
  }
  if (PlayerController* player = ActorWorld::Find<PlayerController>(collision)) {
    // A dying enemy costs the player nothing, though it is still in the scene.
    if (_currentHealth > 0) player->TakeDamage(_damage);
  }
}

// Reflects the velocity off the surface found by a ray along it, then restores full speed: (3, -4)
// on a floor with normal (0, 1) becomes (3, 4) at speed 5. The heading is untouched, so a Bouncer
// bends back towards it, while Rollers and Bombers take it up again in the next Update.
void Enemy::Bounce(int layerMask, const Transform& touched) {
  const Vector2 origin = Flat(transform().position());
  const float distance = Vector2::Distance(origin, Flat(touched.position()));
  const RaycastHit2D hit = Physics2D::Raycast(origin, _currentDirection, distance, layerMask);
  // No hit gives a zero normal, so the heading stays; a zero velocity stays zero.
  _currentDirection = Vector2::Reflect(_currentDirection, hit.normal).normalized() * _maxSpeed;
}

// ---- Removal ------------------------------------------------------------------------------------

void Enemy::ReturnEnemyToPool() {
  // Star and score text both use this enemy's transform, so they come before it goes back to the
  // pool.
  const bool dropStar = RandomExtension::WeightedBool(kStarDropChance);
  if (dropStar && _currentEnemyType != EnemyType::TutorialEnemy) {
    if (GameObject* object =
            PlaceFromPool(PoolController::PoolType::Star, transform().parent(), transform().position())) {
      if (Star* star = object->GetComponent<Star>()) star->Setup(Star::StarType::Regular);
    }
  }
  if (GameController::Instance) {
    GameController::Instance->AddScore(1, 0.0f);
    // The point floats up where the enemy was, so the player sees what the hit earned.
    GameController::Instance->DisplayWorldUIImageAndTextAndPool(transform(), {0.0f, 0.6f, 0.0f}, "+1");
  }

  // The reset keeps _currentEnemyType, which the count, the pool choice and the tutorial report
  // below still need.
  ResetEnemy();
  // Tutorial enemies are left out of the count here, as they are of the star drop.
  if (_currentEnemyType != EnemyType::TutorialEnemy && WorldController::Instance)
    WorldController::Instance->DecrementNumberOfEnemies();
  if (PoolController::Instance) {
    PoolController::Instance->ReturnPooledObject(PoolOf(_currentEnemyType), gameObject());
  } else {
    gameObject().SetActive(false);
  }
  if (_currentEnemyType == EnemyType::TutorialEnemy)
    ActorWorld::ReportTutorialStep(WorldController::TutorialStep::TeachScoringPoints);
}

}  // namespace ka
