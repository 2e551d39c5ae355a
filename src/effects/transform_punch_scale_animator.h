// TransformPunchScaleAnimator: punches a scene node's scale by `_animationPunchScale` and lets it spring back.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/vector3.h"

namespace ka {

class TransformPunchScaleAnimator : public ComponentAnimator {
 public:
  Transform* _transform = nullptr;  // own node, on creation
  Vector3 _sourceScale{1.0f, 1.0f, 1.0f};
  Vector3 _animationPunchScale{0.05f, 0.05f, 0.05f};
  int _animationVibrato = 8;
  /// 0–1: how far each swing goes past the start.
  float _animationElasticity = 1.0f;

  float CycleWait() const override { return _duration + 0.05f + _nextAnimationDelay; }
  const char* TypeName() const override { return "TransformPunchScaleAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
