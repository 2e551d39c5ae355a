/*
 * Runs a round as a state machine: SetGameState records a change and EnterState does the work of
 * entering the new state. The start, continue and game-over animations are timed states, left when
 * their countdown in UpdateCountdowns reaches zero. While a round plays, Update runs either the
 * tutorial or the health check and enemy spawning, and then starts a hit pause that was asked for.
 * Score, health and the screen on top are read from other controllers through their Instance
 * pointers, which are tested for null before use.
 */
#include "core/world_controller.h"

#include <array>

#include "actors/player_controller.h"
#include "actors/star.h"
#include "core/game_controller.h"
#include "debug/debug_log.h"
#include "effects/pool_controller.h"
#include "platform/io/content.h"
#include "platform/scene/singleton.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_pause.h"
#include "util/random_extension.h"

namespace ka {

WorldController* WorldController::Instance = nullptr;

WorldController::~WorldController() { ReleaseInstance(this, Instance); }

// ---- Hooks -----------------------------------------------------------------------------------

void WorldController::Awake() {
  // An instance that does not win the claim stops here, so it adds no second container to the
  // canvas and leaves the tutorial hints alone.
  if (!ClaimInstance(this, Instance)) return;
  if (_worldCanvasRectTransform) {
    _worldCanvas = _worldCanvasRectTransform->gameObject().GetComponent<ka::Canvas>();
    GameObject& container =
        _worldCanvasRectTransform->gameObject().CreateChildAs<RectTransform>("Pool World UI Container");
    container.SetAsLastSibling();
    _poolWorldUIContainerRectTransform = static_cast<RectTransform*>(&container.transform());
    _poolWorldUIContainerRectTransform->SetSizeDelta(Vector2(1.0f, 1.0f));
  }
  ResetTutorial();
}

void WorldController::Update() {
  // Countdowns come first so that a state they change is acted on in the same frame: when the
  // start animation runs out here, GamePlaying() below is already true.
  UpdateCountdowns();

  if (GamePlaying()) {
    if (_tutorialActive) {
      // The tutorial frame has no health check, no spawning and no hit pause.
      DoInGameTutorial();
      return;
    }
    const PlayerController* player = PlayerController::Instance;
    // With no player in the scene the health check is skipped and enemies still spawn. Entering
    // GameOverAnimation makes GamePlaying() false, so spawning stops from the next frame on.
    if (player && player->GetHealth() <= 0) {
      if (_currentGameState != GameStateType::GameOverAnimation && _currentGameState != GameStateType::GameOver) {
        _currentGameOverAnimationTime = _gameOverAnimationTime;
        SetGameState(GameStateType::GameOverAnimation);
      }
      // A hit pause asked for by the fatal hit still starts, but lasts no time.
      _hitPauseDuration = 0.0f;
    } else {
      UpdateEnemyCap();
      MakeEnemies();
    }
    // The remaining time is not counted down during a pause, so this test stays true until the
    // routine ends. _hitPauseActive keeps later frames from starting a second one, which would
    // remember time scale 0 as the scale to restore.
    if (_remainingHitPauseDuration > 0.0f && !_hitPauseActive) StartRoutine(HitPauseSequence());
  }

  // An unfinished tutorial starts again once the round is over; a pause, tutorial-page or other
  // screen that merely covers a running round leaves it where it is.
  const bool roundRunning = _currentGameState == GameStateType::GamePlaying ||
                            _currentGameState == GameStateType::GameContinuePlaying;
  if (!GamePlaying() && !roundRunning && _currentTutorailStep != TutorialStep::TutorialDone) ResetTutorial();
}

void WorldController::OnApplicationPause(bool paused) {
  if (!paused) return;
  const SaveGameData* record = SaveGameController::Record();
  // Both events are for the player's first recorded round. Leaving 45 seconds after the level
  // loaded sends both, leaving after 90 seconds sends GameQuit alone.
  if (!record || record->GamePlayCounter != 1) return;
  SendEvent("GameQuit");
  if (Time::TimeSinceLevelLoad() <= 60.0) SendEvent("GameQuitBeforeEngagement");
}

// ---- Gate ------------------------------------------------------------------------------------

bool WorldController::GamePlaying() const {
  // Both halves are needed: a screen that covers the round leaves the state at playing, so the
  // state alone would keep enemies spawning behind it.
  return GameScreenActive() && (_currentGameState == GameStateType::GamePlaying ||
                                _currentGameState == GameStateType::GameContinuePlaying);
}

bool WorldController::GameScreenActive() const {
  // Without a UIController the game screen counts as active, so a round can run with no UI in the
  // scene.
  return !UIController::Instance || UIController::Instance->ActiveUI() == UIController::UIType::Game;
}

bool WorldController::ScreenOnTopStopsTheWorld() const {
  // A pause, continue, game-over or tutorial screen opened during a hit pause stopped the world
  // itself and lets it run again when it closes: handing the old scale back under it would run
  // the round behind that screen. A dialog over the game screen stops nothing, so it gets the
  // old scale back, as nothing else would restore it.
  if (!UIController::Instance) return false;
  switch (UIController::Instance->ActiveUI()) {
    case UIController::UIType::Pause:
    case UIController::UIType::GameContinue:
    case UIController::UIType::GameOver:
    case UIController::UIType::Tutorial: return true;
    default: return false;
  }
}

// ---- Round -----------------------------------------------------------------------------------

void WorldController::StartGame() {
  // A second call during the start animation is ignored, or it would refill the countdown. From
  // the other states a new start is accepted, even in the middle of a round.
  if (_currentGameState == GameStateType::GameStartAnimation) return;
  _currentGameStartAnimationTime = _gameStartAnimationTime;
  SetGameState(GameStateType::GameStartAnimation);
}

void WorldController::ClearGame() { SetGameState(GameStateType::GameNotPlaying); }

void WorldController::GameOver() {
  // A repeated call would refill the countdown and put off GameOver, so both game-over states are
  // left as they are.
  if (_currentGameState == GameStateType::GameOverAnimation || _currentGameState == GameStateType::GameOver) return;
  _currentGameOverAnimationTime = _gameOverAnimationTime;
  SetGameState(GameStateType::GameOverAnimation);
}

void WorldController::UIGameContinuePassed() {
  _currentGameContinueAnimationTime = _gameContinueAnimationTime;
  SetGameState(GameStateType::GameContinueAnimation);
}

void WorldController::UIGameContinueFailed() { SetGameState(GameStateType::GameOver); }

// Each pass stores the old and new state before EnterState runs, so code called from there sees
// the new one. When the start animation ends, the first pass enters GameStart and the second
// enters GamePlaying, which leaves _previousGameState at GameStart, not at GameStartAnimation.
void WorldController::SetGameState(GameStateType newGameState) {
  // GameStart and GameContinue pass straight on to their playing state.
  bool passOn = true;
  while (passOn) {
    passOn = false;
    _previousGameState = _currentGameState;
    _currentGameState = newGameState;
    EnterState(newGameState, passOn);
    if (newGameState == GameStateType::GameStart) newGameState = GameStateType::GamePlaying;
    if (newGameState == GameStateType::GameContinue) newGameState = GameStateType::GameContinuePlaying;
  }
}

void WorldController::EnterState(GameStateType state, bool& passOn) {
  switch (state) {
    case GameStateType::GameNotPlaying:
      SetPause(true);
      ReturnEverythingToPools();
      break;
    case GameStateType::GameStartAnimation:
      SetPause(false);
      if (SaveGameData* record = SaveGameController::Record()) record->NewGameReset();
      if (GameController::Instance) GameController::Instance->SetScore(0, 0.0f);
      if (MissionController::Instance) MissionController::Instance->ResetCurrentMissionCheckOnGameplay();
      ReturnEverythingToPools();
      if (PlayerController::Instance) PlayerController::Instance->StartGame();
      break;
    case GameStateType::GameStart:
      SetPause(true);
      _hitPauseDuration = 0.0f;
      _remainingHitPauseDuration = 0.0f;
      // The timer starts full, so the first enemy comes one whole _enemySpawnRate after play
      // begins. A continued round does not pass through here and keeps its timer and cap.
      _enemySpawnTimer = _enemySpawnRate;
      // UpdateEnemyCap leaves the cap alone below _maxEasyModeScore, so the easy cap has to be put
      // back here; otherwise a new round would open with the last round's higher one.
      _currentMaxNumberOfEnemiesAllowed = _maxEasyModeEnemies;
      _currentNumberOfEnemies = 0;
      passOn = true;
      break;
    case GameStateType::GamePlaying:
      SetPause(true);
      break;
    case GameStateType::GameContinueAnimation:
      SetPause(false);
      SendEvent("UIGameContinueYes");
      ReturnEverythingToPools();
      // The enemies just returned must not count any more, as a leftover number could hold the
      // spawner at its cap with nobody on the field.
      _currentNumberOfEnemies = 0;
      // The player gets a fresh start too: health stays 0 otherwise, and the continued round
      // would end in its first playing frame.
      if (PlayerController::Instance) PlayerController::Instance->StartGame();
      // This sets the global time scale to 0, so the continue countdown, which runs on scaled
      // time, stands still until the scale is raised again.
      if (GameController::Instance) GameController::Instance->PauseGame();
      break;
    case GameStateType::GameContinue:
      SetPause(true);
      passOn = true;
      break;
    case GameStateType::GameContinuePlaying:
      SetPause(true);
      break;
    case GameStateType::GameOverAnimation:
      SetPause(false);
      StartGameOverAnimation();
      break;
    case GameStateType::GameOver: {
      SetPause(true);
      UIController* ui = UIController::Instance;
      if (!ui) break;
      const ka::UIGameContinue* offer = ui->UIGameContinue();
      // The continue offer is made while it is enabled and not yet used; otherwise the game-over
      // screen comes up. Without a UIController the state is still recorded, but no screen opens.
      if (offer && offer->GameContinueEnabled() && !offer->GameContinueUsed())
        ui->DisplayUIGameContinue();
      else
        ui->DisplayUIGameOver();
      break;
    }
    default:
      break;  // an unknown value only records the change
  }
}

void WorldController::UpdateCountdowns() {
  if (!GameScreenActive()) return;  // countdowns hold while another screen is on top
  const float dt = Time::DeltaTime();
  // A time runs down only in its own state, and reaching zero moves on through SetGameState. An
  // animation time of 0 therefore passes in the first frame that has the game screen on top.
  switch (_currentGameState) {
    case GameStateType::GameStartAnimation:
      _currentGameStartAnimationTime -= dt;
      if (_currentGameStartAnimationTime <= 0.0f) {
        _currentGameStartAnimationTime = 0.0f;
        SetGameState(GameStateType::GameStart);
      }
      break;
    case GameStateType::GameContinueAnimation:
      _currentGameContinueAnimationTime -= dt;
      if (_currentGameContinueAnimationTime <= 0.0f) {
        _currentGameContinueAnimationTime = 0.0f;
        SetGameState(GameStateType::GameContinue);
      }
      break;
    case GameStateType::GameOverAnimation:
      _currentGameOverAnimationTime -= dt;
      if (_currentGameOverAnimationTime <= 0.0f) {
        _currentGameOverAnimationTime = 0.0f;
        SetGameState(GameStateType::GameOver);
      }
      break;
    default:
      break;
  }
}

// Only records the request; Update starts the pause in a playing frame. A call made while a pause
// is running does not lengthen it, because the wait already has its length and the routine clears
// the remaining time when it ends.
void WorldController::DoHitPause(float duration) {
  _hitPauseDuration = duration;
  _remainingHitPauseDuration = duration;
}

Routine WorldController::HitPauseSequence() {
  _hitPauseActive = true;
  const float rememberedTimeScale = Time::TimeScale();
  Time::SetTimeScale(0.0f);
  // The wait has to be in real time: at time scale 0 a scaled wait would never finish, and the
  // world would stay frozen.
  co_await WaitForSecondsRealtime{_hitPauseDuration};
  if (!ScreenOnTopStopsTheWorld()) Time::SetTimeScale(rememberedTimeScale);
  // Clearing this is what marks the request as served; left above zero, it would make Update start
  // the same pause again in the next playing frame.
  _remainingHitPauseDuration = 0.0f;
  _hitPauseActive = false;
}

void WorldController::StartGameOverAnimation() {
  StopGameOverAnimation();  // one sequence at a time: a stale one would re-allow the pause early
  _gameOverAnimationRoutine = StartRoutine(GameOverSequence());
}

void WorldController::StopGameOverAnimation() {
  // An id of 0 means that no sequence is running. GameOverSequence writes it as well when it
  // finishes, so a routine that has ended is not stopped here later.
  if (_gameOverAnimationRoutine == 0) return;
  StopRoutine(_gameOverAnimationRoutine);
  _gameOverAnimationRoutine = 0;
}

// Runs beside the game-over countdown and does not end the state itself: it plays the player's hit
// animation and keeps the pause switched off meanwhile, while UpdateCountdowns moves on to
// GameOver.
Routine WorldController::GameOverSequence() {
  SetPause(false);
  if (PlayerController::Instance) PlayerController::Instance->PlayHitAnimation(_gameOverAnimationTime);
  co_await WaitForSeconds{_gameOverAnimationTime};
  SetPause(true);
  _gameOverAnimationRoutine = 0;
}

// Passes the switch to the pause screen: true allows pausing, false forbids it. EnterState gives
// false for the three animation states and true for the other known states.
void WorldController::SetPause(bool state) {
  if (UIController::Instance && UIController::Instance->UIPause()) UIController::Instance->UIPause()->SetPause(state);
}

void WorldController::ReturnEverythingToPools() {
  if (!PoolController::Instance) return;
  PoolController::Instance->ReturnAllPooledObjects();
  PoolController::Instance->ReturnAllPooledParticleSystems();
}

void WorldController::SendEvent(const char* name) {
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent(name);
}

// ---- Spawning --------------------------------------------------------------------------------

void WorldController::UpdateEnemyCap() {
  const SaveGameData* record = SaveGameController::Record();
  if (!record) return;
  const int score = record->Score;
  // With score limits of 10 and 30, a score of 9 changes nothing, 10 to 29 gives the medium cap,
  // and 30 or more gives the hard one. A limit itself belongs to the harder range.
  if (score < _maxEasyModeScore) return;
  _currentMaxNumberOfEnemiesAllowed = score < _maxMediumModeScore ? _maxMediumModeEnemies : _maxHardModeEnemies;
}

void WorldController::MakeEnemies() {
  // At the cap the timer stands still, so a freed place is filled when the timer says.
  if (_currentNumberOfEnemies < _currentMaxNumberOfEnemiesAllowed) _enemySpawnTimer -= Time::DeltaTime();
  if (_enemySpawnTimer > 0.0f) return;
  if (!_spawnPositionContainer || _spawnPositionContainer->childCount() == 0) {
    if (!_warnedNoSpawnPoints) Debug::LogWarning("CORE: [WorldController] no spawn points, no enemy spawned");
    _warnedNoSpawnPoints = true;  // once, not every frame
    return;
  }

  // This call also sets _currentEnemyTypeToSpawn, so it must come before the switch. The pool and
  // the type handed to Setup both follow from that field and therefore agree.
  const int index = SelectEnemyToSpawn();
  PoolController::PoolType poolType = PoolController::PoolType::BouncerEnemy;
  switch (_currentEnemyTypeToSpawn) {
    case Enemy::EnemyType::Bomber: poolType = PoolController::PoolType::BomberEnemy; break;
    case Enemy::EnemyType::Roller: poolType = PoolController::PoolType::RollerEnemy; break;
    default: break;
  }
  GameObject* spawned = PoolController::Instance ? PoolController::Instance->GetPooledObject(poolType) : nullptr;
  if (!spawned) return;  // an empty pool that may not grow: try again next frame

  spawned->transform().SetPosition(_spawnPositionContainer->GetChild(index).position());
  spawned->transform().SetParent(_worldTransform);
  spawned->SetActive(true);
  if (Enemy* enemy = spawned->GetComponent<Enemy>()) enemy->Setup(_currentEnemyTypeToSpawn);

  // Count and timer change only after an enemy was placed. A failed attempt leaves the timer at or
  // below zero, so the next frame tries again with a newly drawn point and type. After the spawn
  // that reaches the cap, the timer waits at its full value.
  ++_currentNumberOfEnemies;
  _enemySpawnTimer = _enemySpawnRate;
}

int WorldController::SelectEnemyToSpawn() {
  const int count = _spawnPositionContainer ? _spawnPositionContainer->childCount() : 0;
  const int index = Random::Range(0, count);
  // Points 0 and 1 are on the floor and only roll; the others are in the air.
  static constexpr std::array<float, 3> kFloorWeights{0.0f, 0.0f, 1.0f};
  static constexpr std::array<float, 3> kAirWeights{1.0f, 1.0f, 0.0f};
  const auto& weights = index < 2 ? kFloorWeights : kAirWeights;
  // The chosen slot number is cast straight to EnemyType, so the order of the weights must match
  // the enum's first values. Point 1 takes the floor weights 0, 0, 1 and always gets slot 2; point
  // 3 takes the air weights 1, 1, 0 and gets slot 0 or 1, each with a chance of one half.
  _currentEnemyTypeToSpawn = static_cast<Enemy::EnemyType>(RandomExtension::FitnessProportionateSelection(weights));
  return index;
}

// ---- Tutorial --------------------------------------------------------------------------------

void WorldController::ResetTutorial() {
  DisableAllTutorials();
  ReturnTutorialProp(_tutorialEnemyProp, PoolController::PoolType::TutorialEnemy);
  ReturnTutorialProp(_tutorialStarProp, PoolController::PoolType::TutorialStar);
  _currentTutorailStep = TutorialStep::TeachMove;
  _tutorialStepSuccess = false;
  // Update repeats this reset in each frame outside a round until the tutorial is done, so a
  // changed setting is picked up before the next round. Without a record the tutorial stays off.
  const SaveGameData* record = SaveGameController::Record();
  _tutorialEnabled = record && record->TutorialEnabled;
  _tutorialActive = _tutorialEnabled;
}

void WorldController::DoInGameTutorial() {
  switch (_tutorialDisplayType) {
    case TutorialDisplayType::Always:
      DisplayInGameTutorial();
      break;
    case TutorialDisplayType::FirstLaunch: {
      const int rounds = GameController::Instance ? GameController::Instance->GamePlayCounter() : 0;
      if (rounds > 1 && _currentTutorailStep == TutorialStep::TutorialDone) {
        DisableAllTutorials();
        _tutorialActive = false;
      } else {
        DisplayInGameTutorial();
      }
      break;
    }
    default:
      break;
  }
}

void WorldController::DisplayInGameTutorial() {
  if (_currentTutorailStep == TutorialStep::TutorialDone) {
    _tutorialActive = false;  // normal play begins with the next frame
    return;
  }
  // An unfinished step shows its hint again every frame. Once the success flag is up, one frame
  // moves to the next step with the hints hidden, and the frame after shows the new hint.
  if (!_tutorialStepSuccess) {
    const auto [image, text] = TutorialHint(_currentTutorailStep);
    SetTutorialVisibility(image, text, true);
    return;
  }
  switch (_currentTutorailStep) {
    case TutorialStep::TeachMove: NextTutorialStep(TutorialStep::TeachJump); break;
    case TutorialStep::TeachJump: NextTutorialStep(TutorialStep::TeachKick); break;
    case TutorialStep::TeachKick: NextTutorialStep(TutorialStep::TeachKickBall); break;
    // Props appear on entering the step that uses them: the enemy for TeachScoringPoints, the star
    // for TeachGettingStars.
    case TutorialStep::TeachKickBall:
      NextTutorialStep(TutorialStep::TeachScoringPoints);
      SetupTutorialEnemy();
      break;
    case TutorialStep::TeachScoringPoints:
      NextTutorialStep(TutorialStep::TeachGettingStars);
      SetupTutorialStar();
      break;
    case TutorialStep::TeachGettingStars: NextTutorialStep(TutorialStep::TutorialDone); break;
    default: break;
  }
}

void WorldController::NextTutorialStep(TutorialStep next) {
  DisableAllTutorials();
  // The flag must fall with the change of step, or the next step would count as passed before its
  // hint was ever shown.
  _tutorialStepSuccess = false;
  _currentTutorailStep = next;
}

void WorldController::SetupTutorialEnemy() {
  GameObject* prop = PoolController::Instance
                         ? PoolController::Instance->GetPooledObject(PoolController::PoolType::TutorialEnemy)
                         : nullptr;
  if (!prop) return;
  prop->SetActive(true);
  prop->transform().SetParent(_worldTransform);
  if (_tutorialEnemySpawnPoint) prop->transform().SetPosition(_tutorialEnemySpawnPoint->position());
  if (Enemy* enemy = prop->GetComponent<Enemy>()) enemy->Setup(Enemy::EnemyType::TutorialEnemy);
  // Kept so that ResetTutorial can give the enemy back to its pool when the round ends before this
  // step is finished.
  _tutorialEnemyProp = prop;
}

void WorldController::ReturnTutorialProp(Weak<GameObject>& prop, PoolController::PoolType pool) {
  GameObject* object = prop.get();
  // The reference is dropped before the tests, so repeated resets cannot return the same prop
  // twice.
  prop.reset();
  // One that died or was collected went back by itself and reads inactive.
  if (object && object->activeSelf() && PoolController::Instance)
    PoolController::Instance->ReturnPooledObject(pool, *object);
}

void WorldController::SetupTutorialStar() {
  GameObject* prop = PoolController::Instance
                         ? PoolController::Instance->GetPooledObject(PoolController::PoolType::TutorialStar)
                         : nullptr;
  if (!prop) return;
  prop->SetActive(true);
  prop->transform().SetParent(_worldTransform);
  if (_tutorialStarSpawnPoint) prop->transform().SetPosition(_tutorialStarSpawnPoint->position());
  if (Star* star = prop->GetComponent<Star>()) star->Setup(Star::StarType::Tutorial);
  _tutorialStarProp = prop;
}

void WorldController::SetTutorialVisibility(GameObject* image, GameObject* text, bool visible) {
  if (image) image->SetActive(visible);
  if (text) text->SetActive(visible);
}

void WorldController::DisableAllTutorials() {
  // The loop relies on the steps being numbered from 0 without gaps and on TutorialDone being the
  // last. A new step has to go before it and needs its own case in TutorialHint, or its hint is
  // neither shown nor hidden.
  for (int step = 0; step < static_cast<int>(TutorialStep::TutorialDone); ++step) {
    const auto [image, text] = TutorialHint(static_cast<TutorialStep>(step));
    SetTutorialVisibility(image, text, false);
  }
}

std::pair<GameObject*, GameObject*> WorldController::TutorialHint(TutorialStep step) const {
  switch (step) {
    case TutorialStep::TeachMove: return {_moveTutorialImage, _moveTutorialText};
    case TutorialStep::TeachJump: return {_jumpTutorialImage, _jumpTutorialText};
    case TutorialStep::TeachKick: return {_kickTutorialImage, _kickTutorialText};
    case TutorialStep::TeachKickBall: return {_kickBallTutorialImage, _kickBallTutorialText};
    case TutorialStep::TeachScoringPoints: return {_scoringPointsTutorialImage, _scoringPointsTutorialText};
    case TutorialStep::TeachGettingStars: return {_gettingStarsTutorialImage, _gettingStarsTutorialText};
    // TutorialDone and unknown steps have no hint; SetTutorialVisibility skips null pointers, so
    // callers need no test of their own.
    default: return {nullptr, nullptr};
  }
}

// ---- Content ---------------------------------------------------------------------------------

void WorldController::Load(ContentFile& file, WorldController& controller) {
  file.Read("gameStartAnimationTime", controller._gameStartAnimationTime, ContentFile::NotNegative);
  file.Read("gameContinueAnimationTime", controller._gameContinueAnimationTime, ContentFile::NotNegative);
  file.Read("gameOverAnimationTime", controller._gameOverAnimationTime, ContentFile::NotNegative);
  // Zero is refused here, unlike for the animation times: with no interval, an enemy would be
  // spawned every frame until the cap is reached.
  file.Read("enemySpawnRate", controller._enemySpawnRate, ContentFile::Positive);
  file.Read("maxEasyModeScore", controller._maxEasyModeScore, ContentFile::NotNegative);
  file.Read("maxMediumModeScore", controller._maxMediumModeScore, ContentFile::NotNegative);
  file.Read("maxEasyModeEnemies", controller._maxEasyModeEnemies, ContentFile::NotNegative);
  file.Read("maxMediumModeEnemies", controller._maxMediumModeEnemies, ContentFile::NotNegative);
  file.Read("maxHardModeEnemies", controller._maxHardModeEnemies, ContentFile::NotNegative);
  file.ReadEnum("tutorialDisplayType", controller._tutorialDisplayType, {"FirstLaunch", "Always"});
  // Swapped limits would leave no medium range: with an easy limit of 30 and a medium limit of 10,
  // a score of 30 would jump straight to the hard cap. Equal limits are accepted and skip the
  // medium range as well.
  if (controller._maxMediumModeScore < controller._maxEasyModeScore)
    file.Error("maxMediumModeScore", "must not be below maxEasyModeScore");
}

WorldController::SpawnLayout WorldController::LoadSpawnLayout(ContentFile& file) {
  SpawnLayout layout;
  if (const auto& json = file.json(); json.contains("spawnPoints") && json["spawnPoints"].is_array()) {
    for (const auto& point : json["spawnPoints"]) {
      // One bad entry, such as [1, 2, 3], ends the reading: the points before it are kept, and the
      // two tutorial points are not read.
      if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
        file.Error("spawnPoints", "every entry must be an [x, y] pair of numbers");
        return layout;
      }
      layout.spawnPoints.emplace_back(point[0].get<float>(), point[1].get<float>());
    }
  }
  // A missing key, a value that is not an array and an empty array all end up here, since
  // MakeEnemies can place nothing without a point.
  if (layout.spawnPoints.empty()) file.Error("spawnPoints", "must list at least one [x, y] point");
  file.Read("tutorialEnemySpawnPoint", layout.tutorialEnemySpawnPoint);
  file.Read("tutorialStarSpawnPoint", layout.tutorialStarSpawnPoint);
  return layout;
}

}  // namespace ka
