/*
 * Supplies what drawable UI components share: the colour to draw, the hit test and the step from a
 * local rect to a screen quad. A subclass's Draw can turn its rect into a quad with Placement and
 * drop it when OnScreen rejects it.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace ka {

Color Graphic::drawColor() const {
  Color c = _color * _tint;
  c.a *= _alphaMultiplier;
  return c;
}

void Graphic::SetRaycastTarget(bool target) {
  LayoutUtility::SetInput(*this, _raycastTarget, target);  // pointer hits read it
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

QuadPlacement Graphic::Placement(const Canvas& canvas, const Rect& r) const {
  const Transform& t = transform();
  const Vector3 s = t.lossyScale();
  const float k = canvas.PixelsPerWorldUnit();
  QuadPlacement q;
  q.position = canvas.WorldToScreen(t.position());
  q.size = {r.width * s.x * k, r.height * s.y * k};
  // The pivot is where the local origin falls in the rect, as a fraction: x -30 with width 100
  // gives 0.3. A zero side takes 0.5 instead of dividing by zero.
  q.pivot = {r.width != 0.0f ? -r.x / r.width : 0.5f, r.height != 0.0f ? -r.y / r.height : 0.5f};
  q.rotation = t.rotation();
  return q;
}

// Tests the box around the corners, so a rotated quad near a screen corner may pass without
// showing; one that only touches an edge fails.
bool Graphic::OnScreen(const QuadPlacement& quad, const Renderer& renderer) {
  const PixelSize screen = renderer.ScreenSize();
  const auto c = quad.Corners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& v : c) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return x1 > 0.0f && y1 > 0.0f && x0 < static_cast<float>(screen.width) && y0 < static_cast<float>(screen.height);
}

}  // namespace ka
