// Collision2D: what a contact callback learns about the contact, seen from the receiving side.
#pragma once
#include <array>

#include "platform/math/vector2.h"
#include "platform/physics/contact_point_2d.h"

namespace ka {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct Collision2D {
 public:
  /// The collider touched (the other one).
  Collider2D& collider() const { return *_collider; }
  /// The collider of the object receiving the callback.
  Collider2D& otherCollider() const { return *_otherCollider; }
  /// The other collider's body; nullptr for a static collider.
  Rigidbody2D* rigidbody() const { return _rigidbody; }
  /// The receiving collider's body; nullptr for a static collider.
  Rigidbody2D* otherRigidbody() const { return _otherRigidbody; }
  /// The other collider's object and transform.
  GameObject& gameObject() const;
  Transform& transform() const;

  /// Contact points: one or two when the contact begins, none when it ends.
  int contactCount() const { return _contactCount; }
  const ContactPoint2D& GetContact(int index) const { return _contacts[static_cast<std::size_t>(index)]; }
  /// The other body's velocity relative to the receiving one, when the contact began.
  Vector2 relativeVelocity() const { return _relativeVelocity; }

 private:
  friend class PhysicsWorld;
  Collider2D* _collider = nullptr;
  Collider2D* _otherCollider = nullptr;
  Rigidbody2D* _rigidbody = nullptr;
  Rigidbody2D* _otherRigidbody = nullptr;
  std::array<ContactPoint2D, 2> _contacts{};
  int _contactCount = 0;
  Vector2 _relativeVelocity;
};

}  // namespace ka
