// WorldController: owns one round of play. It keeps the round's state, performs the side effects of
// entering each state and runs the countdowns that end by themselves (start, continue, game over).
// While the round plays it spawns enemies or runs the in-game tutorial, watches the player's health
// and runs the short hit pause that freezes the world when the ball strikes an enemy. It also holds
// the world root the actors are parented to and the container of the world-space pop-ups.
//
// GamePlaying() is the one gate of gameplay: true only while the game screen is the active screen
// and the round is in one of its two playing states.
#pragma once
#include <string>
#include <vector>

#include "actors/enemy.h"
#include "effects/pool_controller.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ka {

class Canvas;
class ContentFile;
class GameObject;
class RectTransform;
class Transform;

class WorldController : public Component {
 public:
  enum class GameStateType {
    GameNotPlaying,
    GameStartAnimation,
    GameStart,
    GamePlaying,
    GameContinueAnimation,
    GameContinue,
    GameContinuePlaying,
    GameOverAnimation,
    GameOver,
  };
  enum class TutorialStep {
    TeachMove,
    TeachJump,
    TeachKick,
    TeachKickBall,
    TeachScoringPoints,
    TeachGettingStars,
    TutorialDone,
  };
  enum class TutorialDisplayType { FirstLaunch, Always };

  static WorldController* Instance;

  // ---- Scene nodes (scene builder) -----------------------------------------------------------
  Transform* _worldTransform = nullptr;
  RectTransform* _worldCanvasRectTransform = nullptr;

  // ---- Round countdowns (world.json) ---------------------------------------------------------
  float _gameStartAnimationTime = 0.0f;
  float _gameContinueAnimationTime = 0.0f;
  float _gameOverAnimationTime = 0.0f;

  // ---- Spawning (world.json and the scene builder) -------------------------------------------
  Transform* _spawnPositionContainer = nullptr;
  float _enemySpawnRate = 0.0f;
  int _maxEasyModeScore = 0;
  int _maxMediumModeScore = 0;
  int _maxEasyModeEnemies = 0;
  int _maxMediumModeEnemies = 0;
  int _maxHardModeEnemies = 0;

  // ---- Tutorial (world.json and the scene builder) -------------------------------------------
  TutorialDisplayType _tutorialDisplayType = TutorialDisplayType::FirstLaunch;
  Transform* _tutorialEnemySpawnPoint = nullptr;
  Transform* _tutorialStarSpawnPoint = nullptr;
  GameObject* _moveTutorialImage = nullptr;
  GameObject* _moveTutorialText = nullptr;
  GameObject* _jumpTutorialImage = nullptr;
  GameObject* _jumpTutorialText = nullptr;
  GameObject* _kickTutorialImage = nullptr;
  GameObject* _kickTutorialText = nullptr;
  GameObject* _kickBallTutorialImage = nullptr;
  GameObject* _kickBallTutorialText = nullptr;
  GameObject* _scoringPointsTutorialImage = nullptr;
  GameObject* _scoringPointsTutorialText = nullptr;
  GameObject* _gettingStarsTutorialImage = nullptr;
  GameObject* _gettingStarsTutorialText = nullptr;

  ~WorldController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Singleton rule, the world canvas, the pop-up container, then ResetTutorial.
  void Awake() override;
  /// Countdowns, then play (tutorial or health watch, spawning, hit pause), then the tutorial reset.
  void Update() override;
  /// The "GameQuit" analytics events of a first visit.
  void OnApplicationPause(bool paused) override;

  // ---- Properties ----------------------------------------------------------------------------
  Transform* WorldTransform() const { return _worldTransform; }
  RectTransform* WorldCanvasRectTransform() const { return _worldCanvasRectTransform; }
  ka::Canvas* WorldCanvas() const { return _worldCanvas; }
  RectTransform* PoolWorldUIContainerRectTransform() const { return _poolWorldUIContainerRectTransform; }
  GameStateType CurrentGameState() const { return _currentGameState; }
  GameStateType PreviousGameState() const { return _previousGameState; }
  TutorialStep GetCurrentTutorialStep() const { return _currentTutorailStep; }
  bool TutorialActive() const { return _tutorialActive; }
  /// The game screen is active and the round is in GamePlaying or GameContinuePlaying. Without a
  /// UI controller (actor tests) only the round's state counts.
  bool GamePlaying() const;

  // ---- Round ---------------------------------------------------------------------------------
  /// Restarts the round from scratch, unless the start countdown already runs.
  void StartGame();
  void ClearGame();
  /// Ends the round, unless it is already in one of the game-over states.
  void GameOver();
  void UIGameContinuePassed();
  void UIGameContinueFailed();
  void SetGameState(GameStateType newGameState);
  /// Asks for a real-time freeze of `duration` seconds; the next playing frame starts it.
  void DoHitPause(float duration);
  void StartGameOverAnimation();
  void StopGameOverAnimation();

