// ShopItemData: one ball skin of the shop — its name, picture and price, and (for the shop's
// Special display) the object shown in the world for it.
#pragma once
#include <string>

#include "platform/math/vector3.h"

namespace ka {

class Sprite;

struct ShopItemData {
  /// A copy of the shop's display type (UIShop::ShopItemDisplayType), written on edit validation.
  enum class DisplayType { Default, Special };

  /// Shown unchanged.
  std::string Title;
  /// Shown in the list and given to the ball when equipped.
  ka::Sprite* Sprite = nullptr;
  /// Prefab of the world object (Special display only); empty: none.
  std::string GameObjectPrefab;
  Vector3 GameObjectPosition{};
  int Price = 0;
  DisplayType _shopItemDisplayType = DisplayType::Default;
};

}  // namespace ka
