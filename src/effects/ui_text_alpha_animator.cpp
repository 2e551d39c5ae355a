/*
 * Fades a text out and back in two tweens of `_duration` each, ending at the alpha read in
 * Capture. Without a text the builders append nothing.
 */
#include "effects/ui_text_alpha_animator.h"

#include "effects/animator_targets.h"
#include "platform/ui/text.h"

namespace ka {

void UITextAlphaAnimator::Capture() {
  _text = AnimatorTargets::OwnText(*this);
  // Alpha alone is stored, so the restore has no red, green or blue to put back.
  if (_text) _sourceAlpha = _text->color().a;
}

void UITextAlphaAnimator::BuildCycle(Sequence& sequence) {
  if (!_text) return;
  sequence.Append(AnimatorTargets::AlphaTo(*_text, _animationAlpha, _duration).SetEase(_ease))
      .Append(AnimatorTargets::AlphaTo(*_text, _sourceAlpha, _duration).SetEase(_ease));
}

void UITextAlphaAnimator::BuildRestore(Sequence& sequence) {
  if (!_text) return;
  sequence.Append(AnimatorTargets::AlphaTo(*_text, _sourceAlpha, 0.0f).SetEase(_ease));
}

}  // namespace ka
