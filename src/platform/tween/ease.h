// Ease: the easing curves of the tween library — the standard (Penner) equations.
//
// Every curve maps progress t in [0, 1] to eased progress, 0 at 0 and exactly 1 at 1; back and
// elastic curves leave [0, 1] on the way. Tweens default to OutQuad, sequences to Linear.
#pragma once
#include <optional>
#include <string_view>

namespace ka {

enum class Ease : unsigned char {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

namespace Easing {

/// The ease a tween gets when none is set.
inline constexpr Ease kDefault = Ease::OutQuad;
/// How far the back curves swing past their ends.
inline constexpr float kBackOvershoot = 1.70158f;
/// Number of curves (for tables and content validation).
inline constexpr int kCount = static_cast<int>(Ease::InOutBounce) + 1;

/// Eased progress at `t`; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);
/// "OutBack" and so on.
std::string_view Name(Ease ease);
/// The ease with that name (case-insensitive, as content files write it), or nothing.
std::optional<Ease> Parse(std::string_view name);

}  // namespace Easing
}  // namespace ka
