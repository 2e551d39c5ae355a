/*
 * Pulses the element's scale out and back in two equal tweens around the value read in Capture,
 * which the restore also returns to. Without an element the builders append nothing.
 */
#include "effects/ui_rect_transform_scale_animator.h"

#include "effects/animator_targets.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformScaleAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_rectTransform) _sourceScale = _rectTransform->localScale();
}

void UIRectTransformScaleAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  // Depth is left alone: a source of (1, 1, 1) and an `_animationScale` of (1.2, 1.1) give (1.2,
  // 1.1, 1).
  const Vector3 to{_animationScale.x, _animationScale.y, _sourceScale.z};
  sequence.Append(TransformTweens::Scale(*_rectTransform, to, _duration).SetEase(_ease))
      .Append(TransformTweens::Scale(*_rectTransform, _sourceScale, _duration).SetEase(_ease));
}

void UIRectTransformScaleAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(TransformTweens::Scale(*_rectTransform, _sourceScale, 0.0f).SetEase(_ease));
}

}  // namespace ka
