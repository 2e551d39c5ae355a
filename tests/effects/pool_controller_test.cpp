/*
 * Takes the object and particle pools through their life: filled on wake, taken from, grown,
 * returned and loaded from a settings table. The fixture registers two small prefabs, wakes a
 * controller with the pools a test asks for and hands objects out through Take. An object counts
 * as free while it sits in its pool's container, so a taker has to move it out before the next
 * request, and the order checks rest on this. The settings tests at the end need no scene: they
 * load a bare controller and read the error list that Content shares between tests.
 */
#include "effects/pool_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "platform/io/content.h"
#include "platform/io/assets.h"
#include "platform/render/particle_system.h"
#include "platform/scene/prefab.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using PoolType = PoolController::PoolType;

class PoolTest : public test::EngineFixture {
 protected:
  PoolTest() {
    // Both names have to be known before MakePools wakes a controller, because the pools build
    // their first copies from them at that moment.
    Prefabs::Register("PoolTestThing", [](GameObject&) {});
    Prefabs::Register("PoolTestSpark", [](GameObject& root) { root.AddComponent<ParticleSystem>(); });
  }

  /// A controller woken with these pools, the way the scene builder makes it.
  PoolController& MakePools(std::vector<std::pair<PoolType, PoolData>> pools,
                            std::vector<std::pair<PoolController::PoolParticleType, PoolParticleData>> particles = {}) {
    GameObject& object = scene().CreateObject("PoolController");
    // Kept off while the tables are filled in, so that the wake-up at the last SetActive finds
    // them complete. On an active object the controller would wake inside AddComponent with empty
    // tables.
    object.SetActive(false);
    // Takes child index 0, so the containers start at index 1 and tests can tell them from what
    // the object already had.
    object.CreateChild("Existing child");
    auto& controller = object.AddComponent<PoolController>();
    controller._poolDictionary = std::move(pools);
    controller._poolParticleDictionary = std::move(particles);
    object.SetActive(true);
    return controller;
  }
  static std::pair<PoolType, PoolData> Pool(PoolType type, int amount, bool canGrow = true) {
    PoolData data;
    data.GameObjectPrefab = "PoolTestThing";
    data.Amount = amount;
    data.CanGrow = canGrow;
    return {type, data};
  }
  /// A taker that follows the contract: out of the container, placed, switched on.
  GameObject* Take(PoolController& pools, PoolType type) {
    // Null when the pool is empty and may not grow. Callers get that null back unchanged.
    GameObject* object = pools.GetPooledObject(type);
    if (object) {
      object->SetParent(&holder());
      object->SetActive(true);
    }
    return object;
  }
  // Made on first use and then shared, so everything taken during one test ends up under the same
  // object.
  GameObject& holder() {
    if (!_holder) _holder = &scene().CreateObject("World");
    return *_holder;
  }

 private:
  GameObject* _holder = nullptr;
};

