#include "services/cross_promotion.h"

#include <string>

#include "effects/ui_rect_transform_punch_scale_animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_build.h"

namespace ka {

namespace {

using CrossPromotionType = UIMarketingController::CrossPromotionType;

constexpr const char* kCardArt = "ui/cross_promotion_card.svg";
constexpr const char* kBadgeArt = "ui/cross_promotion_badge.svg";
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.3f};
// Inside the card's gold rim.
constexpr float kIconInset = 6.0f;
constexpr float kBadgeSize = 22.0f;
// Design pixels (1920 x 1080) the side panels sit above the middle of the screen.
constexpr float kSideRaise = 60.0f;

// The panel is built in the canvas's own units and scaled as a whole.
constexpr UiBuild kit;

/// The point of the screen edge the panel hangs from; it is also the panel's pivot.
Vector2 EdgePoint(CrossPromotionType type) {
  switch (type) {
    case CrossPromotionType::Bottom: return {0.5f, 0.0f};
    case CrossPromotionType::Left: return {0.0f, 0.5f};
    case CrossPromotionType::Right: return {1.0f, 0.5f};
  }
  return {0.5f, 0.5f};
}

const char* SideName(CrossPromotionType type) {
  switch (type) {
    case CrossPromotionType::Bottom: return "Bottom";
    case CrossPromotionType::Left: return "Left";
    case CrossPromotionType::Right: return "Right";
  }
  return "";
}

}  // namespace

GameObject& CrossPromotion::BuildPanel(GameObject& parent, CrossPromotionType type, std::function<void()> clicked) {
  const Vector2 edge = EdgePoint(type);
  const std::string side = SideName(type);
  const Vector2 size{kPanelSize, kPanelSize};

  RectTransform& container = kit.Child(parent, std::string("Cross Promotion ") + side + " Container", edge, size);
  const float unit = UiBuild::DesignUnit(parent);  // the same size on any canvas
  container.SetLocalScale({kEdgeScale * unit, kEdgeScale * unit, 1.0f});
  // On the sides, a little above the middle: clear of the menu's row of buttons.
  if (type != CrossPromotionType::Bottom) container.SetAnchoredPosition({0.0f, kSideRaise * unit});

  GameObject& panel =
      kit.Child(container.gameObject(), std::string("Cross Promotion ") + side, edge, size).gameObject();
  auto& component = panel.AddComponent<CrossPromotion>();

  // The body pulses as one: shadow, card, icon and badge.
  RectTransform& body = kit.Centred(panel, "Body", size);
  auto& pulse = body.gameObject().AddComponent<UIRectTransformPunchScaleAnimator>();
  pulse._animationPunchScale = {0.08f, 0.08f, 0.08f};
  pulse._animationVibrato = 6;
  pulse._duration = 0.5f;
  pulse._nextAnimationDelay = 1.5f;
  pulse._animateOnPause = true;

  RectTransform& shadow = kit.Stretch(body.gameObject(), "Shadow");
  shadow.SetAnchoredPosition({0.0f, -2.5f});
  UiBuild::Picture(shadow, kCardArt, kShadow);

  RectTransform& card = kit.Stretch(body.gameObject(), "Card");
  Image& cardImage = UiBuild::Picture(card, kCardArt, Color::white(), /*raycast=*/true);
  Button& button = card.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(&cardImage);
  if (clicked) button.onClick().AddListener(std::move(clicked));

  const Vector2 iconInset{kIconInset, kIconInset};
  RectTransform& icon = kit.Stretch(card.gameObject(), "Icon", iconInset, iconInset);
  component._rawIconImage = &UiBuild::Fill(icon, Color::white());
  component._rawIconImage->SetPreserveAspect(true);

  // "Play" sits on the icon's inner corner, inside the card, so the hidden panel hides it too.
  RectTransform& badge = kit.Child(card.gameObject(), "Badge", {1.0f, 0.0f}, {kBadgeSize, kBadgeSize}, {-1.5f, 1.5f});
  UiBuild::Picture(badge, kBadgeArt).SetPreserveAspect(true);
  return panel;
}

}  // namespace ka
