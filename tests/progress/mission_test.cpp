// The mission chain: counting, moving on, the round resets, and the chain's content.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/asset_controller.h"
#include "platform/io/content.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_test_support.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using MissionType = MissionController::MissionType;
using CounterType = MissionController::MissionCounterType;

// Missions are numbered from 1 in these tests while the enum starts at 0, so M(1) is value 0. The
// same zero-based value is the index into the record's mission arrays and the number kept in
// CurrentMissionType.
MissionType M(int number) { return static_cast<MissionType>(number - 1); }

class MissionTest : public test::EngineFixture {
 protected:
  test::TempDataFolder folder;
  // Declared after folder because members are initialised in order: making the store already loads
  // and writes the record, so the temporary data folder has to be in place first.
  SaveGameController& store = test::MakeSaveStore(scene());
  std::shared_ptr<MissionAsset> chain = std::make_shared<MissionAsset>();
  MissionAsset& asset = *chain;

  // The chain is handed to the asset controller before its entries are filled in. That works
  // because asset refers to the same shared object, and no MissionController exists until a test
  // calls MakeMissions.
  MissionTest() {
    scene().CreateObject("AssetController").AddComponent<AssetController>().SetMissionAsset(chain);
    // Goals 50, 10, 20, 30, 40 for missions 1-5.
    const int goals[] = {50, 10, 20, 30, 40};
    for (int i = 0; i < 5; ++i) asset.MissionDictionary[M(i + 1)] = {0, goals[i], "Mission", MissionData::MissionRewardType::Coin, 10};
  }

  // A reference into the live store. Values a test sets through it before MakeMissions are what
  // the controller finds when it wakes, and values read afterwards show what the controller wrote
  // back.
  SaveGameData& record() { return store.SaveGameData(); }

  /// A controller woken and started the way the scene builds it.
  MissionController& MakeMissions(std::vector<MissionType> score = {M(1), M(2), M(3), M(4), M(5)},
                                  std::vector<MissionType> reset = {}, MissionType last = M(5),
                                  std::vector<MissionType> total = {}) {
    GameObject& object = scene().CreateObject("MissionController");
    // Kept inactive while the component is added, so that it wakes at SetActive(true) with its
    // lists and last mission set. On an active object it would wake with those fields still unset.
    object.SetActive(false);
    auto& missions = object.AddComponent<MissionController>();
    missions._lastMissionType = last;
    missions._scoreMissionTypeGroupList = std::move(score);
    missions._resetMissionGroupOnGameplayList = std::move(reset);
    missions._totalScoreMissionTypeGroupList = std::move(total);
    object.SetActive(true);
    // One frame, so that the controller has started as well as woken before the test uses it.
    Step();
    return missions;
  }
  /// What the record on disk says.
  OrderedJson Saved() { return OrderedJson::parse(test::ReadFile(folder.save())); }
};

TEST_F(MissionTest, AScoreJumpPastTheGoalIsClampedMovesOnAndNothingMoreCountsThisRound) {
  MissionController& missions = MakeMissions();
  missions.UpdateScoreMissions(48);
  EXPECT_EQ(asset.Find(M(1))->CurrentCounter, 48);
  EXPECT_EQ(record().MissionCounterArray[0], 48);
  EXPECT_FALSE(missions.MissionCompleteDuringGameplay());

  // The call carries the round's score, which may jump over the goal. 52 against a goal of 50 is
  // stored as 50, and the 2 points left over are not carried to mission 2, which begins at 0.
  missions.UpdateScoreMissions(52);
  EXPECT_EQ(asset.Find(M(1))->CurrentCounter, 50);
  EXPECT_EQ(record().MissionCounterArray[0], 50);
  EXPECT_EQ(missions.CurrentMissionType(), M(2));
  EXPECT_EQ(missions.CurrentMissionData(), asset.Find(M(2)));
  EXPECT_EQ(record().CurrentMissionType, 1);
  EXPECT_EQ(record().MissionCounterArray[1], 0);
  EXPECT_TRUE(missions.MissionCompleteDuringGameplay());

  missions.UpdateScoreMissions(53);  // mission 2 is a score mission too, but the round has had its one
  EXPECT_EQ(record().MissionCounterArray[1], 0);
  // Read from the file rather than from memory: completing a mission has to reach the disk, not
  // just the record.
  EXPECT_EQ(Saved()["CurrentMissionType"], 1);
  EXPECT_EQ(Saved()["MissionCounterArray"][0], 50);

  // Clearing the flag stands for a new round. Without it the 3 points below would be ignored, as
  // the 53 above were.
  missions.ResetMissionCompleteDuringGameplay();
  missions.UpdateScoreMissions(3);
  EXPECT_EQ(record().MissionCounterArray[1], 3);
}

