/*
 * Looks up missions by type and fills the table from the content file, reporting bad entries and
 * reading on instead of giving up.
 */
#include "progress/mission_asset.h"

#include <string>

#include "platform/io/content.h"

namespace ka {

MissionData* MissionAsset::Find(MissionType missionType) {
  auto it = MissionDictionary.find(missionType);
  return it == MissionDictionary.end() ? nullptr : &it->second;
}

const MissionData* MissionAsset::Find(MissionType missionType) const {
  auto it = MissionDictionary.find(missionType);
  return it == MissionDictionary.end() ? nullptr : &it->second;
}

void MissionAsset::Load(ContentFile& file, MissionAsset& asset) {
  // Loading again replaces the table instead of merging into it.
  asset.MissionDictionary.clear();
  for (ContentFile& entry : file.List("missions")) {
    std::string name;
    entry.Read("type", name);
    MissionType type{};
    if (!MissionController::ParseMissionType(name, type)) {
      entry.Error("type", "'" + name + "' is not a mission (Mission1 … Mission50)");
      continue;
    }
    MissionData mission;
    entry.Read("content", mission.Content);
    entry.Read("maxCounter", mission.MaxCounter, ContentFile::Positive);
    // Without the key the reward type keeps MissionData's default, which the test below then uses.
    if (entry.Has("rewardType")) entry.ReadEnum("rewardType", mission.RewardType, {"Coin", "Custom"});
    if (mission.RewardType == MissionData::MissionRewardType::Coin)
      entry.Read("rewardAmount", mission.RewardAmount, ContentFile::Positive);
    // emplace keeps the entry already there, so of two with the same type the first one counts.
    if (!asset.MissionDictionary.emplace(type, mission).second) entry.Error("type", name + " is given twice");
  }
}

}  // namespace ka
