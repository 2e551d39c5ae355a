// ActorFixture: a headless arena with real physics and the real round controllers — record, game
// controller, pools built from the actors' prefabs, world controller held in play — into which a
// test puts the actors it needs, and steps physics one step per frame.
#pragma once
#include <filesystem>
#include <string>

#include "actors/actor_prefabs.h"
#include "actors/actor_settings.h"
#include "actors/kick_object.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "effects/pool_controller.h"
#include "platform/io/content.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/io/file_writer.h"
#include "platform/io/files.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite.h"
#include "platform/scene/prefab.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_game_controller.h"
#include "testkit/engine_fixture.h"

namespace ka::test {

class ActorFixture : public EngineFixture {
 protected:
  using State = WorldController::GameStateType;
  using Pool = PoolController::PoolType;

  /// The character's start: its collider's bottom on the floor.
  static constexpr Vector2 kPlayerStart{0.0f, -3.22f};

  ActorFixture() {
    Input::Reset();
    _dataFolder = std::filesystem::temp_directory_path() /
                  ("ka_actors_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(_dataFolder);
    Files::SetDataFolder(_dataFolder.string());
    EXPECT_EQ(Physics2D::LoadSettings(std::string(KA_ASSETS_DIR) + "/data/physics.json"), "");
    settings = ActorSettings::Load();
    EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());
    ActorPrefabs::Register(settings);

    save = &Activate(Inactive("Save").AddComponent<SaveGameController>());
    record().TutorialEnabled = false;  // a returning player; tests that teach turn it on
    game = &Activate(Inactive("Game").AddComponent<GameController>());
    GameObject& poolObject = Inactive("Pools");
    pools = &poolObject.AddComponent<PoolController>();
    const std::pair<Pool, const char*> entries[] = {
        {Pool::BouncerEnemy, ActorPrefabs::kBouncerEnemy}, {Pool::BomberEnemy, ActorPrefabs::kBomberEnemy},
        {Pool::RollerEnemy, ActorPrefabs::kRollerEnemy},   {Pool::TutorialEnemy, ActorPrefabs::kTutorialEnemy},
        {Pool::Bomb, ActorPrefabs::kBomb},                 {Pool::Star, ActorPrefabs::kStar},
        {Pool::TutorialStar, ActorPrefabs::kTutorialStar}};
    for (const auto& [type, prefab] : entries) {
      PoolData data;
      data.GameObjectPrefab = prefab;
      data.Amount = 2;
      pools->_poolDictionary.emplace_back(type, data);
    }
    poolObject.SetActive(true);

    worldRoot = &scene().CreateObject("World").transform();
    GameObject& worldObject = Inactive("World Controller");
    world = &worldObject.AddComponent<WorldController>();
    world->_worldTransform = worldRoot;
    world->_enemySpawnRate = 1.0e6f;  // the tests place their own enemies
    world->_gameStartAnimationTime = 1.0f;
    world->_gameOverAnimationTime = 1.0f;
    worldObject.SetActive(true);
    Play();
  }

  ~ActorFixture() override {
    Input::Reset();
    Physics2D::ResetSettings();
    Content::Clear();
    FileWriter::FinishAll();  // a save may still be on its way into the folder
    Files::SetDataFolder("");
    std::filesystem::remove_all(_dataFolder);
  }

  /// Round in play, or stopped between rounds.
  void Play() { world->SetGameState(State::GameStart); }
  void StopPlaying() { world->SetGameState(State::GameNotPlaying); }

  GameObject& Inactive(const std::string& name) {
    GameObject& g = scene().CreateObject(name);
    g.SetActive(false);
    return g;
  }
  template <class T> T& Activate(T& component) {
    component.gameObject().SetActive(true);
    return component;
  }

  /// Frames of exactly one physics step each.
  void FixedSteps(int n) { Step(n, Time::kFixedStep); }

  void BuildArena() { ActorPrefabs::BuildArena(scene().CreateObject("Arena"), settings); }

  /// Character (at its start, round reset done) with its kick area and the ball at `ballStart`.
  void BuildRig(Vector2 ballStart, Vector2 playerStart = kPlayerStart) {
    GameObject& start = scene().CreateObject("Player Start");
    start.transform().SetPosition(playerStart);
    GameObject& ballStartNode = scene().CreateObject("Ball Start");
    ballStartNode.transform().SetPosition(ballStart);
    ball = &ActorPrefabs::BuildBall(scene().CreateObject("Ball"), &ballStartNode.transform(), settings);
    kickArea = &scene().CreateObject("Kick Area");
    player = &ActorPrefabs::BuildPlayer(start.CreateChild("Player"), *kickArea, ball, settings);
    player->StartGame();
  }

  /// Takes a pooled object and puts it in the arena, as spawning does.
  GameObject& Place(Pool pool, Vector2 position) {
    GameObject* object = pools->GetPooledObject(pool);
    EXPECT_NE(object, nullptr);
    object->transform().SetParent(worldRoot);
    object->transform().SetPosition(position);
    object->SetActive(true);
    return *object;
  }
  Enemy& Spawn(Enemy::EnemyType type, Vector2 position) {
    static constexpr Pool kPools[] = {Pool::BouncerEnemy, Pool::BomberEnemy, Pool::RollerEnemy, Pool::TutorialEnemy};
    Enemy& enemy = *Place(kPools[static_cast<int>(type)], position).GetComponent<Enemy>();
    enemy.Setup(type);
    return enemy;
  }

  /// Objects of a pool now out in the arena.
  int InArena(Pool pool) {
    int n = 0;
    for (const auto& g : pools->FindPool(pool)->PooledGameObjectList) n += g && g->activeInHierarchy() ? 1 : 0;
    return n;
  }

  static int Layer(const char* name) { return LayerMask::NameToLayer(name); }
  static void LetCollide(const char* a, const char* b) { Physics2D::IgnoreLayerCollision(Layer(a), Layer(b), false); }

  SaveGameData& record() { return save->SaveGameData(); }

  PhysicsWorld physics{&engine()};
  InputSystem input{engine()};
  TweenManager tweens{&engine()};
  ActorSettings settings;
  SaveGameController* save = nullptr;
  GameController* game = nullptr;
  PoolController* pools = nullptr;
  WorldController* world = nullptr;
  Transform* worldRoot = nullptr;
  PlayerController* player = nullptr;
  Ball* ball = nullptr;
  GameObject* kickArea = nullptr;

 private:
  std::filesystem::path _dataFolder;
};

}  // namespace ka::test
