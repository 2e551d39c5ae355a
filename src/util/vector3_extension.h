// Vector3Extension: component replacement and named constants for 3D vectors.
#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ka {

class Vector3Extension {
 public:
  // Forward is +z and back is -z. The direction constants have length 1, so scaling one by a
  // distance gives an offset of that distance.
  static constexpr Vector3 back{0.0f, 0.0f, -1.0f};
  static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
  static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
  static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
  static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
  static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
  static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
  static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};

  /// (x, y): z dropped.
  static constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
  // Works on a copy: the argument keeps its value, so the result must be stored to have an effect.
  static constexpr Vector3 NewX(Vector3 v, float x) { return {x, v.y, v.z}; }
  static constexpr Vector3 NewY(Vector3 v, float y) { return {v.x, y, v.z}; }
  static constexpr Vector3 NewZ(Vector3 v, float z) { return {v.x, v.y, z}; }
  // Two components change at once and the third passes through: NewXY of (1, 2, 3) with 7 and 8
  // returns (7, 8, 3).
  static constexpr Vector3 NewXY(Vector3 v, float x, float y) { return {x, y, v.z}; }
  static constexpr Vector3 NewXZ(Vector3 v, float x, float z) { return {x, v.y, z}; }
  static constexpr Vector3 NewYZ(Vector3 v, float y, float z) { return {v.x, y, z}; }
};

}  // namespace ka
