// UIRectTransformSizeDeltaAnimator: grows or shrinks a UI element's size to `_animationSizeDelta`
// and back.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/vector2.h"

namespace ka {

class RectTransform;

class UIRectTransformSizeDeltaAnimator : public ComponentAnimator {
 public:
  RectTransform* _rectTransform = nullptr;  // own element, on creation
  Vector2 _sourceSizeDelta{};
  Vector2 _animationSizeDelta{};

  const char* TypeName() const override { return "UIRectTransformSizeDeltaAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;

 private:
  Tween SizeTo(Vector2 size, float duration) const;
};

}  // namespace ka