// Three children are expected: the one MakePools adds and one container per pool, in the order of
// the table.
TEST_F(PoolTest, SetUpBuildsNamedContainersAndCopiesThenGrowsOnDemand) {
  PoolController& pools = MakePools({Pool(PoolType::Star, 3), Pool(PoolType::Bomb, 1)});
  GameObject& root = pools.gameObject();
  ASSERT_EQ(root.childCount(), 3);
  EXPECT_EQ(root.GetChild(1).name(), "Star Container");
  EXPECT_EQ(root.GetChild(2).name(), "Bomb Container");

  std::vector<std::string> names;
  // One more request than the pool's three copies, so the last round has to grow it. The new copy
  // continues the numbering with (3).
  for (int i = 0; i < 4; ++i) {
    GameObject* star = pools.GetPooledObject(PoolType::Star);
    ASSERT_NE(star, nullptr);
    EXPECT_FALSE(star->activeSelf()) << "handed out switched off";
    EXPECT_EQ(star->parent(), &root.GetChild(1)) << "and still in its container";
    names.push_back(star->name());
    // Leaving the container is what marks the star as taken. Without this step each round would
    // get the same star again.
    star->SetParent(&holder());
    star->SetActive(true);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Pool Star (0)", "Pool Star (1)", "Pool Star (2)", "Pool Star (3)"}));
  // The list also holds objects that are out in the world: three from the start plus one from
  // growth.
  EXPECT_EQ(pools.FindPool(PoolType::Star)->PooledGameObjectList.size(), 4u);
}

// Both pools start with no copies, so CanGrow alone decides between null and a new object.
TEST_F(PoolTest, AnEmptyPoolThatMayNotGrowYieldsNothing) {
  PoolController& pools = MakePools({Pool(PoolType::Star, 0, false), Pool(PoolType::Bomb, 0, true)});
  EXPECT_EQ(pools.GetPooledObject(PoolType::Star), nullptr);
  // Asked twice to show that the first refusal did not quietly add a copy for the next caller.
  EXPECT_EQ(pools.GetPooledObject(PoolType::Star), nullptr);
  GameObject* bomb = Take(pools, PoolType::Bomb);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->name(), "Pool Bomb (0)");
}

// A return puts the object at the end of its container. With 0 and 1 taken and given back, the
// waiting order goes from 2, 3 to 2, 3, 0, 1.
TEST_F(PoolTest, ReturnedObjectsQueueBehindTheOnesThatWaitedLonger) {
  PoolController& pools = MakePools({Pool(PoolType::RollerEnemy, 4)});
  GameObject* a = Take(pools, PoolType::RollerEnemy);
  GameObject* b = Take(pools, PoolType::RollerEnemy);
  pools.ReturnPooledObject(PoolType::RollerEnemy, *a);
  pools.ReturnPooledObject(PoolType::RollerEnemy, *b);
  EXPECT_FALSE(a->activeSelf());

  std::vector<std::string> next;
  // Take moves each object out, so the four rounds walk through the whole queue and none of them
  // needs growth.
  for (int i = 0; i < 4; ++i) next.push_back(Take(pools, PoolType::RollerEnemy)->name());
  EXPECT_EQ(next, (std::vector<std::string>{"Pool RollerEnemy (2)", "Pool RollerEnemy (3)", "Pool RollerEnemy (0)",
                                            "Pool RollerEnemy (1)"}));
}

// GetPooledObject only looks up a free object and does not reserve it. Two requests without a move
// in between give the same pointer.
TEST_F(PoolTest, AnObjectLeftInItsContainerIsHandedOutAgain) {
  PoolController& pools = MakePools({Pool(PoolType::Bomb, 2)});
  GameObject* first = pools.GetPooledObject(PoolType::Bomb);
  EXPECT_EQ(pools.GetPooledObject(PoolType::Bomb), first);
}

