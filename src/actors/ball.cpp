/*
 * Runs the ball's charge as a countdown shared by the frame, physics and contact callbacks.
 * ChargeUp fills the timer and raises the flag, Update drains it and ends in Discharge, and
 * OnCollisionEnter2D reads the flag to decide whether an enemy is hurt. FixedUpdate switches
 * gravity with the state of the round. Awake has to come first, since it finds the body, sprite
 * and aura that the rest works on.
 */
#include "actors/ball.h"

#include <string>
#include <type_traits>

#include "actors/actor_world.h"
#include "actors/enemy.h"
#include "actors/floor.h"
#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "progress/save_game_controller.h"
#include "progress/shop_item_asset.h"

namespace ka {

// A new charge time counts from the next ChargeUp, and a new gravity only when FixedUpdate next
// raises it from zero.
void Ball::ApplySettings(const Settings& s) {
  _maxChargedSpeed = s.maxChargedSpeed;
  _chargedTime = s.chargedTime;
  _maxGravity = s.maxGravity;
}

void Ball::Awake() {
  _transform = &transform();
  // The aura is found by child order: first the node that is scaled, second the particles. A
  // missing child leaves a null, which later code checks for.
  if (_transform->childCount() > 0) _ballAuraTransform = &_transform->GetChild(0);
  if (_transform->childCount() > 1) _ballAuraParticle = _transform->GetChild(1).GetComponent<ParticleSystem>();
  _rigidbody = GetComponent<Rigidbody2D>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
  if (_rigidbody) _rigidbody->SetGravityScale(0.0f);
}

void Ball::Update() {
  if (!_isCharged || !ActorWorld::GamePlaying()) return;
  ActorWorld::ReportTutorialStep(WorldController::TutorialStep::TeachKickBall);
  // Tested before the subtraction, so the charge ends a frame after the timer runs out: 0.5 with
  // frames of 0.25 goes to 0.25, then 0, and the third frame discharges.
  if (_chargedTimer <= 0.0f) {
    Discharge();
    return;
  }
  _chargedTimer -= Time::DeltaTime();
}

void Ball::FixedUpdate() {
  if (!_rigidbody) return;
  if (ActorWorld::GamePlaying()) {
    // During the first tutorial steps the ball floats where it was placed.
    if (_rigidbody->gravityScale() == 0.0f &&
        (!ActorWorld::TutorialActive() || ActorWorld::TutorialStepIs(WorldController::TutorialStep::TeachKickBall))) {
      _rigidbody->SetGravityScale(_maxGravity);
      _rigidbody->SetFreezeRotation(false);
    }
  } else {
    // Outside play the ball's speed is lost, not stored; the zero gravity is what the branch above
    // looks for to start it falling again.
    _rigidbody->SetVelocity({});
    _rigidbody->SetGravityScale(0.0f);
  }
}

void Ball::OnCollisionEnter2D(const Collision2D& collision) {
  // Floor contacts are handled before the play and charge checks, so the grounded flag follows
  // them in every state.
  if (ActorWorld::Find<Floor>(collision)) {
    _onGround = true;
    return;
  }
  if (!ActorWorld::GamePlaying() || !_isCharged) return;
  Enemy* enemy = ActorWorld::Find<Enemy>(collision);
  if (!enemy || enemy->CurrentHealth() <= 0) return;
  enemy->TakeDamage(1);
  enemy->SetDeathTimer(kEnemyDeathTime);
  // Instance needs no null check here, as GamePlaying is false without one.
  WorldController::Instance->DoHitPause(kHitPauseDuration);
  ActorWorld::PlaySoundEffect(AudioController::SoundEffectType::HitEnemy);
  if (enemy->CurrentHealth() <= 0 && GameController::Instance)
    GameController::Instance->ShakeCameraFor(GameController::ShakeCause::KnockOut);
  // Still charged: one kick may strike several enemies.
}

void Ball::OnCollisionExit2D(const Collision2D& collision) {
  if (ActorWorld::Find<Floor>(collision)) _onGround = false;
}

// Only the direction of the argument counts: (3, 4) at a kick speed of 10 gives (6, 8).
void Ball::SetVelocity(Vector2 velocity) {
  // A zero direction normalises to zero: the ball stops rather than taking a NaN.
  if (_rigidbody) _rigidbody->SetVelocity(velocity.normalized() * _maxChargedSpeed);
}

// Charging a ball that is still charged refills the timer.
void Ball::ChargeUp() {
  _isCharged = true;
  _chargedTimer = _chargedTime;
  ActorWorld::SetLayer(gameObject(), "Active Ball");
  if (_ballAuraTransform) _ballAuraTransform->SetLocalScale({1.7f, 1.7f, 1.0f});
  if (_ballAuraParticle) _ballAuraParticle->Play();
}

void Ball::Discharge() {
  ActorWorld::SetLayer(gameObject(), "Ball");
  _isCharged = false;
  _chargedTimer = 0.0f;
  if (_ballAuraTransform) _ballAuraTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (_ballAuraParticle) _ballAuraParticle->Stop();
}

void Ball::Setup() {
  if (_rigidbody) {
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity(0.0f);
    _rigidbody->SetFreezeRotation(true);
    _rigidbody->SetGravityScale(0.0f);
  }
  // Without a start position the ball is stopped where it is.
  if (_startPosition) {
    const Vector3 start = _startPosition->position();
    if (_rigidbody) {
      _rigidbody->SetPosition({start.x, start.y});
    } else {
      transform().SetPosition(start);
    }
  }
  if (_rigidbody) {
    _rigidbody->SetRotation(0.0f);
  } else {
    transform().SetRotation(0.0f);
  }
  _onGround = false;
  _isCharged = false;
  _chargedTimer = 0.0f;
  ActorWorld::SetLayer(gameObject(), "Ball");
  if (_ballAuraTransform) _ballAuraTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
  // Particles already out are cleared too, so none linger into the new round.
  if (_ballAuraParticle) _ballAuraParticle->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
}

void Ball::EquipShopItem() {
  const AssetController* assets = AssetController::Instance;
  const ShopItemAsset* shop = assets ? assets->ShopItemAsset() : nullptr;
  if (!shop || !SaveGameController::Instance || !_spriteRenderer) return;  // keeps the picture it has
  const int equipped = SaveGameController::Instance->SaveGameData().CurrentEquippedShopItem;
  using Skin = std::remove_cvref_t<decltype(shop->ShopItemDictionary)>::key_type;  // the shop's skin type
  // The saved number may have no entry in the shop, or an entry without a sprite; both keep the
  // current picture.
  const auto entry = shop->ShopItemDictionary.find(static_cast<Skin>(equipped));
  if (entry == shop->ShopItemDictionary.end() || !entry->second.Sprite) {
    Log::Warning("ACTORS: [Ball] no picture for ball skin " + std::to_string(equipped));
    return;
  }
  _spriteRenderer->SetSprite(entry->second.Sprite);
}

}  // namespace ka
