/*
 * Keeps the body's settings in fields and passes them on to the Box2D body while there is one.
 * Enabling joins the current world, and disabling or destroying leaves it. Setters check their
 * input, store it, then write to the body directly or have the world reapply its settings.
 * Position and rotation are read from the body only while the transform is unchanged since the
 * last sync. MovePosition merely records a target for the next step.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace ka {
namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Refuse(const Rigidbody2D& rb, const char* what) {
  Log::Warning("PHYSICS: [" + rb.gameObject().name() + "] Rigidbody2D: " + what + " must be finite; ignored");
  return false;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (_world) _world->Remove(*this, true);
}

void Rigidbody2D::OnEnable() {
  // Prevents joining a second time while already in a world.
  if (!_world)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (_world) _world->Remove(*this, false);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  if (_bodyType == type) return;
  // Stored first, because ApplyBodySettings is handed only this object.
  _bodyType = type;
  if (_body) _world->ApplyBodySettings(*this);
}

Vector2 Rigidbody2D::velocity() const {
  if (!_body) return _velocity;
  const b2Vec2& v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (!Finite(velocity)) return (void)Refuse(*this, "velocity");
  // While a body exists, velocity() reads the body instead; this copy answers when there is none.
  _velocity = velocity;
  if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  return _body ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return (void)Refuse(*this, "angular velocity");
  // Kept in degrees, while Box2D works in radians. With rotation frozen the value is only stored.
  _angularVelocity = degreesPerSecond;
  // Box2D would still turn a locked body that is given a spin.
  if (_body && !_freezeRotation) _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return (void)Refuse(*this, "gravity scale");
  _gravityScale = scale;
  if (_body) _body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  if (_freezeRotation == freeze) return;
  _freezeRotation = freeze;
  if (_body) _world->ApplyBodySettings(*this);  // Box2D resets the mass when rotation is locked
}

void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) {
    Log::Warning("PHYSICS: [" + gameObject().name() + "] Rigidbody2D: mass must be above 0; ignored");
    return;
  }
  _mass = mass;
  if (_body) _world->ApplyBodySettings(*this);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  // Negative, infinite and NaN values become 0 without a log line, unlike the other setters, which
  // refuse bad input.
  _angularDrag = std::isfinite(drag) && drag > 0.0f ? drag : 0.0f;
  if (_body) _body->SetAngularDamping(_angularDrag);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  _collisionDetectionMode = mode;
  if (_body) _body->SetBullet(mode == CollisionDetectionMode::Continuous);
}

Vector2 Rigidbody2D::position() const {
  // A different chain version means the transform or a parent moved after the last sync, so the
  // body's own position is out of date.
  if (!_body || PhysicsWorld::ChainVersion(transform()) != _chain) {
    const Vector3 p = transform().position();
    return {p.x, p.y};
  }
  const b2Vec2& p = _body->GetPosition();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
  if (!Finite(position)) return (void)Refuse(*this, "position");
  // Otherwise the next step would carry the body off to the old target.
  _movePending = false;
  Transform& t = transform();
  // The body has no z, so the transform keeps its own.
  t.SetPosition({position.x, position.y, t.position().z});
  if (_body) _world->Teleport(*this);
}

float Rigidbody2D::rotation() const {
  if (!_body || PhysicsWorld::ChainVersion(transform()) != _chain) return transform().rotation();
  return _body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return (void)Refuse(*this, "rotation");
  transform().SetRotation(degrees);
  if (_body) _world->Teleport(*this);
}

void Rigidbody2D::MovePosition(Vector2 position) {
  // Tested before the finite check, so an inactive body ignores even a bad target without logging.
  if (!_body) return;
  if (!Finite(position)) return (void)Refuse(*this, "position");
  _movePending = true;
  // Several calls before one step overwrite each other; the last target wins.
  _moveTarget = position;
}

}  // namespace ka