TEST_F(MissionTest, OnlyTheCurrentMissionCountsAndOnlyUpToTheLastInUse) {
  // The last mission in use is mission 1 although the table holds five, so the chain can step onto
  // mission 2 while counting has already ended.
  MissionController& missions = MakeMissions({M(1), M(2)}, {}, M(1));
  missions.UpdateMissionCounter(M(2), 5, CounterType::SetToCounter);  // not current
  EXPECT_EQ(record().MissionCounterArray[1], 0);
  missions.UpdateMissionCounter(M(1), 30, CounterType::AddToCounter);
  missions.UpdateMissionCounter(M(1), 30, CounterType::AddToCounter);
  EXPECT_EQ(record().MissionCounterArray[0], 50);  // 60, clamped
  // The table goes on, so the chain moves past the last mission in use; nothing counts there.
  EXPECT_EQ(missions.CurrentMissionType(), M(2));
  // Rules out the one-completion-per-round flag as the reason nothing counts: what stops mission 2
  // below is that it lies past the last mission in use.
  missions.ResetMissionCompleteDuringGameplay();
  missions.UpdateMissionCounter(M(2), 5, CounterType::SetToCounter);
  EXPECT_EQ(record().MissionCounterArray[1], 0);
}

TEST_F(MissionTest, TheLastMissionOfTheTableStaysCurrentAndDone) {
  asset.MissionDictionary.erase(M(3));  // the chain ends after mission 2
  asset.MissionDictionary.erase(M(4));
  asset.MissionDictionary.erase(M(5));
  // Set before the controller is made, since it takes its place in the chain from the record.
  // Value 1 is mission 2, now the end of the table.
  record().CurrentMissionType = 1;
  // Mission 2 is put in the reset group on purpose. A round start would set an unfinished mission
  // of that group back to 0, so the check after the round change shows that a finished last
  // mission is exempt.
  MissionController& missions = MakeMissions({M(1), M(2)}, {M(2)}, M(2));
  missions.UpdateScoreMissions(12);
  EXPECT_EQ(missions.CurrentMissionType(), M(2));
  EXPECT_EQ(record().MissionCounterArray[1], 10);
  EXPECT_TRUE(missions.MissionCompleteDuringGameplay());

  missions.ResetCurrentMissionCheckOnGameplay();  // a new round: the finished last mission keeps its count
  EXPECT_EQ(record().MissionCounterArray[1], 10);
  EXPECT_EQ(asset.Find(M(2))->CurrentCounter, 10);
}

TEST_F(MissionTest, RoundStartResetsOnlyTheCurrentMissionOfTheResetGroup) {
  record().CurrentMissionType = 2;
  record().MissionCounterArray = {50, 10, 7, 0, 0};
  MissionController& missions = MakeMissions({M(1), M(2), M(3), M(4)}, {M(1), M(3)});
  EXPECT_EQ(asset.Find(M(3))->CurrentCounter, 7);  // copied from the record before the first frame
  // Mission 3 is current and in the group, so its 7 goes to 0 in both the record and the asset.
  // The two copies have to change together.
  missions.ResetCurrentMissionCheckOnGameplay();
  EXPECT_EQ(record().MissionCounterArray[2], 0);
  EXPECT_EQ(asset.Find(M(3))->CurrentCounter, 0);
  EXPECT_EQ(record().MissionCounterArray[0], 50);  // in the group, but not current

  // Outside the reset group the counter stays over the round change.
  missions.ResetMissionCompleteDuringGameplay();
  // Exactly the goal of 20 is enough to finish mission 3. The flag must then be cleared again, or
  // the 25 points meant for mission 4 (goal 30) would not count.
  missions.UpdateScoreMissions(20);  // mission 3 done
  missions.ResetMissionCompleteDuringGameplay();
  missions.UpdateScoreMissions(25);  // mission 4 at 25
  missions.ResetCurrentMissionCheckOnGameplay();
  EXPECT_EQ(record().MissionCounterArray[3], 25);
}

