/*
 * Drives a real physics world in fixed steps and checks what gameplay code sees of it: hook calls,
 * ray hits, transforms and body motion. A test typically builds boxes and balls, attaches
 * recorders, advances with FixedSteps and then counts log lines by their prefix, so the object
 * names matter to the results. The log and the step counter belong to the fixture, which also
 * resets the global settings around each test. Small helper components throw, steer or switch
 * things off while the world is running its steps and hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/physics/layer_mask.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/scene/prefab.h"
#include "platform/time/time.h"
#include "physics_fixture.h"

namespace ka::test {
namespace {

using PhysicsWorldTest = PhysicsFixture;

// Fails inside a hook on purpose. The test that uses it expects the exception's text in the log
// and the recorders on the same object to be called all the same.
class Thrower : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { throw std::runtime_error("boom"); }
};

// Moves its body by a fixed offset every physics step, the way the actors steer.
class Mover : public Component {
 public:
  Vector2 perStep;
  void FixedUpdate() override {
    // The target is measured from where the body is now, not from a running goal, so a body held
    // by a wall asks for just one offset more each step. Clearing the velocity first keeps speed
    // from gravity or contacts from adding up between steps.
    auto* rb = GetComponent<Rigidbody2D>();
    rb->SetVelocity({});
    rb->MovePosition(rb->position() + perStep);
  }
};

// Switches another object, or only its collider, off when its contact begins.
class SwitchOffOnEnter : public Component {
 public:
  GameObject* target = nullptr;
  bool wholeObject = true;
  // Runs while the world is still handing out the contact, which is the point of the class. The
  // target must be set before the first contact, since it is used without a null check.
  void OnCollisionEnter2D(const Collision2D&) override {
    if (wholeObject) target->SetActive(false);
    else target->GetComponent<Collider2D>()->SetEnabled(false);
  }
};

TEST_F(PhysicsWorldTest, ContactBeginsOnceWithPointAndNormalsAndEndsOnSeparation) {
  GameObject& floor = Box("Floor", {0, 0}, {10, 1}, false);
  GameObject& crate = Box("Crate", {0, 2}, {1, 1});
  crate.AddComponent<Thrower>();  // a throwing hook must not keep the others from hearing
  HookRecorder& onFloor = Record(floor);
  HookRecorder& onCrate = Record(crate);
  HookRecorder& second = Record(crate);

  // The floor's top is at 0.5 and the crate is 1 high, so its centre falls from 2 to rest at 1.
  // The counts below show that lying there does not begin the contact again.
  FixedSteps(60);
  EXPECT_EQ(Count("Crate: enter Floor"), 2);  // both recorders on the crate
  EXPECT_EQ(Count("Floor: enter Crate"), 1);
  EXPECT_EQ(Count("Crate: exit"), 0);
  EXPECT_TRUE(LoggedContains("boom"));

  const Collision2D& c = onCrate.lastEnter;
  // Seen from the crate, collider() is the other side and otherCollider() its own. The floor was
  // built without a Rigidbody2D, so rigidbody() is null here and callers have to allow for that.
  EXPECT_EQ(&c.collider(), floor.GetComponent<Collider2D>());
  EXPECT_EQ(&c.otherCollider(), crate.GetComponent<Collider2D>());
  EXPECT_EQ(c.rigidbody(), nullptr);
  EXPECT_EQ(c.otherRigidbody(), crate.GetComponent<Rigidbody2D>());
  // A box lying flat touches along an edge, which gives two contact points, both at the height of
  // the floor's top.
  ASSERT_EQ(c.contactCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(c.GetContact(i).point.y, 0.5f, 0.02f);
    EXPECT_NEAR(c.GetContact(i).normal.y, 1.0f, 1e-4f) << "points out of the floor, toward the crate";
  }
  // The relative velocity is the other side's minus the receiver's own: 0 minus a downward speed
  // is positive.
  EXPECT_GT(c.relativeVelocity().y, 1.0f) << "the floor comes up toward a falling crate";
  // The same contact seen from the floor has its normal reversed, since it points from the other
  // object toward the receiver.
  EXPECT_NEAR(onFloor.lastEnter.GetContact(0).normal.y, -1.0f, 1e-4f);
  EXPECT_EQ(second.lastEnter.contactCount(), 2);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f) << "the body's rest position reaches the transform";

  // Lifting the body by hand separates the pair, and the exit is looked for after the next step.
  // The five further steps must not report it again.
  crate.GetComponent<Rigidbody2D>()->SetPosition({0, 5});
  FixedSteps(1);
  EXPECT_EQ(Count("Crate: exit Floor"), 2);
  EXPECT_EQ(Count("Floor: exit Crate"), 1);
  // An exit carries no contact points, so a hook must not read GetContact(0) from it.
  EXPECT_EQ(onCrate.lastExit.contactCount(), 0);
  FixedSteps(5);
  EXPECT_EQ(Count("Floor: exit"), 1);
}

TEST_F(PhysicsWorldTest, TriggerEntersThenStaysOncePerLaterStepThenExits) {
  GameObject& gate = Box("Gate", {0, 0}, {1, 1}, false);
  gate.GetComponent<Collider2D>()->SetIsTrigger(true);
  GameObject& ball = Ball("Ball", {-2, 0}, 0.25f);
  auto* rb = ball.GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  rb->SetVelocity({5, 0});  // 0.1 m a step
  Record(gate);
  Record(ball);

  // The ball covers 4 m in 40 steps, from x = -2 to 2. It overlaps the gate between -0.75 and 0.75
  // (half the gate plus its radius), so both ends of the overlap fall inside the run.
  FixedSteps(40);
  // Only the gate's view; the ball hears the same.
  std::vector<std::string> gateEvents;
  for (const auto& e : events)
    if (e.rfind("Gate:", 0) == 0) gateEvents.push_back(e);
  ASSERT_GE(gateEvents.size(), 3u);
  EXPECT_EQ(Count("Gate: trigger-enter Ball"), 1);
  EXPECT_EQ(Count("Gate: trigger-exit Ball"), 1);
  EXPECT_EQ(Count("Ball: trigger-enter Gate"), 1);
  EXPECT_EQ(Count("Ball: trigger-exit Gate"), 1);
  EXPECT_EQ(Count("Ball: trigger-stay Gate"), Count("Gate: trigger-stay Ball"));

  // Reads the step number the recorder wrote after the last '@'.
  const auto stepOf = [](const std::string& e) { return std::stoi(e.substr(e.rfind('@') + 1)); };
  const int entered = stepOf(gateEvents.front());
  const int exited = stepOf(gateEvents.back());
  EXPECT_NE(gateEvents.front().find("trigger-enter"), std::string::npos);
  EXPECT_NE(gateEvents.back().find("trigger-exit"), std::string::npos);
  // The overlap is 1.5 m long at 0.1 m a step: about 15 steps.
  EXPECT_NEAR(exited - entered, 15, 1);
  // One event per step from enter to exit: entering at step 13 and leaving at step 28 would give
  // 16 events, one enter, 14 stays and one exit. A stay in the same step as the enter would make
  // one too many.
  ASSERT_EQ(static_cast<int>(gateEvents.size()), exited - entered + 1);
  for (int i = 1; i + 1 < static_cast<int>(gateEvents.size()); ++i)
    EXPECT_EQ(gateEvents[static_cast<std::size_t>(i)], "Gate: trigger-stay Ball @" + std::to_string(entered + i));
  EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f) << "a trigger does not slow what passes through";
}

TEST_F(PhysicsWorldTest, LayerChangeRefiltersAtOnce) {
  PhysicsSettings s;
  // The only pair allowed to collide is Solid with Solid, so the crate's layer alone decides
  // whether it meets the wall.
  ASSERT_EQ(PhysicsSettings::Parse(R"({"layers": ["Default", "Ghost", "Solid"],
                                       "collisions": {"Solid": ["Solid"]}})",
                                   "test", s), "");
  Physics2D::ApplySettings(s);
  // Names resolve through the table in force, so the lookup has to come after ApplySettings.
  const int ghost = LayerMask::NameToLayer("Ghost");
  const int solid = LayerMask::NameToLayer("Solid");

  GameObject& wall = Box("Wall", {0, 0}, {1, 3}, false);
  wall.SetLayer(solid);
  GameObject& crate = Box("Crate", {0.8f, 0}, {1, 1});  // overlapping the wall
  crate.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  crate.SetLayer(ghost);
  Record(crate);

  FixedSteps(3);
  EXPECT_EQ(Count("Crate: enter"), 0);
  // The crate's right face at 1.3 lies nearer the ray's start than the wall's at 0.5. With the
  // crate on Ghost the mask must pass over it, although it is first in line.
  EXPECT_FALSE(Physics2D::Raycast({3, 0}, Vector2::left(), 5, LayerMask::GetMask("Solid")).collider == crate.GetComponent<Collider2D>());

  crate.SetLayer(solid);
  // Queries see the new layer before any step...
  EXPECT_EQ(Physics2D::Raycast({3, 0}, Vector2::left(), 5, LayerMask::GetMask("Solid")).collider,
            crate.GetComponent<Collider2D>());
  // ...and contacts follow in the very next step.
  FixedSteps(1);
  EXPECT_EQ(Count("Crate: enter Wall"), 1);

  // The test does not move the crate away, so this exit comes from the layer change. The pair
  // count then shows that the world has dropped the contact as well.
  crate.SetLayer(ghost);
  FixedSteps(1);
  EXPECT_EQ(Count("Crate: exit Wall"), 1);
  EXPECT_EQ(physics.touchingPairCount(), 0);
}

TEST_F(PhysicsWorldTest, MovePositionReachesItsTargetAndStopsAtAWall) {
  // Free space, gravity on: the step lands exactly on the target and leaves no speed behind.
  GameObject& free = Box("Free", {-10, 5}, {1, 1});
  auto* rb = free.GetComponent<Rigidbody2D>();
  // The step has to cover 0.5 m across and 0.25 m up while gravity acts, so landing on the target
  // means that gravity adds no drift to a move.
  rb->MovePosition({-9.5f, 5.25f});
  FixedSteps(1);
  EXPECT_NEAR(rb->position().x, -9.5f, 1e-4f);
  EXPECT_NEAR(rb->position().y, 5.25f, 1e-4f);
  EXPECT_NEAR(free.transform().position().x, -9.5f, 1e-4f);
  EXPECT_EQ(rb->velocity(), Vector2{}) << "the move's velocity is taken back after the step";
  rb->SetGravityScale(0);

  // Pushed into a wall every step, the body stops at the wall and keeps touching it.
  Box("Wall", {3, 0}, {1, 4}, false);  // left face at x = 2.5
  GameObject& player = Box("Player", {0, 0}, {1, 1});
  player.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  player.AddComponent<Mover>().perStep = {0.3f, 0};
  Record(player);
  // Box2D keeps polygons a skin apart (2 x 0.01 m, less 0.005 m of allowed overlap).
  for (int i = 0; i < 30; ++i) {
    // The faces meet with the player's centre at 2.0. At 0.3 m a step that takes about seven
    // steps, and the rest of the 30 push against the wall without getting through.
    FixedSteps(1);
    EXPECT_LT(player.transform().position().x, 2.0f) << "step " << i;
  }
  EXPECT_NEAR(player.transform().position().x, 2.0f - 0.015f, 0.005f);
  // Velocity is cleared and the push renewed each step, yet the contact must count as one unbroken
  // touch.
  EXPECT_EQ(Count("Player: enter Wall"), 1);
  EXPECT_EQ(Count("Player: exit"), 0);
}

TEST_F(PhysicsWorldTest, ATouchOnlyPairReportsItsContactButNeitherPushesTheOther) {
  PhysicsSettings s;
  // Walker collides with Default, the wall's layer, so a shove would press it against something
  // solid. Hurt has no entry under collisions, which lets the roller pass on through the wall.
  ASSERT_EQ(PhysicsSettings::Parse(R"({"layers": ["Default", "Hurt", "Walker"],
                                       "collisions": {"Walker": ["Default"]},
                                       "touchOnly": {"Hurt": ["Walker"]}})",
                                   "test", s), "");
  Physics2D::ApplySettings(s);
  // A heavy body rolls through a light one standing against a wall.
  Box("Wall", {-1.1f, 0}, {1, 4}, false);
  GameObject& walker = Box("Walker", {0, 0}, {1, 1});
  walker.SetLayer(LayerMask::NameToLayer("Walker"));
  walker.GetComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject& roller = Ball("Roller", {3, 0}, 0.4f);
  roller.SetLayer(LayerMask::NameToLayer("Hurt"));
  auto* rollerBody = roller.GetComponent<Rigidbody2D>();
  rollerBody->SetGravityScale(0);
  rollerBody->SetMass(10);
  roller.AddComponent<Mover>().perStep = {-0.05f, 0};
  Record(walker);
  Record(roller);

  // At 0.05 m a step the roller goes from x = 3 to 0 in 60 steps, which puts it right on top of
  // the walker. Any push back would leave it short of 0.
  FixedSteps(60);
  EXPECT_EQ(Count("Walker: enter Roller"), 1);
  EXPECT_EQ(Count("Roller: enter Walker"), 1);
  EXPECT_NEAR(walker.transform().position().x, 0.0f, 1e-4f) << "not shoved into the wall";
  EXPECT_NEAR(roller.transform().position().x, 0.0f, 1e-3f) << "nor held back";

  // Forty more steps take the roller to -2. The two stop overlapping once their centres are 0.9
  // apart (0.5 + 0.4), so the exit falls in this stretch.
  FixedSteps(40);
  EXPECT_EQ(Count("Walker: exit Roller"), 1);
  EXPECT_EQ(Count("Roller: exit Walker"), 1);
}

TEST_F(PhysicsWorldTest, SwitchingAnObjectOffEndsItsContactsAtOnceAndBackOnBeginsThemAgain) {
  GameObject& floor = Box("Floor", {0, 0}, {10, 1}, false);
  GameObject& crate = Box("Crate", {0, 1.2f}, {1, 1});
  Record(floor);
  Record(crate);
  FixedSteps(30);
  ASSERT_EQ(Count("Floor: enter Crate"), 1);
  // Taken while the crate is in the world, so later checks can tell that exactly its body has
  // gone.
  const int bodies = physics.bodyCount();

  // Called between steps, so the floor's exit must be delivered inside this call. The steps that
  // follow must not deliver a second one.
  crate.SetActive(false);
  EXPECT_EQ(Count("Floor: exit Crate"), 1) << "at once, not at the next step";
  EXPECT_EQ(Count("Crate: exit"), 0) << "a switched-off object hears nothing";
  EXPECT_EQ(physics.bodyCount(), bodies - 1);
  FixedSteps(5);
  EXPECT_EQ(Count("Floor: exit"), 1);

  // The crate returns where it was, still on the floor, and both sides hear a new enter. The crate
  // now has two enters and no exit, so code that counts contacts must reset its count when its
  // object is switched off.
  crate.SetActive(true);
  FixedSteps(1);
  EXPECT_EQ(Count("Floor: enter Crate"), 2);
  EXPECT_EQ(Count("Crate: enter Floor"), 2);

  // Only the collider switched off: the crate is still active, so it hears its exit too.
  crate.GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Count("Floor: exit Crate"), 2);
  EXPECT_EQ(Count("Crate: exit Floor"), 1);
  crate.GetComponent<Collider2D>()->SetEnabled(true);
  FixedSteps(1);
  EXPECT_EQ(Count("Floor: enter Crate"), 3);

  // The exit and the body count are checked after a step here, unlike the immediate checks for
  // SetActive and SetEnabled above.
  Destroy(&crate);
  FixedSteps(1);
  EXPECT_EQ(Count("Floor: exit Crate"), 3);
  EXPECT_EQ(physics.bodyCount(), bodies - 1);
}

// Actor has a body but no collider, and Feet a collider but no body. Both must hear the enter, so
// hooks may sit on the root while the shapes sit on children.
TEST_F(PhysicsWorldTest, AChildsContactsReachItsBodysObjectToo) {
  Box("Floor", {0, 0}, {10, 1}, false);
  GameObject& actor = scene().CreateObject("Actor");
  actor.transform().SetPosition({0, 2});
  actor.AddComponent<Rigidbody2D>();
  Record(actor);
  GameObject& feet = actor.CreateChild("Feet");
  feet.AddComponent<BoxCollider2D>().SetSize({1, 0.5f});
  Record(feet);
  FixedSteps(60);
  EXPECT_EQ(Count("Feet: enter Floor"), 1);
  EXPECT_EQ(Count("Actor: enter Floor"), 1);
  // The feet box is 0.5 high and centred on the actor, so the actor rests at 0.5 + 0.25 = 0.75.
  EXPECT_NEAR(actor.transform().position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsWorldTest, SwitchingOffInsideAnEnterLeavesEverySideBalanced) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object switched off" : "collider disabled");
    // Both rounds share one fixture, so the first round's events would otherwise be counted again
    // in the second.
    events.clear();
    GameObject& floor = Box("Floor", {0, 0}, {10, 1}, false);
    GameObject& crate = Box("Crate", {0, 1.2f}, {1, 1});
    Record(floor);
    auto& off = floor.AddComponent<SwitchOffOnEnter>();
    off.target = &crate;
    off.wholeObject = wholeObject;
    Record(crate);
    // The crate starts 0.2 m above the floor, so the contact begins, and is cut off by the floor's
    // hook, within this run.
    FixedSteps(30);

    EXPECT_EQ(Count("Floor: enter Crate"), 1);
    EXPECT_EQ(Count("Floor: exit Crate"), 1);
    // Which side is told first is left open. The crate may have heard its enter before it was
    // switched off, or may never hear it, so 0 and 1 are both accepted.
    if (wholeObject) {
      EXPECT_EQ(Count("Crate: exit"), 0) << "a switched-off object hears nothing";
      EXPECT_LE(Count("Crate: enter"), 1);
    } else {
      // The crate itself is still active here, so its calls must pair up: either no enter and no
      // exit, or one of each.
      EXPECT_EQ(Count("Crate: enter"), Count("Crate: exit")) << "whichever side heard first";
    }
    EXPECT_EQ(physics.touchingPairCount(), 0);
    // Removes both at once, so the next round's objects, which have the same names and places, do
    // not land on the old ones.
    DestroyImmediate(&crate);
    DestroyImmediate(&floor);
  }
}

TEST_F(PhysicsWorldTest, BodiesFollowTransformsMovedByCodeAndWriteBackTheirMotion) {
  GameObject& crate = Box("Crate", {0, 10}, {1, 1});
  FixedSteps(10);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 10.0f) << "gravity pulls, and the transform follows";

  crate.transform().SetPosition({5, 20, 3});
  // The body reports the new place without a step in between, and takes just x and y from the
  // three-part position.
  EXPECT_EQ(crate.GetComponent<Rigidbody2D>()->position(), (Vector2{5, 20}));
  EXPECT_EQ(Physics2D::Raycast({5, 30}, Vector2::down(), 20).collider, crate.GetComponent<Collider2D>())
      << "queries see the teleport before the next step";
  FixedSteps(1);
  EXPECT_NEAR(crate.transform().position().x, 5.0f, 1e-5f);
  EXPECT_LT(crate.transform().position().y, 20.0f);
  EXPECT_EQ(crate.transform().position().z, 3.0f) << "depth is left alone";

  // A static collider moved by code moves in the world too.
  GameObject& post = Box("Post", {0, 0}, {1, 1}, false);
  // The post was built at the origin, so a hit at x = -5 proves that its shape followed the
  // transform without a body or a step.
  post.transform().SetPosition({-5, 0});
  EXPECT_EQ(Physics2D::Raycast({-5, 5}, Vector2::down(), 10).collider, post.GetComponent<Collider2D>());
}

TEST_F(PhysicsWorldTest, CollidersMoveOntoTheNearestRigidbodyOfTheirObjectOrParents) {
  // A collider first, then its rigidbody: the shape leaves the static world and falls.
  GameObject& late = Box("Late", {0, 10}, {1, 1}, false);
  EXPECT_EQ(late.GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  auto& rb = late.AddComponent<Rigidbody2D>();
  FixedSteps(5);
  EXPECT_EQ(late.GetComponent<Collider2D>()->attachedRigidbody(), &rb);
  EXPECT_LT(late.transform().position().y, 10.0f);

  // A child's collider rides on its parent's body, placed where the child is.
  GameObject& parent = scene().CreateObject("Parent");
  parent.transform().SetPosition({20, 0});
  auto& parentBody = parent.AddComponent<Rigidbody2D>();
  parentBody.SetGravityScale(0);
  GameObject& child = parent.CreateChild("Child");
  // The child ends up at world x = 20 + 2 = 22. The rays go through its centre, so the box's
  // default width does not matter.
  child.transform().SetLocalPosition({2, 0});
  auto& childBox = child.AddComponent<BoxCollider2D>();
  FixedSteps(1);
  EXPECT_EQ(childBox.attachedRigidbody(), &parentBody);
  EXPECT_EQ(Physics2D::Raycast({22, 5}, Vector2::down(), 10).collider, &childBox);

  child.transform().SetLocalPosition({-2, 0});
  // The old place has to be empty as well; otherwise a shape left behind at 22 would go unnoticed.
  EXPECT_EQ(Physics2D::Raycast({22, 5}, Vector2::down(), 10).collider, nullptr);
  EXPECT_EQ(Physics2D::Raycast({18, 5}, Vector2::down(), 10).collider, &childBox);

  // Removing the body leaves the child's shape as a static one.
  parent.RemoveComponent(&parentBody);
  FixedSteps(1);
  EXPECT_EQ(childBox.attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::Raycast({18, 5}, Vector2::down(), 10).collider, &childBox);
}

TEST_F(PhysicsWorldTest, BouncinessDecidesHowHighABallComesBack) {
  struct Case {
    float bounciness;
    float minPeak, maxPeak;
  };
  // The resting height is 1.0, so a full return is a peak of 4.5 and the window of 4.0 to 5.2
  // leaves room for step error. With no bounce the peak may stay at 0.
  for (const Case& c : {Case{1.0f, 4.0f, 5.2f}, Case{0.0f, 0.0f, 0.6f}}) {
    SCOPED_TRACE(c.bounciness);
    GameObject& floor = Box("Floor", {0, 0}, {10, 1}, false);
    GameObject& ball = Ball("Ball", {0, 5.5f}, 0.5f);  // falls 4.5 m onto the floor
    ball.GetComponent<Collider2D>()->SetSharedMaterial({0.4f, c.bounciness});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    // Fall, hit, and watch the highest point after the bounce.
    float peak = 0;
    bool hit = false;
    for (int i = 0; i < 200; ++i) {
      FixedSteps(1);
      // A falling ball has negative vertical speed, so rising faster than 0.5 marks the bounce.
      // Without this the starting height would count as the peak.
      if (rb->velocity().y > 0.5f) hit = true;
      if (hit) peak = std::max(peak, ball.transform().position().y - 1.0f);
    }
    EXPECT_GE(peak, c.minPeak);
    EXPECT_LE(peak, c.maxPeak);
    DestroyImmediate(&ball);
    DestroyImmediate(&floor);
  }
}

TEST_F(PhysicsWorldTest, MassAndFrozenRotationHoldWhateverTheShapes) {
  // The box's area is 4 but its mass is set to 3, so a mass worked out from the area would show
  // up.
  GameObject& heavy = Box("Heavy", {0, 0}, {2, 2});
  auto* rb = heavy.GetComponent<Rigidbody2D>();
  rb->SetMass(3);
  rb->SetFreezeRotation(true);
  rb->SetGravityScale(0);
  rb->SetAngularVelocity(90);
  FixedSteps(5);
  // The spin of 90 was set while rotation was frozen, and five steps must not turn the body at
  // all.
  EXPECT_EQ(heavy.transform().rotation(), 0.0f);
  // A second shape changes the area, not the mass: the same push gives the same speed change.
  heavy.AddComponent<CircleCollider2D>().SetOffset({3, 0});
  rb->SetFreezeRotation(false);
  FixedSteps(1);
  EXPECT_EQ(rb->mass(), 3.0f);
  GameObject& light = Box("Light", {10, 0}, {1, 1});
  auto* lightBody = light.GetComponent<Rigidbody2D>();
  lightBody->SetGravityScale(0);
  EXPECT_EQ(lightBody->mass(), 1.0f);
  lightBody->SetVelocity({-10, 0});
  // Light starts with a momentum of 1 x -10. However the hit shares it out, the sum must stay: if
  // both moved on at -2.5, then -2.5 x 3 + -2.5 = -10.
  FixedSteps(60);
  // Momentum carries over: 1 kg at 10 m/s into 3 kg at rest.
  EXPECT_NEAR(rb->velocity().x * 3.0f + lightBody->velocity().x * 1.0f, -10.0f, 0.2f);
}

TEST_F(PhysicsWorldTest, ScaledObjectsGetScaledShapes) {
  GameObject& wide = Box("Wide", {0, 0}, {1, 1}, false);
  // The box is now 4 wide, reaching 2 to each side, so the ray at 1.8 hits and the one at 2.2
  // misses.
  wide.transform().SetLocalScale({4, 1, 1});
  EXPECT_EQ(Physics2D::Raycast({1.8f, 5}, Vector2::down(), 10).collider, wide.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::Raycast({2.2f, 5}, Vector2::down(), 10).collider, nullptr);
}

TEST_F(PhysicsWorldTest, TurningATriggerRoundMirrorsItsShapeWithoutEndingOverlapsItStillHas) {
  // A kick area reaching far to the front (+x) and a little behind, on a kinematic body.
  GameObject& kick = scene().CreateObject("Kick");
  kick.AddComponent<Rigidbody2D>().SetBodyType(Rigidbody2D::BodyType::Kinematic);
  auto& area = kick.AddComponent<PolygonCollider2D>();
  area.SetIsTrigger(true);
  area.SetPoints({{-0.25f, -0.5f}, {1.0f, -0.5f}, {1.05f, 0.5f}, {-0.25f, 0.5f}});
  Record(kick);
  // Without gravity the small balls stay where they are put, so changes in overlap come from the
  // kick area alone.
  const auto resting = [&](const std::string& name, float x) -> GameObject& {
    GameObject& g = Ball(name, {x, 0}, 0.05f);
    g.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    return g;
  };
  resting("Front", 0.7f);
  resting("Back", -0.7f);
  resting("Middle", 0.0f);  // inside either way round
  FixedSteps(2);
  EXPECT_EQ(Count("Kick: trigger-enter Front"), 1);
  EXPECT_EQ(Count("Kick: trigger-enter Middle"), 1);
  EXPECT_EQ(Count("Kick: trigger-enter Back"), 0);

  // The area reached from -0.25 to 1.05 and now reaches from -1.05 to 0.25, so Front and Back swap
  // while Middle stays inside. Mirroring also reverses the order in which the outline's corners
  // run.
  kick.transform().SetLocalScale({-1, 1, 1});
  FixedSteps(2);
  EXPECT_EQ(Count("Kick: trigger-exit Front"), 1);
  EXPECT_EQ(Count("Kick: trigger-enter Back"), 1);
  EXPECT_EQ(Physics2D::Raycast({-1.0f, 5}, Vector2::down(), 10).collider, &area);
  EXPECT_EQ(Physics2D::Raycast({1.0f, 5}, Vector2::down(), 10).collider, nullptr);

  // The area now spans -0.5 to 2.1. Back at -0.7 with radius 0.05 is outside again, and the ray at
  // 2.0 shows the doubled length.
  kick.transform().SetLocalScale({2, 1, 1});  // back round, and twice as long
  FixedSteps(2);
  EXPECT_EQ(Count("Kick: trigger-enter Front"), 2);
  EXPECT_EQ(Count("Kick: trigger-exit Back"), 1);
  EXPECT_EQ(Physics2D::Raycast({2.0f, 5}, Vector2::down(), 10).collider, &area);
  EXPECT_EQ(Count("Kick: trigger-enter Middle"), 1);
  EXPECT_EQ(Count("Kick: trigger-exit Middle"), 0);
  // Six steps have run: the first gave Middle's enter and the other five a stay each. A shape
  // rebuilt as if it were new would break this run with an extra exit and enter.
  EXPECT_EQ(Count("Kick: trigger-stay Middle"), 5);
}

TEST_F(PhysicsWorldTest, AShapeScaledToNothingLeavesTheWorldAndComesBackWithItsScale) {
  GameObject& wall = Box("Wall", {0, 0}, {1, 1}, false);
  auto* box = wall.GetComponent<Collider2D>();
  // A width of 0 leaves nothing to collide with. The collider component remains but is no longer
  // simulated, and a message is logged.
  wall.transform().SetLocalScale({0, 1, 1});
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, nullptr);
  EXPECT_FALSE(box->isSimulated());
  EXPECT_TRUE(LoggedContains("has no shape"));
  // A negative scale counts by its size: 3 wide means 1.5 to each side. The hits return the same
  // component, so a pointer held across the zero scale stays good.
  wall.transform().SetLocalScale({-3, 1, 1});
  EXPECT_EQ(Physics2D::Raycast({1.4f, 5}, Vector2::down(), 10).collider, box);
  EXPECT_EQ(Physics2D::Raycast({-1.4f, 5}, Vector2::down(), 10).collider, box);
  EXPECT_EQ(Physics2D::Raycast({1.6f, 5}, Vector2::down(), 10).collider, nullptr);
}

using PhysicsWorldJoinTest = EngineFixture;

// Uses the plain engine fixture, because PhysicsFixture would create its world before the test
// could add objects.
TEST_F(PhysicsWorldJoinTest, AWorldMadeAfterTheSceneTakesItsActiveObjects) {
  GameObject& crate = scene().CreateObject("Crate");
  crate.AddComponent<BoxCollider2D>();
  GameObject& off = scene().CreateObject("Off");
  off.AddComponent<BoxCollider2D>();
  off.transform().SetPosition({3, 0});
  off.SetActive(false);
  PhysicsWorld physics(&engine());
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, crate.GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::Raycast({3, 5}, Vector2::down(), 10).collider, nullptr);
  // The world passed over this object when it was created because it was inactive, so switching it
  // on must still bring it in, without a step.
  off.SetActive(true);
  EXPECT_EQ(Physics2D::Raycast({3, 5}, Vector2::down(), 10).collider, off.GetComponent<Collider2D>());
}

}  // namespace
}  // namespace ka::test
