// BoxCollider2D: a rectangle centred on the collider's offset.
#pragma once
#include "platform/physics/collider_2d.h"

namespace ka {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);
  const char* TypeName() const override { return "BoxCollider2D"; }

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  Vector2 _size{1.0f, 1.0f};
};

}  // namespace ka
