/*
 * Checks how outlines are cut into convex pieces and how loose points become a hull. A good split
 * is judged by its properties rather than by exact corners: each piece is small enough, convex and
 * counter-clockwise, and the areas add up to the outline's. Bad outlines must be refused with an
 * empty result.
 */
#include "platform/physics/polygon_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ka {
namespace {

float Area(const std::vector<Vector2>& p) { return PolygonDecomposition::SignedArea2(p) * 0.5f; }

// Takes the cross product at each corner, wrapping past the end. The test is strict, so a straight
// run such as (0,0), (1,0), (2,0) gives 0 and fails, as does a repeated point.
bool ConvexCcw(const std::vector<Vector2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b - a).x * (c - b).y - (b - a).y * (c - b).x <= 0.0f) return false;
  }
  return true;
}

TEST(PolygonDecompositionTest, SplitsIntoConvexPiecesThatCoverTheOutline) {
  std::vector<Vector2> twelve;
  // Twelve corners, 30 degrees apart, are already convex but over the limit of 8, so the shape has
  // to be cut for its corner count alone.
  for (int i = 0; i < 12; ++i)
    twelve.push_back({std::cos(static_cast<float>(i) * 0.5235988f), std::sin(static_cast<float>(i) * 0.5235988f)});
  std::vector<Vector2> clockwiseL{{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};
  struct Case {
    const char* name;
    std::vector<Vector2> outline;
    std::size_t pieces;  // 0: any number above 1
  };
  const Case cases[] = {
      {"convex square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"repeats and a straight run", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1},
      {"twelve sides", twelve, 2},
      {"clockwise L", clockwiseL, 0},
      {"star", {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<Vector2>> pieces;
    ASSERT_TRUE(PolygonDecomposition::Decompose(c.outline, 8, pieces));
    if (c.pieces) {
      EXPECT_EQ(pieces.size(), c.pieces);
    } else {
      EXPECT_GT(pieces.size(), 1u);
    }
    // The pieces have positive area, so gaps lower the sum and overlaps raise it. The L must come
    // to 3; its own signed area is -3 because it runs clockwise, hence the fabs below.
    float total = 0;
    for (const auto& p : pieces) {
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(ConvexCcw(p));
      total += Area(p);
    }
    EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4f);
  }
}

TEST(PolygonDecompositionTest, RefusesOutlinesWithoutAreaOrThatCrossThemselves) {
  const std::vector<std::vector<Vector2>> bad = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}},                   // a line
      {{0, 0}, {1, 1}, {1, 0}, {0, 1}},           // a bow tie
      {{0, 0}, {NAN, 0}, {1, 1}},
  };
  for (const auto& outline : bad) {
    // Starts with one leftover piece, so the check for empty shows that a refusal also clears the
    // output.
    std::vector<std::vector<Vector2>> pieces{{}};
    EXPECT_FALSE(PolygonDecomposition::Decompose(outline, 8, pieces));
    EXPECT_TRUE(pieces.empty());
  }
}

TEST(PolygonDecompositionTest, HullWeldsNearPointsAndDropsInnerOnes) {
  const Vector2 pts[] = {{0, 0}, {1, 0}, {1.001f, 0.0005f}, {1, 1}, {0.5f, 0.5f}, {0, 1}, {0.5f, 0}};
  // (1.001, 0.0005) lies within 0.005 of (1, 0) and merges with it, (0.5, 0.5) is inside and (0.5,
  // 0) is on an edge, so seven points leave four corners.
  const auto hull = PolygonDecomposition::ConvexHull(pts, 7, 0.005f);
  EXPECT_EQ(hull.size(), 4u);
  EXPECT_TRUE(ConvexCcw(hull));
  // These three points are all within 0.005 of each other, so welding leaves too few for a polygon
  // and the hull is empty.
  const Vector2 flat[] = {{0, 0}, {0.001f, 0.001f}, {0.002f, 0}};
  EXPECT_TRUE(PolygonDecomposition::ConvexHull(flat, 3, 0.005f).empty());
}

}  // namespace
}  // namespace ka
