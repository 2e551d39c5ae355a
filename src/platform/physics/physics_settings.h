// PhysicsSettings: the project's physics settings — gravity, solver iterations, whether queries
// hit triggers, the named layers and which layers collide — as read from assets/data/physics.json:
//
//   { "gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//     "queriesHitTriggers": true,
//     "layers": ["Default", "Ball", ...],                 // index = layer number; [0] is "Default"
//     "collisions": { "Ball": ["Floor", "Wall"], ... },   // listed pairs collide (both ways)
//     "touchOnly": { "Enemy": ["Player"] } }              // listed pairs touch but never push
//
// Only "layers" and "collisions" are required; a pair listed nowhere does not collide. A touch-only
// pair reports its contacts like a colliding one, but neither body moves the other: an actor that
// hurts by touch cannot shove another into a wall.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/vector2.h"
#include "platform/physics/layer_mask.h"

namespace ka {

struct PhysicsSettings {
  Vector2 gravity{0.0f, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  /// Layer names by number; empty = unnamed.
  std::array<std::string, LayerMask::kMaxLayers> layerNames{};
  /// Bit j of collisionMasks[i]: layers i and j collide. Symmetric.
  std::array<std::uint32_t, LayerMask::kMaxLayers> collisionMasks{};
  /// Bit j of touchOnlyMasks[i]: layers i and j touch without pushing. Symmetric; such a pair's
  /// bits are set in collisionMasks too.
  std::array<std::uint32_t, LayerMask::kMaxLayers> touchOnlyMasks{};

  /// Layer 0 named "Default", every layer colliding with every layer.
  static PhysicsSettings Defaults();

  /// Reads settings from JSON text. On bad content returns "<file>: <key>: <reason>" and leaves
  /// `out` untouched; returns an empty string on success.
  static std::string Parse(std::string_view text, const std::string& file, PhysicsSettings& out);
  /// Reads the file at `path` (same contract as Parse).
  static std::string Load(const std::string& path, PhysicsSettings& out);
};

}  // namespace ka
