// TransformWorldPositionAnimatorData: one waypoint of a TransformWorldPositionAnimator.
#pragma once
#include "platform/tween/ease.h"

namespace ka {

class Transform;

struct TransformWorldPositionAnimatorData {
  /// Its local position is the world position to reach.
  Transform* Position = nullptr;
  float DelayUntilStart = 0.0f;
  float Duration = 1.0f;
  Ease EaseType = Ease::Linear;
};

}  // namespace ka
