// ShopItem: one page of the shop's list — a ball skin's title, picture and price, and the state
// line that says what a press does (buy, equip, or nothing: it is equipped).
#pragma once
#include "platform/scene/component.h"

namespace ka {

class Image;
class Text;
class UIShop;

class ShopItem : public Component {
 public:
  static constexpr const char* _equippedConstant = "EQUIPPED";
  static constexpr const char* _tapToEquipConstant = "TAP TO EQUIP";
  static constexpr const char* _tapToPurchaseConstant = "TAP TO PURCHASE";

  // ---- Parts of the entry (its prefab) -------------------------------------------------------
  Text* _titleText = nullptr;
  Image* _itemImage = nullptr;
  /// Its parent object is the price panel, shown only while the skin is not owned.
  Text* _priceText = nullptr;
  Text* _itemInfoText = nullptr;

  /// Index from the sibling position.
  void Awake() override;

  /// The entry's button: buy or equip this skin on the UI controller's shop screen.
  void InteractItem();
  /// Title, picture and price.
  void UpdateDisplay();
  /// The state line and the price panel.
  void UpdateItemInfoDisplay();

  Image* ItemImage() const { return _itemImage; }
  int Index() const { return _index; }

  const char* TypeName() const override { return "ShopItem"; }

 private:
  /// The shop this entry belongs to: the UI controller's, else the one it sits in.
  UIShop* Shop() const;

  int _index = 0;
};

}  // namespace ka
