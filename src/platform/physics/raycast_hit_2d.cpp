/*
 * Reaches the rigidbody and transform through the collider that was hit, so a miss gives nullptr
 * for both.
 */
#include "platform/physics/raycast_hit_2d.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/transform.h"

namespace ka {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace ka
