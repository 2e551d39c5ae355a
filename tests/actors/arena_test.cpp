/*
 * Runs a full cast of actors through frames far longer than normal and checks after each one that
 * nothing has left the arena or gone non-finite. Injected keys drive the character, while the
 * ball, the enemies and a bomb move on their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actor_fixture.h"
#include "actors/bomb.h"
#include "actors/keyboard_controls.h"

namespace ka {
namespace {

class ArenaTest : public test::ActorFixture {};

TEST_F(ArenaTest, LongFramesKeepEveryActorInsideTheArena) {
  BuildArena();
  BuildRig({2.0f, -1.0f});
  GameObject& base = scene().CreateObjectAs<RectTransform>("Joystick");
  base.transform().SetPosition({200.0f, 200.0f});
  base.AddComponent<JoystickController>();
  ActorPrefabs::BuildKeyboardControls(scene().CreateObject("Keyboard"));
  Spawn(Enemy::EnemyType::Roller, {7.2f, -3.4f});
  Spawn(Enemy::EnemyType::Bouncer, {-6.5f, 2.6f});
  Spawn(Enemy::EnemyType::Bomber, {3.0f, 3.4f});
  Place(Pool::Bomb, {0.0f, 2.0f}).GetComponent<Bomb>()->Setup({0.6f, -0.8f});
  ball->ChargeUp();
  ball->SetVelocity({1.0f, 0.3f});

  const ActorSettings::Arena& a = settings.arena;
  // Tests the actor's origin, not its outline: margin is how far that point may pass a wall face,
  // the floor or the ceiling.
  auto inside = [&](const Transform& t, float margin) {
    const Vector3 p = t.position();
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < a.wallInnerX + margin &&
           p.y > a.floorTop - margin && p.y < a.ceilingBottom + margin;
  };
  Input::InjectKeyDown(KeyCode::RightArrow);
  for (int frame = 0; frame < 20; ++frame) {
    // The run reverses in the same frame as Space goes down.
    if (frame == 8) {
      Input::InjectKeyUp(KeyCode::RightArrow);
      Input::InjectKeyDown(KeyCode::LeftArrow);
      Input::InjectKeyDown(KeyCode::Space);
    }
    if (frame == 9) Input::InjectKeyUp(KeyCode::Space);
    Step(1, 1.0f);  // a whole second: the engine clamps it to a third, many physics steps at once
    ASSERT_TRUE(inside(player->transform(), 0.1f)) << "frame " << frame;
    ASSERT_TRUE(inside(ball->transform(), 0.1f)) << "frame " << frame;
    // The children are read afresh each frame, so an object added under the world root during the
    // run is checked too. Inactive ones are out of play and are skipped.
    for (int i = 0; i < worldRoot->childCount(); ++i) {
      const Transform& actor = worldRoot->GetChild(i);
      if (actor.gameObject().activeSelf()) {
        ASSERT_TRUE(inside(actor, 0.3f)) << actor.gameObject().name();
      }
    }
  }
}

}  // namespace
}  // namespace ka
