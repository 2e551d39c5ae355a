/*
 * Follows enemies and bombs from spawning through movement, contact and attack to their removal.
 * The tests place an object in the arena, step physics and read headings, states, health and
 * score. Contacts are often forced by setting a body straight onto a surface or the character, so
 * the outcome does not hang on how it got there. Pools and character are shared by the cases of a
 * looping test, so what a case put out is cleared away before the next one starts.
 */
#include "actors/enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actor_fixture.h"
#include "actors/bomb.h"
#include "actors/star.h"
#include "platform/math/random.h"

namespace ka {
namespace {

using Type = Enemy::EnemyType;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

class EnemyTest : public test::ActorFixture {
 protected:
  EnemyTest() {
    BuildArena();
    BuildRig({-6.0f, 2.0f});
  }

  /// Runs frames until `done` holds (at most `limit` physics steps); whether it did.
  template <class F> bool StepUntil(F done, int limit = 300) {
    // The condition is tested before each step and once more after the last, so one that already
    // holds costs no step and one met by the final step still counts.
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      FixedSteps(1);
    }
    return done();
  }

  /// The active bomb of the pool, or nullptr.
  Bomb* ActiveBomb() {
    // Unused bombs stay in the list switched off, so they are passed over. With several bombs out,
    // the first in list order is returned.
    for (const auto& g : pools->FindPool(Pool::Bomb)->PooledGameObjectList)
      if (g && g->activeInHierarchy()) return g->GetComponent<Bomb>();
    return nullptr;
  }
};

// ---- Moving and bouncing ------------------------------------------------------------------------

TEST_F(EnemyTest, EnemiesFaceTheMiddleOfTheArena) {
  Enemy& left = Spawn(Type::Roller, {-7.0f, -3.45f});
  Enemy& right = Spawn(Type::Roller, {7.0f, -3.45f});
  EXPECT_EQ(left.CurrentDirectionFacing(), Enemy::DirectionFacing::Right);
  EXPECT_EQ(right.CurrentDirectionFacing(), Enemy::DirectionFacing::Left);
  EXPECT_GT(left.TargetDirection().x, 0.0f);
  EXPECT_LT(right.TargetDirection().x, 0.0f);
  FixedSteps(30);
  // Facing alone could be right while the enemy stands still or drifts outward, so the movement is
  // checked as well.
  EXPECT_GT(left.transform().position().x, -7.0f);
  EXPECT_LT(right.transform().position().x, 7.0f);
}

TEST_F(EnemyTest, RollerKeepsToTheFloorAndTurnsAtAWall) {
  player->GetComponent<Rigidbody2D>()->SetPosition({-7.0f, kPlayerStart.y});  // out of its way
  Enemy& roller = Spawn(Type::Roller, {-1.0f, -3.4f});
  // A spawned enemy has no heading yet, and its y is 0 then too; asking for a nonzero x rules out
  // that moment and waits for level rolling.
  ASSERT_TRUE(StepUntil([&] { return roller.CurrentDirection().y == 0.0f && roller.CurrentDirection().x != 0.0f; }));
  EXPECT_EQ(roller.TargetDirection().y, 0.0f) << "on the floor it rolls level";
  const float floorY = roller.transform().position().y;

  ASSERT_TRUE(StepUntil([&] { return roller.CurrentDirectionFacing() == Enemy::DirectionFacing::Left; }, 400))
      << "rolled into the right wall and turned round";
  // Facing has just flipped; a few more steps give the heading time to follow.
  FixedSteps(10);
  EXPECT_LT(roller.CurrentDirection().x, 0.0f);
  EXPECT_NEAR(roller.transform().position().y, floorY, 0.02f);
}

TEST_F(EnemyTest, BouncerBouncesOffTheFloorAtItsSpeed) {
  Enemy& bouncer = Spawn(Type::Bouncer, {-2.0f, -2.5f});
  // A heading about 60 degrees below level with a length of about 3.4, so the bouncer reaches the
  // floor while moving right.
  bouncer.SetCurrrentDirection(1.7f, -2.94f);
  ASSERT_TRUE(StepUntil([&] { return bouncer.CurrentDirection().y > 0.0f; }, 100));
  // The bounce should turn the fall round without costing speed; the tolerance leaves room for
  // steering around the contact.
  EXPECT_NEAR(bouncer.CurrentDirection().magnitude(), settings.bouncer.settings.maxSpeed, 0.15f);
  EXPECT_GT(bouncer.CurrentDirection().x, 0.0f) << "the floor reflects only the fall";
  // It then steers back down, an arc.
  EXPECT_TRUE(StepUntil([&] { return bouncer.CurrentDirection().y < 0.0f; }, 400));
}

TEST_F(EnemyTest, ABounceBeforeTheFirstHeadingGivesNoNaN) {
  // Set up against a surface, the contact comes before a frame has given the enemy a heading; a
  // long frame then runs more physics steps with whatever that bounce left.
  struct Case {
    Type type;
    Vector2 at;
  } cases[] = {{Type::Roller, {8.0f, -3.45f}}, {Type::Bouncer, {-4.0f, -3.55f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Enemy& enemy = Spawn(c.type, c.at);
    // The contact has to meet a zero heading; if Setup already gave one, this test would miss its
    // case.
    ASSERT_EQ(enemy.CurrentDirection(), Vector2{});
    Step(1, 3.0f * Time::kFixedStep);
    EXPECT_TRUE(Finite(enemy.CurrentDirection()));
    FixedSteps(30);
    EXPECT_TRUE(Finite(enemy.CurrentDirection()));
    EXPECT_TRUE(Finite(Flat(enemy.transform().position())));
    // An enemy stuck with a zero heading would pass the finite checks, so movement is checked
    // apart.
    EXPECT_NE(Flat(enemy.transform().position()), c.at) << "and it moves on";
    pools->ReturnAllPooledObjects();
  }
}

// ---- Touching the player ------------------------------------------------------------------------

TEST_F(EnemyTest, ContactCostsHealthOnlyForALivingHarmfulEnemy) {
  // The same roller costs one health alive and none dead, while the tutorial enemy costs none even
  // alive.
  struct Case {
    Type type;
    bool dead;
    int lost;
  } cases[] = {{Type::Roller, false, 1}, {Type::Roller, true, 0}, {Type::TutorialEnemy, false, 0}};
  for (const Case& c : cases) {
    // Tens stand for the type and units for the dead flag, so each case shows its own number in a
    // failure.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + (c.dead ? 1 : 0));
    player->StartGame();
    FixedSteps(2);
    Enemy& enemy = Spawn(c.type, {1.4f, kPlayerStart.y});
    if (c.dead) {
      enemy.TakeDamage(1);
      // Ten seconds keep the dead enemy in the arena; with a short timer it could be gone before
      // the contact and the case would pass for the wrong reason.
      enemy.SetDeathTimer(10.0f);
    }
    // Read while the enemy still stands clear at x = 1.4, so the difference below covers the
    // forced contact.
    const int before = player->GetHealth();
    enemy.SetCurrrentDirection(-3.0f, 0.0f);
    enemy.GetComponent<Rigidbody2D>()->SetPosition({0.6f, kPlayerStart.y});  // onto the character
    FixedSteps(3);
    EXPECT_EQ(before - player->GetHealth(), c.lost);
    pools->ReturnAllPooledObjects();
  }
}

TEST_F(EnemyTest, ADeadEnemyIgnoresWalls) {
  Enemy& roller = Spawn(Type::Roller, {7.0f, -3.45f});
  FixedSteps(2);
  roller.TakeDamage(1);
  roller.SetDeathTimer(10.0f);
  const auto facing = roller.CurrentDirectionFacing();
  // Moves the dead roller to the right wall, where a live one turns round.
  roller.GetComponent<Rigidbody2D>()->SetPosition({8.0f, -3.45f});
  FixedSteps(3);
  EXPECT_EQ(roller.CurrentDirectionFacing(), facing);
  EXPECT_EQ(roller.CurrentDirection(), Vector2{});
  EXPECT_EQ(roller.CurrentEnemyState(), Enemy::EnemyState::Dead);
}

// ---- Bombs --------------------------------------------------------------------------------------

TEST_F(EnemyTest, BomberRightAboveThePlayerDropsOnlyWithAConeWiderThanTwentyDegrees) {
  // The two cases sit on either side of the limit: an angle of exactly 20 does not drop a bomb, 21
  // does.
  struct Case {
    float minBombAngle;
    bool drops;
  } cases[] = {{20.0f, false}, {21.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minBombAngle);
    ActorSettings wide = settings;
    wide.bomber.settings.minBombAngle = c.minBombAngle;
    ActorPrefabs::Register(wide);
    // Instantiated directly rather than spawned, because the pool may hold bombers built from the
    // earlier settings.
    GameObject* object = Prefabs::Instantiate(ActorPrefabs::kBomberEnemy, &worldRoot->gameObject());
    object->transform().SetPosition({kPlayerStart.x, 2.0f});
    Enemy& bomber = *object->GetComponent<Enemy>();
    bomber.Setup(Type::Bomber);
    EXPECT_GE(bomber.BombDropTimer(), wide.bomber.settings.bombDropTime) << "a fresh Bomber may drop at once";
    FixedSteps(1);
    Bomb* bomb = ActiveBomb();
    EXPECT_EQ(bomb != nullptr, c.drops);
    if (bomb) {
      EXPECT_NEAR(bomb->TargetDirection().x, 0.0f, 1e-3f);
      EXPECT_NEAR(bomb->TargetDirection().y, -1.0f, 1e-3f);
      // The bomb appears one step before the state changes: Moving on the step of the drop,
      // Bombing on the next.
      EXPECT_EQ(bomber.CurrentEnemyState(), Enemy::EnemyState::Moving);
      FixedSteps(1);
      EXPECT_EQ(bomber.CurrentEnemyState(), Enemy::EnemyState::Bombing);
    }
    // This bomber did not come out of the pool, so returning the pooled objects would not remove
    // it. The step afterwards lets a frame pass before the next case.
    Destroy(object);
    pools->ReturnAllPooledObjects();
    FixedSteps(1);
  }
}

TEST_F(EnemyTest, ABombDroppedRightOnThePlayerHasNoNaNAndHitsAtOnce) {
  ActorSettings any = settings;
  any.bomber.settings.minBombAngle = 80.0f;  // the cone takes in a zero angle
  ActorPrefabs::Register(any);
  Physics2D::IgnoreLayerCollision(Layer("Enemy"), Layer("Player"));  // nothing pushes them apart
  FixedSteps(30);  // the character has settled on the floor
  GameObject* object = Prefabs::Instantiate(ActorPrefabs::kBomberEnemy, &worldRoot->gameObject());
  // Switched off while it is moved, so that it becomes active again already at the character's
  // position.
  object->SetActive(false);
  object->transform().SetPosition(player->transform().position());
  object->SetActive(true);
  object->GetComponent<Enemy>()->Setup(Type::Bomber);
  const int health = player->GetHealth();
  FixedSteps(1);
  Bomb* bomb = ActiveBomb();
  ASSERT_NE(bomb, nullptr);
  // Bomb and target share one point, so the vector between them is zero; its direction must come
  // out as zero, not as a division by zero.
  EXPECT_EQ(bomb->TargetDirection(), Vector2{});
  FixedSteps(2);
  EXPECT_TRUE(Finite(Flat(bomb->transform().position())));
  EXPECT_EQ(ActiveBomb(), nullptr) << "it was on the character";
  EXPECT_EQ(player->GetHealth(), health - 1);
}

TEST_F(EnemyTest, BombFliesOnPastTheCeilingAndIsGoneAtTheFloorOrThePlayer) {
  // Each bomb starts close to what it should meet. Floor, wall and character end its flight, the
  // ceiling does not, and only the character loses health.
  struct Case {
    const char* name;
    Vector2 from;
    Vector2 direction;
    bool gone;
    int lost;
  } cases[] = {
      {"ceiling", {0.0f, 4.1f}, {0.6f, 0.8f}, false, 0},
      {"floor", {-4.0f, -3.4f}, {0.0f, -1.0f}, true, 0},
      {"wall", {-7.9f, 0.0f}, {-1.0f, 0.0f}, true, 0},
      {"player", {kPlayerStart.x, -1.5f}, {0.0f, -1.0f}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->StartGame();
    FixedSteps(2);
    Bomb& bomb = *Place(Pool::Bomb, c.from).GetComponent<Bomb>();
    bomb.Setup(c.direction);
    FixedSteps(30);
    EXPECT_EQ(!bomb.gameObject().activeInHierarchy(), c.gone);
    // StartGame above restores full health in each case, so the maximum serves as the baseline.
    EXPECT_EQ(settings.player.maxHealth - player->GetHealth(), c.lost);
    // Still being active is not enough: an unchanged heading and full speed show that the ceiling
    // neither turned nor slowed the bomb.
    if (!c.gone) {
      EXPECT_EQ(bomb.TargetDirection(), c.direction);
      EXPECT_EQ(bomb.CurrentSpeed(), settings.bomb.maxMoveSpeed);
    }
    pools->ReturnAllPooledObjects();
  }
}

TEST_F(EnemyTest, BombContactsCountBetweenPlaysToo) {
  Bomb& bomb = *Place(Pool::Bomb, {-4.0f, -3.8f}).GetComponent<Bomb>();  // already in the floor
  bomb.Setup({0.0f, -1.0f});
  // With movement stopped, the overlap the bomb was placed in has to be enough to remove it.
  world->SetGameState(State::GameOver);  // the round rests: nothing moves
  FixedSteps(2);
  EXPECT_FALSE(bomb.gameObject().activeInHierarchy());
}

// ---- Removal ------------------------------------------------------------------------------------

TEST_F(EnemyTest, EveryRemovalScoresAndAboutAThirdLeaveAStarButNeverTheTutorialEnemy) {
  // A fixed seed makes the star draws repeat, so the share cannot vary from run to run.
  Random::InitState(2024);
  constexpr int kRemovals = 300;
  record().Score = 0;
  for (int i = 0; i < kRemovals; ++i) {
    // Alternates the two types, giving 150 removals of each.
    Enemy& e = Spawn(i % 2 ? Type::Bouncer : Type::Bomber, {0.0f, 1.0f});
    e.TakeDamage(1);
    // Called directly, so no death timer has to run out and no physics step passes in which a star
    // could be collected.
    e.ReturnEnemyToPool();
  }
  EXPECT_EQ(record().Score, kRemovals);
  const int stars = InArena(Pool::Star);
  // The bounds are 75 and 135 stars, a wide band around the 100 that a third of 300 would give.
  EXPECT_GT(stars, kRemovals * 25 / 100);
  EXPECT_LT(stars, kRemovals * 45 / 100);
  EXPECT_EQ(InArena(Pool::BouncerEnemy) + InArena(Pool::BomberEnemy), 0) << "back in their pools";

  // At a chance of one third, 40 removals would leave about 13 stars, so an unchanged count is
  // telling.
  for (int i = 0; i < 40; ++i) {
    Enemy& e = Spawn(Type::TutorialEnemy, {0.0f, 1.0f});
    e.TakeDamage(1);
    e.ReturnEnemyToPool();
  }
  EXPECT_EQ(record().Score, kRemovals + 40);
  EXPECT_EQ(InArena(Pool::Star), stars);
}

TEST_F(EnemyTest, AKilledEnemyLingersForItsDeathTimeThenLeaves) {
  Enemy& bouncer = Spawn(Type::Bouncer, {0.0f, 1.0f});
  const int score = record().Score;
  bouncer.TakeDamage(1);
  // Ten steps of 0.02 s: after 5 the enemy must still be there, after 13 it must be gone.
  bouncer.SetDeathTimer(0.2f);
  FixedSteps(5);
  EXPECT_TRUE(bouncer.gameObject().activeInHierarchy());
  EXPECT_EQ(bouncer.gameObject().layer(), Layer("Dead Enemy"));
  FixedSteps(8);
  EXPECT_FALSE(bouncer.gameObject().activeInHierarchy());
  EXPECT_EQ(record().Score, score + 1);
}

}  // namespace
}  // namespace ka
