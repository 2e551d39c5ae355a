// UIGame: the in-game screen over a round (the HUD). Showing it starts a round; it carries the
// mission line and manages one rewarded-video button, which is visible on the menus and hidden
// during a round. For the ad-free-hour button it also counts the hour down, on every screen (the
// screen object stays active while off-screen).
#pragma once
#include <optional>
#include <string>

#include "platform/math/color.h"
#include "ui/ui_screen.h"

namespace ka {

class GameObject;
class RectTransform;
class Text;

class UIGame : public UIScreen {
 public:
  enum class DisplayRewardVasedVideoAdType { Currency, AdsTemporarilyDisabled };

  // ---- Settings (scene builder) --------------------------------------------------------------
  DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled;
  GameObject* _rewardBasedVideoAdCurrencyButtonGameObject = nullptr;
  GameObject* _rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject = nullptr;
  Text* _missionContentText = nullptr;
  Text* _missionCurrentCounterText = nullptr;
  Text* _missionMaxCounterText = nullptr;
  Text* _missionCompleteText = nullptr;

  static constexpr const char* kMissionsComplete = "Missions Complete!";
  /// The flair's highlight colour.
  static constexpr const char* kFlairColor = "#57FF6DFF";

  UIController::UIType ScreenType() const override { return UIController::UIType::Game; }
  const char* TypeName() const override { return "UIGame"; }

  /// The animator, the texts' colours and the rewarded-video buttons as the menus show them.
  void Awake() override;
  /// The ad-free hour's countdown.
  void Update() override;

  /// The current mission's description and counter, or the mission just completed.
  void UpdateMissionInfo();
  /// A short highlight after the mission counter changed.
  void FlairMissionInfo();

  int AdsDisabledTimeLeftInMinutes() const { return _adsDisabledTimeLeftInMinutes; }

 protected:
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  GameObject* ManagedButton() const;
  /// Minutes since the ad-free hour began (rounded, halves to even); nullopt when unreadable.
  static std::optional<long long> MinutesSinceAdsDisabled(const std::string& start);

  Color _missionCurrentCounterTextSourceColor = Color::white();
  Color _missionCompleteTextSourceColor = Color::white();
  RectTransform* _missionCompleteTextRectTransform = nullptr;
  int _adsDisabledTimeLeftInMinutes = 0;
};

}  // namespace ka
