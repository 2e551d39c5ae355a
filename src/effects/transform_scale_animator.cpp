/*
 * Builds a cycle from two equal tweens, out and back, around the scale read in Capture. Capture
 * must run first, because the builders dereference the node without a null check.
 */
#include "effects/transform_scale_animator.h"

#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"

namespace ka {

void TransformScaleAnimator::Capture() {
  _transform = &transform();
  _sourceScale = _transform->localScale();
}

void TransformScaleAnimator::BuildCycle(Sequence& sequence) {
  // Z keeps its captured value: a source of (1, 1, 2) with the default 1.04 pulses to (1.04, 1.04,
  // 2).
  const Vector3 to{_animationScale.x, _animationScale.y, _sourceScale.z};
  sequence.Append(TransformTweens::Scale(*_transform, to, _duration).SetEase(_ease))
      .Append(TransformTweens::Scale(*_transform, _sourceScale, _duration).SetEase(_ease));
}

void TransformScaleAnimator::BuildRestore(Sequence& sequence) {
  sequence.Append(TransformTweens::Scale(*_transform, _sourceScale, 0.0f).SetEase(_ease));
}

}  // namespace ka
