// Renderer: the parts of the interface that need no backend.
#include "platform/render/renderer.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace ka {

namespace {
// Not owned. A renderer destroyed while current has to clear this first, as ~SdlRenderer does, or
// Current() returns a dangling pointer.
Renderer* g_current = nullptr;
}

Renderer* Renderer::Current() { return g_current; }
void Renderer::SetCurrent(Renderer* renderer) { g_current = renderer; }

// Measures the edges from the pivot, then turns them about it. A 100 x 40 quad with a centred
// pivot, turned 90 degrees, has its bottom-right offset (50, -20) land at (20, 50).
std::array<Vector2, 4> QuadPlacement::Corners() const {
  const float l = -pivot.x * size.x, r = (1.0f - pivot.x) * size.x;
  const float b = -pivot.y * size.y, t = (1.0f - pivot.y) * size.y;
  const float rad = rotation * Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  auto at = [&](float x, float y) { return Vector2{position.x + x * c - y * s, position.y + x * s + y * c}; };
  return {at(l, b), at(r, b), at(r, t), at(l, t)};
}

QuadPlacement QuadPlacement::FromRect(const Rect& rect) {
  QuadPlacement q;
  q.position = rect.position();
  q.size = rect.size();
  // The default centre pivot would shift the quad by half its size.
  q.pivot = {0.0f, 0.0f};
  return q;
}

std::array<std::uint8_t, 4> PixelBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  // The fields are set independently, so `rgba` may hold fewer bytes than the dimensions imply.
  if (i + 3 >= rgba.size()) return {0, 0, 0, 0};
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace ka
