/*
 * Keeps a list of points and emits one edge per neighbouring pair, each shifted by the offset.
 */
#include "platform/physics/edge_collider_2d.h"

namespace ka {

EdgeCollider2D::EdgeCollider2D() : _points{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
  const Vector2 o = offset();
  // Adding to i, not subtracting from size(), avoids unsigned wrap on an empty list; three points
  // give two edges, one gives none.
  for (std::size_t i = 0; i + 1 < _points.size(); ++i) sink.Edge(_points[i] + o, _points[i + 1] + o);
}

}  // namespace ka
