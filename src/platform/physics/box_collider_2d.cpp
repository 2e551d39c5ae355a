/*
 * Gives the world one rectangle as a four-corner polygon, and reports size changes through
 * ShapeChanged.
 */
#include "platform/physics/box_collider_2d.h"

namespace ka {

void BoxCollider2D::SetSize(Vector2 size) {
  _size = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
  // Half extents: size (2, 1) at offset (3, 0) spans x 2 to 4 and y -0.5 to 0.5.
  const Vector2 h{_size.x * 0.5f, _size.y * 0.5f};
  const Vector2 c = offset();
  const Vector2 corners[4] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
  sink.Polygon(corners, 4);
}

}  // namespace ka
