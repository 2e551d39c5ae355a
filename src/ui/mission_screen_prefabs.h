// MissionScreenPrefabs: the look of the mission screen — the list item template, the reward coin
// of the UIMissionCoin pool, and the screen itself: the menus' cream card with its header band, the
// list's scroll view and its visible band, and the BACK button. The scene builder registers the
// prefabs and builds the screen on the UI canvas.
#pragma once

namespace ka {

class GameObject;
class RectTransform;
class UIMission;
struct MenuSettings;

class MissionScreenPrefabs {
 public:
  /// Prefab names: the list item, and the reward coin (the UIMissionCoin pool's prefab).
  static constexpr const char* kMissionItem = "Mission Item";
  static constexpr const char* kMissionCoin = "UIMissionCoin";

  /// A list item, in design units (pixels of a 1920 x 1080 screen).
  static constexpr float kItemWidth = 1040.0f;
  static constexpr float kItemHeight = 110.0f;

  /// Registers both prefabs (again is harmless).
  static void RegisterPrefabs();

  /// Builds the screen under `canvas`: its root holds the UIMission and its UIAnimator, its first
  /// child the panel the animator moves. `coinContainer` and `coinIcon` are the coin counter's
  /// container and icon elsewhere in the UI (either may be null). The list holds the one template
  /// item; the screen grows it to the whole chain when it wakes.
  static UIMission& BuildMissionScreen(GameObject& canvas, const MenuSettings& settings, RectTransform* coinContainer,
                                       RectTransform* coinIcon);
};

}  // namespace ka
