/*
 * Counts progress through a chain of missions in which only the current one advances. Each counter
 * exists twice, in the MissionAsset entry that the mission list shows and in the save record; the
 * code here changes both together, and Start copies the record into the asset. Scores reach
 * UpdateMissionCounter through two groups, one set to the round's score and one adding up the
 * gains. When a counter meets its goal the chain moves one mission on and starts that one at 0.
 */
#include "progress/mission_controller.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/asset_controller.h"
#include "platform/io/content.h"
#include "platform/scene/singleton.h"
#include "progress/mission_asset.h"
#include "progress/save_game_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game.h"

namespace ka {

MissionController* MissionController::Instance = nullptr;

MissionController::~MissionController() { ReleaseInstance(this, Instance); }

// ---- Hooks -------------------------------------------------------------------------------------

void MissionController::Awake() { ClaimInstance(this, Instance, /*survive=*/false); }

void MissionController::Start() {
  if (const SaveGameData* record = SaveGameController::Record()) _currentMissionType = static_cast<MissionType>(record->CurrentMissionType);
  UpdateAllMissionCounters();
  // The saved count may already meet the goal, for instance when the chain has grown since its
  // last mission was finished; the next mission then starts now.
  if (CurrentMissionDone(_currentMissionType)) SetToNextMissionAndResetMission();
  _currentMissionData = Find(_currentMissionType);
}

// ---- Counting ----------------------------------------------------------------------------------

void MissionController::UpdateMissionCounter(MissionType missionType, int amount,
                                             MissionCounterType missionCounterType) {
  // Calls for other missions are ignored, so a caller may report to a whole group. After one
  // completion the flag blocks further counting; otherwise the next mission, now current, could
  // take the same report.
  if (missionType != _currentMissionType || _currentMissionType > _lastMissionType || _missionCompleteDuringGameplay)
    return;
  MissionData* mission = Find(missionType);
  SaveGameData* record = SaveGameController::Record();
  if (!mission || !record) return;
  // A finished mission keeps its count, which matters at the end of the chain, where it stays
  // current.
  if (mission->CurrentCounter >= mission->MaxCounter) return;

  int& saved = record->MissionCounterArray[static_cast<std::size_t>(missionType)];
  if (missionCounterType == MissionCounterType::SetToCounter) {
    mission->CurrentCounter = amount;
    saved = amount;
  } else {
    // Widened to long long so the sum cannot overflow before it is clamped to the int range.
    const auto add = [amount](int value) {
      const long long sum = static_cast<long long>(value) + amount;
      return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    };
    mission->CurrentCounter = add(mission->CurrentCounter);
    saved = add(saved);
  }
  Save();

  if (CurrentMissionDone(missionType)) {
    SetToNextMissionAndResetMission();
    _missionCompleteDuringGameplay = true;
  }
  _currentMissionData = Find(_currentMissionType);
  RefreshMissionLine();
}

void MissionController::UpdateMissionGroupCounter(const std::vector<MissionType>& missionTypes, int amount,
                                                  MissionCounterType missionCounterType) {
  for (MissionType t : missionTypes) UpdateMissionCounter(t, amount, missionCounterType);
}

// A total mission needs only the gain since the last call: after 100, a score of 120 adds 20. A
// lower score is taken as a new round, so 30 after 120 adds 30, and a drop below 0 adds nothing.
void MissionController::UpdateScoreMissions(int score) {
  const int gained = score >= _countedRoundScore ? score - _countedRoundScore : std::max(score, 0);
  _countedRoundScore = score;
  UpdateMissionGroupCounter(_scoreMissionTypeGroupList, score, MissionCounterType::SetToCounter);
  if (gained > 0) UpdateMissionGroupCounter(_totalScoreMissionTypeGroupList, gained, MissionCounterType::AddToCounter);
}

// Judges by the saved counter, not the asset's, and trims both to the goal when it is passed: 130
// of 100 is stored as 100 and returns true. Without mission data or a record the answer is false.
bool MissionController::CurrentMissionDone(MissionType missionType) {
  MissionData* mission = Find(missionType);
  SaveGameData* record = SaveGameController::Record();
  if (!mission || !record) return false;
  int& saved = record->MissionCounterArray[static_cast<std::size_t>(missionType)];
  const int counter = saved;
  const int goal = mission->MaxCounter;
  if (counter > goal) {
    mission->CurrentCounter = goal;
    saved = goal;
    Save();
  }
  return counter >= goal;
}

// ---- Chain -------------------------------------------------------------------------------------

bool MissionController::IsMissionUnclaimed() const {
  const SaveGameData* record = SaveGameController::Record();
  if (!record) return false;
  // Looks only at missions before the current one: with the value 3, entries 0 to 2.
  for (int i = 0; i < static_cast<int>(_currentMissionType); ++i)
    if (record->MissionClaimedCounterArray[static_cast<std::size_t>(i)] == 0) return true;
  return false;
}

void MissionController::ResetAllMissionsAndStartAtFirstMission() {
  ResetAllMissions();
  SetMission(MissionType::Mission1);
  _currentMissionData = Find(_currentMissionType);
}

// Lets the score gain count from 0 again and clears the current mission if it is in the reset
// group, so its goal has to be met within one round. A finished last mission keeps its count; the
// test for equality works because CurrentMissionDone trims counts that pass the goal.
void MissionController::ResetCurrentMissionCheckOnGameplay() {
  _countedRoundScore = 0;
  for (MissionType t : _resetMissionGroupOnGameplayList) {
    if (t != _currentMissionType) continue;
    const MissionData* current = Find(_currentMissionType);
    const bool finishedLast =
        t == _lastMissionType && current && current->CurrentCounter == current->MaxCounter;
    if (!finishedLast) ResetCurrentMission();
  }
}

// Clears counts and claims but leaves the current mission as it is; a full restart also needs
// SetMission.
void MissionController::ResetAllMissions() {
  if (MissionAsset* asset = Asset())
    for (auto& [type, mission] : asset->MissionDictionary) mission.CurrentCounter = 0;
  if (SaveGameData* record = SaveGameController::Record()) {
    record->MissionCounterArray.fill(0);
    record->MissionClaimedCounterArray.fill(0);
  }
  Save();
}

void MissionController::SetMission(MissionType missionType) {
  _currentMissionType = missionType;
  if (SaveGameData* record = SaveGameController::Record()) record->CurrentMissionType = static_cast<int>(missionType);
  Save();
}

void MissionController::ResetCurrentMission() {
  if (MissionData* mission = Find(_currentMissionType)) mission->CurrentCounter = 0;
  if (SaveGameData* record = SaveGameController::Record()) record->MissionCounterArray[static_cast<std::size_t>(_currentMissionType)] = 0;
  Save();
}

void MissionController::SetToNextMission() {
  SetMission(static_cast<MissionType>(static_cast<int>(_currentMissionType) + 1));
}

// Moves on only if the next type is in range and has an entry; otherwise the finished mission
// stays current with its full count. The reset works on the current mission, so it must come
// second: before the move it would wipe the count that ClaimReward still checks.
void MissionController::SetToNextMissionAndResetMission() {
  const int next = static_cast<int>(_currentMissionType) + 1;
  if (next >= kMissionTypeCount || !Find(static_cast<MissionType>(next))) return;  // the chain ends here
  SetToNextMission();
  ResetCurrentMission();
}

void MissionController::UpdateAllMissionCounters() {
  const SaveGameData* record = SaveGameController::Record();
  MissionAsset* asset = Asset();
  if (!asset || !record) return;
  for (auto& [type, mission] : asset->MissionDictionary)
    mission.CurrentCounter = record->MissionCounterArray[static_cast<std::size_t>(type)];
}

// ---- Helpers -----------------------------------------------------------------------------------

void MissionController::Save() const {
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

MissionAsset* MissionController::Asset() {
  return AssetController::Instance ? AssetController::Instance->MissionAsset() : nullptr;
}

MissionData* MissionController::Find(MissionType missionType) const {
  MissionAsset* asset = Asset();
  return asset ? asset->Find(missionType) : nullptr;
}

void MissionController::RefreshMissionLine() const {
  if (!UIController::Instance) return;
  if (ka::UIGame* game = UIController::Instance->UIGame()) {
    game->UpdateMissionInfo();
    game->FlairMissionInfo();
  }
}

// ---- Names and content -------------------------------------------------------------------------

std::string_view MissionController::MissionTypeName(MissionType missionType) {
  // Built once and kept for the whole run, so the returned views stay valid. Value 0 gives
  // Mission1, and a value out of range gives an empty view.
  static const std::array<std::string, kMissionTypeCount> kNames = [] {
    std::array<std::string, kMissionTypeCount> names;
    for (int i = 0; i < kMissionTypeCount; ++i) names[static_cast<std::size_t>(i)] = "Mission" + std::to_string(i + 1);
    return names;
  }();
  const int i = static_cast<int>(missionType);
  return i >= 0 && i < kMissionTypeCount ? std::string_view(kNames[static_cast<std::size_t>(i)]) : std::string_view();
}

// Leaves the output untouched when no name matches; Load relies on this to keep the last mission
// already set.
bool MissionController::ParseMissionType(std::string_view name, MissionType& out) {
  for (int i = 0; i < kMissionTypeCount; ++i)
    if (MissionTypeName(static_cast<MissionType>(i)) == name) {
      out = static_cast<MissionType>(i);
      return true;
    }
  return false;
}

namespace {

// A missing key keeps the list as it is; a present one replaces it, leaving out unknown names,
// which are reported.
void ReadMissionList(ContentFile& file, std::string_view key, std::vector<MissionController::MissionType>& out) {
  if (!file.Has(key)) return;
  std::vector<std::string> names;
  file.Read(key, names);
  out.clear();
  for (const std::string& name : names) {
    MissionController::MissionType t{};
    if (MissionController::ParseMissionType(name, t)) out.push_back(t);
    else file.Error(key, "'" + name + "' is not a mission (Mission1 … Mission50)");
  }
}

}  // namespace

void MissionController::Load(ContentFile& file, MissionController& controller, MissionAsset& asset) {
  std::string last;
  file.Read("lastMissionType", last);
  if (!last.empty() && !ParseMissionType(last, controller._lastMissionType))
    file.Error("lastMissionType", "'" + last + "' is not a mission (Mission1 … Mission50)");
  ReadMissionList(file, "resetMissionGroupOnGameplay", controller._resetMissionGroupOnGameplayList);
  ReadMissionList(file, "scoreMissionTypeGroup", controller._scoreMissionTypeGroupList);
  ReadMissionList(file, "totalScoreMissionTypeGroup", controller._totalScoreMissionTypeGroupList);
  MissionAsset::Load(file, asset);

  // Every mission in use must exist, and counts through exactly one group.
  std::set<MissionType> score(controller._scoreMissionTypeGroupList.begin(), controller._scoreMissionTypeGroupList.end());
  std::set<MissionType> total(controller._totalScoreMissionTypeGroupList.begin(),
                              controller._totalScoreMissionTypeGroupList.end());
  for (int i = 0; i <= static_cast<int>(controller._lastMissionType); ++i) {
    const auto t = static_cast<MissionType>(i);
    if (!asset.Find(t)) {
      file.Error("missions", std::string(MissionTypeName(t)) + " is missing, but lastMissionType is " +
                                 std::string(MissionTypeName(controller._lastMissionType)));
      break;
    }
    // In neither group, UpdateScoreMissions would not move the mission; in both, it would set and
    // add to the same counter. The sets make a repeat within one list count once.
    if (score.count(t) + total.count(t) != 1)
      file.Error("missions", std::string(MissionTypeName(t)) + " must be in exactly one of the score groups");
  }
}

}  // namespace ka
