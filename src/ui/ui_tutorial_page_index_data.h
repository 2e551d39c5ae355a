// TutorialPageIndexData: the look of one page indicator of the tutorial.
#pragma once
#include "platform/math/color.h"
#include "platform/math/vector2.h"

namespace ka {

class Sprite;

struct TutorialPageIndexData {
  ka::Sprite* Sprite = nullptr;
  ka::Color Color = ka::Color::white();
  Vector2 Scale{1.0f, 1.0f};
};

}  // namespace ka
