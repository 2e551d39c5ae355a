// UiBuild: the small steps the screens' layout builders share — a child rect placed at an anchor,
// one stretched over its parent, a plain block of colour, a picture, a line of text.
#pragma once
#include <string>

#include "platform/math/color.h"
#include "platform/render/sprite.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"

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

/// A picture (an SVG of assets/art, or none for a plain block) tinted `color`.
inline Image& Picture(RectTransform& r, const char* sprite, Color color = Color::white(), bool raycast = false) {
  Image& image = Fill(r, color, raycast);
  if (sprite) image.SetSprite(Sprite::Load(sprite));
  return image;
}

/// A line of text that takes no presses.
inline Text& Label(RectTransform& r, const std::string& text, float size, Color color, bool bold = false,
                   TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text& t = r.gameObject().AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(size);
  t.SetAlignment(alignment);
  t.SetColor(color);
  t.SetRaycastTarget(false);
  if (bold) t.SetFontStyle(Text::FontStyle::Bold);
  return t;
}

}  // namespace ka::UiBuild
