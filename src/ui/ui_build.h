// UiBuild: the small steps the screens' layout builders share — a child rect placed at an anchor,
// one stretched over its parent, a plain block of colour.
#pragma once
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ka::UiBuild {

inline RectTransform& RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

/// A child rect anchored at `anchor` (normalised in the parent), its pivot there too.
inline RectTransform& Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at = {}) {
  RectTransform& r = RectOf(parent.CreateChildAs<RectTransform>(name));
  r.SetAnchors(anchor, anchor);
  r.SetPivot(anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(at);
  return r;
}

/// A child rect over the whole parent, `inset` in from every edge.
inline RectTransform& Stretch(GameObject& parent, const std::string& name, float inset = 0.0f) {
  RectTransform& r = RectOf(parent.CreateChildAs<RectTransform>(name));
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({-2.0f * inset, -2.0f * inset});
  return r;
}

/// A plain block of colour over the rect; a raycast target when it should take presses.
inline Image& Fill(RectTransform& r, Color color, bool raycast = false) {
  Image& image = r.gameObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

}  // namespace ka::UiBuild
