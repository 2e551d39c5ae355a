/*
 * Overlap callbacks launch and charge a ball while the area is armed and the round is playing.
 * Both get the launch vector from LaunchDirection, and only the stay callback disarms the area.
 */
#include "actors/kick_object.h"

#include <cmath>

#include "actors/actor_world.h"
#include "actors/ball.h"
#include "actors/joystick_controller.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/transform.h"

namespace ka {

void KickObject::Awake() { _transform = &transform(); }

// Sets a flag the callbacks check; no physics collider is switched here.
void KickObject::SetColliderState(bool state) { _enabled = state; }

void KickObject::SetPosition(Vector3 position) { transform().SetPosition(position); }

void KickObject::SetDirection(float direction) {
  if (direction == 0.0f) return;
  Transform& t = transform();
  Vector3 s = t.localScale();
  const float x = std::fabs(s.x);
  s.x = direction > 0.0f ? x : -x;
  if (!(s == t.localScale())) t.SetLocalScale(s);
}

// With requireAim, a mostly sideways stick is ignored: (0.9, 0.3) falls back to the line from this
// area to the ball, since 0.3 is not above the threshold. Without it, any held stick decides.
// Neither vector is normalised here.
Vector2 KickObject::LaunchDirection(const Ball& ball, bool requireAim) const {
  const JoystickController* joystick = JoystickController::Instance;
  if (joystick && joystick->HasInput() && (!requireAim || Mathf::Abs(joystick->YAxis) > kAimYThreshold))
    return {joystick->XAxis, joystick->YAxis};
  const Vector3 ballPosition = ball.transform().position();
  const Vector3 ownPosition = transform().position();
  return {ballPosition.x - ownPosition.x, ballPosition.y - ownPosition.y};
}

void KickObject::OnTriggerEnter2D(Collider2D& other) {
  if (!_enabled || !ActorWorld::GamePlaying()) return;
  Ball* ball = ActorWorld::Find<Ball>(other);
  if (!ball) return;
  ball->SetVelocity(LaunchDirection(*ball, /*requireAim=*/true));
  ball->ChargeUp();
  ActorWorld::PlaySoundEffect(AudioController::SoundEffectType::KickBall);
  // Still armed: the next step's overlap launches it once more and disarms.
}

void KickObject::OnTriggerStay2D(Collider2D& other) {
  if (!_enabled || !ActorWorld::GamePlaying()) return;
  Ball* ball = ActorWorld::Find<Ball>(other);
  if (!ball) return;
  const Vector2 direction = LaunchDirection(*ball, /*requireAim=*/false);
  if (ball->IsGrounded()) {
    // Off the floor first, so the launch is not eaten by the contact.
    if (Rigidbody2D* body = ball->GetComponent<Rigidbody2D>()) {
      body->SetPosition(body->position() + Vector2{0.0f, kGroundLift});
    } else {
      ball->transform().SetPosition(ball->transform().position() + Vector3{0.0f, kGroundLift, 0.0f});
    }
  }
  ball->SetVelocity(direction);
  ball->ChargeUp();
  // One kick, one launch: left armed, the area would relaunch the ball on each further stay
  // callback.
  _enabled = false;
}

}  // namespace ka
