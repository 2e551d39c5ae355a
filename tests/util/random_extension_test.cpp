/*
 * Checks the random selection helpers: a weighted yes or no, four ways to pick an index from
 * weights, and an even pick from an enum. Most tests script the draws, which fixes both the answer
 * and the number of draws a helper may take. The weight-based index pickers are run on a vector
 * and on a span, which must agree. A last test leaves the script out and compares real frequencies
 * with the weights.
 */
#include "util/random_extension.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/math/random.h"

namespace ka {

enum class Kind { Bouncer, Bomber, Roller, TutorialEnemy };
// An explicit specialization must stand in a namespace that encloses its template, so it cannot
// move into the unnamed namespace below. The order of the values decides which drawn index gives
// which one.
template <>
struct EnumValues<Kind> {
  static constexpr std::array values{Kind::Bouncer, Kind::Bomber, Kind::Roller, Kind::TutorialEnemy};
};

namespace {

class RandomExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::InitState(1); }
  void TearDown() override { Random::InitState(1); }
};

// A selection case: the draws the helper must take (exactly these, no more) and its answer.
struct Case {
  const char* name;
  std::vector<float> weights;
  std::vector<float> draws;
  int expected;
};

// Queued behind the expected draws. A helper that draws too often uses it up, and one that draws
// too little leaves other values in front of it.
constexpr float kSentinel = 0.123f;

// Runs `select` on the list form and on the array form with the same scripted draws.
template <typename Select>
void ExpectBothForms(const Case& c, Select select) {
  for (const bool listForm : {true, false}) {
    SCOPED_TRACE(std::string(c.name) + (listForm ? " (list)" : " (array)"));
    // Seeding also drops whatever is left of the script, including the sentinel of the previous
    // pass, which would otherwise spoil the draws and the count below.
    Random::InitState(1);
    // Each call adds to the queue, so the helper receives the draws in the order listed.
    for (const float d : c.draws) Random::ScriptValues({d});
    Random::ScriptValues({kSentinel});
    const int got = listForm ? select(c.weights) : select(std::span<const float>(c.weights));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(Random::ScriptedLeft(), 1) << "draws taken differ from the expected " << c.draws.size();
  }
}

