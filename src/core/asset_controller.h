// AssetController: holds the game's data assets (audio, missions, shop items, sprites) for every
// other controller to read through Instance. The scene builder loads the assets and hands them
// over; the controller keeps them alive for the whole run (its object survives scene changes).
#pragma once
#include <memory>

#include "platform/scene/component.h"

namespace ka {

class AudioAsset;
class MissionAsset;
class ShopItemAsset;
struct SpriteAsset;

class AssetController : public Component {
 public:
  static AssetController* Instance;

  ~AssetController() override;

  /// Singleton rule: the first survives scene changes, a second destroys its own object.
  void Awake() override;

  // ---- Assets (null until the scene builder sets them) ---------------------------------------
  ka::AudioAsset* AudioAsset() const { return _audioAsset.get(); }
  ka::MissionAsset* MissionAsset() const { return _missionAsset.get(); }
  ka::ShopItemAsset* ShopItemAsset() const { return _shopItemAsset.get(); }
  ka::SpriteAsset* SpriteAsset() const { return _spriteAsset.get(); }

  void SetAudioAsset(std::shared_ptr<ka::AudioAsset> asset) { _audioAsset = std::move(asset); }
  void SetMissionAsset(std::shared_ptr<ka::MissionAsset> asset) { _missionAsset = std::move(asset); }
  void SetShopItemAsset(std::shared_ptr<ka::ShopItemAsset> asset) { _shopItemAsset = std::move(asset); }
  void SetSpriteAsset(std::shared_ptr<ka::SpriteAsset> asset) { _spriteAsset = std::move(asset); }

  const char* TypeName() const override { return "AssetController"; }

 private:
  // Shared pointers: the holder needs no complete type, and a test can keep an asset it made.
  std::shared_ptr<ka::AudioAsset> _audioAsset;
  std::shared_ptr<ka::MissionAsset> _missionAsset;
  std::shared_ptr<ka::ShopItemAsset> _shopItemAsset;
  std::shared_ptr<ka::SpriteAsset> _spriteAsset;
};

}  // namespace ka
