/*
 * Checks how the world controller paces, limits and places enemy spawns, how the fairness modifier
 * follows the scores, and what the tuning content must look like. The spawn tests start a round,
 * step it in quarter-second frames and compare count, timer and arena. The fairness tests write a
 * score into the save record and run one adjustment per round. The content tests read JSON through
 * the controllers' loaders and then look at the shared error list, which they clear first and
 * last.
 */
#include <gtest/gtest.h>

#include "core/fairness_controller.h"
#include "core/world_controller.h"
#include "core/world_fixture.h"
#include "platform/io/content.h"
#include "platform/math/random.h"

namespace ka::test {
namespace {

// Four frames make one spawn interval of 1 s, and the value adds up without rounding error.
constexpr float kFrame = 0.25f;

class SpawningTest : public WorldFixture {
 protected:
  /// Starts a round with a 0.5 s countdown; the frame that ends it already counts 0.25 s towards
  /// the first spawn (rate 1 s).
  void StartPlaying(int spawnPoints = 4) {
    Build(spawnPoints);
    // Replaces the 1 s set by Build. It has to come before StartGame, which starts the countdown
    // from this value.
    world->_gameStartAnimationTime = 0.5f;
    world->StartGame();
    Step(2, kFrame);
    ASSERT_EQ(world->CurrentGameState(), State::GamePlaying);
  }
  /// The spawned enemy objects now under the world root.
  std::vector<GameObject*> Spawned() const {
    std::vector<GameObject*> out;
    for (int i = 0; i < worldRoot->childCount(); ++i) out.push_back(&worldRoot->GetChild(i).gameObject());
    return out;
  }
};

TEST_F(SpawningTest, TimerPacesSpawnsAndStandsStillAtTheCap) {
  StartPlaying();
  EXPECT_FLOAT_EQ(world->EnemySpawnTimer(), 0.75f);
  // Two frames take the timer from 0.75 to 0.25. The third brings it to 0, spawns an enemy and
  // sets it back to 1.0.
  Step(2, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 0);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 1);
  EXPECT_FLOAT_EQ(world->EnemySpawnTimer(), 1.0f);
  Step(4, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 2);  // the easy cap

  // Twelve frames are 3 s, time for three more spawns if the timer ran. It holds at the full 1.0
  // instead, so the next enemy comes a whole interval after a place is free.
  Step(12, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 2);
  EXPECT_EQ(EnemiesInArena(), 2);
  EXPECT_FLOAT_EQ(world->EnemySpawnTimer(), 1.0f);

  // One leaves: spawning resumes where the timer stood.
  world->DecrementNumberOfEnemies();
  // The count and the pooled object are separate. The call above frees a place under the cap; this
  // one takes the object out of the arena.
  pools->ReturnPooledObject(PoolController::PoolType::RollerEnemy, *Spawned().front());
  Step(3, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 1);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 2);
}

struct CapCase {
  int score;
  int cap;
};
// Each threshold belongs to the higher band: 4 still gives cap 2, while 5 gives 3; 9 gives 3,
// while 10 gives 4.
class SpawningCapTest : public SpawningTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SpawningCapTest, CapFollowsTheScoreInTheSameFrame) {
  StartPlaying();
  record().Score = GetParam().score;
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentMaxNumberOfEnemiesAllowed(), GetParam().cap);
}

// Thresholds 5 and 10; caps 2, 3, 4.
INSTANTIATE_TEST_SUITE_P(Cases, SpawningCapTest,
                         ::testing::Values(CapCase{0, 2}, CapCase{4, 2}, CapCase{5, 3}, CapCase{9, 3},
                                           CapCase{10, 4}, CapCase{250, 4}));

TEST_F(SpawningTest, CapDoesNotFallBackBelowTheFirstThreshold) {
  StartPlaying();
  record().Score = 12;
  Step(1, kFrame);
  // The score 12 has already raised the cap to 4, and a score below 5 leaves it there instead of
  // setting the easy cap of 2 again.
  record().Score = 0;
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentMaxNumberOfEnemiesAllowed(), 4);
}

TEST_F(SpawningTest, SpawnPointDecidesTheKindAndThePlace) {
  StartPlaying();
  struct Case {
    int point;
    bool roller;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.point);
    // Scripts the point draw, so SelectEnemyToSpawn must return this index. The call also sets the
    // kind, which is why the kind is read after it.
    Random::ScriptRanges({c.point});
    EXPECT_EQ(world->SelectEnemyToSpawn(), c.point);
    const auto kind = world->CurrentEnemyTypeToSpawn();
    if (c.roller)
      EXPECT_EQ(kind, Enemy::EnemyType::Roller);
    else
      EXPECT_TRUE(kind == Enemy::EnemyType::Bouncer || kind == Enemy::EnemyType::Bomber);
  }

  // The direct selections above ran no frames, so the timer still stands at 0.75 and the third
  // frame spawns. Point 3 lies at x = 10 * 3 = 30, y = 1.
  Random::ScriptRanges({3});
  Step(3, kFrame);
  const std::vector<GameObject*> spawned = Spawned();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_TRUE(spawned[0]->activeSelf());
  EXPECT_FLOAT_EQ(spawned[0]->transform().position().x, 30.0f);
  EXPECT_FLOAT_EQ(spawned[0]->transform().position().y, 1.0f);
}

