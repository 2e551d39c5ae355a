// PhysicsMaterial2D: how a collider's surface grips and bounces.
#pragma once

namespace ka {

/// Friction and bounciness of a collider's surface. Two touching surfaces grip with the geometric
/// mean of their frictions and bounce with the larger bounciness.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  /// 0 keeps no speed along the normal, 1 keeps all of it.
  float bounciness = 0.0f;
};

}  // namespace ka
