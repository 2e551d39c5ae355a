/*
 * Plays one scale punch per cycle on the element found by Capture, and restores with a zero-length
 * scale tween. If there is no element, both builders leave the sequence as it was.
 */
#include "effects/ui_rect_transform_punch_scale_animator.h"

#include "effects/animator_targets.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformPunchScaleAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_rectTransform) _sourceScale = _rectTransform->localScale();
}

void UIRectTransformPunchScaleAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  // The punch is not given `_sourceScale`; the restore uses it, to bring back the resting scale if
  // a punch is cut short.
  sequence.Append(TransformTweens::PunchScale(*_rectTransform, _animationPunchScale, _duration, _animationVibrato,
                                              _animationElasticity)
                      .SetEase(_ease));
}

void UIRectTransformPunchScaleAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(TransformTweens::Scale(*_rectTransform, _sourceScale, 0.0f).SetEase(_ease));
}

}  // namespace ka
