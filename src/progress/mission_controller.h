// MissionController: the chain of up to fifty missions, worked through in order. Only the current
// mission counts; progress comes from the round's score. When the counter reaches the goal the
// chain moves on at once, and the finished mission waits on the mission screen to be claimed. At
// most one mission finishes per round.
//
// The chain itself (descriptions, goals, rewards) is AssetController's MissionAsset; the counters
// live in the save record and in the asset's working copies, kept in step.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class ContentFile;
class MissionAsset;
struct MissionData;
class SaveGameData;

class MissionController : public Component {
 public:
  enum class MissionType {
    Mission1, Mission2, Mission3, Mission4, Mission5, Mission6, Mission7, Mission8, Mission9, Mission10,
    Mission11, Mission12, Mission13, Mission14, Mission15, Mission16, Mission17, Mission18, Mission19, Mission20,
    Mission21, Mission22, Mission23, Mission24, Mission25, Mission26, Mission27, Mission28, Mission29, Mission30,
    Mission31, Mission32, Mission33, Mission34, Mission35, Mission36, Mission37, Mission38, Mission39, Mission40,
    Mission41, Mission42, Mission43, Mission44, Mission45, Mission46, Mission47, Mission48, Mission49, Mission50,
  };
  static constexpr int kMissionTypeCount = 50;
  enum class MissionCounterType { AddToCounter, SetToCounter };

  static MissionController* Instance;

  // ---- Settings ------------------------------------------------------------------------------
  /// Missions after this one never count and are hidden from the list.
  MissionType _lastMissionType = MissionType::Mission50;
  /// Missions to be done within one round: their counter goes back to 0 when a round starts.
  std::vector<MissionType> _resetMissionGroupOnGameplayList;
  /// Missions whose counter is the round's score.
  std::vector<MissionType> _scoreMissionTypeGroupList;
  /// Missions whose counter adds up the points scored over every round.
  std::vector<MissionType> _totalScoreMissionTypeGroupList;

  ~MissionController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Singleton rule (lives and dies with the game scene).
  void Awake() override;
  /// Takes the current mission from the record and moves past it if it is already done.
  void Start() override;

  // ---- Properties ----------------------------------------------------------------------------
  /// AssetController's chain (nullptr without one).
  static MissionAsset* Asset();
  MissionType LastMissionType() const { return _lastMissionType; }
  MissionType CurrentMissionType() const { return _currentMissionType; }
  /// The table entry of the current mission (nullptr without one).
  MissionData* CurrentMissionData() const { return _currentMissionData; }
  bool MissionCompleteDuringGameplay() const { return _missionCompleteDuringGameplay; }
  const std::vector<MissionType>& ResetMissionGroupOnGameplayList() const { return _resetMissionGroupOnGameplayList; }
  const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return _scoreMissionTypeGroupList; }
  const std::vector<MissionType>& TotalScoreMissionTypeGroupList() const { return _totalScoreMissionTypeGroupList; }

  // ---- Counting ------------------------------------------------------------------------------
  /// Counts progress for one mission; ignored unless it is the current one and may count.
  void UpdateMissionCounter(MissionType missionType, int amount, MissionCounterType missionCounterType);
  void UpdateMissionGroupCounter(const std::vector<MissionType>& missionTypes, int amount,
                                 MissionCounterType missionCounterType);
  template <std::size_t N>
  void UpdateMissionGroupCounter(const std::array<MissionType, N>& missionTypes, int amount,
                                 MissionCounterType missionCounterType) {
    for (MissionType t : missionTypes) UpdateMissionCounter(t, amount, missionCounterType);
  }
  /// What the score does to the missions (GameController::AddScore calls it with the new score):
  /// the score group follows the round's score; the total group adds the points gained since the
  /// last call of this round.
  void UpdateScoreMissions(int score);
  /// Whether the mission's saved counter reached its goal; a counter past it is clamped and saved.
  bool CurrentMissionDone(MissionType missionType);

  // ---- Chain ---------------------------------------------------------------------------------
  /// True when a mission before the current one has not been claimed.
  bool IsMissionUnclaimed() const;
  void ResetMissionCompleteDuringGameplay() { _missionCompleteDuringGameplay = false; }
  /// Every counter and claim back to 0; the chain starts again at the first mission.
  void ResetAllMissionsAndStartAtFirstMission();
  /// At the start of every round: the current mission of the reset group starts from 0 (unless it
  /// is the finished last mission).
  void ResetCurrentMissionCheckOnGameplay();
  void ResetAllMissions();
  void SetMission(MissionType missionType);
  void ResetCurrentMission();
  void SetToNextMission();
  /// Moves on to the next mission of the table, starting it from 0; at the end of the chain the
  /// last mission stays current.
  void SetToNextMissionAndResetMission();
  /// Copies the saved counters into the table's working copies.
  void UpdateAllMissionCounters();

  // ---- Names and content ---------------------------------------------------------------------
  static std::string_view MissionTypeName(MissionType missionType);
  /// The mission of a name ("Mission12"), written as the content files write it.
  static bool ParseMissionType(std::string_view name, MissionType& out);
  /// Reads missions.json: "lastMissionType", the groups, and the chain into `asset` (which the
  /// scene builder then hands to AssetController).
  static void Load(ContentFile& file, MissionController& controller, MissionAsset& asset);

  const char* TypeName() const override { return "MissionController"; }

 private:
  void Save() const;
  MissionData* Find(MissionType missionType) const;
  /// The game screen's mission line shows and flashes the change.
  void RefreshMissionLine() const;

  MissionType _currentMissionType = MissionType::Mission1;
  MissionData* _currentMissionData = nullptr;
  bool _missionCompleteDuringGameplay = false;
  int _countedRoundScore = 0;  // the score the total group has counted this round
};

}  // namespace ka
