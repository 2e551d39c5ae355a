/*
 * Both accessors go through the touched collider, so _collider must be set before they are called.
 */
#include "platform/physics/collision_2d.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/transform.h"

namespace ka {

GameObject& Collision2D::gameObject() const { return _collider->gameObject(); }
Transform& Collision2D::transform() const { return _collider->transform(); }

}  // namespace ka
