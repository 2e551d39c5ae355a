// PolygonCollider2D: a simple polygon (convex or not, either winding), moved by the offset.
// Concave or many-sided outlines are split into convex pieces; an outline that crosses itself is
// refused with a log line and gives no shape.
#pragma once
#include <vector>

#include "platform/physics/collider_2d.h"

namespace ka {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D();
  const std::vector<Vector2>& points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);
  const char* TypeName() const override { return "PolygonCollider2D"; }

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vector2> _points;
  std::vector<std::vector<Vector2>> _pieces;  // convex pieces of _points
};

}  // namespace ka
