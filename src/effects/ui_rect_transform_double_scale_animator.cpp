/*
 * Chains four scale tweens on the captured element: first scale, source, second scale, source.
 * With both durations at the default 0.2 the beats take 0.8 s together. If Capture found no
 * element, the builders append nothing.
 */
#include "effects/ui_rect_transform_double_scale_animator.h"

#include "effects/animator_targets.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformDoubleScaleAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_rectTransform) _sourceScale = _rectTransform->localScale();
}

void UIRectTransformDoubleScaleAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  // CycleWait counts each of the two durations twice to match the four beats below, so adding or
  // removing a beat here means changing that sum too.
  RectTransform& r = *_rectTransform;
  // The four beats keep the library's own ease; the sequence carries `_ease`.
  sequence.Append(TransformTweens::Scale(r, _animationFirstScale, _firstScaleDuration))
      .Append(TransformTweens::Scale(r, _sourceScale, _firstScaleDuration))
      .Append(TransformTweens::Scale(r, _animationSecondScale, _secondScaleDuration))
      .Append(TransformTweens::Scale(r, _sourceScale, _secondScaleDuration))
      .SetEase(_ease);
}

void UIRectTransformDoubleScaleAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(TransformTweens::Scale(*_rectTransform, _sourceScale, 0.0f).SetEase(_ease));
}

}  // namespace ka
