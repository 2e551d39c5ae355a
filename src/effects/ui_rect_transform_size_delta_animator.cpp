/*
 * Resizes the element and brings it back through SizeTo, which both builders share. They check for
 * the element first, since SizeTo's tween dereferences it unchecked.
 */
#include "effects/ui_rect_transform_size_delta_animator.h"

#include "effects/animator_targets.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void UIRectTransformSizeDeltaAnimator::Capture() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  if (_rectTransform) _sourceSizeDelta = _rectTransform->sizeDelta();
}

Tween UIRectTransformSizeDeltaAnimator::SizeTo(Vector2 size, float duration) const {
  // The lambdas capture this local pointer rather than `this`, so the tween's reads and writes
  // depend on the element staying alive, not on the animator.
  RectTransform* r = _rectTransform;
  return Tween::To([r] { return r->sizeDelta(); }, [r](Vector2 v) { r->SetSizeDelta(v); }, size, duration)
      .SetTarget(r)
      .SetEase(_ease);
}

void UIRectTransformSizeDeltaAnimator::BuildCycle(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(SizeTo(_animationSizeDelta, _duration)).Append(SizeTo(_sourceSizeDelta, _duration));
}

void UIRectTransformSizeDeltaAnimator::BuildRestore(Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(SizeTo(_sourceSizeDelta, 0.0f));
}

}  // namespace ka
