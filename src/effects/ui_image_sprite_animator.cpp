/*
 * Times two sprite swaps with tweens that run from the captured colour to itself: the first one's
 * completion shows the animation sprite, the second's puts the source sprite back. With a
 * `_duration` of 0.5 the swap comes 0.5 s in and the return at 1 s.
 */
#include "effects/ui_image_sprite_animator.h"

#include "effects/animator_targets.h"
#include "platform/ui/image.h"

namespace ka {

void UIImageSpriteAnimator::Capture() {
  _image = AnimatorTargets::OwnImage(*this);
  if (!_image) return;
  _sourceColor = _image->color();
  _sourceSprite = _image->sprite();
}

void UIImageSpriteAnimator::AnimationSprite() {
  if (_image) _image->SetSprite(_animationSprite);
}

void UIImageSpriteAnimator::SourceSprite() {
  if (_image) _image->SetSprite(_sourceSprite);
}

void UIImageSpriteAnimator::BuildCycle(Sequence& sequence) {
  if (!_image) return;
  // The callbacks hold `this`, so the animator must still exist when they fire.
  sequence
      .Append(AnimatorTargets::ColorTo(*_image, _sourceColor, _duration).SetEase(_ease).OnComplete([this] {
        AnimationSprite();
      }))
      .Append(AnimatorTargets::ColorTo(*_image, _sourceColor, _duration).SetEase(_ease).OnComplete([this] {
        SourceSprite();
      }));
}

void UIImageSpriteAnimator::BuildRestore(Sequence& sequence) {
  if (!_image) return;
  // The sprite returns when this short tween completes, not when the restore is built.
  sequence.Append(AnimatorTargets::ColorTo(*_image, _sourceColor, 0.01f).SetEase(_ease).OnComplete([this] {
    SourceSprite();
  }));
}

}  // namespace ka
