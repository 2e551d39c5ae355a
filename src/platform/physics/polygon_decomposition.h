// PolygonDecomposition: splits a polygon outline into the convex pieces a physics shape can take.
#pragma once
#include <vector>

#include "platform/math/vector2.h"

namespace ka {

class PolygonDecomposition {
 public:
  /// Splits a simple polygon (either winding; repeated and collinear points allowed) into convex,
  /// counter-clockwise pieces of at most `maxVertices` points that together cover it exactly.
  /// Returns false, with no pieces, for an outline that encloses no area or crosses itself.
  static bool Decompose(const std::vector<Vector2>& outline, int maxVertices,
                        std::vector<std::vector<Vector2>>& pieces);

  /// The convex hull (counter-clockwise) of `points`, merging points closer than `weld`.
  static std::vector<Vector2> ConvexHull(const Vector2* points, int count, float weld);
  /// The same hull of at most kMaxSmallHull points, written to `hull` (room for `count` points)
  /// without touching the heap; returns its size, 0 when it encloses nothing or `count` is larger.
  static int ConvexHull(const Vector2* points, int count, float weld, Vector2* hull);
  static constexpr int kMaxSmallHull = 8;
  /// Twice the signed area (positive when counter-clockwise).
  static float SignedArea2(const std::vector<Vector2>& polygon);
  static float SignedArea2(const Vector2* polygon, int count);
};

}  // namespace ka
