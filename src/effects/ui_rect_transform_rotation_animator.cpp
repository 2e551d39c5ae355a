/*
 * Swings the element to a set rotation and back to the one read in Capture, taking `_duration`
 * each way. Without an element the builders append nothing.
 */
#include "effects/ui_rect_transform_rotation_animator.h"

#include "effects/animator_targets.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformRotationAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_rectTransform) _sourceRotation = _rectTransform->eulerAngles();
}

void UIRectTransformRotationAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  // From a source of 0 about Z, the default target turns to 35 degrees and then back to 0.
  sequence.Append(TransformTweens::Rotate(*_rectTransform, _animationRotation, _duration).SetEase(_ease))
      .Append(TransformTweens::Rotate(*_rectTransform, _sourceRotation, _duration).SetEase(_ease));
}

void UIRectTransformRotationAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(TransformTweens::Rotate(*_rectTransform, _sourceRotation, 0.0f).SetEase(_ease));
}

}  // namespace ka
