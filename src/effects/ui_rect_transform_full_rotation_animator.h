// UIRectTransformFullRotationAnimator: one full turn of a UI element per cycle, forwards
// (clockwise) or backwards, about the chosen axis.
//
// The game is 2D: only turns about Z show; a turn about X or Y leaves the element as it is.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/vector3.h"

namespace ka {

class RectTransform;

class UIRectTransformFullRotationAnimator : public ComponentAnimator {
 public:
  enum class RotateDirectionType { Forwards, Backwards };
  enum class RotateAxisType { X, Y, Z };

  RectTransform* _rectTransform = nullptr;  // own element, on creation
  Vector3 _sourceRotation{};
  RotateDirectionType _rotateDirectionType = RotateDirectionType::Forwards;
  RotateAxisType _rotateAxisType = RotateAxisType::Z;

  UIRectTransformFullRotationAnimator() {
    _ease = Ease::Linear;
    _duration = 4.0f;
    _nextAnimationDelay = 0.0f;
  }

  /// The angles one turn ends on: −360 (forwards) or +360 (backwards) on the chosen axis.
  Vector3 TargetRotation() const;

  float CycleWait() const override { return _duration + _nextAnimationDelay; }
  const char* TypeName() const override { return "UIRectTransformFullRotationAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
