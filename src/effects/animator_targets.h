// AnimatorTargets: how the animators and pop-ups find what they animate on their own object; a
// missing target is a configuration error, logged with the component's kind.
#pragma once
#include "platform/math/color.h"
#include "platform/tween/tween.h"

namespace ka {

class Component;
class Graphic;
class Image;
class RectTransform;
class Text;

class AnimatorTargets {
 public:
  /// The object's RectTransform, or nullptr (logged) when it has a plain Transform.
  static RectTransform* OwnRectTransform(const Component& owner);
  /// The first Image / Text on the object itself, or nullptr (logged).
  static Image* OwnImage(const Component& owner);
  static Text* OwnText(const Component& owner);

  /// Tweens of a graphic's colour (image or text), targeted at it.
  static Tween ColorTo(Graphic& graphic, Color to, float duration);
  static Tween AlphaTo(Graphic& graphic, float alpha, float duration);
};

}  // namespace ka
