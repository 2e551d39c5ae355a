/*
 * Builds the shop screen and the item page shown in it. BuildShopScreen registers the item prefab,
 * lays out a card with a masked horizontal scroll view, and joins the snap scroll to its two arrow
 * buttons. It then puts one item into the list, hands the list to the UIShop and switches the
 * screen on. BuildShopItem makes each page with empty texts and gives its ShopItem pointers to
 * them, so the words and prices come from elsewhere.
 */
#include "ui/shop_screen_prefabs.h"

#include <string>

#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/shop_item.h"
#include "ui/menu_layout.h"
#include "ui/menu_screen_prefabs.h"
#include "ui/ui_animator.h"
#include "ui/ui_controller.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_shop.h"

namespace ka {
namespace {

using P = MenuScreenPrefabs;
using S = ShopScreenPrefabs;

constexpr Vector2 kCardSize = MenuLayout::kCounterCardSize;

void BuildShopItem(GameObject& root) {
  // The page is built where it will live, so it takes its canvas's design unit.
  const UiBuild kit(UiBuild::DesignUnit(root));
  RectTransform& page = UiBuild::RectOf(root);
  page.SetSizeDelta(kit.U(Vector2{S::kPageWidth, S::kPageHeight}));
  // A see-through block that takes the presses and drags for the whole page.
  UiBuild::Fill(page, {1, 1, 1, 0}, /*raycast=*/true);

  Text& title = kit.Label(kit.Child(root, "Title Text", {0.5f, 1}, {760, 70}, {0, -12}), "", 56, P::kInk, true);
  RectTransform& picture = kit.Centred(root, "Item Image", {170, 170}, {0, 28});
  Image& image = UiBuild::Fill(picture, Color::white());
  image.SetPreserveAspect(true);

  // The bottom edge is stacked by hand: the info text below is 48 high and raised 12, so it ends
  // at 60, just under this panel at 64. Change one and the other has to follow.
  RectTransform& pricePanel = kit.Child(root, "Price Panel", {0.5f, 0}, {260, 72}, {0, 64});
  UiBuild::Picture(pricePanel, "menu_message_box.svg");
  // Coin and price share the 260-wide panel: the coin covers 14 to 66 from the left, the price 70
  // to 240. A larger coin or a wider price box would make them overlap.
  UiBuild::Picture(kit.Child(pricePanel.gameObject(), "Coin", {0, 0.5f}, {52, 52}, {14, 0}), "hud_coin.svg")
      .SetPreserveAspect(true);
  Text& price = kit.Label(kit.Child(pricePanel.gameObject(), "Price Text", {1, 0.5f}, {170, 60}, {-20, 0}), "", 44,
                          P::kGold, true, TextAnchor::MiddleRight);

  Text& info = kit.Label(kit.Child(root, "Item Info Text", {0.5f, 0}, {600, 48}, {0, 12}), "", 38, P::kBlue, true);

  auto& item = root.AddComponent<ShopItem>();
  item._titleText = &title;
  item._itemImage = &image;
  item._priceText = &price;
  item._itemInfoText = &info;
  // The listener keeps a pointer to the component itself, so the ShopItem has to be added before
  // the button is wired. The button sits on the page's root, which makes the whole page pressable.
  ShopItem* press = &item;
  root.AddComponent<Button>().onClick().AddListener([press] { press->InteractItem(); });
}

/// A round page button; its arrow is the child the snap scroll fades at the ends.
Button& PageButton(const MenuLayout& l, GameObject& card, const std::string& name, float x, const char* arrow,
                   Image*& child) {
  RectTransform& r = l.Centred(card, name, {120, 120}, {x, 8});
  UiBuild::Picture(r, "menu_page_button.svg", Color::white(), /*raycast=*/true).SetPreserveAspect(true);
  // Written straight into the caller's pointer, so the snap scroll's own field is set by the time
  // the button is returned.
  child = &UiBuild::Picture(l.Centred(r.gameObject(), "Arrow", {64, 64}, {0, 4}), arrow);
  child->SetPreserveAspect(true);
  return r.gameObject().AddComponent<Button>();
}

}  // namespace

void ShopScreenPrefabs::RegisterPrefabs() { Prefabs::Register(kShopItem, BuildShopItem, UiBuild::PrefabRoot); }

UIShop& ShopScreenPrefabs::BuildShopScreen(GameObject& canvas, const MenuSettings& settings) {
  // Has to come before the Instantiate below, which looks the item up by its registered name.
  RegisterPrefabs();
  const MenuLayout l(canvas, settings);
  auto [root, animator, shop, content] = l.Screen<UIShop>(canvas, "UI Shop");
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);

  GameObject& card = l.Card(l.CardArea(content), "menu_card_shop.svg", kCardSize, "SHOP").gameObject();

  // The pages: a horizontal snap scroll over one page's width, as the tutorial's.
  RectTransform& view = l.Centred(card, "Scroll View", {kPageWidth, kPageHeight}, {0, 8});
  UiBuild::Picture(view, "menu_list_well.svg", Color::white(), /*raycast=*/true);  // takes the drags
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& list = l.Centred(view.gameObject(), "Content", {0, 0});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&list);
  scroll.SetHorizontal(true);
  scroll.SetVertical(false);
  // Without this a released drag would glide on while the snap scroll moves the content to a page.
  scroll.SetInertia(false);
  // The snap scroll keeps the content on a page; the view must not pull it back by the bounds.
  scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
  // Created before the page buttons, because PageButton fills in its arrow image fields.
  auto& pages = view.gameObject().AddComponent<UIScrollRectSnapScroll>();

  // Half the card's width less 140: the button's 120 and 10 of margin at each side. On a card 1200
  // wide the centre lies at 530 and the button ends at 590, 10 short of the edge.
  const float arrowX = (kCardSize.x - 140.0f) * 0.5f;
  Button& previous = PageButton(l, card, "Previous Button", -arrowX, "tutorial/arrow_left.svg",
                                pages._previousPageButtonChildImage);
  Button& next = PageButton(l, card, "Next Button", arrowX, "tutorial/arrow_right.svg", pages._nextPageButtonChildImage);
  UIScrollRectSnapScroll* snap = &pages;
  previous.onClick().AddListener([snap] { snap->PreviousPage(); });
  next.onClick().AddListener([snap] { snap->NextPage(); });
  pages._previousPageButton = &previous;
  pages._nextPageButton = &next;
  pages._childType = UIScrollRectSnapScroll::ChildType::Image;

  l.MenuButton(card, "Back Button", {0.5f, 0}, MenuLayout::kCardButtonSize, {0, 90}, "BACK", MenuLayout::kGreyButton,
               [] {
                 if (UIController::Instance) UIController::Instance->UIHide();
               });

  // Created under the list and not moved there later, since BuildShopItem reads its design unit
  // from the canvas it is in.
  GameObject* item = Prefabs::Instantiate(kShopItem, &list.gameObject());
  if (item) item->SetName("Shop Item (1)");
  shop._shopItemContainerTransform = &list;
  // Comes last, so that whatever runs on activation finds the buttons, the first item and the
  // container already set.
  root.SetActive(true);
  return shop;
}

}  // namespace ka
