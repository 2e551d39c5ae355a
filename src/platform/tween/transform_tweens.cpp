// TransformTweens: getter/setter pairs over a Transform, targeted at it.
#include "platform/tween/transform_tweens.h"

#include "platform/scene/transform.h"

namespace ka {

// Each helper hands a Tween factory a getter, a setter and a value for one Transform property, and
// returns the pending tween for further setup. The lambdas hold a raw pointer to the transform,
// which is why each tween also gets it as target: the manager tests the target before it reads or
// writes, and kills the tween once the transform is gone. Replacing the target through SetTarget
// removes that protection from the lambdas.
Tween TransformTweens::Move(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return Tween::To([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, to, duration).SetTarget(t);
}

Tween TransformTweens::LocalMove(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return Tween::To([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, to, duration)
      .SetTarget(t);
}

Tween TransformTweens::BlendableMoveBy(Transform& transform, Vector3 by, float duration) {
  Transform* t = &transform;
  // Every step reads the position afresh and adds only the change since the last step: with by.x =
  // 10, going from eased progress 0.3 to 0.5 adds 2.
  return Tween::BlendableBy([t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, by, duration)
      .SetTarget(t);
}

Tween TransformTweens::BlendableLocalMoveBy(Transform& transform, Vector3 by, float duration) {
  Transform* t = &transform;
  return Tween::BlendableBy([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, by,
                            duration)
      .SetTarget(t);
}

Tween TransformTweens::Scale(Transform& transform, Vector3 to, float duration) {
  Transform* t = &transform;
  return Tween::To([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to, duration)
      .SetTarget(t);
}

Tween TransformTweens::Scale(Transform& transform, float to, float duration) {
  // z is scaled as well, and a scale that was uneven before ends even: 0.5 ends at {0.5, 0.5,
  // 0.5}.
  return Scale(transform, Vector3{to, to, to}, duration);
}

Tween TransformTweens::Rotate(Transform& transform, Vector3 eulerAngles, float duration, Tween::RotateMode mode) {
  Transform* t = &transform;
  // Only z is passed on, to the float overload. In Fast mode a turn from 350 to 10 runs up through
  // 370, and the last write is 10.
  return Tween::Rotate([t] { return t->rotation(); }, [t](float z) { t->SetRotation(z); }, eulerAngles.z, duration,
                       mode)
      .SetTarget(t);
}

Tween TransformTweens::LocalRotate(Transform& transform, Vector3 eulerAngles, float duration,
                                   Tween::RotateMode mode) {
  Transform* t = &transform;
  return Tween::Rotate([t] { return t->localRotation(); }, [t](float z) { t->SetLocalRotation(z); }, eulerAngles.z,
                       duration, mode)
      .SetTarget(t);
}

Tween TransformTweens::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato,
                                     float elasticity) {
  Transform* t = &transform;
  // Offsets are added to the position read when the tween starts, so other changes to the local
  // position are overwritten while it runs.
  return Tween::Punch([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, punch,
                      duration, vibrato, elasticity)
      .SetTarget(t);
}

Tween TransformTweens::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato,
                                  float elasticity) {
  Transform* t = &transform;
  return Tween::Punch([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, punch, duration,
                      vibrato, elasticity)
      .SetTarget(t);
}

Tween TransformTweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                     float randomness, bool fadeOut) {
  Transform* t = &transform;
  return Tween::Shake([t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, duration,
                      strength, vibrato, randomness, fadeOut)
      .SetTarget(t);
}

Tween TransformTweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                     float randomness, bool fadeOut) {
  // The z strength has no effect, because the shake path keeps z at 0.
  return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

}  // namespace ka
