// Ease: the standard easing equations.
#include "platform/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>

namespace ka::Easing {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
// Elastic period for a curve of length 1; the in-out curve stretches it by half.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;

// Four pieces of one parabola, each shifted to meet its neighbour at 1: the first reaches 7.5625 *
// (1 / 2.75)^2 = 1, and the next dips to 0.75 at t = 1.5 / 2.75 before rising to 1 again. The
// later dips reach 0.9375 and 0.984375.
float OutBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float InElastic(float t, float period) {
  // The quarter-period shift puts the sine at -1 when the shifted t is 0, so the curve ends at 1.
  const float s = period / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float OutElastic(float t, float period) {
  // Here the same shift makes the sine -1 at t = 0, which cancels the + 1 and starts the curve at
  // 0.
  const float s = period / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

// Indexed by the numeric value of Ease, so the order must match the enumerators; Name and Parse
// both rely on it.
constexpr std::array<std::string_view, kCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

// Maps progress t to eased progress. The first test is written as a negation so that NaN also
// gives 0. Past the two tests t lies strictly between 0 and 1, which keeps the square roots of the
// circular curves real.
float Evaluate(Ease ease, float t) {
  // The ends are exact for every curve, so a finished tween lands on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;

  const float s = kBackOvershoot;
  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);

    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The halves mirror each other about (0.5, 0.5): 0.25 gives 0.125 and 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);

    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { const float u = t - 1.0f; return u * u * u + 1.0f; }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // u runs from -1 to 0 over the second half; its odd power stays negative, so the sum
      // approaches 1 from below.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }

    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { const float u = t - 1.0f; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }

    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { const float u = t - 1.0f; return u * u * u * u * u + 1.0f; }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }

    // Near t = 0 this is about 0.001, not 0; the early return supplies the exact start.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);

    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: { const float u = t - 1.0f; return std::sqrt(1.0f - u * u); }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }

    // Negative while t is below s / (s + 1), so callers must accept values outside 0 to 1.
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: { const float u = t - 1.0f; return u * u * ((s + 1.0f) * u + s) + 1.0f; }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
      u -= 2.0f;
      return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }

    case Ease::InElastic: return InElastic(t, kElasticPeriod);
    case Ease::OutElastic: return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      if (t < 0.5f) return 0.5f * InElastic(2.0f * t, kElasticInOutPeriod);
      return 0.5f * OutElastic(2.0f * t - 1.0f, kElasticInOutPeriod) + 0.5f;

    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // For t = 0.25 this is 0.5 * (1 - OutBounce(0.5)) = 0.5 * (1 - 0.765625), about 0.117.
      if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
      return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
  }
  return t;
}

std::string_view Name(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : std::string_view{"Linear"};
}

// Matches the whole name without regard to case, so "outquad" gives the entry at index 5, OutQuad.
// An unknown name gives nullopt, whereas Name falls back to "Linear".
std::optional<Ease> Parse(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view n = kNames[i];
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < n.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace ka::Easing
