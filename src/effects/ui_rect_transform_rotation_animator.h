// UIRectTransformRotationAnimator: swings a UI element to `_animationRotation` (the shortest way)
// and back.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/vector3.h"

namespace ka {

class RectTransform;

class UIRectTransformRotationAnimator : public ComponentAnimator {
 public:
  RectTransform* _rectTransform = nullptr;  // own element, on creation
  /// Euler angles of the world rotation, in degrees.
  Vector3 _sourceRotation{};
  Vector3 _animationRotation{0.0f, 0.0f, 35.0f};

  const char* TypeName() const override { return "UIRectTransformRotationAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
