// UITextAlphaAnimator: fades a text to `_animationAlpha` and back.
#pragma once
#include "effects/component_animator.h"

namespace ka {

class Text;

class UITextAlphaAnimator : public ComponentAnimator {
 public:
  Text* _text = nullptr;  // own text, on creation
  float _sourceAlpha = 1.0f;
  float _animationAlpha = 0.5f;

  const char* TypeName() const override { return "UITextAlphaAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
