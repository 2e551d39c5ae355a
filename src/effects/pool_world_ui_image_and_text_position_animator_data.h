// PoolWorldUIImageAndTextPositionAnimatorData: one move of a world-space pop-up — an offset from
// where the pop-up was placed, a random extra per axis, an ease and a time window within the run.
#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease.h"

namespace ka {

struct PoolWorldUIImageAndTextPositionAnimatorData {
  enum class BufferType {
    BetweenBothValues,  // a random value between the two bounds
    EitherValue,        // one of the two bounds, chosen at random
  };

  /// A copy of the pop-up's total duration, written on edit validation.
  float TotalDuration = 0.0f;
  Vector3 TargetPosition{};
  /// Only shows the bounds in the editor; the random offset is always added.
  bool _randomBufferEnabled = false;
  BufferType RandomBufferType = BufferType::BetweenBothValues;
  /// (first bound, second bound) per axis.
  Vector2 RandomXBufferPosition{};
  Vector2 RandomYBufferPosition{};
  Vector2 RandomZBufferPosition{};
  Ease TargetPositionEase = Ease::Linear;
  /// (start, end) seconds after the start delay.
  Vector2 TargetPositionDuration{};

  /// TargetPosition plus a fresh random offset, drawn X, then Y, then Z.
  Vector3 DrawOffset() const;
};

}  // namespace ka
