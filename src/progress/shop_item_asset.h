// ShopItemAsset: the authored ball skins — a table from UIShop::ShopItemType to ShopItemData. It
// holds an entry for every skin up to the shop's last one.
#pragma once
#include <map>
#include <string>

#include "progress/shop_item_data.h"
#include "ui/ui_shop.h"

namespace ka {

class ContentFile;

class ShopItemAsset {
 public:
  using ShopItemType = UIShop::ShopItemType;

  std::map<ShopItemType, ShopItemData> ShopItemDictionary;

  /// The entry of skin `index` (a ShopItemType's number), or nullptr.
  ShopItemData* Find(int index);
  const ShopItemData* Find(int index) const;

  /// Reads the "shopItems" list of shop.json: each entry's "type" ("ShopItem1" …), "title",
  /// "sprite" (a picture in the art folder), "price" and, optionally, "prefab" and "position".
  /// Skin 0 must be free. `lastShopItemType` (a number) names the last skin that must exist.
  static void Load(ContentFile& file, ShopItemAsset& asset, int lastShopItemType);

  /// "ShopItem12" → 11 (ShopItemType::ShopItem12); -1 for anything else.
  static int ParseShopItemType(const std::string& name);
};

}  // namespace ka
