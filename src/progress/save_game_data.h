// SaveGameData: the player's persisted record — progress, settings, and the bookkeeping of the
// rating prompt and the ads. The members are listed in file order under their file names; other
// systems change them directly and then call SaveGameController::SaveGame.
//
// The file form (one JSON object, enums as their integers, `HashOfContents` last) is written and
// read here; the hash and the file itself belong to SaveGameController. Each member has one line
// in the member table of save_game_data.cpp: its file name, what ResetGame does with it and what a
// load lets it hold. Reading, writing, ToJson, ResetGame and WithinRules all walk that table, so a
// new member is its declaration here and its line there.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/json.h"
#include "services/cross_promotion_data.h"

namespace ka {

class SaveGameData {
 public:
  /// Entries of each of the three arrays: ball skins and missions are indexed 0-49.
  static constexpr int kArrayLength = 50;
  /// Game overs without interstitial ads on a new record; the counter only ever counts down.
  static constexpr int kInitialAdsDelayCounter = 1;
  /// Long past: the ad-free hour it stands for is over.
  static constexpr const char* kInitialAdsTemporarilyDisabledTimeLeft = "03/27/2001 04:13:10 PM";
  /// How AdsTemporarilyDisabledTimeLeft is written (invariant culture): the moment the ad-free
  /// hour began, month/day/year on a 12-hour clock with AM/PM. The one place of the pattern.
  static constexpr const char* kTimeLeftPattern = "MM/dd/yyyy hh:mm:ss tt";
  /// Highest AgeRangeType value (UIPrivacyController::AgeRangeType::EighteenAndOlder).
  static constexpr int kLastAgeRangeType = 3;
  /// Scores kept in GameOverScoreList, newest first.
  static constexpr std::size_t kGameOverScoreListLength = 10;
  /// Ids kept in CrossPromotionUsedPidList, newest last: the most games one list may promote.
  static constexpr std::size_t kCrossPromotionUsedPidListLength = CrossPromotionData::kMaxGames;

  std::string Version;  // empty: none yet
  int Score = 0;
  int HighScore = 0;
  int GamePlayCounter = 0;
  std::vector<int> GameOverScoreList;  // newest first
  float AlphaModifier = 0.0f;
  bool BackgroundMusicEnabled = true;
  bool SoundEffectsEnabled = true;
  float BackgroundMusicVolume = 1.0f;
  float SoundEffectsVolume = 1.0f;
  bool VibrateEnabled = true;
  bool TutorialEnabled = true;
  std::vector<int> CrossPromotionUsedPidList;
  int AgeRangeType = 0;  // a UIPrivacyController::AgeRangeType value
  bool CCPAComplianceEnabled = false;
  bool UIRateGameEnabled = true;
  std::int64_t UIRateGameNextShowTime = 0;  // local time, 100-ns ticks since 1 January of year 1
  int Coin = 0;
  int CurrentEquippedShopItem = 0;  // a UIShop::ShopItemType value
  std::array<bool, kArrayLength> OwnShopItemArray = InitialOwnShopItems();
  int CurrentMissionType = 0;  // a MissionController::MissionType value
  std::array<int, kArrayLength> MissionCounterArray{};
  std::array<int, kArrayLength> MissionClaimedCounterArray{};
  int AdsDelayCounter = kInitialAdsDelayCounter;
  bool AdsTemporarilyDisabled = false;
  std::string AdsTemporarilyDisabledTimeLeft = kInitialAdsTemporarilyDisabledTimeLeft;
  std::string HashOfContents;  // empty: none yet

  /// Puts progress and settings back to a fresh game's, keeping the version, the rating prompt's
  /// state and the ads delay. Restarts the mission chain and re-equips the ball skin through the
  /// save controller's links; saves nothing itself.
  void ResetGame();
  /// Called when a round starts; the record has nothing to clear then.
  void NewGameReset() {}

  // ---- File form -----------------------------------------------------------------------------

  /// What a record read from outside may hold beyond the record's own ranges, so nothing the
  /// game indexes with is out of range and no value is one the game's tuning cannot reach.
  /// Unset checks accept every index 0-49.
  struct KeyRules {
    std::function<bool(int)> isMissionKey;   // a key of the mission table
    std::function<bool(int)> isShopItemKey;  // a key of the shop item table
    /// FairnessController::_maximumFairnessModifier; unset: no bound above.
    float maximumAlphaModifier = std::numeric_limits<float>::max();
  };

  /// The record as one JSON object, members in file order.
  OrderedJson ToJson() const;
  /// Pretty-printed JSON text, one member per line, as the file holds it.
  std::string ToJsonText() const;
  /// Appends the same text as ToJsonText to `out`, building no JSON value: a save that keeps its
  /// buffer allocates nothing.
  void WriteJsonText(std::string& out) const;
  /// A record from a parsed file. Members missing or unreadable keep their initial values; a
  /// whole number written as a float reads as that number, an integer out of range saturates;
  /// lists are cut to their lengths and values brought into the ranges the game gives them
  /// (`rules` among them); unknown members are ignored. nullopt when `json` is not an object.
  /// Each repair is logged, and `repaired` (when given) says whether there was one.
  static std::optional<SaveGameData> FromJson(const OrderedJson& json, const KeyRules& rules,
                                              bool* repaired = nullptr);
  /// FromJson with every check unset.
  static std::optional<SaveGameData> FromJson(const OrderedJson& json);
  /// Whether every member holds what FromJson lets it hold (with the same `rules`): true of every
  /// record FromJson returns.
  bool WithinRules(const KeyRules& rules) const;
  /// Whether the record has a member of that file name.
  static bool IsMemberName(std::string_view name);

  bool operator==(const SaveGameData&) const = default;

 private:
  static std::array<bool, kArrayLength> InitialOwnShopItems() {
    std::array<bool, kArrayLength> owned{};
    owned[0] = true;
    return owned;
  }
};

}  // namespace ka
