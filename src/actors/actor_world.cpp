/*
 * Turns a layer name into its number and writes it only when it differs, so callers may repeat the
 * request every frame.
 */
#include "actors/actor_world.h"

#include <string>

#include "platform/log/log.h"
#include "platform/physics/layer_mask.h"

namespace ka {

void ActorWorld::SetLayer(GameObject& object, const char* layerName) {
  const int layer = LayerMask::NameToLayer(layerName);
  if (layer < 0) {
    Log::Warning("ACTORS: [" + object.name() + "] no physics layer named '" + layerName + "'");
    return;
  }
  if (object.layer() != layer) object.SetLayer(layer);
}

}  // namespace ka
