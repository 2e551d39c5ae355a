/*
 * Holds the one set of physics settings in use and passes queries and changes on to the current
 * PhysicsWorld. Changes are stored first and then pushed to the world if there is one, so they
 * also work before a world exists. Layer names are the exception to this single store: they are
 * copied into LayerMask's own table.
 */
#include "platform/physics/physics_2d.h"

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"

namespace ka {
namespace {

PhysicsSettings& Current() {
  static PhysicsSettings settings = PhysicsSettings::Defaults();
  return settings;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < LayerMask::kMaxLayers; }

}  // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

// Every slot is renamed, unnamed ones included, so names from earlier settings do not linger.
// RefilterAll comes last, once the new masks are stored.
void Physics2D::ApplySettings(const PhysicsSettings& settings) {
  Current() = settings;
  for (int i = 0; i < LayerMask::kMaxLayers; ++i)
    LayerMask::SetLayerName(i, settings.layerNames[static_cast<std::size_t>(i)]);
  if (PhysicsWorld* world = PhysicsWorld::Current()) {
    world->SetGravity(settings.gravity);
    world->RefilterAll();
  }
}

std::string Physics2D::LoadSettings(const std::string& path) {
  // Loading into a local keeps the current settings whole when the file is rejected.
  PhysicsSettings s;
  std::string error = PhysicsSettings::Load(path, s);
  if (error.empty()) ApplySettings(s);
  return error;
}

void Physics2D::ResetSettings() { ApplySettings(PhysicsSettings::Defaults()); }

const PhysicsSettings& Physics2D::settings() { return Current(); }

Vector2 Physics2D::gravity() { return Current().gravity; }

void Physics2D::SetGravity(Vector2 gravity) {
  Current().gravity = gravity;
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics2D::queriesHitTriggers() { return Current().queriesHitTriggers; }
// Only stored; unlike gravity or the layer masks, nothing is pushed to the world.
void Physics2D::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  // An invalid layer counts as ignored, which also keeps the index and the shift below in range.
  if (!ValidLayer(a) || !ValidLayer(b)) return true;
  return (Current().collisionMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  // Both directions change together to keep the table symmetric: ignoring layers 1 and 3 clears
  // bit 3 of mask 1 and bit 1 of mask 3. The touch-only masks are left as they are.
  auto& m = Current().collisionMasks;
  if (ignore) {
    m[static_cast<std::size_t>(a)] &= ~(1u << b);
    m[static_cast<std::size_t>(b)] &= ~(1u << a);
  } else {
    m[static_cast<std::size_t>(a)] |= 1u << b;
    m[static_cast<std::size_t>(b)] |= 1u << a;
  }
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->RefilterAll();
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? Current().collisionMasks[static_cast<std::size_t>(layer)] : 0u;
}

bool Physics2D::GetLayerTouchOnly(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  // Bit b of layer a's mask: with mask 8, only b = 3 gives true.
  return (Current().touchOnlyMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

}  // namespace ka
