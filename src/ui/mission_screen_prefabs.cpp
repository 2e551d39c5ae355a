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
#include "ui/ui_build.h"
#include "ui/ui_mission.h"

namespace ka {
namespace {

// Drawn in the canvas's own units: the scene builder scales the panel as a whole.
constexpr UiBuild kit;

void BuildMissionItem(GameObject& root) {
  RectTransform& item = UiBuild::RectOf(root);
  item.SetSizeDelta({MissionScreenPrefabs::kItemWidth, MissionScreenPrefabs::kItemHeight});
  UiBuild::Fill(item, MissionScreenPrefabs::kItemColor, /*raycast=*/true);
  auto& layout = root.AddComponent<LayoutElement>();
  layout.SetPreferredHeight(MissionScreenPrefabs::kItemHeight);
  layout.SetMinHeight(MissionScreenPrefabs::kItemHeight);

  const Color white{1, 1, 1, 1};
  const Color grey{0.72f, 0.76f, 0.86f, 1};
  Text& content = kit.Label(kit.Child(root, "Content Text", {0, 1}, {250, 24}, {12, -4}), "", 13, white, true,
                            TextAnchor::MiddleLeft);
  Text& counter = kit.Label(kit.Child(root, "Counter Text", {0, 0}, {200, 18}, {12, 4}), "", 11, grey, false,
                            TextAnchor::MiddleLeft);

  RectTransform& reward = kit.Child(root, "Reward", {1, 0.5f}, {70, 22}, {-10, 7});
  RectTransform& coin = kit.Child(reward.gameObject(), "Coin", {1, 0.5f}, {18, 18});
  UiBuild::Picture(coin, "hud_coin.svg").SetPreserveAspect(true);
  Text& rewardText = kit.Label(kit.Child(reward.gameObject(), "Reward Text", {1, 0.5f}, {48, 22}, {-22, 0}), "", 14,
                               MissionScreenPrefabs::kGold, true, TextAnchor::MiddleRight);

  // Hangs from its middle: it pulses about it.
  RectTransform& tap = kit.Child(root, "Tap To Claim Text", {1, 0}, {90, 16}, {-53, 11}, UiBuild::kMiddle);
  kit.Label(tap, "TAP TO CLAIM", 10, MissionScreenPrefabs::kGreen, true);
  tap.gameObject().AddComponent<UIRectTransformScaleAnimator>()._animationScale = {1.08f, 1.08f};

  RectTransform& claimed = kit.Child(root, "Claimed Text", {1, 0.5f}, {96, 22}, {-12, 0});
  kit.Label(claimed, "CLAIMED", 13, grey, true, TextAnchor::MiddleRight);

  Text& incomplete = kit.Label(kit.Centred(root, "Incomplete Text", {150, 22}, {70, 0}), "Not finished yet!", 12,
                               {1.0f, 0.55f, 0.3f, 1.0f}, true);

  RectTransform& locked = kit.Stretch(root, "Locked Background");
  UiBuild::Fill(locked, {0.04f, 0.05f, 0.09f, 0.72f});
  RectTransform& lockedImage = kit.Child(locked.gameObject(), "Locked Image", {1, 0.5f}, {90, 22}, {-12, 0});
  kit.Label(lockedImage, "LOCKED", 12, grey, true, TextAnchor::MiddleRight);
  RectTransform& lockedInfo = kit.Child(locked.gameObject(), "Locked Info Text", {1, 0.5f}, {170, 22}, {-12, 0});
  kit.Label(lockedInfo, "Finish the mission above", 11, white, false, TextAnchor::MiddleRight);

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
  RectTransform& coin = UiBuild::RectOf(root);
  coin.SetSizeDelta({18, 18});
  UiBuild::Picture(coin, "hud_coin.svg").SetPreserveAspect(true);
}

}  // namespace

void MissionScreenPrefabs::RegisterPrefabs() {
  Prefabs::Register(kMissionItem, BuildMissionItem, UiBuild::PrefabRoot);
  Prefabs::Register(kMissionCoin, BuildMissionCoin, UiBuild::PrefabRoot);
}

UIMission& MissionScreenPrefabs::BuildMissionScreen(GameObject& canvas, RectTransform* coinContainer,
                                                     RectTransform* coinIcon) {
  RegisterPrefabs();
  auto [root, animator, screen, content] = kit.Screen<UIMission>(canvas, "UI Mission");
  // Slides rather than scales: a scroll view scaled to nothing loses its place in the list.
  animator.SetDisplayAnimation(UIAnimator::DisplayAnimationType::BottomToCenter);
  animator.SetHideAnimation(UIAnimator::HideAnimationType::CenterToBottom);

  RectTransform& panel = kit.Centred(content, "Panel", {kItemWidth + 28, 262});
  UiBuild::Fill(panel, kPanelColor, /*raycast=*/true);  // presses on the panel do not reach the background
  kit.Label(kit.Child(panel.gameObject(), "Title", {0.5f, 1}, {300, 30}, {0, -4}), "MISSIONS", 20, kGold, true);

  RectTransform& view = kit.Child(panel.gameObject(), "Scroll View", {0.5f, 0}, {kItemWidth + 8, 214}, {0, 10});
  UiBuild::Fill(view, {0, 0, 0, 0.18f}, /*raycast=*/true);  // a drag anywhere on the list scrolls it
  view.gameObject().AddComponent<RectMask2D>();
  RectTransform& list = UiBuild::Child(view.gameObject(), "Content");
  list.SetAnchors({0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  list.SetSizeDelta({0, 0});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetPadding({4, 4, 4, 4});
  group.SetSpacing(4);
  group.SetChildAlignment(TextAnchor::UpperCenter);
  group.SetChildForceExpandHeight(false);
  list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.SetContent(&list);
  scroll.SetHorizontal(false);
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);

  // The visible band: an item whose centre lies beyond either edge cannot be pressed.
  RectTransform& top = kit.Child(view.gameObject(), "Top Boundary", {0.5f, 1}, {10, 2});
  RectTransform& bottom = kit.Child(view.gameObject(), "Bottom Boundary", {0.5f, 0}, {10, 2});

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
