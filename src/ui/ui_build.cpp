/*
 * Creates child rects and puts images and text on them, turning design units into canvas units on
 * the way. The placing methods build on the plain Child and scale sizes, positions and insets with
 * U, as Label does for its font size. The static methods use no unit, so the caller has to scale
 * whatever it sets on their results itself.
 */
#include "ui/ui_build.h"

#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ka {

float UiBuild::DesignUnit(const GameObject& element) {
  const auto* scaler = element.GetComponentInParent<CanvasScaler>();
  if (!scaler) return 1.0f;
  const float scale = scaler->ScaleFactorFor(kDesignScreen);
  // If the scaler gives the design screen a factor of 0.5, one design unit is 2 canvas units. A
  // factor of 0 or less falls back to 1, which avoids a division by zero.
  return scale > 0.0f ? 1.0f / scale : 1.0f;
}

// The cast is unchecked, so the object must have been created with a RectTransform, as Child and
// PrefabRoot do.
RectTransform& UiBuild::RectOf(GameObject& object) { return static_cast<RectTransform&>(object.transform()); }

std::unique_ptr<Transform> UiBuild::PrefabRoot() { return std::make_unique<RectTransform>(); }

RectTransform& UiBuild::Child(GameObject& parent, const std::string& name) {
  return RectOf(parent.CreateChildAs<RectTransform>(name));
}

RectTransform& UiBuild::Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size,
                              Vector2 at) const {
  // The anchor doubles as the pivot: with {1, 1} and an offset of {-20, -20}, the child's top
  // right corner lies 20 design units in from the parent's.
  return Child(parent, name, anchor, size, at, anchor);
}

RectTransform& UiBuild::Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at,
                              Vector2 pivot) const {
  RectTransform& r = Child(parent, name);
  r.SetAnchors(anchor, anchor);
  r.SetPivot(pivot);
  r.SetSizeDelta(U(size));
  r.SetAnchoredPosition(U(at));
  return r;
}

RectTransform& UiBuild::Centred(GameObject& parent, const std::string& name, Vector2 size, Vector2 at) const {
  return Child(parent, name, kMiddle, size, at);
}

RectTransform& UiBuild::Stretch(GameObject& parent, const std::string& name, Vector2 insetMin, Vector2 insetMax) const {
  RectTransform& r = Child(parent, name);
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  r.SetOffsetMin(U(insetMin));
  // Offsets point right and up, so an inset from the right and top edges has to be negated: 30
  // becomes -30.
  r.SetOffsetMax(-U(insetMax));
  return r;
}

Image& UiBuild::Fill(RectTransform& r, Color color, bool raycast) {
  Image& image = r.gameObject().AddComponent<Image>();
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

Image& UiBuild::Picture(RectTransform& r, const char* art, Color color, bool raycast) {
  return Picture(r, art ? Sprite::Load(art) : nullptr, color, raycast);
}

Image& UiBuild::Picture(RectTransform& r, Sprite* sprite, Color color, bool raycast) {
  Image& image = Fill(r, color, raycast);
  image.SetSprite(sprite);
  return image;
}

Text& UiBuild::Label(RectTransform& r, const std::string& text, float size, Color color, bool bold,
                     TextAnchor alignment) const {
  Text& t = r.gameObject().AddComponent<Text>();
  t.SetText(text);
  t.SetFontSize(U(size));
  t.SetAlignment(alignment);
  t.SetColor(color);
  t.SetHorizontalOverflow(_labelOverflow);
  t.SetRaycastTarget(false);
  if (bold) t.SetFontStyle(Text::FontStyle::Bold);
  return t;
}

}  // namespace ka
