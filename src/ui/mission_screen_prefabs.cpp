#include "ui/mission_screen_prefabs.h"

#include <memory>
#include <string>

#include "effects/ui_rect_transform_scale_animator.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "progress/mission.h"
#include "ui/ui_animator.h"
#include "ui/menu_layout.h"
#include "ui/menu_screen_prefabs.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_mission.h"

namespace ka {
namespace {

using P = MenuScreenPrefabs;
using M = MissionScreenPrefabs;

constexpr Color kWhite = Color::white();
constexpr Color kGrey = Color::FromBytes(0x6C, 0x70, 0x86);
constexpr Color kGreen = Color::FromBytes(0x0A, 0x9E, 0x78);
constexpr Color kOrange = Color::FromBytes(0xE7, 0x6F, 0x51);
constexpr Color kLockCover{P::kInk.r, P::kInk.g, P::kInk.b, 0.6f};
// An item is three columns, so no two of its texts ever share a place: the description and its
// counter at the left, the claim hint (or the lock, or the "not yet" flash) in the middle, the
// reward (or the claimed mark) at the right. The middle column's centre, from the right edge:
constexpr float kMiddleX = -323.0f;
constexpr Vector2 kMiddleBox{280, 50};

void BuildMissionItem(GameObject& root) {
  // The item is built where it will live, so it takes its canvas's design unit.
  const UiBuild kit(UiBuild::DesignUnit(root));
  RectTransform& item = UiBuild::RectOf(root);
  item.SetSizeDelta(kit.U(Vector2{M::kItemWidth, M::kItemHeight}));
  // The box is a child: a picture on the item itself would ask the list for the art's own size.
  UiBuild::Fill(item, {1, 1, 1, 0}, /*raycast=*/true);
  UiBuild::Picture(kit.Stretch(root, "Box"), "menu_list_item.svg");
  auto& layout = root.AddComponent<LayoutElement>();
  layout.SetPreferredHeight(kit.U(M::kItemHeight));
  layout.SetMinHeight(kit.U(M::kItemHeight));

  Text& content = kit.Label(kit.Child(root, "Content Text", {0, 1}, {532, 52}, {28, -8}), "", 34, P::kInk, true,
                            TextAnchor::MiddleLeft);
  Text& counter = kit.Label(kit.Child(root, "Counter Text", {0, 0}, {532, 40}, {28, 8}), "", 30, kGrey, false,
                            TextAnchor::MiddleLeft);

  RectTransform& reward = kit.Child(root, "Reward", {1, 0.5f}, {140, 64}, {-28, 0});
  RectTransform& coin = kit.Child(reward.gameObject(), "Coin", {1, 0.5f}, {56, 56});
  UiBuild::Picture(coin, "hud_coin.svg").SetPreserveAspect(true);
  Text& rewardText = kit.Label(kit.Child(reward.gameObject(), "Reward Text", {1, 0.5f}, {80, 60}, {-64, 0}), "", 40,
                               P::kInk, true, TextAnchor::MiddleRight);

  // Hangs from its middle: it pulses about it.
  RectTransform& tap = kit.Child(root, "Tap To Claim Text", {1, 0.5f}, kMiddleBox, {kMiddleX, 0}, UiBuild::kMiddle);
  kit.Label(tap, "TAP TO CLAIM", 32, kGreen, true);
  tap.gameObject().AddComponent<UIRectTransformScaleAnimator>()._animationScale = {1.08f, 1.08f};

  RectTransform& claimed = kit.Child(root, "Claimed Text", {1, 0.5f}, {140, 50}, {-28, 0});
  kit.Label(claimed, "CLAIMED", 30, kGrey, true, TextAnchor::MiddleRight);

  Text& incomplete = kit.Label(kit.Child(root, "Incomplete Text", {1, 0.5f}, kMiddleBox, {kMiddleX, 0}, UiBuild::kMiddle),
                               "Not finished yet!", 30, kOrange, true);

  // The cover dims the whole item, the reward too; its words take the middle column.
  RectTransform& locked = kit.Stretch(root, "Locked Background");
  UiBuild::Picture(locked, "menu_list_item.svg", kLockCover);
  RectTransform& lockedImage =
      kit.Child(locked.gameObject(), "Locked Image", {1, 0.5f}, kMiddleBox, {kMiddleX, 0}, UiBuild::kMiddle);
  kit.Label(lockedImage, "LOCKED", 34, kWhite, true);
  RectTransform& lockedInfo =
      kit.Child(locked.gameObject(), "Locked Info Text", {1, 0.5f}, {280, 90}, {kMiddleX, 0}, UiBuild::kMiddle);
  kit.Label(lockedInfo, "Finish the mission above", 28, kWhite, true);

  auto& button = root.AddComponent<Button>();
  auto& mission = root.AddComponent<Mission>();
  mission._contentText = &content;
  mission._counterText = &counter;
  mission._lockedBackgroundGameObject = &locked.gameObject();
  mission._lockedImageGameObject = &lockedImage.gameObject();
  mission._lockedInfoTextGameObject = &lockedInfo.gameObject();
  mission._missionButton = &button;
  mission._rewardContainerGameObject = &reward.gameObject();
  mission._tapToClaimTextGameObject = &tap.gameObject();
  mission._incompleteText = &incomplete;
  mission._claimedTextGameObject = &claimed.gameObject();
  mission._coinRewardText = &rewardText;
  mission._coinRectTransform = &coin;
  Mission* claim = &mission;
  button.onClick().AddListener([claim] { claim->ClaimReward(); });
}

void BuildMissionCoin(GameObject& root) {
  // The pool makes its coins outside any canvas: the size is in units of the game's 1280 x 720
  // canvas, about the list's coin icon.
  RectTransform& coin = UiBuild::RectOf(root);
  coin.SetSizeDelta({40, 40});
  UiBuild::Picture(coin, "hud_coin.svg").SetPreserveAspect(true);
}

}  // namespace

void MissionScreenPrefabs::RegisterPrefabs() {
  Prefabs::Register(kMissionItem, BuildMissionItem, UiBuild::PrefabRoot);
  Prefabs::Register(kMissionCoin, BuildMissionCoin, UiBuild::PrefabRoot);
}

UIMission& MissionScreenPrefabs::BuildMissionScreen(GameObject& canvas, const MenuSettings& settings,
                                                     RectTransform* coinContainer, RectTransform* coinIcon) {
  RegisterPrefabs();
  const MenuLayout l(canvas, settings);
  auto [root, animator, screen, content] = l.Screen<UIMission>(canvas, "UI Mission");
  // Slides rather than scales: a scroll view scaled to nothing loses its place in the list.
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);

