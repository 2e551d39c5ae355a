// MissionScreenPrefabs: the look of the mission screen — the list item template, the reward coin
// of the UIMissionCoin pool, and the screen itself (panel, title, scroll view and its visible
// band). The scene builder registers the prefabs and builds the screen on the UI canvas.
#pragma once
#include "platform/math/color.h"

namespace ka {

class GameObject;
class RectTransform;
class UIMission;

class MissionScreenPrefabs {
 public:
  /// Prefab names: the list item, and the reward coin (the UIMissionCoin pool's prefab).
  static constexpr const char* kMissionItem = "Mission Item";
  static constexpr const char* kMissionCoin = "UIMissionCoin";

  static constexpr float kItemWidth = 380.0f;
  static constexpr float kItemHeight = 46.0f;

  /// Registers both prefabs (again is harmless).
  static void RegisterPrefabs();

  /// Builds the screen under `canvas`: its root holds the UIMission and its UIAnimator, its first
  /// child the panel the animator moves. `coinContainer` and `coinIcon` are the coin counter's
  /// container and icon elsewhere in the UI (either may be null). The list holds the one template
  /// item; the screen grows it to the whole chain when it wakes.
  static UIMission& BuildMissionScreen(GameObject& canvas, RectTransform* coinContainer, RectTransform* coinIcon);

  static constexpr Color kPanelColor{0.11f, 0.13f, 0.2f, 0.97f};
  static constexpr Color kItemColor{0.19f, 0.22f, 0.32f, 1.0f};
  static constexpr Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
  static constexpr Color kGreen{0.34f, 1.0f, 0.43f, 1.0f};
};

}  // namespace ka
