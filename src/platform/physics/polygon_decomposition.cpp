/*
 * Cuts outlines into convex pieces and wraps point sets in convex hulls. Decompose cleans the
 * outline, turns it counter-clockwise and refuses crossing edges; a convex outline is then kept
 * whole or sliced into a fan, and the rest goes to ear clipping, which yields triangles. The hull
 * functions share one path, welding close points and then running a monotone chain, and differ
 * only in where they keep their buffers. The steps after the winding fix read a positive cross
 * product as a left turn, so that order matters.
 */
#include "platform/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace ka {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Twice the signed area of triangle o, a, b: positive when b lies to the left of the line from o
// to a, 0 when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return Cross(a - o, b - o); }

// Drops repeated points and points on a straight line between their neighbours.
std::vector<Vector2> Clean(const std::vector<Vector2>& in) {
  std::vector<Vector2> p;
  for (Vector2 v : in) {
    // One non-finite point empties the whole outline, which Decompose then refuses.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    if (p.empty() || (v - p.back()).sqrMagnitude() > 1e-10f) p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).sqrMagnitude() <= 1e-10f) p.pop_back();
  bool removed = true;
  while (removed && p.size() >= 3) {
    removed = false;
    // After an erase the next point slides into slot i and is passed over, so the outer loop
    // repeats until a full pass removes nothing.
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      const Vector2 ab = b - a, bc = c - b;
      // Scaling by both edge lengths makes this a limit on the sine of the turn, so the size of
      // the outline does not matter. A spike that doubles straight back has a zero cross product
      // too and is removed.
      if (std::fabs(Cross(ab, bc)) <= 1e-6f * ab.magnitude() * bc.magnitude()) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  return p;
}

bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  // The ends of each segment lie strictly on opposite sides of the other: a proper crossing.
  // Touching and overlapping segments are left to the test below.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  auto on = [](Vector2 p, Vector2 q, Vector2 r, float cr) {  // r on segment pq, given collinear
    return cr == 0.0f && r.x >= std::min(p.x, q.x) && r.x <= std::max(p.x, q.x) && r.y >= std::min(p.y, q.y) &&
           r.y <= std::max(p.y, q.y);
  };
  return on(c, d, a, d1) || on(c, d, b, d2) || on(a, b, c, d3) || on(a, b, d, d4);
}

bool CrossesItself(const std::vector<Vector2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
      if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // The border counts as inside, so a vertex lying on the edge of a candidate ear blocks it.
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise simple polygon.
bool Triangulate(std::vector<Vector2> p, std::vector<std::vector<Vector2>>& out) {
  // Each round cuts off one corner, so n points end as n - 2 triangles, the last being what
  // remains after the loop.
  while (p.size() > 3) {
    bool clipped = false;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex corner
      bool empty = true;
      for (std::size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        if (InTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) return false;
  }
  out.push_back(p);
  return true;
}

}  // namespace

float PolygonDecomposition::SignedArea2(const std::vector<Vector2>& polygon) {
  return SignedArea2(polygon.data(), static_cast<int>(polygon.size()));
}

bool PolygonDecomposition::Decompose(const std::vector<Vector2>& outline, int maxVertices,
                                     std::vector<std::vector<Vector2>>& pieces) {
  pieces.clear();
  maxVertices = std::max(3, maxVertices);
  std::vector<Vector2> p = Clean(outline);
  if (p.size() < 3) return false;
  const float area2 = SignedArea2(p);
  // Written as a negated comparison so that a NaN area is refused too.
  if (!(std::fabs(area2) > 1e-8f)) return false;
  if (area2 < 0.0f) std::reverse(p.begin(), p.end());
  // This must come before the convexity test: a five-pointed star drawn in one stroke turns left
  // at each corner and would pass as convex.
  if (CrossesItself(p)) return false;

  const std::size_t n = p.size();
  bool convex = true;
  for (std::size_t i = 0; i < n && convex; ++i) convex = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) > 0.0f;
  if (convex) {
    const auto max = static_cast<std::size_t>(maxVertices);
    if (n <= max) {
      pieces.push_back(std::move(p));
      return true;
    }
    // A fan of convex slices sharing the first point.
    for (std::size_t i = 1; i + 1 < n; i += max - 2) {
      // With 10 points and a limit of 8, the slices are points 0 to 7 and then 0, 7, 8, 9.
      // Neighbouring slices share an edge, so no gap is left between them.
      std::vector<Vector2> slice{p[0]};
      for (std::size_t k = i; k <= std::min(i + max - 2, n - 1); ++k) slice.push_back(p[k]);
      pieces.push_back(std::move(slice));
    }
    return true;
  }
  if (!Triangulate(std::move(p), pieces)) {
    // Triangles clipped before the failure are dropped, so a refused outline leaves no pieces.
    pieces.clear();
    return false;
  }
  return true;
}