TEST_F(MissionTest, TheTotalGroupAddsThePointsOfEveryRound) {
  // Mission 1 is in the total group and not in the one-round group, so its count carries over from
  // round to round.
  MissionController& missions = MakeMissions({M(2)}, {}, M(5), {M(1)});
  for (int round = 0; round < 2; ++round) {
    missions.ResetCurrentMissionCheckOnGameplay();
    // The score passed in is the running score, and what counts is its rise since the last call: 1
    // to 20 adds 20 points a round, 40 after two. Adding the score itself would give 210 in the
    // first round and finish the mission at once.
    for (int score = 1; score <= 20; ++score) missions.UpdateScoreMissions(score);
  }
  EXPECT_EQ(record().MissionCounterArray[0], 40);
  missions.ResetCurrentMissionCheckOnGameplay();
  missions.UpdateScoreMissions(4);  // several points at once count as several
  // The first call adds 4 to the 40, the second adds 11 - 4 = 7. That makes 51, clamped to the
  // goal of 50, and the chain moves on.
  missions.UpdateScoreMissions(11);
  EXPECT_EQ(missions.CurrentMissionType(), M(2));
  EXPECT_EQ(record().MissionCounterArray[0], 50);
}

TEST_F(MissionTest, BeforeTheFirstFrameADoneCurrentMissionMovesOn) {
  record().CurrentMissionType = 0;
  record().MissionCounterArray[0] = 70;  // past the goal: clamped
  MissionController& missions = MakeMissions();
  EXPECT_EQ(missions.CurrentMissionType(), M(2));
  EXPECT_EQ(record().MissionCounterArray[0], 50);
  // A mission finished by the start-up check does not use up the round's one completion, so
  // mission 2 can count in the first round.
  EXPECT_FALSE(missions.MissionCompleteDuringGameplay());
}

TEST_F(MissionTest, UnclaimedMissionsAndTheFullReset) {
  record().CurrentMissionType = 3;
  record().MissionCounterArray = {50, 10, 20, 4};
  record().MissionClaimedCounterArray = {1, 1, 1};
  MissionController& missions = MakeMissions();
  // Missions 1 to 3 are done and claimed. Mission 4 stands at 4 of 30 with no claim, which does
  // not make it unclaimed, because it is not done.
  EXPECT_FALSE(missions.IsMissionUnclaimed());
  record().MissionClaimedCounterArray[1] = 0;
  EXPECT_TRUE(missions.IsMissionUnclaimed());

  missions.ResetAllMissionsAndStartAtFirstMission();
  EXPECT_EQ(missions.CurrentMissionType(), M(1));
  EXPECT_EQ(missions.CurrentMissionData(), asset.Find(M(1)));
  EXPECT_EQ(record().CurrentMissionType, 0);
  // The counters are not negative here, so a sum of 0 means each of them is 0.
  EXPECT_EQ(std::accumulate(record().MissionCounterArray.begin(), record().MissionCounterArray.end(), 0), 0);
  EXPECT_EQ(std::accumulate(record().MissionClaimedCounterArray.begin(), record().MissionClaimedCounterArray.end(), 0), 0);
  EXPECT_EQ(asset.Find(M(4))->CurrentCounter, 0);
  EXPECT_EQ(Saved()["MissionCounterArray"][3], 0);
}

// ---- The chain the game ships ------------------------------------------------------------------

