// Rigidbody2D: the object's body in the physics world. Colliders on the object and its children
// move with it. Bodies never sleep. Rotation is in degrees, angular velocity in degrees per second.
//
// Moving the object's transform by code teleports the body at the next physics step; after each
// step the body's position and rotation are written back to the transform.
#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

class b2Body;

namespace ka {

class PhysicsWorld;

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };
  enum class CollisionDetectionMode { Discrete, Continuous };

  ~Rigidbody2D() override;

  BodyType bodyType() const { return _bodyType; }
  void SetBodyType(BodyType type);
  bool isKinematic() const { return _bodyType == BodyType::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  bool freezeRotation() const { return _freezeRotation; }
  void SetFreezeRotation(bool freeze);
  /// Mass in kilograms, whatever the colliders' areas (1 by default).
  float mass() const { return _mass; }
  void SetMass(float mass);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  /// Continuous keeps a fast body from passing through other moving bodies.
  CollisionDetectionMode collisionDetectionMode() const { return _collisionDetectionMode; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  /// World position of the body (the transform's, when code moved it since the last step).
  Vector2 position() const;
  /// Teleports the body and its transform; a pending MovePosition is dropped.
  void SetPosition(Vector2 position);
  float rotation() const;
  void SetRotation(float degrees);

  /// The next physics step carries the body to `position`, resolving contacts on the way (a body
  /// moved into a wall stops at the wall); after that step the body's velocity is what it was
  /// before the move. A static body teleports. Inactive bodies ignore it.
  void MovePosition(Vector2 position);

  /// Whether the body is in the physics world now.
  bool isSimulated() const { return _body != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Rigidbody2D"; }

 private:
  friend class PhysicsWorld;

  BodyType _bodyType = BodyType::Dynamic;
  CollisionDetectionMode _collisionDetectionMode = CollisionDetectionMode::Discrete;
  Vector2 _velocity;           // kept while the body is out of the world
  float _angularVelocity = 0;  // degrees per second, likewise
  float _gravityScale = 1.0f;
  bool _freezeRotation = false;
  float _mass = 1.0f;
  float _angularDrag = 0.05f;

  // World bookkeeping.
  PhysicsWorld* _world = nullptr;
  b2Body* _body = nullptr;
  int _worldIndex = -1;
  unsigned _chain = 0;  // transform chain version the body was last synced with
  Vector2 _syncedPosition;
  float _syncedAngle = 0.0f;  // radians
  Vector3 _syncedScale{1.0f, 1.0f, 1.0f};
  bool _movePending = false;
  Vector2 _moveTarget;
  Vector2 _velocityBeforeMove;
  bool _massDirty = false;
};

}  // namespace ka
