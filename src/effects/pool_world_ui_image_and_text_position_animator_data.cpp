/*
 * Works out how far one pop-up move goes: the fixed offset plus a random value per axis.
 */
#include "effects/pool_world_ui_image_and_text_position_animator_data.h"

#include "platform/math/random.h"

namespace ka {
namespace {

float Draw(PoolWorldUIImageAndTextPositionAnimatorData::BufferType type, Vector2 bounds) {
  if (type == PoolWorldUIImageAndTextPositionAnimatorData::BufferType::EitherValue)
    return Random::value() <= 0.5f ? bounds.x : bounds.y;
  // The bounds may stand in either order: (2, -1) draws between -1 and 2. The default (0, 0) adds
  // nothing.
  return bounds.x <= bounds.y ? Random::Range(bounds.x, bounds.y) : Random::Range(bounds.y, bounds.x);
}

}  // namespace

Vector3 PoolWorldUIImageAndTextPositionAnimatorData::DrawOffset() const {
  const float x = Draw(RandomBufferType, RandomXBufferPosition);
  const float y = Draw(RandomBufferType, RandomYBufferPosition);
  const float z = Draw(RandomBufferType, RandomZBufferPosition);
  return TargetPosition + Vector3{x, y, z};
}

}  // namespace ka
