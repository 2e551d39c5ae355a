#include "ui/shop_screen_prefabs.h"

#include <memory>
#include <string>

#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/shop_item.h"
#include "ui/mission_screen_prefabs.h"
#include "ui/shop_page_scroll.h"
#include "ui/ui_animator.h"
#include "ui/ui_build.h"
#include "ui/ui_shop.h"

namespace ka {
namespace {

// Drawn in the canvas's own units: the scene builder scales the panel as a whole.
constexpr UiBuild kit;

void BuildShopItem(GameObject& root) {
  RectTransform& page = UiBuild::RectOf(root);
  page.SetSizeDelta({ShopScreenPrefabs::kPageWidth, ShopScreenPrefabs::kPageHeight});
  auto& layout = root.AddComponent<LayoutElement>();
  layout.SetPreferredWidth(ShopScreenPrefabs::kPageWidth);
  layout.SetMinWidth(ShopScreenPrefabs::kPageWidth);
  // A see-through card that takes the presses for the whole page.
  UiBuild::Fill(page, {1, 1, 1, 0.04f}, /*raycast=*/true);

  const Color white{1, 1, 1, 1};
  Text& title = kit.Label(kit.Child(root, "Title Text", {0.5f, 1}, {260, 26}, {0, -6}), "", 17, white, true);
  RectTransform& picture = kit.Centred(root, "Item Image", {92, 92}, {0, 10});
  Image& image = UiBuild::Fill(picture, white);
  image.SetPreserveAspect(true);

  RectTransform& pricePanel = kit.Child(root, "Price Panel", {0.5f, 0}, {110, 24}, {0, 30});
  UiBuild::Fill(pricePanel, {0, 0, 0, 0.35f});
  RectTransform& coin = kit.Child(pricePanel.gameObject(), "Coin", {0, 0.5f}, {18, 18}, {8, 0});
  UiBuild::Picture(coin, "hud_coin.svg").SetPreserveAspect(true);
  Text& price = kit.Label(kit.Child(pricePanel.gameObject(), "Price Text", {1, 0.5f}, {76, 22}, {-8, 0}), "", 15,
                          MissionScreenPrefabs::kGold, true, TextAnchor::MiddleRight);

  Text& info = kit.Label(kit.Child(root, "Item Info Text", {0.5f, 0}, {260, 20}, {0, 6}), "", 12,
                         MissionScreenPrefabs::kGreen, true);

  auto& item = root.AddComponent<ShopItem>();
  item._titleText = &title;
  item._itemImage = &image;
  item._priceText = &price;
  item._itemInfoText = &info;
  ShopItem* press = &item;
  root.AddComponent<Button>().onClick().AddListener([press] { press->InteractItem(); });
}

Button& PageButton(GameObject& parent, const std::string& name, Vector2 anchor, float x, const std::string& caption) {
  RectTransform& r = kit.Child(parent, name, anchor, {30, 44}, {x, 0});
  UiBuild::Fill(r, MissionScreenPrefabs::kItemColor, /*raycast=*/true);
  kit.Label(kit.Stretch(r.gameObject(), "Caption"), caption, 20, MissionScreenPrefabs::kGold, true);
  return r.gameObject().AddComponent<Button>();
}

}  // namespace

void ShopScreenPrefabs::RegisterPrefabs() { Prefabs::Register(kShopItem, BuildShopItem, UiBuild::PrefabRoot); }

UIShop& ShopScreenPrefabs::BuildShopScreen(GameObject& canvas) {
  RegisterPrefabs();
  auto [root, animator, shop, content] = kit.Screen<UIShop>(canvas, "UI Shop");
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);

  RectTransform& panel = kit.Centred(content, "Panel", {kPageWidth + 100, 262});
  UiBuild::Fill(panel, MissionScreenPrefabs::kPanelColor, /*raycast=*/true);
  kit.Label(kit.Child(panel.gameObject(), "Title", {0.5f, 1}, {300, 30}, {0, -4}), "SHOP", 20,
            MissionScreenPrefabs::kGold, true);

  RectTransform& view = kit.Child(panel.gameObject(), "Scroll View", {0.5f, 0}, {kPageWidth, kPageHeight}, {0, 16});
  UiBuild::Fill(view, {0, 0, 0, 0.18f}, /*raycast=*/true);
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& list = UiBuild::Child(view.gameObject(), "Content");
  list.SetAnchors({0, 0}, {0, 1});
  list.SetPivot({0, 0.5f});
  list.SetSizeDelta({0, 0});
  auto& group = list.gameObject().AddComponent<HorizontalLayoutGroup>();
  group.SetChildForceExpandWidth(false);
  list.gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&list);
  scroll.SetVertical(false);
  scroll.SetInertia(false);

  auto& pages = view.gameObject().AddComponent<ShopPageScroll>();
  pages._previousButton = &PageButton(panel.gameObject(), "Previous Button", {0, 0.5f}, 12, "<");
  pages._nextButton = &PageButton(panel.gameObject(), "Next Button", {1, 0.5f}, -12, ">");

  GameObject* item = Prefabs::Instantiate(kShopItem, &list.gameObject());
  if (item) item->SetName("Shop Item (1)");
  shop._shopItemContainerTransform = &list;
  root.SetActive(true);
  return shop;
}

}  // namespace ka