class MissionContentTest : public ::testing::Test {
 protected:
  // Content keeps its errors in shared static state. Clearing before and after each test keeps one
  // test's bad chain from showing up in another's checks.
  void SetUp() override { Content::Clear(); }
  void TearDown() override { Content::Clear(); }
};

TEST_F(MissionContentTest, FiftyMissionsRisingInDifficultyWithBothKindsAndReadableTexts) {
  ContentFile file("missions.json");
  MissionController controller;
  MissionAsset asset;
  // Load fills the controller and the asset directly, so neither needs a scene object or a wake.
  MissionController::Load(file, controller, asset);
  ASSERT_TRUE(Content::Ok()) << Content::Errors().front();
  EXPECT_EQ(controller._lastMissionType, MissionType::Mission50);
  ASSERT_EQ(asset.MissionDictionary.size(), 50u);
  // Sets make the two groups comparable whatever order the file lists them in, and give the loop
  // below a quick membership test.
  const std::set<MissionType> oneRound(controller._scoreMissionTypeGroupList.begin(),
                                       controller._scoreMissionTypeGroupList.end());
  const std::set<MissionType> reset(controller._resetMissionGroupOnGameplayList.begin(),
                                    controller._resetMissionGroupOnGameplayList.end());
  EXPECT_GE(oneRound.size(), 15u);
  EXPECT_GE(controller._totalScoreMissionTypeGroupList.size(), 15u);
  EXPECT_EQ(oneRound, reset) << "every one-round mission starts each round from 0";

  // One-round and total missions alternate freely in the chain, so each kind has its own running
  // goal, while rewards share one across both. The comparison relies on the dictionary being
  // walked in mission order.
  int lastRound = 0, lastTotal = 0, lastReward = 0;
  for (const auto& [type, mission] : asset.MissionDictionary) {
    SCOPED_TRACE(std::string(MissionController::MissionTypeName(type)));
    const bool isRound = oneRound.count(type) > 0;
    // A reference, so that the assignment below updates the running goal of the right kind.
    int& previous = isRound ? lastRound : lastTotal;
    EXPECT_GT(mission.MaxCounter, previous) << "goals rise within each kind";
    previous = mission.MaxCounter;
    EXPECT_GE(mission.RewardAmount, lastReward) << "rewards never fall";
    lastReward = mission.RewardAmount;
    std::string digits = mission.Content;  // "1,000" reads as 1000
    std::erase(digits, ',');
    // The spaces on both sides make the number match whole: a goal of 50 must not be found inside
    // "500".
    EXPECT_NE(digits.find(" " + std::to_string(mission.MaxCounter) + " "), std::string::npos) << mission.Content;
    EXPECT_NE(mission.Content.find(isRound ? "one round" : "in total"), std::string::npos) << mission.Content;
    EXPECT_LE(mission.Content.size(), 40u) << "fits on one line of the list";
  }
}

TEST_F(MissionContentTest, BadChainsAreReportedWithTheirKey) {
  // One file with several mistakes: an unknown mission name in a group, a type given twice, a goal
  // of 0, and no entries for Mission2 and Mission3 although the chain should end at Mission3.
  // Loading must go on after the first mistake for all to be reported.
  ContentFile file("missions.json", nlohmann::json::parse(R"({
    "lastMissionType": "Mission3",
    "scoreMissionTypeGroup": ["Mission1", "Mission9000"],
    "missions": [
      {"type": "Mission1", "content": "Score 5 points in one round", "maxCounter": 5, "rewardAmount": 10},
      {"type": "Mission1", "content": "Again", "maxCounter": 0, "rewardAmount": 10}
    ]
  })"));
  MissionController controller;
  MissionAsset asset;
  MissionController::Load(file, controller, asset);
  const std::vector<std::string> errors = Content::Errors();
  // Matches part of a message, so the rest of its wording can change without breaking the test.
  auto reported = [&](const std::string& text) {
    for (const auto& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported("Mission9000"));
  EXPECT_TRUE(reported("must be above 0"));
  EXPECT_TRUE(reported("given twice"));
  EXPECT_TRUE(reported("Mission2 is missing"));
}

}  // namespace
}  // namespace ka