TEST_F(PoolTest, ReturnAllTakesBackOnlyActiveObjectsAndStopsPopUpsFirst) {
  // Gives the pop-up roots a RectTransform in place of the plain transform.
  auto rect = [] { return std::make_unique<RectTransform>(); };
  Prefabs::Register("PoolTestPopUp", [](GameObject& root) {
    // Long enough that the run cannot be over when the pool is emptied, so a stopped animation is
    // due to the return.
    root.AddComponent<PoolWorldUIGameObjectAnimator>()._totalDuration = 10.0f;
  }, rect);
  Prefabs::Register("PoolTestLabel", [](GameObject& root) {
    root.AddComponent<PoolWorldUIImageAndTextAnimator>()._totalDuration = 10.0f;
  }, rect);
  struct Case {
    PoolType type;
    const char* prefab;
    std::function<void(GameObject&)> start;
  };
  const Case cases[] = {
      {PoolType::WorldUIGameObject, "PoolTestPopUp",
       [](GameObject& o) { o.GetComponent<PoolWorldUIGameObjectAnimator>()->StartAnimation(); }},
      {PoolType::WorldUIImageAndText, "PoolTestLabel",
       [](GameObject& o) { o.GetComponent<PoolWorldUIImageAndTextAnimator>()->StartAnimation("+1"); }},
      {PoolType::Star, "PoolTestThing", [](GameObject&) {}},
  };
  for (const Case& c : cases) {
    // Three copies cover the three states checked below: in use, in use under an inactive parent,
    // and still free.
    auto entry = Pool(c.type, 3);
    entry.second.GameObjectPrefab = c.prefab;
    PoolController& pools = MakePools({entry});
    const std::string type(PoolController::PoolTypeName(c.type));

    GameObject& offParent = scene().CreateObject("Switched off");
    offParent.SetActive(false);
    GameObject* shown = Take(pools, c.type);    // in use
    c.start(*shown);
    GameObject* hidden = Take(pools, c.type);   // in use under a parent that is off
    // Its own switch stays on, but the inactive parent makes it inactive in the scene, and that is
    // the state the return goes by.
    hidden->SetParent(&offParent);
    GameObject* free = pools.GetPooledObject(c.type);

    pools.ReturnAllPooledObjects(c.type);

    Transform* container = pools.FindPool(c.type)->ContainerTransform;
    EXPECT_EQ(shown->parent(), &container->gameObject()) << type;
    EXPECT_FALSE(shown->activeSelf()) << type;
    // The Star case has no animator and skips this check. The lookup by base class serves both
    // pop-up kinds.
    if (auto* popUp = shown->GetComponent<PoolWorldUIAnimator>()) {
      EXPECT_FALSE(popUp->Animating()) << type << ": stopped";
    }
    EXPECT_EQ(hidden->parent(), &offParent) << type << ": not active in the scene, so left alone";
    EXPECT_EQ(free->parent(), &container->gameObject()) << type;
    // The next case makes its own controller, which would remove itself if this one were still the
    // instance, so it has to go at once.
    DestroyImmediate(&pools.gameObject());
    DestroyImmediate(&offParent);
  }
}

TEST_F(PoolTest, ReturnEverythingEmptiesEveryPool) {
  PoolController& pools = MakePools({Pool(PoolType::Star, 1), Pool(PoolType::Bomb, 1)});
  GameObject* star = Take(pools, PoolType::Star);
  GameObject* bomb = Take(pools, PoolType::Bomb);
  pools.ReturnEverything();
  EXPECT_EQ(star->parent(), &pools.FindPool(PoolType::Star)->ContainerTransform->gameObject());
  EXPECT_EQ(bomb->parent(), &pools.FindPool(PoolType::Bomb)->ContainerTransform->gameObject());
}

TEST_F(PoolTest, ParticlePoolsPlayTheFirstIdleSystemAndGrowWhenAllPlay) {
  // A cast from 0 avoids depending on a named particle type. The names expected below show the
  // same 0.
  const auto kind = static_cast<PoolController::PoolParticleType>(0);
  PoolParticleData sparks;
  sparks.GameObjectPrefab = "PoolTestSpark";
  sparks.Amount = 1;
  PoolController& pools = MakePools({}, {{kind, sparks}});
  PoolParticleData& pool = *pools.FindParticlePool(kind);
  EXPECT_EQ(pool.ContainerTransform->gameObject().name(), "0 Particle Container");
  ASSERT_EQ(pool.ParticleSystemList.size(), 1u);
  // Points at the component and not into the list, so it stays usable after the list grows.
  ParticleSystem* first = pool.ParticleSystemList[0].get();
  EXPECT_EQ(first->gameObject().name(), "Pool Particle System 0 (0)");
  EXPECT_TRUE(first->gameObject().activeSelf()) << "active and idle";
  EXPECT_FALSE(first->isPlaying());

  pools.PlayParticleSystemAtLocation(kind, {1, 2, 0});
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(first->transform().position(), Vector3(1, 2, 0));

  pools.PlayParticleSystemAtLocation(kind, {5, 5, 0});  // all busy: grows, shows nothing
  ASSERT_EQ(pool.ParticleSystemList.size(), 2u);
  ParticleSystem* second = pool.ParticleSystemList[1].get();
  EXPECT_EQ(second->gameObject().name(), "Pool Particle System 0 (1)");
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(first->transform().position(), Vector3(1, 2, 0));

  // The copy added by the previous call is idle, so this call can play it without growing the pool
  // again.
  pools.PlayParticleSystemAtLocation(kind, {3, 0, 0});
  EXPECT_TRUE(second->isPlaying());
  Step(3);
  pools.ReturnAllPooledParticleSystems();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  // Stopping is not enough: particles already in the air have to be cleared as well.
  EXPECT_EQ(first->particleCount() + second->particleCount(), 0);
}

