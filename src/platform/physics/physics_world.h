// PhysicsWorld: the engine system that runs Box2D. One physics step:
//   1. bodies moved by code (their transform changed) are teleported; changed shapes rebuilt;
//   2. pending MovePosition targets become velocities for this step;
//   3. one Box2D step;
//   4. moved bodies get their velocity back; positions and rotations are written to transforms;
//   5. contact and trigger callbacks collected during the step are dispatched to every enabled
//      component of both objects (and of a collider's rigidbody object, when that is another one).
//
// Box2D locks its world while it calls back, so the step only collects; callbacks run after it
// and may change the world freely.
//
// Per pair of colliders, enter and exit are balanced for every side that got the enter:
//   - a contact that ends in a step sends its exit after that step;
//   - a collider that leaves the world (disabled, its object switched off or destroyed) sends the
//     exits of its contacts at once, to both sides; a side whose object is switched off hears
//     nothing (inactive objects get no hooks); a pair whose enter was not yet sent sends nothing;
//   - colliders removed by tearing a scene down send nothing.
// OnTriggerStay2D comes once per step for each overlap that began in an earlier step.
#pragma once
#include <memory>

#include "platform/math/vector2.h"
#include "platform/physics/raycast_hit_2d.h"
#include "platform/time/engine.h"

namespace ka {

class Collider2D;
struct Collision2D;
struct ContactPoint2D;
class GameObject;
class Rigidbody2D;
class Transform;

class PhysicsWorld : public EngineSystem {
 public:
  /// Joins `engine`'s frame (if given) and becomes the current world. Active colliders and bodies
  /// already in the loaded scenes join it. Destroy the world before its engine.
  explicit PhysicsWorld(Engine* engine = Engine::Current());
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The last world constructed and not yet destroyed.
  static PhysicsWorld* Current();

  void PhysicsStep(float fixedDelta) override;
  void OnObjectDeactivated(GameObject& object) override;
  void OnLayerChanged(GameObject& object) override;

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  /// Teleports bodies whose transforms code moved and rebuilds changed shapes (every step and
  /// query does this first).
  void SyncTransforms();
  /// See Physics2D::Raycast.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask);
  /// Re-evaluates which pairs may touch, after the collision table changed.
  void RefilterAll();

  /// Bodies in the Box2D world (rigidbodies and static colliders' bodies).
  int bodyCount() const;
  /// Pairs of colliders touching now.
  int touchingPairCount() const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Impl;

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body, bool silent);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider, bool silent);
  /// Queues `collider` for the next sync: a rebuild of its fixtures, or (when only its transform
  /// changed relative to its body) a refit of their geometry, which falls back to a rebuild.
  void MarkDirty(Collider2D& collider, bool rebuild = true);
  /// Overwrites the geometry of a collider's fixtures in place; false when it needs a rebuild.
  bool Refit(Collider2D& collider);
  void ApplyBodySettings(Rigidbody2D& body);
  void Teleport(Rigidbody2D& body);
  static Collision2D MakeCollision(Collider2D& collider, Collider2D& otherCollider, const ContactPoint2D* contacts,
                                   int contactCount, Vector2 relativeVelocity);
  /// A number that changes whenever `t` or a parent of it (below `stop`) changes.
  static unsigned ChainVersion(const Transform& t, const Transform* stop = nullptr);

  std::unique_ptr<Impl> _impl;
  PhysicsWorld* _previous = nullptr;
};

}  // namespace ka
