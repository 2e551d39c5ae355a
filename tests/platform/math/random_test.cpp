/*
 * Checks range, repeatability and scripted results of the random source. Its state is static and
 * shared by the tests, so each one seeds it before drawing.
 */
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ka {
namespace {

class RandomTest : public ::testing::Test {
 protected:
  // Seeding also discards scripted values, so none leak into the next test.
  void TearDown() override { Random::InitState(0); }
};

TEST_F(RandomTest, FloatDrawsStayInZeroToOne) {
  Random::InitState(42);
  float lo = 1.0f;
  float hi = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST_F(RandomTest, IntegerDrawsExcludeTheMaximum) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-2, 2));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST_F(RandomTest, SeedRepeatsTheStreamAndScriptsComeFirst) {
  Random::InitState(99);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::value());

  Random::InitState(99);
  Random::ScriptValues({0.25f, 1.0f});
  Random::ScriptRanges({7, -3});
  EXPECT_EQ(Random::ScriptedLeft(), 4);
  EXPECT_EQ(Random::value(), 0.25f);
  EXPECT_EQ(Random::value(), 1.0f);
  // The scripted 7 is cut to 4, the largest value Range(0, 5) may give, and -3 is raised to 0.
  // Scripted draws leave the seeded stream where it was, so the five values below match.
  EXPECT_EQ(Random::Range(0, 5), 4);  // clamped into the range
  EXPECT_EQ(Random::Range(0, 5), 0);
  EXPECT_EQ(Random::ScriptedLeft(), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[i]) << i;

  Random::ScriptValues({0.5f});
  Random::InitState(99);
  EXPECT_EQ(Random::ScriptedLeft(), 0);
  EXPECT_EQ(Random::value(), first[0]);
}

}  // namespace
}  // namespace ka