// The first controller stays the instance. The second must give way before it builds containers,
// even though its table asks for two stars.
TEST_F(PoolTest, ASecondControllerRemovesItselfAndBuildsNothing) {
  PoolController& first = MakePools({Pool(PoolType::Star, 2)});
  PoolController& second = MakePools({Pool(PoolType::Star, 2)});
  EXPECT_EQ(PoolController::Instance, &first);
  EXPECT_EQ(second.gameObject().childCount(), 1) << "only the child it had";
}

// ---- Settings ------------------------------------------------------------------------------

TEST(PoolSettingsTest, TheGamesPoolsHaveAGrowingEntryForEveryType) {
  // Errors pile up in one shared list, so it is emptied before the load and again at the end to
  // keep tests independent.
  Content::Clear();
  ContentFile file("pools.json");
  PoolController controller;
  PoolController::Load(file, controller);
  EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());
  // A set counts a repeated type once, so reaching the full type count proves that none is
  // missing.
  std::set<PoolType> types;
  for (const auto& [type, pool] : controller._poolDictionary) {
    types.insert(type);
    EXPECT_TRUE(pool.CanGrow) << PoolController::PoolTypeName(type);
    EXPECT_FALSE(pool.GameObjectPrefab.empty());
  }
  EXPECT_EQ(types.size(), static_cast<std::size_t>(PoolController::kPoolTypeCount));
  Content::Clear();
}

TEST(PoolSettingsTest, BadPoolTablesAreReportedByKey) {
  Content::Clear();
  nlohmann::json pools = nlohmann::json::array();
  // Starts from a valid table with one entry per type in enum order, so that the errors looked for
  // come from the single change below.
  for (int t = 0; t < PoolController::kPoolTypeCount; ++t)
    pools.push_back({{"poolType", std::string(PoolController::PoolTypeName(static_cast<PoolType>(t)))},
                     {"prefab", "P"},
                     {"amount", 1},
                     {"canGrow", true}});
  // One swap causes three faults: a negative amount, a type left without an entry, and a second
  // Star beside the regular one.
  pools[1] = {{"poolType", "Star"}, {"prefab", "P"}, {"amount", -1}, {"canGrow", false}};  // replaces WorldUIProgressBar
  ContentFile file("pools.json", {{"pools", pools}, {"particlePools", nlohmann::json::array()}});
  PoolController controller;
  PoolController::Load(file, controller);
  // Joined into one text so the checks do not depend on the order of the messages or on how many
  // there are.
  std::string all;
  for (const auto& e : Content::Errors()) all += e + "\n";
  EXPECT_NE(all.find("pools[1]: key 'amount'"), std::string::npos) << all;
  EXPECT_NE(all.find("has no entry for WorldUIProgressBar"), std::string::npos) << all;
  EXPECT_NE(all.find("'Star' has a second entry"), std::string::npos) << all;
  Content::Clear();
}

}  // namespace
}  // namespace ka
