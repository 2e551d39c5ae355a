// MenuLayout: the kit of the menu cards — UiBuild in design units (pixels of a 1920 x 1080 screen)
// with the controls every menu card shares: the cream card with its coloured header band and title,
// and the pill button with its press ripple. The menus, the dialogs, the shop and the missions
// are built with it, so they read as one game.
#pragma once
#include <functional>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "ui/ui_build.h"

namespace ka {

class Button;
class GameObject;
class RectTransform;
class Text;
struct MenuSettings;

class MenuLayout : public UiBuild {
 public:
  /// The pill buttons' art (432 x 128; its lower edge is the drop shadow).
  static constexpr Vector2 kButtonSize{432, 128};
  static constexpr const char* kGreenButton = "ui/button_green.svg";
  static constexpr const char* kBlueButton = "ui/button_blue.svg";
  static constexpr const char* kOrangeButton = "ui/button_orange.svg";
  static constexpr const char* kGreyButton = "ui/button_grey.svg";
  /// The cards' header band: its middle lies this far below the card's top edge.
  static constexpr float kCardHeaderMiddle = 76.0f;
  /// The smaller pill of a card's row of buttons.
  static constexpr Vector2 kCardButtonSize{kButtonSize.x * 100.0f / 128.0f, 100.0f};
  /// The card of the screens that stand in the main menu's place with the coin counter over them
  /// (the shop, the missions): short enough to fit under the top bar on a 21:9 screen.
  static constexpr Vector2 kCounterCardSize{1200, 740};
  /// The band at the top of the screen that the coin counter lives in, and the margin kept at the
  /// bottom, around a card under the top bar.
  static constexpr float kTopBarBand = 150.0f;
  static constexpr float kBottomMargin = 20.0f;

  MenuLayout(const GameObject& canvas, const MenuSettings& settings);

  /// The press ripple inside `button`'s rect, under its label.
  void Ripple(RectTransform& button, Color pressedColor) const;
  /// A pill button with a centred caption and the press ripple; it hangs from its middle.
  Button& MenuButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 at,
                     const std::string& label, const char* art, std::function<void()> onClick) const;
  /// A centred card that takes the presses on it (so they do not reach the shared background),
  /// with its title on the header band.
  RectTransform& Card(GameObject& content, const char* sprite, Vector2 size, const std::string& title,
                      Text** titleOut = nullptr) const;
  /// The part of `content` under the top bar, for a card that must stay clear of the coin counter:
  /// a card centred in it keeps the counter off its corner at every shape from 4:3 to 21:9.
  GameObject& CardArea(GameObject& content) const;
  /// The card's picture alone, centred on `content`, named "Panel".
  RectTransform& Panel(GameObject& content, const char* sprite, Vector2 size) const;

 private:
  Color _pressedColor;
  float _animationDuration;
};

}  // namespace ka
