/*
 * Builds the shop's entries and handles buying and equipping. The entries are copies of one
 * template in the container; in the Special display the item types also get objects in the world,
 * of which the current page's is shown. InteractItem() changes the save record first and then
 * refreshes the entries and, after equipping, the player. One item index addresses the ownership
 * array, the asset and the world objects, so their numbering has to agree.
 */
#include "ui/ui_shop.h"

#include <algorithm>
#include <string>

#include "actors/player_controller.h"
#include "core/asset_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "platform/io/content.h"
#include "platform/log/log.h"
#include "platform/scene/prefab.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "progress/save_game_controller.h"
#include "progress/shop_item.h"
#include "progress/shop_item_asset.h"
#include "services/analytics_controller.h"
#include "ui/ui_info.h"
#include "ui/ui_scroll_rect_snap_scroll.h"

namespace ka {

// Looked up on each call and null without an asset controller, which is why callers test the
// result.
ShopItemAsset* UIShop::Asset() {
  return AssetController::Instance ? AssetController::Instance->ShopItemAsset() : nullptr;
}

// ---- Hooks -------------------------------------------------------------------------------------

void UIShop::Awake() {
  UIScreen::Awake();
  BuildShopItemList();
}

void UIShop::BuildShopItemList() {
  GameObject* container = _shopItemContainerTransform ? &_shopItemContainerTransform->gameObject() : nullptr;
  if (!container) return;
  const int last = static_cast<int>(_lastShopItemType);
  // Only a container with exactly one shop item is treated as a template. One that is already
  // filled is used as it stands, so a second call adds no further copies.
  if (container->childCount() == 1 && container->GetChild(0).GetComponent<ShopItem>()) {
    GameObject& templateItem = container->GetChild(0);
    // The template is the entry for index 0, so as many copies as the last index complete the set.
    // Names count from 1, so the first copy is "Shop Item (2)".
    for (int i = 0; i < last; ++i) {
      GameObject* copy = Instantiate(templateItem, container);
      if (!copy) break;
      copy->SetName("Shop Item (" + std::to_string(i + 2) + ")");
    }
  }
  _shopItemArray.clear();
  for (int i = 0; i < container->childCount(); ++i)
    if (ShopItem* item = container->GetChild(i).GetComponent<ShopItem>()) _shopItemArray.push_back(item);
}

void UIShop::Start() {
  _uiScrollRectSnapScroll = GetComponentInChildren<UIScrollRectSnapScroll>(true);
  // Needs the entry list filled in Awake(), because it switches off the entries' images.
  if (_shopItemDisplay == ShopItemDisplayType::Special) BuildSpecialShopItems();
}

void UIShop::BuildSpecialShopItems() {
  Transform* world = WorldController::Instance ? WorldController::Instance->WorldTransform() : nullptr;
  GameObject* holder = nullptr;
  if (world) {
    holder = &world->gameObject().CreateChild("UI Shop Item Special Container");
    holder->SetAsLastSibling();
  } else {
    Log::Error("UI: [UIShop] no world to show the special shop items in");
  }
  const int last = static_cast<int>(_lastShopItemType);
  // Sized for all types at once, so that slot k stands for type k even when an earlier item has no
  // data or prefab. Such slots stay null and readers have to test for it.
  _specialShopItemArray.assign(static_cast<std::size_t>(last + 1), nullptr);
  for (int k = 0; k <= last && holder; ++k) {
    const ShopItemData* data = Asset() ? Asset()->Find(k) : nullptr;
    if (!data || data->GameObjectPrefab.empty()) continue;
    GameObject* object = Prefabs::Instantiate(data->GameObjectPrefab, holder);
    if (!object) continue;
    object->SetName("Shop Item (" + std::to_string(k + 1) + ")");
    object->transform().SetPosition(data->GameObjectPosition);
    // Starts hidden; DisplaySpecialShopItem() switches on the one for the current page.
    object->SetActive(false);
    _specialShopItemArray[static_cast<std::size_t>(k)] = object;
  }
  for (ShopItem* item : _shopItemArray)
    if (Image* image = item->ItemImage()) image->gameObject().SetActive(false);
}

// Repeats the copy made at the end of Load(), so that a changed display setting reaches the
// asset's items.
void UIShop::OnValidate() {
  if (Asset()) ApplyDisplayType(*Asset());
}

// Can be const because it writes to the asset's entries and not to the shop.
void UIShop::ApplyDisplayType(ShopItemAsset& asset) const {
  for (auto& [type, data] : asset.ShopItemDictionary)
    data._shopItemDisplayType = _shopItemDisplay == ShopItemDisplayType::Special ? ShopItemData::DisplayType::Special
                                                                                 : ShopItemData::DisplayType::Default;
}

// ---- Screen steps ------------------------------------------------------------------------------

void UIShop::AfterDisplay() {
  UpdateAllDisplay();
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIShop");
}

void UIShop::AfterHide() {
  if (_uiScrollRectSnapScroll) {
    // Back to the first page, so the next opening starts there and shows the first special object.
    _uiScrollRectSnapScroll->SetPageNoAnimation(0);
    _uiScrollRectSnapScroll->ButtonPageCheck();
  }
  // The special objects hang in the world and not under this screen, so they have to be hidden
  // separately.
  HideAllSpecialShopItem();
}

void UIShop::UpdateAllDisplay() {
  for (ShopItem* item : _shopItemArray) {
    // Entries that are not active in the hierarchy are skipped and keep their old display until a
    // later call finds them active.
    if (!item->gameObject().activeInHierarchy()) continue;
    item->UpdateDisplay();
    item->UpdateItemInfoDisplay();
  }
  EquipShopItem();
  DisplaySpecialShopItem();
}

// The smaller refresh after buying or equipping: it leaves UpdateDisplay() and the special object
// alone.
void UIShop::UpdateItemInfoDisplay() {
  for (ShopItem* item : _shopItemArray)
    if (item->gameObject().activeInHierarchy()) item->UpdateItemInfoDisplay();
}

void UIShop::DisplaySpecialShopItem() {
  if (_shopItemDisplay != ShopItemDisplayType::Special) return;
  // Clearing first keeps at most one object visible, whatever page was shown before.
  HideAllSpecialShopItem();
  // The page number serves directly as the item index; without a scroll component the first item
  // is shown.
  const int page = _uiScrollRectSnapScroll ? _uiScrollRectSnapScroll->CurrentPage() : 0;
  if (page >= 0 && page < static_cast<int>(_specialShopItemArray.size()))
    if (GameObject* object = _specialShopItemArray[static_cast<std::size_t>(page)]) object->SetActive(true);
}

void UIShop::HideAllSpecialShopItem() {
  if (_shopItemDisplay != ShopItemDisplayType::Special) return;
  for (GameObject* object : _specialShopItemArray)
    if (object) object->SetActive(false);
}

// ---- Buying and equipping ----------------------------------------------------------------------

void UIShop::InteractItem(int index) {
  SaveGameData* record = SaveGameController::Record();
  const ShopItemData* data = Asset() ? Asset()->Find(index) : nullptr;
  // The range check has to come before the index is used on the fixed-length ownership array.
  if (!record || !data || index < 0 || index >= SaveGameData::kArrayLength) return;
  const auto slot = static_cast<std::size_t>(index);

  // One call does one step: an item not yet owned is bought and the method returns, and it takes a
  // second call to equip it.
  if (!record->OwnShopItemArray[slot]) {
    // Having exactly the price is enough: 100 coins buy an item that costs 100.
    if (record->Coin < data->Price) {
      if (UIController::Instance && UIController::Instance->UIInfo()) UIController::Instance->UIInfo()->FailedShopItemPurchase();
      return;
    }
    // Marked as owned before the coins are removed, so that a save made from here on contains the
    // item.
    record->OwnShopItemArray[slot] = true;
    if (GameController::Instance) GameController::Instance->RemoveCoin(data->Price, 0.2f);
    else if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
    UpdateItemInfoDisplay();
    // The count includes the item just bought and those owned before. With one item owned at the
    // start, the first purchase counts 2 and the second 3, which sends the multiple event.
    const auto owned = std::count(record->OwnShopItemArray.begin(), record->OwnShopItemArray.end(), true);
    if (AnalyticsController::Instance)
      AnalyticsController::Instance->CustomEvent(owned >= 3 ? "UIShopItemMultipleBought" : "UIShopItemBought");
    return;
  }
  // Choosing the item already equipped ends here, without another save or refresh.
  if (record->CurrentEquippedShopItem == index) return;
  record->CurrentEquippedShopItem = index;
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
  UpdateItemInfoDisplay();
  // EquipShopItem() is given no index, so the record must already hold the new item.
  EquipShopItem();
}

void UIShop::EquipShopItem() {
  if (PlayerController::Instance) PlayerController::Instance->EquipShopItem();
}

Sprite* UIShop::EquippedShopItemSprite() const {
  const SaveGameData* record = SaveGameController::Record();
  // A missing record, asset or entry all lead to a null sprite.
  const ShopItemData* data = record && Asset() ? Asset()->Find(record->CurrentEquippedShopItem) : nullptr;
  return data ? data->Sprite : nullptr;
}

// ---- Settings ----------------------------------------------------------------------------------

void UIShop::Load(ContentFile& file, UIShop& shop, ShopItemAsset& asset) {
  std::string last;
  file.Read("lastShopItemType", last);
  const int lastIndex = ShopItemAsset::ParseShopItemType(last);
  // An unknown name gives a negative index; the error is reported, the shop keeps the last type it
  // had, and loading goes on with that.
  if (lastIndex >= 0) shop._lastShopItemType = static_cast<ShopItemType>(lastIndex);
  else file.Error("lastShopItemType", "'" + last + "' is not a shop item (ShopItem1 … ShopItem50)");
  if (file.Has("shopItemDisplay")) file.ReadEnum("shopItemDisplay", shop._shopItemDisplay, {"Default", "Special"});
  // The last type is passed on as a limit, so it has to be read before the items. The display type
  // follows them, because it is written into the loaded entries.
  ShopItemAsset::Load(file, asset, static_cast<int>(shop._lastShopItemType));
  shop.ApplyDisplayType(asset);
}

}  // namespace ka
