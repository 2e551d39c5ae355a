/*
 * Checks what raycasts report in a small fixed world of box, circle, polygon and edge colliders.
 * The fixture applies the layer names, then builds the world, and the tests send rays through it
 * without stepping the engine. A table of cases covers geometry, masks, lengths and degenerate
 * rays. The two later tests take the sensor out of play, and the floor beneath it must then answer
 * the same ray.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/polygon_collider_2d.h"

namespace ka::test {
namespace {

class RaycastTest : public PhysicsFixture {
 protected:
  RaycastTest() {
    PhysicsSettings s;
    EXPECT_EQ(PhysicsSettings::Parse(R"({"layers": ["Default", "Floor", "Wall", "Sensor"], "collisions": {}})", "test", s), "");
    // NameToLayer looks the names up in the applied settings, so this has to come before an object
    // is given its layer.
    Physics2D::ApplySettings(s);
    floor = &Box("Floor", {0, 0}, {20, 1}, false);  // top at y = 0.5
    floor->SetLayer(LayerMask::NameToLayer("Floor"));
    GameObject& diamond = Box("Diamond", {10, 5}, {2, 2}, false);  // a square turned 45°
    diamond.transform().SetRotation(45);
    diamond.SetLayer(LayerMask::NameToLayer("Wall"));
    GameObject& round = scene().CreateObject("Round");
    round.transform().SetPosition({-10, 5});
    round.AddComponent<CircleCollider2D>().SetRadius(1);
    round.SetLayer(LayerMask::NameToLayer("Wall"));
    GameObject& sensor = Box("Sensor", {0, 3}, {1, 1}, false);
    sensor.GetComponent<Collider2D>()->SetIsTrigger(true);
    sensor.SetLayer(LayerMask::NameToLayer("Sensor"));
    // An L: the notch at the top right is empty.
    GameObject& ell = scene().CreateObject("Ell");
    ell.transform().SetPosition({20, 5});
    // In world space the notch lies above y = 6 for x from 21 to 22. A convex hull of these points
    // would reach y = 6.5 at x = 21.5, and the 1.9 long ray, which ends at 6.1, would wrongly hit
    // it.
    ell.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    GameObject& line = scene().CreateObject("Line");
    line.transform().SetPosition({30, 0});
    line.AddComponent<EdgeCollider2D>().SetPoints({{-1, 1}, {1, -1}});
  }
  GameObject* floor = nullptr;
};

TEST_F(RaycastTest, ReportsTheClosestHitsPointNormalAndCollider) {
  struct Case {
    const char* name;
    Vector2 origin, direction;
    float distance;
    int mask;
    const char* expect;  // object name, or nullptr for no hit
    Vector2 point, normal;
  };
  const float r = 0.70710678f;
  const int all = Physics2D::AllLayers;
  // The diamond's lowest corner is at 5 - sqrt(2), about 3.59, and its faces climb at 45 degrees,
  // so at x = 9.5 the ray meets it near 4.09. That ray starts at y = 0.6 to clear the floor's top.
  const Case cases[] = {
      {"straight down onto the floor", {0.2f, 2}, {0, -5}, 10, LayerMask::GetMask("Floor"), "Floor", {0.2f, 0.5f}, {0, 1}},
      {"the trigger is closer", {0, 5}, {0, -1}, 10, all, "Sensor", {0, 3.5f}, {0, 1}},
      {"mask leaves the floor out", {0, 2}, {0, -1}, 10, LayerMask::GetMask("Wall"), nullptr, {}, {}},
      {"too short to reach", {0, 2}, {0, -1}, 1.4f, all, nullptr, {}, {}},
      {"zero direction", {0, 2}, {0, 0}, 10, all, nullptr, {}, {}},
      {"negative distance", {0, 2}, {0, -1}, -3, all, nullptr, {}, {}},
      {"from below, the turned face", {9.5f, 0.6f}, {0, 1}, 10, all, "Diamond", {9.5f, 5 - std::sqrt(2.0f) + 0.5f}, {-r, -r}},
      {"the circle's side", {-13, 5}, {1, 0}, 10, all, "Round", {-11, 5}, {-1, 0}},
      {"into the L's notch", {21.5f, 8}, {0, -1}, 1.9f, all, nullptr, {}, {}},
      {"onto the L's lower arm", {21.5f, 8}, {0, -1}, 10, all, "Ell", {21.5f, 6}, {0, 1}},
      {"edge from above", {30, 3}, {0, -1}, 10, all, "Line", {30, 0}, {r, r}},
      {"edge from below", {30, -3}, {0, 1}, 10, all, "Line", {30, 0}, {-r, -r}},
      {"infinite distance", {0, 900}, {0, -1}, Mathf::Infinity, LayerMask::GetMask("Floor"), "Floor", {0, 0.5f}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance, c.mask);
    if (!c.expect) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(hit.normal, Vector2{});
      continue;
    }
    // Fatal, because the next line follows hit.collider; a failure here ends the test and skips
    // the remaining cases.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
    EXPECT_NEAR(hit.point.x, c.point.x, 1e-3f);
    EXPECT_NEAR(hit.point.y, c.point.y, 1e-3f);
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    // Distance is in world units whatever the direction's length: the first case aims along {0,
    // -5} and must still give 1.5, with a fraction of 1.5 / 10 = 0.15.
    EXPECT_NEAR(hit.distance, Vector2::Distance(c.origin, hit.point), 1e-3f);
    if (std::isfinite(c.distance)) {
      EXPECT_NEAR(hit.fraction, hit.distance / c.distance, 1e-4f);
    }
  }
}

TEST_F(RaycastTest, TriggersAreHitOnlyWhileQueriesHitTriggers) {
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, floor->GetComponent<Collider2D>());
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider->gameObject().name(), "Sensor");
}

// The object and its collider have separate switches, and either one being off hides the sensor.
// No step runs in between, so a query must see the change at once.
TEST_F(RaycastTest, SwitchedOffAndDisabledCollidersAreNotHit) {
  GameObject* sensor = scene().Find("Sensor");
  sensor->SetActive(false);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, floor->GetComponent<Collider2D>());
  sensor->SetActive(true);
  sensor->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, floor->GetComponent<Collider2D>());
  sensor->GetComponent<Collider2D>()->SetEnabled(true);
  EXPECT_EQ(Physics2D::Raycast({0, 5}, Vector2::down(), 10).collider, sensor->GetComponent<Collider2D>());
}

}  // namespace
}  // namespace ka::test
