/*
 * Appends one punch tween to a cycle and a zero-length scale tween to a restore. Both use the node
 * and resting scale stored by Capture, so Capture must run before either.
 */
#include "effects/transform_punch_scale_animator.h"

#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"

namespace ka {

void TransformPunchScaleAnimator::Capture() {
  _transform = &transform();
  _sourceScale = _transform->localScale();
}

void TransformPunchScaleAnimator::BuildCycle(Sequence& sequence) {
  sequence.Append(
      TransformTweens::PunchScale(*_transform, _animationPunchScale, _duration, _animationVibrato, _animationElasticity)
          .SetEase(_ease));
}

void TransformPunchScaleAnimator::BuildRestore(Sequence& sequence) {
  sequence.Append(TransformTweens::Scale(*_transform, _sourceScale, 0.0f).SetEase(_ease));
}

}  // namespace ka
