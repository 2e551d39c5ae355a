// The whole game scene loads the save as a player's launch does: the tables and the fairness
// settings are awake before the save store reads the record, so a signed record holding values the
// game never produces comes up repaired, with the file as it was kept aside, and what the player
// earned intact.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/asset_controller.h"
#include "core/fairness_controller.h"
#include "game/game_scenes.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "progress/save_game_controller.h"
#include "progress/shop_item_asset.h"
#include "services/ui_privacy_controller.h"
#include "testkit/data_folder.h"
#include "testkit/game_fixture.h"
#include "ui/ui_controller.h"

namespace ka::test {
namespace {

class GameSceneSaveTest : public GameFixture {
 protected:
  ~GameSceneSaveTest() override { engine().scenes().UnloadEverything(); }  // while the folder is ours
  TempDataFolder data;
};

TEST_F(GameSceneSaveTest, ASignedRecordWithValuesOutOfRangeLoadsRepaired) {
  WriteSave([](SaveGameData& record) {
    record.AgeRangeType = static_cast<int>(UIPrivacyController::AgeRangeType::EighteenAndOlder);
    record.TutorialEnabled = false;
    record.Coin = 1234;
    record.CurrentEquippedShopItem = 37;  // no such skin in the shop
    record.AlphaModifier = 5.0f;          // beyond what the fairness settings ever reach
  });
  GameSceneOptions options;
  options.logoMinimumTime = 0.0f;
  game().Play(options, "Game");
  ASSERT_TRUE(StepUntil([] { return UIController::Instance != nullptr; }));
  ASSERT_NE(SaveGameController::Record(), nullptr);
  ASSERT_NE(AssetController::Instance, nullptr);
  ASSERT_NE(AssetController::Instance->ShopItemAsset(), nullptr);
  ASSERT_NE(FairnessController::Instance, nullptr);

  const SaveGameData& record = *SaveGameController::Record();
  EXPECT_NE(record.CurrentEquippedShopItem, 37);
  EXPECT_TRUE(AssetController::Instance->ShopItemAsset()->ShopItemDictionary.contains(
      static_cast<ShopItemAsset::ShopItemType>(record.CurrentEquippedShopItem)));
  EXPECT_LE(record.AlphaModifier, FairnessController::Instance->_maximumFairnessModifier);
  EXPECT_EQ(record.Coin, 1234);
  int keptAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    keptAside += entry.path().filename().string().starts_with("GameData.dat.repaired-");
  EXPECT_EQ(keptAside, 1);
}

}  // namespace
}  // namespace ka::test
