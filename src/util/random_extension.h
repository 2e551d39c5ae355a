// RandomExtension: weighted and uniform selection over the one shared random stream.
// Every helper takes its weights as a span (fixed-size arrays) or as a vector (growable lists); both
// forms draw the same way. The draw rules decide enemy spawns and star drops, so they are exact:
// comparisons, draw counts and fallbacks are part of the contract.
#pragma once
#include <array>
#include <span>
#include <vector>

#include "platform/math/random.h"

namespace ka {

/// The declared values of an enumeration, in declaration order, for UniformDistributionEnum.
/// Specialise next to the enum: `template <> struct EnumValues<Foo::Kind> { static constexpr
/// std::array values{Foo::Kind::A, Foo::Kind::B}; };`
template <typename E>
struct EnumValues;

class RandomExtension {
 public:
  /// True with chance `truePercentage` (a fraction 0..1). At or below 0 it is false without a draw.
  static bool WeightedBool(float truePercentage);

  /// Roulette wheel: an index chosen in proportion to its weight; 0 when nothing was chosen.
  static int FitnessProportionateSelection(std::span<const float> weights);
  static int FitnessProportionateSelection(const std::vector<float>& weights);

  /// One draw walked through the weights as probabilities; 0 when the draw passes them all.
  static int WeightedFloatsSingleRoll(std::span<const float> weights);
  static int WeightedFloatsSingleRoll(const std::vector<float>& weights);

  /// One draw per positive weight, from the last index down; 0 when none accepts.
  static int WeightedFloatsMultipleRolls(std::span<const float> weights);
  static int WeightedFloatsMultipleRolls(const std::vector<float>& weights);

  /// Rank selection: candidates from the highest weight down, each passed over with chance `alpha`;
  /// the lowest-ranked one when all are passed over (0 for no weights at all).
  static int RoundRobinTournamentSelection(std::span<const float> weights, float alpha);
  static int RoundRobinTournamentSelection(const std::vector<float>& weights, float alpha);

  /// One of `values`, each equally likely; the enum's zero value when there are none.
  template <typename E>
  static E UniformDistributionEnum(std::span<const E> values) {
    if (values.empty()) return E{};
    return values[static_cast<std::size_t>(Random::Range(0, static_cast<int>(values.size())))];
  }
  /// One of the enum's declared values (see EnumValues), each equally likely.
  template <typename E>
  static E UniformDistributionEnum() {
    return UniformDistributionEnum<E>(std::span<const E>(EnumValues<E>::values));
  }
};

}  // namespace ka
