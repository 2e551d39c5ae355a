// UIShop: the shop of ball skins, one skin per page. Pressing a skin the player does not own buys
// it when the coins cover its price; pressing an owned one equips it, and the equipped skin's
// picture goes onto the ball. The first skin is owned and equipped from the start.
//
// The list grows on creation from its one template entry to one entry per skin offered. With the
// Special display the entries hide their pictures and a world object made from the skin's own
// prefab stands in the arena for the page on display.
#pragma once
#include <vector>

#include "ui/ui_screen.h"

namespace ka {

class ContentFile;
class GameObject;
class ShopItem;
class ShopItemAsset;
class Sprite;
class Transform;
class UIScrollRectSnapScroll;

class UIShop : public UIScreen {
 public:
  enum class ShopItemType {
    ShopItem1, ShopItem2, ShopItem3, ShopItem4, ShopItem5, ShopItem6, ShopItem7, ShopItem8, ShopItem9, ShopItem10,
    ShopItem11, ShopItem12, ShopItem13, ShopItem14, ShopItem15, ShopItem16, ShopItem17, ShopItem18, ShopItem19,
    ShopItem20, ShopItem21, ShopItem22, ShopItem23, ShopItem24, ShopItem25, ShopItem26, ShopItem27, ShopItem28,
    ShopItem29, ShopItem30, ShopItem31, ShopItem32, ShopItem33, ShopItem34, ShopItem35, ShopItem36, ShopItem37,
    ShopItem38, ShopItem39, ShopItem40, ShopItem41, ShopItem42, ShopItem43, ShopItem44, ShopItem45, ShopItem46,
    ShopItem47, ShopItem48, ShopItem49, ShopItem50,
  };
  enum class ShopItemDisplayType { Default, Special };

  // ---- Settings ------------------------------------------------------------------------------
  /// The parent of the list entries.
  Transform* _shopItemContainerTransform = nullptr;
  ShopItemDisplayType _shopItemDisplay = ShopItemDisplayType::Default;
  ShopItemType _lastShopItemType = ShopItemType::ShopItem2;

  UIController::UIType ScreenType() const override { return UIController::UIType::Shop; }
  const char* TypeName() const override { return "UIShop"; }

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Finds the animator, then builds the list from the template entry.
  void Awake() override;
  /// Finds the page view; with Special, makes the world objects.
  void Start() override;
  /// Copies the display type into every skin of the asset, when an AssetController exists.
  void OnValidate() override;

  // ---- Properties ----------------------------------------------------------------------------
  /// AssetController's skins (nullptr without them).
  static ShopItemAsset* Asset();
  ShopItemDisplayType ShopItemDisplay() const { return _shopItemDisplay; }
  ShopItemType LastShopItemType() const { return _lastShopItemType; }
  const std::vector<ShopItem*>& ShopItemArray() const { return _shopItemArray; }
  const std::vector<GameObject*>& SpecialShopItemArray() const { return _specialShopItemArray; }
  UIScrollRectSnapScroll* PageScroll() const { return _uiScrollRectSnapScroll; }

  // ---- Operations ----------------------------------------------------------------------------
  /// Buys skin `index`, or equips it when owned.
  void InteractItem(int index);
  /// The ball takes the equipped skin's picture.
  void EquipShopItem();
  void UpdateAllDisplay();
  void UpdateItemInfoDisplay();
  void DisplaySpecialShopItem();
  void HideAllSpecialShopItem();

  /// The picture of the equipped skin (what the ball shows), or nullptr.
  Sprite* EquippedShopItemSprite() const;

  /// Reads shop.json: "lastShopItemType", "shopItemDisplay" and the skins into `asset` (which the
  /// scene builder then hands to AssetController).
  static void Load(ContentFile& file, UIShop& shop, ShopItemAsset& asset);

 protected:
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  void BuildShopItemList();
  void ApplyDisplayType(ShopItemAsset& asset) const;
  void BuildSpecialShopItems();

  UIScrollRectSnapScroll* _uiScrollRectSnapScroll = nullptr;
  std::vector<ShopItem*> _shopItemArray;
  std::vector<GameObject*> _specialShopItemArray;
};

}  // namespace ka
