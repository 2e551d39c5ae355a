// ShopScreenPrefabs: the look of the shop — one page per skin (title, picture, price panel and
// state line) and the screen itself (panel, title, the page view and its page buttons). The scene
// builder registers the prefab and builds the screen on the UI canvas.
#pragma once

namespace ka {

class GameObject;
class UIShop;

class ShopScreenPrefabs {
 public:
  /// Prefab name of a shop page.
  static constexpr const char* kShopItem = "Shop Item";

  static constexpr float kPageWidth = 300.0f;
  static constexpr float kPageHeight = 196.0f;

  /// Registers the prefab (again is harmless).
  static void RegisterPrefabs();

  /// Builds the screen under `canvas`: its root holds the UIShop and its UIAnimator, its first
  /// child the panel the animator moves. The list holds the one template page; the screen grows it
  /// to every skin offered when it wakes.
  static UIShop& BuildShopScreen(GameObject& canvas);
};

}  // namespace ka
