// Vector2Extension: component replacement and named constants for 2D vectors.
#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ka {

class Vector2Extension {
 public:
  // Unit steps with x growing to the right and y growing upward.
  static constexpr Vector2 down{0.0f, -1.0f};
  static constexpr Vector2 left{-1.0f, 0.0f};
  static constexpr Vector2 one{1.0f, 1.0f};
  static constexpr Vector2 right{1.0f, 0.0f};
  static constexpr Vector2 up{0.0f, 1.0f};
  static constexpr Vector2 zero{0.0f, 0.0f};
  static constexpr Vector2 half{0.5f, 0.5f};

  /// (x, y, 0).
  static constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }
  // Works on a copy, so the caller's vector stays as it was: NewX of (3, 4) with 9 returns (9, 4).
  static constexpr Vector2 NewX(Vector2 v, float x) { return {x, v.y}; }
  static constexpr Vector2 NewY(Vector2 v, float y) { return {v.x, y}; }
};

}  // namespace ka
