// UIMission: the mission screen. On creation it grows the list from its one template item to one
// item per mission in use; when shown it brings every item's look up to date and puts the coin
// counter in front, so reward coins can be seen flying to it.
#pragma once
#include <vector>

#include "progress/mission.h"
#include "ui/ui_screen.h"

namespace ka {

class RectTransform;
class ScrollRect;

class UIMission : public UIScreen {
 public:
  // ---- Settings ------------------------------------------------------------------------------
  /// The coin counter's container, elsewhere in the UI: in front while this screen shows.
  RectTransform* _coinCointainerRectTransform = nullptr;
  /// The coin counter's icon, where sliding coins fly to.
  RectTransform* _coinRectTransform = nullptr;
  /// The parent of the list items.
  RectTransform* _missionContainerRectTransform = nullptr;
  Mission::CoinAnimationType _coinAnimationType = Mission::CoinAnimationType::SlideToCoinIcon;
  float _animationDuration = 0.4f;

  UIController::UIType ScreenType() const override { return UIController::UIType::Mission; }
  const char* TypeName() const override { return "UIMission"; }

  /// Finds the animator, then builds the list from the template item.
  void Awake() override;

  RectTransform* CoinRectTransform() const { return _coinRectTransform; }
  Mission::CoinAnimationType CoinAnimationType() const { return _coinAnimationType; }
  float AnimationDuration() const { return _animationDuration; }
  const std::vector<Mission*>& MissionArray() const { return _missionArray; }
  ScrollRect* MissionScrollRect() const { return _missionScrollRect; }

  /// Every item active in the scene shows its mission's state.
  void UpdateDisplay();

 protected:
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  void BuildMissionList();
  void ScrollToTop();

  std::vector<Mission*> _missionArray;
  ScrollRect* _missionScrollRect = nullptr;
};

}  // namespace ka
