#include "util/random_extension.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ka {
namespace {
// Float order with NaN below every number, so a bad weight cannot break the sort.
bool WeightLess(float a, float b) { return std::isnan(a) ? !std::isnan(b) : a < b; }
}  // namespace

bool RandomExtension::WeightedBool(float truePercentage) {
  if (truePercentage <= 0.0f) return false;
  return Random::value() <= truePercentage;
}

int RandomExtension::FitnessProportionateSelection(std::span<const float> weights) {
  float sum = 0.0f;
  for (const float w : weights) sum += w;
  // The draw is made even for no weights, so the stream advances the same way every call.
  float target = sum * Random::value();
  for (std::size_t i = 0; i < weights.size(); ++i) {
    target -= weights[i];
    if (target <= 0.0f) return static_cast<int>(i);
  }
  return 0;
}

int RandomExtension::FitnessProportionateSelection(const std::vector<float>& weights) {
  return FitnessProportionateSelection(std::span<const float>(weights));
}

int RandomExtension::WeightedFloatsSingleRoll(std::span<const float> weights) {
  float r = Random::value();
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (r <= weights[i]) return static_cast<int>(i);
    r -= weights[i];
  }
  return 0;
}

int RandomExtension::WeightedFloatsSingleRoll(const std::vector<float>& weights) {
  return WeightedFloatsSingleRoll(std::span<const float>(weights));
}

int RandomExtension::WeightedFloatsMultipleRolls(std::span<const float> weights) {
  for (std::size_t i = weights.size(); i-- > 0;) {
    if (weights[i] > 0.0f && Random::value() <= weights[i]) return static_cast<int>(i);
  }
  return 0;
}

int RandomExtension::WeightedFloatsMultipleRolls(const std::vector<float>& weights) {
  return WeightedFloatsMultipleRolls(std::span<const float>(weights));
}

int RandomExtension::RoundRobinTournamentSelection(std::span<const float> weights, float alpha) {
  if (weights.empty()) return 0;
  std::vector<std::pair<float, int>> ranked;
  ranked.reserve(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) ranked.emplace_back(weights[i], static_cast<int>(i));
  // Ascending and stable, then reversed: highest weight first, and among equal weights the higher
  // index first.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return WeightLess(a.first, b.first); });
  std::reverse(ranked.begin(), ranked.end());
  for (const auto& candidate : ranked) {
    if (Random::value() > alpha) return candidate.second;
  }
  return ranked.back().second;
}

int RandomExtension::RoundRobinTournamentSelection(const std::vector<float>& weights, float alpha) {
  return RoundRobinTournamentSelection(std::span<const float>(weights), alpha);
}

}  // namespace ka
