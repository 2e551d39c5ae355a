// UIImageSpriteAnimator: flips an image's picture to `_animationSprite` for one half-cycle, then
// back. The colour tweens to itself only to time the flips.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/color.h"

namespace ka {

class Image;
class Sprite;

class UIImageSpriteAnimator : public ComponentAnimator {
 public:
  Image* _image = nullptr;  // own image, on creation
  Color _sourceColor = Color::white();
  Sprite* _sourceSprite = nullptr;
  Sprite* _animationSprite = nullptr;

  /// The image shows `_animationSprite` / `_sourceSprite`.
  void AnimationSprite();
  void SourceSprite();

  const char* TypeName() const override { return "UIImageSpriteAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
