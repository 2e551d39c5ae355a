/*
 * Ties a shape to the current PhysicsWorld: enabling adds it, disabling or destruction removes it.
 * Changes to offset, trigger flag or material go through ShapeChanged, which only marks the
 * collider dirty and does nothing outside a world.
 */
#include "platform/physics/collider_2d.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace ka {

Collider2D::~Collider2D() {
  // A torn-down scene destroys objects without switching them off: leave quietly.
  if (_world) _world->Remove(*this, true);
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
  _sharedMaterial = material;
  ShapeChanged();
}

// With no body recorded in _attached, the search up the hierarchy answers instead, so a collider
// outside a world can still find one.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  return _attached ? _attached : GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
  // The guard keeps a collider that already has a world from being added again.
  if (!_world)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Add(*this);
}

void Collider2D::OnDisable() {
  if (_world) _world->Remove(*this, false);
}

void Collider2D::ShapeChanged() {
  if (_world) _world->MarkDirty(*this);
}

}  // namespace ka