  GameObject& card =
      l.Card(l.CardArea(content), "menu_card_missions.svg", MenuLayout::kCounterCardSize, "MISSIONS").gameObject();

  RectTransform& view = l.Centred(card, "Scroll View", {kItemWidth + 40, 400}, {0, 8});
  UiBuild::Picture(view, "menu_list_well.svg", kWhite, /*raycast=*/true);  // a drag anywhere on the list scrolls it
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& list = UiBuild::Child(view.gameObject(), "Content");
  list.SetAnchors({0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 0});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  const float pad = l.U(20.0f), padY = l.U(12.0f);
  group.SetPadding({pad, pad, padY, padY});
  group.SetSpacing(l.U(10.0f));
  group.SetChildAlignment(TextAnchor::UpperCenter);
  group.SetChildForceExpandHeight(false);
  list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&list);
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);

  // The visible band: an item whose centre lies beyond either edge cannot be pressed.
  RectTransform& top = l.Child(view.gameObject(), "Top Boundary", {0.5f, 1}, {10, 2});
  RectTransform& bottom = l.Child(view.gameObject(), "Bottom Boundary", {0.5f, 0}, {10, 2});

  l.MenuButton(card, "Back Button", {0.5f, 0}, MenuLayout::kCardButtonSize, {0, 90}, "BACK", MenuLayout::kGreyButton,
               [] {
                 if (UIController::Instance) UIController::Instance->UIHide();
               });

  GameObject* item = Prefabs::Instantiate(kMissionItem, &list.gameObject());
  if (item) {
    item->SetName("Mission (1)");
    if (auto* mission = item->GetComponent<Mission>()) {
      mission->_topBoundary = &top;
      mission->_bottomBoundary = &bottom;
    }
  }

  screen._coinCointainerRectTransform = coinContainer;
  screen._coinRectTransform = coinIcon;
  screen._missionContainerRectTransform = &list;
  root.SetActive(true);
  return screen;
}

}  // namespace ka
