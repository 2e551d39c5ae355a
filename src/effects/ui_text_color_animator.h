// UITextColorAnimator: flashes a text's colour to `_animationColor` and back.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/color.h"
#include "util/color_extension.h"

namespace ka {

class Text;

class UITextColorAnimator : public ComponentAnimator {
 public:
  Text* _text = nullptr;  // own text, on creation
  Color _sourceColor = Color::white();
  Color _animationColor = ColorExtension::Red;

  const char* TypeName() const override { return "UITextColorAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
