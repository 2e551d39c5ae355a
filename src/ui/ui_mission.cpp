/*
 * Builds the mission list once in Awake and refreshes its items on each display. An item's place
 * in _missionArray is its mission's number, and the same index reads the claimed state in the
 * save, so the order of the container's children must follow the order of the missions.
 */
#include "ui/ui_mission.h"

#include <string>

#include "effects/pool_controller.h"
#include "platform/scene/prefab.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"

namespace ka {

void UIMission::Awake() {
  UIScreen::Awake();
  BuildMissionList();
}

void UIMission::BuildMissionList() {
  const int last = MissionController::Instance ? static_cast<int>(MissionController::Instance->LastMissionType())
                                               : MissionController::kMissionTypeCount - 1;
  GameObject* container = _missionContainerRectTransform ? &_missionContainerRectTransform->gameObject() : nullptr;
  // The list grows only from a single template; a container that already holds several items is
  // used as it is.
  if (container && container->childCount() == 1) {
    GameObject& templateItem = container->GetChild(0);
    if (const Mission* original = templateItem.GetComponent<Mission>()) {
      // The template stands for mission 0 and names count from 1, so copy i is mission i - 1. With
      // last at 3, the copies are "Mission (2)" to "Mission (4)", four items in all.
      for (int i = 2; i - 1 <= last; ++i) {
        GameObject* copy = Instantiate(templateItem, container);
        if (!copy) break;
        copy->SetName("Mission (" + std::to_string(i) + ")");
        // A copy is built afresh from the prefab: the list's band comes from the template.
        if (Mission* item = copy->GetComponent<Mission>()) {
          item->_topBoundary = original->_topBoundary;
          item->_bottomBoundary = original->_bottomBoundary;
        }
      }
    }
  }

  _missionArray.clear();
  if (container)
    for (int i = 0; i < container->childCount(); ++i)
      if (Mission* item = container->GetChild(i).GetComponent<Mission>()) _missionArray.push_back(item);
  // Surplus items stay in the array but are switched off: with last at 3 and six items, 4 and 5 go
  // dark and UpdateDisplay passes over them.
  for (std::size_t i = 0; i < _missionArray.size(); ++i)
    if (static_cast<int>(i) > last) _missionArray[i]->gameObject().SetActive(false);

  _missionScrollRect = GetComponentInChildren<ScrollRect>(true);
  ScrollToTop();
}

void UIMission::ScrollToTop() {
  if (!_missionScrollRect) return;
  // The list's size comes from its layout; lay it out first so "top" is the top of every item.
  LayoutUtility::RebuildLayout(_missionScrollRect->gameObject());
  _missionScrollRect->SetNormalizedPosition({0.0f, 1.0f});
}

void UIMission::UpdateDisplay() {
  const SaveGameData* record = SaveGameController::Record();
  if (!record) return;
  for (std::size_t i = 0; i < _missionArray.size(); ++i) {
    Mission* item = _missionArray[i];
    if (!item->gameObject().activeInHierarchy()) continue;
    // The first argument is true for missions after the current one: with mission 2 current, item
    // 3 gets true and items 0 to 2 get false.
    item->UpdateDisplay(record->CurrentMissionType < static_cast<int>(i), record->MissionClaimedCounterArray[i] != 0);
  }
}

void UIMission::AfterDisplay() {
  UpdateDisplay();
  // The last sibling is drawn over the others; AfterHide moves the counter back behind them.
  if (_coinCointainerRectTransform) _coinCointainerRectTransform->SetAsLastSibling();
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIMission");
}

void UIMission::AfterHide() {
  if (_coinCointainerRectTransform) _coinCointainerRectTransform->SetAsFirstSibling();
  ScrollToTop();
  // Coins still in flight go back to the pool along with the screen they belong to.
  if (PoolController::Instance) PoolController::Instance->ReturnAllPooledObjects(PoolController::PoolType::UIMissionCoin);
}

}  // namespace ka
