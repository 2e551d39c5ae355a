/*
 * Checks the scalar helpers together with their vector and color counterparts, mostly at the
 * edges: steps longer than the distance, factors outside 0 to 1, zero-length vectors and rounding.
 * Results with inexact fractions are compared with a tolerance.
 */
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ka {
namespace {

TEST(MathfTest, MoveTowardsStopsOnTheTarget) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // The step is a size without direction: from 10 to 0 by 3 gives 7. A step of 25 over a distance
  // of 10 ends on the target, not beyond it.
  const Case cases[] = {
      {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 10, 10}, {0, 10, 25, 10}, {5, 5, 1, 5}, {-2, -8, 4, -6},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
}

TEST(MathfTest, VectorMoveTowardsStopsOnTheTarget) {
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 5), Vector2(3, 4));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 50), Vector2(3, 4));
  // Start and target coincide, so there is no direction to divide out; the result must still be
  // the target, not NaN.
  EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 0), Vector2(1, 1));
  // The distance is 5 and the step 2, so the point covers 2/5 of the way: 3 * 0.4 = 1.2 and 4 *
  // 0.4 = 1.6.
  const Vector2 step = Vector2::MoveTowards({0, 0}, {3, 4}, 2);
  EXPECT_FLOAT_EQ(step.x, 1.2f);
  EXPECT_FLOAT_EQ(step.y, 1.6f);

  const Vector3 step3 = Vector3::MoveTowards({0, 0, 0}, {0, 6, 8}, 5);
  EXPECT_FLOAT_EQ(step3.y, 3.0f);
  EXPECT_FLOAT_EQ(step3.z, 4.0f);
  EXPECT_EQ(Vector3::MoveTowards({1, 2, 3}, {1, 2, 3.5f}, 1), Vector3(1, 2, 3.5f));
}

TEST(MathfTest, LerpClampsAndLerpUnclampedDoesNot) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -0.5f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 2.0f), Vector2(2, 4));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), Vector3(1, 2, 3));
  EXPECT_EQ(Color::Lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), -1.0f), Color(0, 0, 0, 0));
  // A range of zero width would mean dividing by zero; 0 is the agreed answer.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);
}

TEST(MathfTest, ApproximatelyIsRelative) {
  struct Case {
    float a, b;
    bool expected;
  };
  // The allowed gap grows with the values: 0.5 apart counts as equal at one million, while 0.01
  // apart does not at 100. Near zero only a minute gap passes, so 1e-30 already differs.
  const Case cases[] = {
      {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false}, {0.0f, 0.0f, true},
      {0.0f, 1e-45f, true},       {0.0f, 1e-30f, false},   {1e6f, 1e6f + 0.5f, true},
      {100.0f, 100.01f, false},   {-3.0f, 3.0f, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
}

TEST(MathfTest, AngleInDegrees) {
  struct Case {
    Vector2 from, to;
    float unsignedAngle, signedAngle;
  };
  // The signed angle is positive when turning from the x axis towards the y axis. A zero vector
  // has no direction and gives 0.
  const Case cases[] = {
      {{1, 0}, {0, 1}, 90, 90},    {{0, 1}, {1, 0}, 90, -90},   {{1, 0}, {-1, 0}, 180, 180},
      {{1, 0}, {1, 1}, 45, 45},    {{2, 0}, {5, 0}, 0, 0},      {{0, 0}, {1, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.unsignedAngle, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
  }
  // Parallel vectors whose rounded cosine lands just past 1 give 0, not NaN.
  for (const Vector2 v : {Vector2(0.1f, 0.7f), Vector2(3.3f, -1.7f), Vector2(1e-3f, 7.1f)}) {
    EXPECT_EQ(Vector2::Angle(v, v * 3.0f), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3(v.x, v.y, 0.3f), Vector3(v.x, v.y, 0.3f) * 7.0f), 0.0f);
  }
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-3f);
  // The shorter way round wins: 350 - 10 is 340, which is the same turn as -20. An exact half turn
  // comes out as +180.
  EXPECT_NEAR(Mathf::DeltaAngle(10, 350), -20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20.0f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, -180), 180.0f, 1e-4f);
}

TEST(MathfTest, NormalizeIsZeroSafe) {
  EXPECT_EQ(Vector2().normalized(), Vector2());
  // A length of 1e-6 already counts as zero, since dividing by it would blow rounding noise up to
  // a full direction.
  EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2());
  EXPECT_EQ(Vector3().normalized(), Vector3());
  const Vector2 n = Vector2(3, 4).normalized();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
  Vector2 v{0, -5};
  v.Normalize();
  EXPECT_EQ(v, Vector2(0, -1));
  EXPECT_FLOAT_EQ(Vector3(0, 0, -2).normalized().z, -1.0f);
}

TEST(MathfTest, ReflectMirrorsAboutTheNormal) {
  // The part along the normal changes sign: (1, -1) has -1 along (0, 1), so adding twice the
  // normal gives (1, 1).
  EXPECT_EQ(Vector2::Reflect({1, -1}, {0, 1}), Vector2(1, 1));
  EXPECT_EQ(Vector2::Reflect({1, 0}, {-1, 0}), Vector2(-1, 0));
  EXPECT_EQ(Vector2::Reflect({0, 2}, {1, 0}), Vector2(0, 2));  // along the surface: unchanged
}

}  // namespace
}  // namespace ka
