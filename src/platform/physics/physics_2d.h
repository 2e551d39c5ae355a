// Physics2D: the physics queries and project settings the game's code reaches statically.
// Queries go to the current PhysicsWorld; settings apply to every world.
#pragma once
#include <cstdint>
#include <string>

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/raycast_hit_2d.h"

namespace ka {

class Physics2D {
 public:
  static constexpr int AllLayers = -1;
  /// Longest ray cast; an infinite distance is cut to this (the arena is a few metres wide).
  static constexpr float kMaxRayDistance = 1000.0f;

  /// The closest collider on `layerMask` that a ray from `origin` along `direction` meets within
  /// `distance`. A ray that starts inside a collider does not hit that collider. No hit, a zero
  /// direction or a non-positive distance give an empty hit (collider nullptr, normal (0, 0)).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                              int layerMask = AllLayers);

  // ---- Settings ------------------------------------------------------------------------------
  /// Replaces the settings (layer names included) and refilters the current world.
  static void ApplySettings(const PhysicsSettings& settings);
  /// Loads and applies a settings file; returns "" or the error (the old settings stay).
  static std::string LoadSettings(const std::string& path);
  /// Back to PhysicsSettings::Defaults() (tests).
  static void ResetSettings();
  static const PhysicsSettings& settings();

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// Whether layers `a` and `b` pass through each other (do not collide).
  static bool GetIgnoreLayerCollision(int a, int b);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// The layers that `layer` collides with, as a mask.
  static std::uint32_t GetLayerCollisionMask(int layer);
  /// Whether layers `a` and `b` touch without pushing each other (contacts reported, no response).
  static bool GetLayerTouchOnly(int a, int b);
};

}  // namespace ka
