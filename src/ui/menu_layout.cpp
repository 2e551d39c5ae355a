/*
 * Assembles recurring menu pieces, namely buttons with a press ripple, picture panels and titled
 * cards, from the placing and drawing helpers of UiBuild. The ripple's colour and duration come
 * from the settings given at construction, and MenuButton applies them through Ripple. Card is a
 * Panel with a heading added.
 */
#include "ui/menu_layout.h"

#include <algorithm>
#include <utility>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/menu_settings.h"
#include "ui/ui_button_android_native_animation.h"

namespace ka {

MenuLayout::MenuLayout(const GameObject& canvas, const MenuSettings& settings)
    : UiBuild(DesignUnit(canvas)), _pressedColor(settings.pressedColor), _animationDuration(settings.animationDuration) {}

void MenuLayout::Ripple(RectTransform& button, Color pressedColor) const {
  RectTransform& area = Stretch(button.gameObject(), "Ripple Area");
  // The circle is larger than the button, so the mask cuts it off at the button's edges.
  area.gameObject().AddComponent<RectMask2D>();
  const Vector2 size = button.sizeDelta();
  // Measured by the longer side, so the button must have its size before this call: 400 x 100
  // gives a circle 880 across.
  const float diameter = 2.2f * std::max(size.x, size.y);
  RectTransform& circle = UiBuild::Child(area.gameObject(), "Ripple");
  circle.SetSizeDelta({diameter, diameter});
  Image& image = Picture(circle, "menu_circle.svg", pressedColor);
  auto& ripple = button.gameObject().AddComponent<UIButtonAndroidNativeAnimation>();
  ripple._circleImage = &image;
  ripple._pressedColor = pressedColor;
  ripple._animationDuration = _animationDuration;
}

Button& MenuLayout::MenuButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at,
                               const std::string& label, const char* art, std::function<void()> onClick) const {
  RectTransform& r = Child(parent, name, anchor, size, at, kMiddle);
  Picture(r, art, Color::white(), /*raycast=*/true);
  auto& button = r.gameObject().AddComponent<Button>();
  // Added before the caption, so that the text, as the later child, is drawn over the ripple.
  Ripple(r, _pressedColor);
  // The caption sits above the art's shadow.
  const float k = size.y / kButtonSize.y;
  // Insets and font size scale with the button's height: at half of kButtonSize.y the side inset
  // is 15 and the font 23.
  Label(Stretch(r.gameObject(), "Text", {30 * k, 14 * k}, {30 * k, 0}), label, 46 * k, Color::white(), true);
  // An empty function adds no listener; the caller can attach one to the returned button.
  if (onClick) button.onClick().AddListener(std::move(onClick));
  return button;
}

RectTransform& MenuLayout::Card(GameObject& content, const char* sprite, Vector2 size, const std::string& title,
                                Text** titleOut) const {
  RectTransform& card = Panel(content, sprite, size);
  // Half the height is the card's top edge seen from its centre, so the title keeps its distance
  // from the top whatever the size.
  Text& text = Label(Centred(card.gameObject(), "Title", {size.x - 80, 110}, {0, size.y * 0.5f - kCardHeaderMiddle}),
                     title, 74, Color::white(), true);
  if (titleOut) *titleOut = &text;
  return card;
}

GameObject& MenuLayout::CardArea(GameObject& content) const {
  return Stretch(content, "Card Area", {0, kBottomMargin}, {0, kTopBarBand}).gameObject();
}

RectTransform& MenuLayout::Panel(GameObject& content, const char* sprite, Vector2 size) const {
  RectTransform& panel = Centred(content, "Panel", size);
  Picture(panel, sprite, Color::white(), /*raycast=*/true);
  return panel;
}

}  // namespace ka