TEST_F(SpawningTest, AirPointsGiveBothFlyingKinds) {
  StartPlaying();
  int bouncers = 0, bombers = 0;
  // Only the point is scripted; the kind is left to chance. An even split would give about 100 of
  // each in 200 draws, so a bound of 60 leaves wide room for luck.
  for (int i = 0; i < 200; ++i) {
    Random::ScriptRanges({2});
    world->SelectEnemyToSpawn();
    (world->CurrentEnemyTypeToSpawn() == Enemy::EnemyType::Bouncer ? bouncers : bombers)++;
  }
  EXPECT_GT(bouncers, 60);
  EXPECT_GT(bombers, 60);
}

TEST_F(SpawningTest, OnlyFloorPointsSpawnOnlyRollers) {
  StartPlaying(/*spawnPoints=*/2);
  // The draws are unscripted here: with two spawn points only the floor points 0 and 1 can come
  // up.
  for (int i = 0; i < 50; ++i) {
    world->SelectEnemyToSpawn();
    EXPECT_EQ(world->CurrentEnemyTypeToSpawn(), Enemy::EnemyType::Roller);
  }
}

TEST_F(SpawningTest, ContinueResetsTheCountButKeepsTimerAndCap) {
  StartPlaying();
  record().Score = 6;  // medium cap 3
  // The first spawn comes in frame 3 and the second in frame 7. Two more frames then take the
  // timer from 1.0 to 0.5, below the cap of 3, so it is still running.
  Step(7, kFrame);
  ASSERT_EQ(world->CurrentNumberOfEnemies(), 2);
  Step(2, kFrame);
  const float timer = world->EnemySpawnTimer();
  ASSERT_FLOAT_EQ(timer, 0.5f);

  world->GameOver();
  Step(2, kFrame);
  ASSERT_EQ(world->CurrentGameState(), State::GameOver);
  // With no continue countdown, play resumes in the first frame after Yes.
  world->_gameContinueAnimationTime = 0.0f;
  gameContinue->Yes();
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 0);
  EXPECT_EQ(EnemiesInArena(), 0);
  EXPECT_FLOAT_EQ(world->EnemySpawnTimer(), timer);
  EXPECT_EQ(world->CurrentMaxNumberOfEnemiesAllowed(), 3);

  // The frame that resumes play already counts: 0.5 falls to 0.25 here and to 0 in the next frame,
  // which spawns.
  Step(1, kFrame);
  ASSERT_EQ(world->CurrentGameState(), State::GameContinuePlaying);
  Step(1, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 1);  // the timer went on from 0.5
}

TEST_F(SpawningTest, NoSpawnPointsLogsAndSpawnsNothing) {
  StartPlaying(/*spawnPoints=*/0);
  // These 2 s would hold two spawns, in frames 3 and 7. Without a point to use, the count must not
  // rise.
  Step(8, kFrame);
  EXPECT_EQ(world->CurrentNumberOfEnemies(), 0);
}

// ---- Fairness --------------------------------------------------------------------------------

TEST(FairnessBaseTest, SmallestBaseWhoseSumReachesTheBound) {
  struct Case {
    int games;
    float bound;
    float base;
  };
  // In thousandths, the powers of the base are summed over the games until they reach the bound.
  // For 7 games and 200, base 2 gives 2 + 4 + ... + 128 = 254, while 1.9 gives only about 187. For
  // 2 games, 13.7 + 187.69 = 201.39 is enough and 13.6 is not. No games, a negative number or a
  // zero bound give 0.
  for (const Case c : {Case{7, 0.2f, 2.0f}, Case{2, 0.2f, 13.7f}, Case{0, 0.2f, 0.0f}, Case{7, 0.0f, 0.0f},
                       Case{-3, 0.2f, 0.0f}}) {
    SCOPED_TRACE(c.games);
    EXPECT_NEAR(FairnessController::CalculateBase(c.games, c.bound), c.base, 1e-4f);
  }
}

class FairnessTest : public WorldFixture {
 protected:
  void SetUp() override {
    Build();
    GameObject& object = scene().CreateObject("Fairness");
    // Kept inactive until the target is set, so that activation already finds 10 there.
    object.SetActive(false);
    fairness = &object.AddComponent<FairnessController>();
    fairness->_targetScore = 10;
    object.SetActive(true);
  }
  float RoundWith(int score) {
    record().Score = score;
    fairness->AdjustFairness();
    return record().AlphaModifier;
  }
  FairnessController* fairness = nullptr;
};

