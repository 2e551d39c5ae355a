// Rect: an axis-aligned rectangle by its lower-left corner and size (y grows upwards).
#pragma once
#include "platform/math/vector2.h"

namespace ka {

// Stores one corner and the size and works out the far corner and the centre on each call, so
// changing x or y moves the whole rectangle. Rect(2, 4, 6, 2) has max (8, 6) and center (5, 5).
// Sizes are kept as given: with a negative width xMax falls below xMin and Contains finds nothing.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(Vector2 pos, Vector2 size) : x(pos.x), y(pos.y), width(size.x), height(size.y) {}

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }

  /// True when `p` lies inside, edges included.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
  // Strict comparisons, unlike Contains: Rect(0, 0, 2, 2) and Rect(2, 0, 1, 1) share only an edge
  // and do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace ka
