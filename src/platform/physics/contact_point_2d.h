// ContactPoint2D: one point where two colliders touch.
#pragma once
#include "platform/math/vector2.h"

namespace ka {

struct ContactPoint2D {
  /// World position of the contact, midway between the two surfaces.
  Vector2 point;
  /// Unit normal of the other collider's surface, pointing toward the collider that receives the
  /// callback (a ball landing on the floor gets (0, 1)).
  Vector2 normal;
  /// Distance between the surfaces at this point (negative while they overlap).
  float separation = 0.0f;
};

}  // namespace ka
