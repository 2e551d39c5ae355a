// UIImageColorAnimator: flashes an image's colour to `_animationColor` and back.
#pragma once
#include "effects/component_animator.h"
#include "platform/math/color.h"
#include "util/color_extension.h"

namespace ka {

class Image;

class UIImageColorAnimator : public ComponentAnimator {
 public:
  Image* _image = nullptr;  // own image, on creation
  Color _sourceColor = Color::white();
  Color _animationColor = ColorExtension::Red;

  const char* TypeName() const override { return "UIImageColorAnimator"; }

 protected:
  void Capture() override;
  void BuildCycle(Sequence& sequence) override;
  void BuildRestore(Sequence& sequence) override;
};

}  // namespace ka
