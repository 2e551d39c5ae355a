// ShopScreenPrefabs: the look of the shop — one page per skin (title, picture, price panel and
// state line) and the screen itself: the menus' cream card with its header band, the pages in a
// snap-scroll view between the page buttons, and the BACK button. The scene builder registers the
// prefab and builds the screen on the UI canvas.
#pragma once

namespace ka {

class GameObject;
class UIShop;
struct MenuSettings;

class ShopScreenPrefabs {
 public:
  /// Prefab name of a shop page.
  static constexpr const char* kShopItem = "Shop Item";

  /// A page, in design units (pixels of a 1920 x 1080 screen): the view shows one whole page.
  static constexpr float kPageWidth = 840.0f;
  static constexpr float kPageHeight = 400.0f;

  /// Registers the prefab (again is harmless).
  static void RegisterPrefabs();

  /// Builds the screen under `canvas`: its root holds the UIShop and its UIAnimator, its first
  /// child the content the animator moves. The list holds the one template page; the screen grows
  /// it to every skin offered when it wakes.
  static UIShop& BuildShopScreen(GameObject& canvas, const MenuSettings& settings);
};

}  // namespace ka