  // ---- Spawning ------------------------------------------------------------------------------
  void MakeEnemies();
  /// Draws the spawn point (returned) and sets the kind it will spawn.
  int SelectEnemyToSpawn();
  void DecrementNumberOfEnemies() { --_currentNumberOfEnemies; }

  // ---- Tutorial ------------------------------------------------------------------------------
  void ResetTutorial();
  void DoInGameTutorial();
  void DisplayInGameTutorial();
  /// The actor that saw the current step done reports it (the callers check the step).
  void TutorialStepSucceeded() { _tutorialStepSuccess = true; }
  void SetupTutorialEnemy();
  void SetupTutorialStar();
  /// Gives a placed tutorial enemy or star back to its pool (nothing if it went back already).
  void ReturnTutorialProp(Weak<GameObject>& prop, PoolController::PoolType pool);
  void SetTutorialVisibility(GameObject* image, GameObject* text, bool visible);
  void DisableAllTutorials();

  // ---- Read-outs of the round's bookkeeping (HUD, debugging and tests) -----------------------
  float CurrentGameStartAnimationTime() const { return _currentGameStartAnimationTime; }
  float CurrentGameContinueAnimationTime() const { return _currentGameContinueAnimationTime; }
  float CurrentGameOverAnimationTime() const { return _currentGameOverAnimationTime; }
  float HitPauseDuration() const { return _hitPauseDuration; }
  float RemainingHitPauseDuration() const { return _remainingHitPauseDuration; }
  bool HitPauseActive() const { return _hitPauseActive; }
  float EnemySpawnTimer() const { return _enemySpawnTimer; }
  int CurrentMaxNumberOfEnemiesAllowed() const { return _currentMaxNumberOfEnemiesAllowed; }
  int CurrentNumberOfEnemies() const { return _currentNumberOfEnemies; }
  Enemy::EnemyType CurrentEnemyTypeToSpawn() const { return _currentEnemyTypeToSpawn; }
  bool TutorialEnabled() const { return _tutorialEnabled; }
  bool TutorialStepSuccess() const { return _tutorialStepSuccess; }

  /// Reads world.json: countdowns, spawning and the tutorial's display type.
  static void Load(ContentFile& file, WorldController& controller);

  /// Where the scene builder puts the spawn points (world positions, in container order: 0 and 1
  /// on the floor for rollers, the rest in the air) and the two tutorial props.
  struct SpawnLayout {
    std::vector<Vector2> spawnPoints;
    Vector2 tutorialEnemySpawnPoint;
    Vector2 tutorialStarSpawnPoint;
  };
  /// Reads the spawn layout of world.json; at least one spawn point is required.
  static SpawnLayout LoadSpawnLayout(ContentFile& file);

  const char* TypeName() const override { return "WorldController"; }

 private:
  void EnterState(GameStateType state, bool& passOn);
  void UpdateCountdowns();
  void UpdateEnemyCap();
  void SetPause(bool state);
  void ReturnEverythingToPools();
  void SendEvent(const char* name);
  bool GameScreenActive() const;
  bool ScreenOnTopStopsTheWorld() const;
  /// The step's hint objects (image, text).
  std::pair<GameObject*, GameObject*> TutorialHint(TutorialStep step) const;
  void NextTutorialStep(TutorialStep next);

  Routine HitPauseSequence();
  Routine GameOverSequence();

  ka::Canvas* _worldCanvas = nullptr;
  RectTransform* _poolWorldUIContainerRectTransform = nullptr;
  RoutineHandle _gameOverAnimationRoutine = 0;

  GameStateType _currentGameState = GameStateType::GameNotPlaying;
  GameStateType _previousGameState = GameStateType::GameNotPlaying;
  float _currentGameStartAnimationTime = 0.0f;
  float _currentGameContinueAnimationTime = 0.0f;
  float _currentGameOverAnimationTime = 0.0f;

  float _hitPauseDuration = 0.0f;
  float _remainingHitPauseDuration = 0.0f;
  bool _hitPauseActive = false;

  float _enemySpawnTimer = 0.0f;
  int _currentMaxNumberOfEnemiesAllowed = 0;
  int _currentNumberOfEnemies = 0;
  Enemy::EnemyType _currentEnemyTypeToSpawn = Enemy::EnemyType::Bouncer;
  bool _warnedNoSpawnPoints = false;

  TutorialStep _currentTutorailStep = TutorialStep::TeachMove;
  bool _tutorialActive = false;
  bool _tutorialEnabled = false;
  bool _tutorialStepSuccess = false;
  // The tutorial's enemy and star while they are placed, so a reset can give them back.
  Weak<GameObject> _tutorialEnemyProp;
  Weak<GameObject> _tutorialStarProp;
};

}  // namespace ka
