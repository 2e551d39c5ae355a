/*
 * Checks the easing functions as pure maps from progress to eased value. A table pins known
 * points, then loops over the whole enum check the properties shared by the curves: exact ends,
 * clamping, and names that parse back to the same value. No state is shared, so the tests can run
 * in any order.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ka {
namespace {

struct Point {
  Ease ease;
  float t;
  float expected;
};

// Values of the standard equations worked out by hand.
TEST(EaseTest, KnownPointsOfTheStandardCurves) {
  // Two rows worked through: InOutQuad at 0.75 is 1 - (2 * 0.25)^2 / 2 = 0.875, and InOutBounce at
  // 0.25 is half of InBounce at 0.5, 0.234375 / 2 = 0.1171875.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.25f, 0.14644661f},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.13397460f},   {Ease::OutCirc, 0.5f, 0.86602540f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Point& p : points)
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 2e-5f) << Easing::Name(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsExactlyOnOne) {
  // The cast needs enum values that run from 0 to kCount - 1 without gaps; a new curve is then
  // covered without touching this loop.
  for (int i = 0; i < Easing::kCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << Easing::Name(ease);
    // Compared exactly, not nearly: a curve ending at 0.9999999 would leave an eased value just
    // beside its target.
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << Easing::Name(ease);
    // Out-of-range progress is clamped, not extrapolated.
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << Easing::Name(ease);
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << Easing::Name(ease);
  }
}

TEST(EaseTest, OutBackOvershootsAboveOneAndComesBack) {
  float peak = 0.0f;
  // Sampled in steps of 0.01; the peak lies near t = 0.58, where the curve reaches about 1.10.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.09f);  // the usual 10 % swing of overshoot 1.70158
  EXPECT_LT(peak, 1.11f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.99f), 1.0f);
  EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
  for (int i = 0; i < Easing::kCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Easing::Parse(Easing::Name(ease)), ease);
  }
  // Lower case is accepted, so parsing ignores case, while one letter too many or an empty name
  // gives no value.
  EXPECT_EQ(Easing::Parse("outback"), Ease::OutBack);
  EXPECT_FALSE(Easing::Parse("OutBackk").has_value());
  EXPECT_FALSE(Easing::Parse("").has_value());
}

}  // namespace
}  // namespace ka
