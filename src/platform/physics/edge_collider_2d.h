// EdgeCollider2D: an open line through its points, solid from both sides, moved by the offset.
#pragma once
#include <vector>

#include "platform/physics/collider_2d.h"

namespace ka {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const std::vector<Vector2>& points() const { return _points; }
  void SetPoints(std::vector<Vector2> points);
  const char* TypeName() const override { return "EdgeCollider2D"; }

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vector2> _points;
};

}  // namespace ka
