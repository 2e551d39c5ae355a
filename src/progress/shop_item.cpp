/*
 * Fills one entry of the shop's list from two sources keyed by the same number, the entry's
 * sibling position: the authored table gives its title, picture and price, the save record says
 * whether it is owned or equipped, and a press is handed on to the shop with that number.
 */
#include "progress/shop_item.h"

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/save_game_controller.h"
#include "progress/shop_item_asset.h"
#include "ui/ui_controller.h"
#include "ui/ui_shop.h"

namespace ka {

void ShopItem::Awake() { _index = gameObject().GetSiblingIndex(); }

UIShop* ShopItem::Shop() const {
  if (UIController::Instance && UIController::Instance->UIShop()) return UIController::Instance->UIShop();
  return GetComponentInParent<UIShop>();
}

void ShopItem::InteractItem() {
  if (UIShop* shop = Shop()) shop->InteractItem(_index);
}

void ShopItem::UpdateDisplay() {
  const ShopItemData* data = UIShop::Asset() ? UIShop::Asset()->Find(_index) : nullptr;
  if (!data) return;
  if (_titleText) _titleText->SetText(data->Title);
  if (_itemImage) _itemImage->SetSprite(data->Sprite);
  if (_priceText) _priceText->SetText(std::to_string(data->Price));
}

void ShopItem::UpdateItemInfoDisplay() {
  if (!SaveGameController::Instance) return;
  const SaveGameData& record = SaveGameController::Instance->SaveGameData();
  // The bounds are tested before the array is read, so an index outside 0-49 counts as not owned.
  const bool owned = _index >= 0 && _index < SaveGameData::kArrayLength && record.OwnShopItemArray[static_cast<std::size_t>(_index)];
  // The panel is reached through the price text, so an entry without that text has no panel to
  // switch.
  GameObject* pricePanel = _priceText ? _priceText->gameObject().parent() : nullptr;
  if (pricePanel) pricePanel->SetActive(!owned);
  if (!_itemInfoText) return;
  if (!owned) _itemInfoText->SetText(_tapToPurchaseConstant);
  else _itemInfoText->SetText(_index == record.CurrentEquippedShopItem ? _equippedConstant : _tapToEquipConstant);
}

}  // namespace ka