TEST_F(RandomExtensionTest, WeightedBoolComparesOneDrawAndSkipsItAtOrBelowZero) {
  struct BoolCase {
    float truePercentage;
    std::vector<float> draws;
    bool expected;
  };
  // The result is true when the draw is at most the percentage, so 0.35 passes against 0.35 and
  // 0.36 does not. A percentage of 1 still costs a draw, though even the top draw of 1 passes.
  const BoolCase cases[] = {
      {0.0f, {}, false},     {-1.0f, {}, false},      {1.0f, {1.0f}, true},  {1.0f, {0.0f}, true},
      {0.35f, {0.35f}, true}, {0.35f, {0.36f}, false}, {2.0f, {1.0f}, true},  {0.001f, {0.0f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.truePercentage);
    Random::InitState(1);
    for (const float d : c.draws) Random::ScriptValues({d});
    Random::ScriptValues({kSentinel});
    EXPECT_EQ(RandomExtension::WeightedBool(c.truePercentage), c.expected);
    EXPECT_EQ(Random::ScriptedLeft(), 1);
  }
}

TEST_F(RandomExtensionTest, FitnessProportionateSelection) {
  // The target is the draw times the total weight, and the first index whose running sum reaches
  // it wins. For weights 1, 2, 1 a draw of 0.26 gives 1.04, just past the first weight, so index
  // 1. A target of 0 is reached at index 0 at once, even if that weight is 0.
  const Case cases[] = {
      {"zero weight never chosen, low draw", {1, 0, 1}, {0.25f}, 0},
      {"boundary goes to the lower neighbour", {1, 0, 1}, {0.5f}, 0},
      {"just above the boundary", {1, 0, 1}, {0.5001f}, 2},
      {"top draw", {1, 0, 1}, {1.0f}, 2},
      {"target 0 picks index 0 whatever its weight", {0, 3, 1}, {0.0f}, 0},
      {"proportional", {1, 2, 1}, {0.26f}, 1},
      {"proportional, last", {1, 2, 1}, {0.76f}, 2},
      {"all zero", {0, 0, 0}, {0.7f}, 0},
      {"empty still draws", {}, {0.7f}, 0},
      {"float rounding leaves a remainder: falls back to 0", {0.1f, 0.2f}, {1.0f}, 0},
      {"float sums land exactly on the last weight", {0.1f, 0.5f}, {1.0f}, 1},
  };
  for (const auto& c : cases) {
    ExpectBothForms(c, [](const auto& w) { return RandomExtension::FitnessProportionateSelection(w); });
  }
}

TEST_F(RandomExtensionTest, WeightedFloatsSingleRoll) {
  // Here the draw is not scaled by the total. It is held against the running sums 0.2 and 0.5, so
  // 0.21 gives index 1. Anything above 0.5 falls back to 0, which lifts the real chance of index 0
  // from 0.2 to about 0.7.
  const Case cases[] = {
      {"first", {0.2f, 0.3f}, {0.1f}, 0},
      {"first, boundary", {0.2f, 0.3f}, {0.2f}, 0},
      {"second", {0.2f, 0.3f}, {0.21f}, 1},
      {"second, boundary", {0.2f, 0.3f}, {0.5f}, 1},
      {"above the total", {0.2f, 0.3f}, {0.51f}, 0},
      {"above the total, top", {0.2f, 0.3f}, {1.0f}, 0},
      {"empty still draws", {}, {0.4f}, 0},
  };
  for (const auto& c : cases) {
    ExpectBothForms(c, [](const auto& w) { return RandomExtension::WeightedFloatsSingleRoll(w); });
  }
}

TEST_F(RandomExtensionTest, WeightedFloatsMultipleRolls) {
  // Candidates are tried from the last index to the first, each with its own draw, and one is
  // accepted when the draw is at most its weight. In the third case 0.9 refuses 0.8, the zero
  // weight costs nothing, and 0.1 accepts index 0. The answer 0 can also mean that nobody
  // accepted.
  const Case cases[] = {
      {"last index accepts first", {0.5f, 0.5f}, {0.5f}, 1},
      {"last refuses, earlier accepts", {0.5f, 0.5f}, {0.6f, 0.4f}, 0},
      {"zero weight passed over without a draw", {0.5f, 0.0f, 0.8f}, {0.9f, 0.1f}, 0},
      {"negative weight passed over without a draw", {-1.0f, 0.3f}, {0.9f}, 0},
      {"none accepts", {0.2f, 0.2f, 0.2f}, {0.9f, 0.9f, 0.9f}, 0},
      {"all zero: no draw at all", {0, 0}, {}, 0},
      {"empty", {}, {}, 0},
  };
  for (const auto& c : cases) {
    ExpectBothForms(c, [](const auto& w) { return RandomExtension::WeightedFloatsMultipleRolls(w); });
  }
}

TEST_F(RandomExtensionTest, RoundRobinTournamentSelection) {
  // Ranked {0.2, 0.9, 0.9, 0.1}: index 2, 1 (equal weights, higher index first), 0, 3.
  const std::vector<float> w{0.2f, 0.9f, 0.9f, 0.1f};
  struct RoundCase {
    Case c;
    float alpha;
  };
  // Walking down the ranking, a candidate wins when its draw is greater than alpha; if all are
  // passed over, the last one ranked is the answer. With alpha 0.5 the draws 0.4 and 0.5 pass over
  // indices 2 and 1, and 0.51 takes index 0.
  const RoundCase cases[] = {
      {{"alpha 0: highest, higher index among equals", w, {0.001f}, 2}, 0.0f},
      {{"alpha 0: a draw of 0 passes over", w, {0.0f, 0.5f}, 1}, 0.0f},
      {{"alpha 1: every candidate passed, lowest weight", w, {1.0f, 1.0f, 1.0f, 1.0f}, 3}, 1.0f},
      {{"alpha 1: lowest index among equal lowest", {0.1f, 0.5f, 0.1f}, {0.3f, 0.3f, 0.3f}, 0}, 1.0f},
      {{"third rank", w, {0.4f, 0.5f, 0.51f}, 0}, 0.5f},
      {{"one weight", {7.0f}, {0.2f}, 0}, 0.5f},
  };
  for (const auto& rc : cases) {
    const float alpha = rc.alpha;
    ExpectBothForms(rc.c, [alpha](const auto& ws) { return RandomExtension::RoundRobinTournamentSelection(ws, alpha); });
  }
  // No weights: a safe 0 and no draw.
  Random::InitState(1);
  Random::ScriptValues({kSentinel});
  EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(std::vector<float>{}, 0.5f), 0);
  EXPECT_EQ(Random::ScriptedLeft(), 1);
}

TEST_F(RandomExtensionTest, UniformDistributionEnumCoversEveryDeclaredValue) {
  Random::ScriptRanges({3});
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Kind>(), Kind::TutorialEnemy);

  std::set<Kind> seen;
  for (int i = 0; i < 400; ++i) seen.insert(RandomExtension::UniformDistributionEnum<Kind>());
  EXPECT_EQ(seen.size(), 4u);

  // With nothing to choose from, the answer is the enumerator whose value is 0.
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Kind>(std::span<const Kind>()), Kind::Bouncer);
}

TEST_F(RandomExtensionTest, RealStreamFollowsTheWeights) {
  // The star drop's chance: 0.35 of many draws, within a generous margin.
  int trues = 0;
  // No script is set, so these draws come from the stream seeded in SetUp. The standard deviation
  // of the share is about 0.0034, so the margin of 0.02 is nearly six of them.
  for (int i = 0; i < 20000; ++i) trues += RandomExtension::WeightedBool(0.35f) ? 1 : 0;
  EXPECT_NEAR(trues / 20000.0, 0.35, 0.02);

  int counts[3] = {};
  const std::array<float, 3> spawn{1.0f, 2.0f, 1.0f};
  for (int i = 0; i < 20000; ++i) ++counts[RandomExtension::FitnessProportionateSelection(spawn)];
  EXPECT_NEAR(counts[0] / 20000.0, 0.25, 0.02);
  EXPECT_NEAR(counts[1] / 20000.0, 0.50, 0.02);
  EXPECT_NEAR(counts[2] / 20000.0, 0.25, 0.02);
}

}  // namespace
}  // namespace ka
