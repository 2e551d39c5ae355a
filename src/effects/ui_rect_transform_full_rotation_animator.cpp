/*
 * Turns the element by tweening its Euler angles to a fixed 360-degree target on one axis. The
 * rotation read in Capture plays no part in that target; it serves the restore.
 */
#include "effects/ui_rect_transform_full_rotation_animator.h"

#include "effects/animator_targets.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformFullRotationAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_rectTransform) _sourceRotation = _rectTransform->eulerAngles();
}

Vector3 UIRectTransformFullRotationAnimator::TargetRotation() const {
  // Forwards is the negative direction, so the default settings give {0, 0, -360}.
  const float t = _rotateDirectionType == RotateDirectionType::Forwards ? -360.0f : 360.0f;
  switch (_rotateAxisType) {
    case RotateAxisType::X: return {t, 0.0f, 0.0f};
    case RotateAxisType::Y: return {0.0f, t, 0.0f};
    // Z leaves the switch for the return below, which also gives a value outside the enum a
    // defined result.
    case RotateAxisType::Z: break;
  }
  return {0.0f, 0.0f, t};
}

void UIRectTransformFullRotationAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  // The mode matters: 360 and 0 are the same orientation, so a shortest-way rotation starting at 0
  // would show no turn.
  sequence.Append(
      TransformTweens::Rotate(*_rectTransform, TargetRotation(), _duration, Tween::RotateMode::FastBeyond360)
          .SetEase(_ease));
}

void UIRectTransformFullRotationAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(TransformTweens::Rotate(*_rectTransform, _sourceRotation, 0.0f).SetEase(_ease));
}

}  // namespace ka