TEST_F(FairnessTest, StreaksGrowTheChangeAndADirectionChangeResetsIt) {
  // Each step is 2 to the power of the streak counter, in thousandths: 2, 4 and 8 add up to 0.014.
  // The change of direction sets the counter to 0, so the next step is only 1 down, and the one
  // after it 2.
  EXPECT_NEAR(RoundWith(3), 0.002f, 1e-6f);
  EXPECT_NEAR(RoundWith(3), 0.006f, 1e-6f);
  EXPECT_NEAR(RoundWith(9), 0.014f, 1e-6f);
  EXPECT_EQ(fairness->ConsecutiveGamesCounter(), 3);
  EXPECT_NEAR(RoundWith(10), 0.013f, 1e-6f);  // at the target counts as not below
  EXPECT_EQ(fairness->ConsecutiveGamesCounter(), 0);
  EXPECT_NEAR(RoundWith(12), 0.011f, 1e-6f);
  EXPECT_EQ(fairness->RecentPerformanceDirection(), -1);

  save->LoadGame();  // it was saved
  EXPECT_NEAR(record().AlphaModifier, 0.011f, 1e-6f);
}

TEST_F(FairnessTest, ModifierStaysWithinItsBounds) {
  // A score above the target would lower the modifier, but it starts at its lower bound of 0.
  EXPECT_FLOAT_EQ(RoundWith(20), 0.0f);
  record().AlphaModifier = 0.2f;
  EXPECT_FLOAT_EQ(RoundWith(1), 0.2f);
  for (int i = 0; i < 12; ++i) RoundWith(1);  // a long streak: 2^12 steps would pass the bound
  EXPECT_FLOAT_EQ(record().AlphaModifier, 0.2f);
}

TEST_F(FairnessTest, TargetZeroSwitchesFairnessOff) {
  fairness->_targetScore = 0;
  record().AlphaModifier = 0.05f;  // in memory only
  EXPECT_FLOAT_EQ(RoundWith(1), 0.05f);
  EXPECT_EQ(fairness->ConsecutiveGamesCounter(), 0);
  // Reloading replaces the value held in memory, so an adjustment that had saved would show 0.05
  // here.
  save->LoadGame();
  EXPECT_FLOAT_EQ(record().AlphaModifier, 0.0f);  // nothing was saved
}

}  // namespace
}  // namespace ka::test

// ---- Content ---------------------------------------------------------------------------------

namespace ka::test {
namespace {

TEST(WorldContentTest, ShippedTuningReadsCleanAndRisesAtBothThresholds) {
  Content::Clear();
  ContentFile file("world.json");
  WorldController world;
  WorldController::Load(file, world);
  const WorldController::SpawnLayout layout = WorldController::LoadSpawnLayout(file);
  FairnessController fairness;
  ContentFile fairnessFile = file.Object("fairness");
  FairnessController::Load(fairnessFile, fairness);
  EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());

  EXPECT_GT(world._enemySpawnRate, 0.0f);
  EXPECT_LT(world._maxEasyModeScore, world._maxMediumModeScore);
  EXPECT_LT(world._maxEasyModeEnemies, world._maxMediumModeEnemies);
  EXPECT_LT(world._maxMediumModeEnemies, world._maxHardModeEnemies);
  ASSERT_GE(layout.spawnPoints.size(), 3u);
  // Points 0 and 1 are the rollers' floor points, at the two sides, below every air point.
  EXPECT_LT(layout.spawnPoints[0].x * layout.spawnPoints[1].x, 0.0f);
  for (std::size_t i = 2; i < layout.spawnPoints.size(); ++i) {
    EXPECT_GT(layout.spawnPoints[i].y, layout.spawnPoints[0].y);
    EXPECT_GT(layout.spawnPoints[i].y, layout.spawnPoints[1].y);
  }
  // A target of 0 switches fairness off, so the shipped value has to be above it.
  EXPECT_GT(fairness._targetScore, 0);
  Content::Clear();
}

TEST(WorldContentTest, BadSpawnLayoutNamesFileAndKey) {
  struct Case {
    const char* json;
    const char* key;
  };
  for (const Case c : {Case{R"({"spawnPoints": [[1, 2], [3]]})", "spawnPoints"},
                       Case{R"({"spawnPoints": []})", "spawnPoints"},
                       Case{R"({"spawnPoints": "left"})", "spawnPoints"}}) {
    SCOPED_TRACE(c.json);
    // Clears the errors of the previous case, so that front() below belongs to this one.
    Content::Clear();
    ContentFile file("world.json", nlohmann::json::parse(c.json));
    WorldController::LoadSpawnLayout(file);
    ASSERT_FALSE(Content::Ok());
    EXPECT_NE(Content::Errors().front().find("world.json"), std::string::npos);
    EXPECT_NE(Content::Errors().front().find(c.key), std::string::npos);
  }
  Content::Clear();
}

}  // namespace
}  // namespace ka::test
