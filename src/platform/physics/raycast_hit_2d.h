// RaycastHit2D: the first collider a ray cast met, or nothing.
#pragma once
#include "platform/math/vector2.h"

namespace ka {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  /// Where the ray met the surface.
  Vector2 point;
  /// The surface normal there; (0, 0) when nothing was hit.
  Vector2 normal;
  /// Distance from the ray's origin to the point.
  float distance = 0.0f;
  /// The distance as a fraction of the ray's length.
  float fraction = 0.0f;
  /// The collider hit; nullptr when nothing was.
  Collider2D* collider = nullptr;

  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace ka
