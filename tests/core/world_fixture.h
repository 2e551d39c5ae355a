// WorldFixture: a headless round — record, game controller, analytics (into a recording service),
// pools, player, the UI controller with the pause, continue and game-over screens (no layouts),
// and the world controller. The game screen is made the active one by pushing it, as showing it
// would.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "actors/player_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "effects/pool_controller.h"
#include "platform/device/application.h"
#include "platform/io/file_writer.h"
#include "platform/io/files.h"
#include "platform/scene/prefab.h"
#include "platform/sdk/fake_analytics.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"
#include "testkit/engine_fixture.h"
#include "ui/ui_animator.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_game_over.h"
#include "ui/ui_pause.h"

namespace ka::test {

class WorldFixture : public EngineFixture {
 protected:
  using State = WorldController::GameStateType;

  WorldFixture() {
    _dataFolder = std::filesystem::temp_directory_path() /
                  ("ka_world_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(_dataFolder);
    Files::SetDataFolder(_dataFolder.string());
    Prefabs::Register("WorldTestProp", [](GameObject&) {});
    Application::SetPlatform(Application::PlatformType::Android);
    Application::SetReachableForTesting(true);
  }
  ~WorldFixture() override {
    Application::Reset();
    FileWriter::FinishAll();  // a save may still be on its way into the folder
    Files::SetDataFolder("");
    std::filesystem::remove_all(_dataFolder);
  }

  /// Builds the round. `spawnPoints` children go under the spawn container at x = 10 * index.
  void Build(int spawnPoints = 4, bool tutorial = false) {
    save = &Activate(Inactive("Save").AddComponent<SaveGameController>());
    record().TutorialEnabled = tutorial;
    game = &Activate(Inactive("Game").AddComponent<GameController>());
    Activate(Inactive("Analytics").AddComponent<AnalyticsController>());

    GameObject& poolObject = Inactive("Pools");
    pools = &poolObject.AddComponent<PoolController>();
    for (auto type : {PoolController::PoolType::BouncerEnemy, PoolController::PoolType::BomberEnemy,
                      PoolController::PoolType::RollerEnemy, PoolController::PoolType::TutorialEnemy,
                      PoolController::PoolType::TutorialStar}) {
      PoolData data;
      data.GameObjectPrefab = "WorldTestProp";
      data.Amount = 1;
      data.CanGrow = true;
      pools->_poolDictionary.emplace_back(type, data);
    }
    poolObject.SetActive(true);

    GameObject& playerObject = Inactive("Player");
    player = &playerObject.AddComponent<PlayerController>();
    PlayerController::Settings playerSettings;
    playerSettings.maxHealth = 3;
    player->ApplySettings(playerSettings);
    playerObject.SetActive(true);

    worldRoot = &scene().CreateObject("World Root").transform();
    GameObject& container = scene().CreateObject("Spawn Points");
    for (int i = 0; i < spawnPoints; ++i)
      container.CreateChild("Spawn " + std::to_string(i)).transform().SetPosition({10.0f * i, 1.0f, 0.0f});

    GameObject& uiObject = Inactive("UI");
    ui = &uiObject.AddComponent<UIController>();
    pause = &Screen<UIPause>(uiObject, "UI Pause");
    gameContinue = &Screen<UIGameContinue>(uiObject, "UI Game Continue");
    gameOver = &Screen<UIGameOver>(uiObject, "UI Game Over");
    ui->SetUIPause(pause);
    ui->SetUIGameContinue(gameContinue);
    ui->SetUIGameOver(gameOver);
    uiObject.SetActive(true);
    ui->PushUI(UIController::UIType::Game);

    GameObject& worldObject = Inactive("World");
    world = &worldObject.AddComponent<WorldController>();
    world->_worldTransform = worldRoot;
    world->_spawnPositionContainer = &container.transform();
    world->_gameStartAnimationTime = 1.0f;
    world->_gameContinueAnimationTime = 1.0f;
    world->_gameOverAnimationTime = 0.5f;
    world->_enemySpawnRate = 1.0f;
    world->_maxEasyModeScore = 5;
    world->_maxMediumModeScore = 10;
    world->_maxEasyModeEnemies = 2;
    world->_maxMediumModeEnemies = 3;
    world->_maxHardModeEnemies = 4;
    worldObject.SetActive(true);
  }

  /// Another screen over the game screen (without its own steps), or back to the game screen.
  void CoverGameScreen(bool covered) {
    if (covered)
      ui->PushUI(UIController::UIType::Tutorial);
    else
      ui->PopUI();
  }
  UIController::UIType ActiveUI() const { return ui->ActiveUI(); }

  /// StartGame and run the start countdown out.
  void StartPlaying() {
    world->StartGame();
    Step(1, world->_gameStartAnimationTime + 0.01f);
    ASSERT_EQ(world->CurrentGameState(), State::GamePlaying);
  }

  SaveGameData& record() { return save->SaveGameData(); }

  /// Enemies of the round now in the arena (active children of the world root).
  int EnemiesInArena() const {
    int n = 0;
    for (int i = 0; i < worldRoot->childCount(); ++i) n += worldRoot->GetChild(i).gameObject().activeSelf() ? 1 : 0;
    return n;
  }

  SaveGameController* save = nullptr;
  GameController* game = nullptr;
  PoolController* pools = nullptr;
  PlayerController* player = nullptr;
  WorldController* world = nullptr;
  Transform* worldRoot = nullptr;
  UIController* ui = nullptr;
  UIPause* pause = nullptr;
  UIGameContinue* gameContinue = nullptr;
  UIGameOver* gameOver = nullptr;
  FakeAnalytics analytics;
  /// The analytics events sent, in order.
  const std::vector<std::string>& events = analytics.events();

 private:
  GameObject& Inactive(const std::string& name) {
    GameObject& object = scene().CreateObject(name);
    object.SetActive(false);
    return object;
  }
  template <class T> T& Screen(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<UIAnimator>();
    return object.AddComponent<T>();
  }
  template <class T> T& Activate(T& component) {
    component.gameObject().SetActive(true);
    return component;
  }

  std::filesystem::path _dataFolder;
};

}  // namespace ka::test
