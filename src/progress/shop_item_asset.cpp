/*
 * Builds the table of skins from the content file and looks skins up by number. Names in the file
 * count from 1 and table keys from 0. Faulty entries are reported on the file and loading goes on,
 * so one pass can show several mistakes.
 */
#include "progress/shop_item_asset.h"

#include <charconv>

#include "platform/io/content.h"
#include "platform/render/sprite.h"

namespace ka {

ShopItemData* ShopItemAsset::Find(int index) {
  auto it = ShopItemDictionary.find(static_cast<ShopItemType>(index));
  return it == ShopItemDictionary.end() ? nullptr : &it->second;
}

const ShopItemData* ShopItemAsset::Find(int index) const {
  auto it = ShopItemDictionary.find(static_cast<ShopItemType>(index));
  return it == ShopItemDictionary.end() ? nullptr : &it->second;
}

int ShopItemAsset::ParseShopItemType(const std::string& name) {
  constexpr std::string_view prefix = "ShopItem";
  // A bare "ShopItem" is refused here too, which leaves at least one character for the checks
  // below to look at.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  int number = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  const auto [end, ec] = std::from_chars(first, last, number);
  // Text after the digits ("ShopItem12a") and a leading zero ("ShopItem07") are refused, so each
  // skin has a single spelling. "ShopItem50" passes and gives 49.
  if (ec != std::errc() || end != last || *first == '0' || number < 1 || number > 50) return -1;
  return number - 1;
}

void ShopItemAsset::Load(ContentFile& file, ShopItemAsset& asset, int lastShopItemType) {
  asset.ShopItemDictionary.clear();
  for (ContentFile& entry : file.List("shopItems")) {
    std::string name;
    entry.Read("type", name);
    const int index = ParseShopItemType(name);
    if (index < 0) {
      entry.Error("type", "'" + name + "' is not a shop item (ShopItem1 … ShopItem50)");
      continue;
    }
    ShopItemData item;
    entry.Read("title", item.Title);
    entry.Read("price", item.Price, ContentFile::NotNegative);
    std::string sprite;
    entry.Read("sprite", sprite);
    if (!sprite.empty()) {
      item.Sprite = Sprite::Load(sprite);
      if (!item.Sprite) entry.Error("sprite", "'" + sprite + "' cannot be read");
    }
    if (entry.Has("prefab")) entry.Read("prefab", item.GameObjectPrefab);
    if (entry.Has("position")) entry.Read("position", item.GameObjectPosition);
    if (index == 0 && item.Price != 0) entry.Error("price", "the first skin is owned from the start and must be free");
    // emplace leaves an existing key alone, so of two entries with one type the first stays.
    if (!asset.ShopItemDictionary.emplace(static_cast<ShopItemType>(index), item).second) entry.Error("type", name + " is given twice");
  }
  // Stops at the first gap. With a last type of 9 it looks for ShopItem1 to ShopItem10.
  for (int i = 0; i <= lastShopItemType; ++i)
    if (!asset.Find(i)) {
      file.Error("shopItems", "ShopItem" + std::to_string(i + 1) + " is missing, but the shop offers up to ShopItem" +
                                  std::to_string(lastShopItemType + 1));
      break;
    }
}

}  // namespace ka
