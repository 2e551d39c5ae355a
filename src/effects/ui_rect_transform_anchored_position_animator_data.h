// UIRectTransformAnchoredPositionAnimatorData: one waypoint of a
// UIRectTransformAnchoredPositionAnimator, optionally changing a picture before the move.
#pragma once
#include "platform/math/color.h"
#include "platform/tween/ease.h"

namespace ka {

class Image;
class RectTransform;
class Sprite;

struct UIRectTransformAnchoredPositionAnimatorData {
  /// Its anchored position is the anchored position to reach.
  RectTransform* Position = nullptr;
  float DelayUntilStart = 0.0f;
  float Duration = 1.0f;
  Ease EaseType = Ease::Linear;
  /// When the delay has passed, `Image` gets `SpriteOnStart` and `ColorOnStart`.
  bool ChangeImageOnStart = false;
  ka::Image* Image = nullptr;
  Sprite* SpriteOnStart = nullptr;
  Color ColorOnStart = Color::white();
};

}  // namespace ka