namespace {

// Copies the finite points of `points` to `out`, merging points closer than `weld`; -1 when a point
// is not finite.
int Weld(const Vector2* points, int count, float weld, Vector2* out) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Vector2 v = points[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return -1;
    // Compares with all the points kept so far, not just the previous one; the first point of a
    // cluster is the one that stays.
    const bool near = std::any_of(out, out + n, [&](Vector2 q) { return (q - v).sqrMagnitude() < weld * weld; });
    if (!near) out[n++] = v;
  }
  return n;
}

// Andrew's monotone chain over `n` welded points (sorted in place), dropping collinear points.
// `h` needs room for 2n points; returns the hull's size, 0 when it encloses nothing.
int MonotoneChain(Vector2* p, int n, Vector2* h) {
  if (n < 3) return 0;
  // The chain needs points from left to right, with ties in x ordered by y.
  std::sort(p, p + n, [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  // The rightmost point is already on the hull, so the way back starts at n - 2. The bound t keeps
  // this pass from popping the finished lower chain.
  for (int i = n - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0.0f) --k;
    h[k++] = p[i];
  }
  // The way back ends on the starting point again, so the last entry is a duplicate. Points on one
  // line leave 2 entries here and give 0.
  k = k > 0 ? k - 1 : 0;
  return k >= 3 ? k : 0;
}

}  // namespace

std::vector<Vector2> PolygonDecomposition::ConvexHull(const Vector2* points, int count, float weld) {
  if (count < 3) return {};
  std::vector<Vector2> p(static_cast<std::size_t>(count));
  const int n = Weld(points, count, weld, p.data());
  // Also catches the -1 for a non-finite point before n is used as a size.
  if (n < 3) return {};
  std::vector<Vector2> h(2 * static_cast<std::size_t>(n));
  h.resize(static_cast<std::size_t>(MonotoneChain(p.data(), n, h.data())));
  return h;
}

int PolygonDecomposition::ConvexHull(const Vector2* points, int count, float weld, Vector2* hull) {
  if (count < 3 || count > kMaxSmallHull) return 0;
  Vector2 p[kMaxSmallHull];
  Vector2 h[2 * kMaxSmallHull];
  const int n = Weld(points, count, weld, p);
  if (n < 3) return 0;
  const int k = MonotoneChain(p, n, h);
  // The chain needs up to 2n slots while it runs, more than the caller has to provide, so only the
  // finished hull is copied out.
  std::copy(h, h + k, hull);
  return k;
}

// Sums the cross products of successive corners; a counter-clockwise unit square gives 2. With a
// count of 0 the loop body, and so the modulo, does not run.
float PolygonDecomposition::SignedArea2(const Vector2* polygon, int count) {
  float a = 0.0f;
  for (int i = 0; i < count; ++i) a += Cross(polygon[i], polygon[(i + 1) % count]);
  return a;
}

}  // namespace ka
