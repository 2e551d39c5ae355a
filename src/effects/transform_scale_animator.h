// TransformScaleAnimator: pulses a scene node's scale out to `_animationScale` and back.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ka {

class TransformScaleAnimator : public ComponentAnimator {
 public:
  Transform* _transform = nullptr;  // own node, on creation
  Vector3 _sourceScale{1.0f, 1.0f, 1.0f};
  Vector2 _animationScale{1.04f, 1.04f};

  const char* TypeName() const override { return "TransformScaleAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
