// TextAnchor: where content sits in a rect — a text's lines, a layout group's children.
#pragma once

namespace ka {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// 0 left, 0.5 centre, 1 right.
inline float HorizontalAlignment(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0 top, 0.5 middle, 1 bottom (counted from the top, as layouts fill).
inline float VerticalAlignmentFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace ka
