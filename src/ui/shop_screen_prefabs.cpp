#include "ui/shop_screen_prefabs.h"

#include <memory>
#include <string>

#include "platform/render/sprite.h"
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

using UiBuild::Child;
using UiBuild::Fill;
using UiBuild::Label;
using UiBuild::RectOf;
using UiBuild::Stretch;



void BuildShopItem(GameObject& root) {
  RectTransform& page = RectOf(root);
  page.SetSizeDelta({ShopScreenPrefabs::kPageWidth, ShopScreenPrefabs::kPageHeight});
  auto& layout = root.AddComponent<LayoutElement>();
  layout.SetPreferredWidth(ShopScreenPrefabs::kPageWidth);
  layout.SetMinWidth(ShopScreenPrefabs::kPageWidth);
  // A see-through card that takes the presses for the whole page.
  Fill(page, {1, 1, 1, 0.04f}, /*raycast=*/true);

  const Color white{1, 1, 1, 1};
  Text& title = Label(Child(root, "Title Text", {0.5f, 1}, {260, 26}, {0, -6}), "", 17, white, true);
  RectTransform& picture = Child(root, "Item Image", {0.5f, 0.5f}, {92, 92}, {0, 10});
  picture.SetPivot({0.5f, 0.5f});
  Image& image = Fill(picture, white);
  image.SetPreserveAspect(true);

  RectTransform& pricePanel = Child(root, "Price Panel", {0.5f, 0}, {110, 24}, {0, 30});
  Fill(pricePanel, {0, 0, 0, 0.35f});
  RectTransform& coin = Child(pricePanel.gameObject(), "Coin", {0, 0.5f}, {18, 18}, {8, 0});
  Image& coinImage = Fill(coin, white);
  coinImage.SetSprite(Sprite::Load("hud_coin.svg"));
  coinImage.SetPreserveAspect(true);
  Text& price = Label(Child(pricePanel.gameObject(), "Price Text", {1, 0.5f}, {76, 22}, {-8, 0}), "", 15,
                      MissionScreenPrefabs::kGold, true, TextAnchor::MiddleRight);

  Text& info = Label(Child(root, "Item Info Text", {0.5f, 0}, {260, 20}, {0, 6}), "", 12,
                     MissionScreenPrefabs::kGreen, true);

  auto& item = root.AddComponent<ShopItem>();
  item._titleText = &title;
  item._itemImage = &image;
  item._priceText = &price;
  item._itemInfoText = &info;
  ShopItem* press = &item;
  root.AddComponent<Button>().onClick().AddListener([press] { press->InteractItem(); });
}

std::unique_ptr<Transform> MakeRectTransform() { return std::make_unique<RectTransform>(); }

Button& PageButton(GameObject& parent, const std::string& name, Vector2 anchor, float x, const std::string& caption) {
  RectTransform& r = Child(parent, name, anchor, {30, 44}, {x, 0});
  Fill(r, MissionScreenPrefabs::kItemColor, /*raycast=*/true);
  Label(Stretch(r.gameObject(), "Caption"), caption, 20, MissionScreenPrefabs::kGold, true);
  return r.gameObject().AddComponent<Button>();
}

}  // namespace

void ShopScreenPrefabs::RegisterPrefabs() { Prefabs::Register(kShopItem, BuildShopItem, MakeRectTransform); }

UIShop& ShopScreenPrefabs::BuildShopScreen(GameObject& canvas) {
  RegisterPrefabs();
  GameObject& root = Stretch(canvas, "UI Shop").gameObject();
  const bool wasActive = root.activeSelf();
  root.SetActive(false);  // put together first, woken with its settings in place
  auto& animator = root.AddComponent<UIAnimator>();
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);
  auto& shop = root.AddComponent<UIShop>();

  RectTransform& content = Stretch(root, "Content");
  RectTransform& panel = Child(content.gameObject(), "Panel", {0.5f, 0.5f}, {kPageWidth + 100, 262});
  panel.SetPivot({0.5f, 0.5f});
  Fill(panel, MissionScreenPrefabs::kPanelColor, /*raycast=*/true);
  Label(Child(panel.gameObject(), "Title", {0.5f, 1}, {300, 30}, {0, -4}), "SHOP", 20, MissionScreenPrefabs::kGold,
        true);

  RectTransform& view = Child(panel.gameObject(), "Scroll View", {0.5f, 0}, {kPageWidth, kPageHeight}, {0, 16});
  Fill(view, {0, 0, 0, 0.18f}, /*raycast=*/true);
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& list = RectOf(view.gameObject().CreateChildAs<RectTransform>("Content"));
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
  root.SetActive(wasActive);
  return shop;
}

}  // namespace ka
