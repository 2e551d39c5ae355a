/*
 * Tints a text and returns it to the colour read in Capture, in two tweens of `_duration` each.
 * Without a text the builders append nothing.
 */
#include "effects/ui_text_color_animator.h"

#include "effects/animator_targets.h"
#include "platform/ui/text.h"

namespace ka {

void UITextColorAnimator::Capture() {
  _text = AnimatorTargets::OwnText(*this);
  // The whole colour is stored, alpha included, and becomes the goal of both the return and the
  // restore.
  if (_text) _sourceColor = _text->color();
}

void UITextColorAnimator::BuildCycle(Sequence& sequence) {
  if (!_text) return;
  sequence.Append(AnimatorTargets::ColorTo(*_text, _animationColor, _duration).SetEase(_ease))
      .Append(AnimatorTargets::ColorTo(*_text, _sourceColor, _duration).SetEase(_ease));
}

void UITextColorAnimator::BuildRestore(Sequence& sequence) {
  if (!_text) return;
  sequence.Append(AnimatorTargets::ColorTo(*_text, _sourceColor, 0.0f).SetEase(_ease));
}

}  // namespace ka
