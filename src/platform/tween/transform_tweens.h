// TransformTweens: ready-made tweens of a Transform's position, scale and rotation. Each one has
// the transform as its target, so it dies safely with the object. Like every tween they start on
// Play() (or at the next tween advance) and can be added to a sequence instead.
#pragma once
#include "platform/math/vector3.h"
#include "platform/tween/tween.h"

namespace ka {

class Transform;

class TransformTweens {
 public:
  /// World position.
  static Tween Move(Transform& transform, Vector3 to, float duration);
  static Tween LocalMove(Transform& transform, Vector3 to, float duration);
  /// Moves by `by` over the duration; several at once add up (world or local position).
  static Tween BlendableMoveBy(Transform& transform, Vector3 by, float duration);
  static Tween BlendableLocalMoveBy(Transform& transform, Vector3 by, float duration);

  /// Local scale.
  static Tween Scale(Transform& transform, Vector3 to, float duration);
  /// Local scale, the same on every axis.
  static Tween Scale(Transform& transform, float to, float duration);

  /// World rotation to Euler angles in degrees; the game is 2D, so only z turns.
  static Tween Rotate(Transform& transform, Vector3 eulerAngles, float duration,
                      Tween::RotateMode mode = Tween::RotateMode::Fast);
  static Tween LocalRotate(Transform& transform, Vector3 eulerAngles, float duration,
                           Tween::RotateMode mode = Tween::RotateMode::Fast);

  /// Punches the local position or local scale and springs back to it (see Tween::Punch).
  static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

  /// Shakes the local position and settles back on it (see Tween::Shake).
  static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
  static Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                             float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace ka
