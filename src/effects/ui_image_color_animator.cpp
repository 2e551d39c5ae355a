/*
 * Tints an image and brings it back in two tweens of `_duration` each, so the motion lasts twice
 * that. The way back and the restore both aim at the colour read in Capture; if that found no
 * image, the builders append nothing.
 */
#include "effects/ui_image_color_animator.h"

#include "effects/animator_targets.h"
#include "platform/ui/image.h"

namespace ka {

void UIImageColorAnimator::Capture() {
  _image = AnimatorTargets::OwnImage(*this);
  if (_image) _sourceColor = _image->color();
}

void UIImageColorAnimator::BuildCycle(Sequence& sequence) {
  if (!_image) return;
  sequence.Append(AnimatorTargets::ColorTo(*_image, _animationColor, _duration).SetEase(_ease))
      .Append(AnimatorTargets::ColorTo(*_image, _sourceColor, _duration).SetEase(_ease));
}

void UIImageColorAnimator::BuildRestore(Sequence& sequence) {
  if (!_image) return;
  sequence.Append(AnimatorTargets::ColorTo(*_image, _sourceColor, 0.0f).SetEase(_ease));
}

}  // namespace ka
