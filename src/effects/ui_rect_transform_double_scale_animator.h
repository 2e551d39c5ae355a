// UIRectTransformDoubleScaleAnimator: a double beat — out to a first scale and back, then out to a
// second, larger one and back. `_ease` bends the beat as a whole; `_duration` is not used.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/vector3.h"

namespace ka {

class RectTransform;

class UIRectTransformDoubleScaleAnimator : public ComponentAnimator {
 public:
  RectTransform* _rectTransform = nullptr;  // own element, on creation
  Vector3 _sourceScale{1.0f, 1.0f, 1.0f};
  Vector3 _animationFirstScale{1.04f, 1.04f, 1.04f};
  Vector3 _animationSecondScale{1.08f, 1.08f, 1.08f};
  float _firstScaleDuration = 0.2f;
  float _secondScaleDuration = 0.2f;

  UIRectTransformDoubleScaleAnimator() { _nextAnimationDelay = 0.8f; }

  float CycleWait() const override {
    return 2.0f * _firstScaleDuration + 2.0f * _secondScaleDuration + 0.05f + _nextAnimationDelay;
  }
  const char* TypeName() const override { return "UIRectTransformDoubleScaleAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
