/*
 * Splits the outline into convex pieces once, when the points are set, and hands those stored
 * pieces, shifted by the offset, to the sink whenever shapes are built.
 */
#include "platform/physics/polygon_collider_2d.h"

#include "platform/log/log.h"
#include "platform/physics/polygon_decomposition.h"
#include "platform/scene/game_object.h"

namespace ka {
namespace {
constexpr int kMaxPolygonVertices = 8;  // Box2D's limit for one convex shape
}  // namespace

PolygonCollider2D::PolygonCollider2D() {
  // A unit pentagon, until the builder sets the outline.
  SetPoints({{0.0f, 0.5f}, {-0.48f, 0.15f}, {-0.29f, -0.4f}, {0.29f, -0.4f}, {0.48f, 0.15f}});
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  _points = std::move(points);
  // An empty outline fails to decompose as well, but it is a plain way to have no shape, so it
  // logs nothing.
  if (!PolygonDecomposition::Decompose(_points, kMaxPolygonVertices, _pieces) && !_points.empty())
    Log::Warning("PHYSICS: [PolygonCollider2D] the outline encloses no area or crosses itself; it has no shape");
  ShapeChanged();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
  const Vector2 o = offset();
  // Large enough for each piece, because Decompose was given the same limit.
  Vector2 moved[kMaxPolygonVertices];
  for (const auto& piece : _pieces) {
    const int n = static_cast<int>(piece.size());
    for (int i = 0; i < n; ++i) moved[i] = piece[static_cast<std::size_t>(i)] + o;
    sink.Polygon(moved, n);
  }
}

}  // namespace ka
