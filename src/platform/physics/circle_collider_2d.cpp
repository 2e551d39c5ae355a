/*
 * Supplies one circle at the offset; a new radius reports a shape change.
 */
#include "platform/physics/circle_collider_2d.h"

namespace ka {

void CircleCollider2D::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.Circle(offset(), _radius); }

}  // namespace ka
