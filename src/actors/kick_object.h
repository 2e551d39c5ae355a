// KickObject: the kick's overlap area in front of the character. While armed, a ball that overlaps
// it is launched and charged: a ball that comes in is kicked with a sound; a ball that was already
// inside when the kick started is launched on the next physics step, silently, and that launch
// disarms the area.
#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace ka {

class Ball;
class Transform;

class KickObject : public Component {
 public:
  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerStay2D(Collider2D& other) override;

  bool ColliderEnabled() const { return _enabled; }
  void SetColliderState(bool state);
  void SetPosition(Vector3 position);
  /// Above 0 faces world right, below 0 world left, exactly 0 leaves it.
  void SetDirection(float direction);

  const char* TypeName() const override { return "KickObject"; }

  /// Above this much vertical stick a kick goes where the stick points.
  static constexpr float kAimYThreshold = 0.4f;
  /// A ball resting on the floor is lifted this much before a launch, so it leaves the ground.
  static constexpr float kGroundLift = 0.05f;

 private:
  Vector2 LaunchDirection(const Ball& ball, bool requireAim) const;

  bool _enabled = false;
  Transform* _transform = nullptr;
};

}  // namespace ka
