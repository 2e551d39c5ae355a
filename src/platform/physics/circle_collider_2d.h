// CircleCollider2D: a circle centred on the collider's offset.
#pragma once
#include "platform/physics/collider_2d.h"

namespace ka {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return _radius; }
  void SetRadius(float radius);
  const char* TypeName() const override { return "CircleCollider2D"; }

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace ka
