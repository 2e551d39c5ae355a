/*
 * Gathers the game-wide operations that other code calls: score and coins, pausing, camera shake,
 * vibration, store pages and pooled pop-ups in the world. Score and coin changes go to the save
 * record first and then to a view, if one is set; coin changes are also saved at once, score
 * changes are not. Pop-ups are taken from PoolController, placed, and in most cases animated. Load
 * fills the settings, and must run before Start for the frame rate and multi-touch values to take
 * effect.
 */
#include "core/game_controller.h"

#include <limits>

#include "audio/audio_controller.h"
#include "core/world_controller.h"
#include "debug/debug_log.h"
#include "effects/pool_world_ui_game_object_animator.h"
#include "effects/pool_world_ui_image_and_text_animator.h"
#include "platform/io/content.h"
#include "platform/clock/culture.h"
#include "platform/device/application.h"
#include "platform/device/handheld.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/singleton.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "ui/ui_view_coin.h"
#include "ui/ui_view_score.h"

namespace ka {
namespace {

/// The record, or nullptr (and a log line) when no save store exists.
SaveGameData* Record(const char* operation) {
  if (SaveGameData* record = SaveGameController::Record()) return record;
  Log::Error(std::string("CORE: [GameController] ") + operation + " needs a SaveGameController");
  return nullptr;
}

// Callers add in 64 bits and narrow here, because signed int overflow is undefined: 2147483640 +
// 100 is stored as 2147483647 instead of wrapping to a negative number.
int ClampToInt(long long v) {
  constexpr long long lo = std::numeric_limits<int>::min();
  constexpr long long hi = std::numeric_limits<int>::max();
  return static_cast<int>(v < lo ? lo : (v > hi ? hi : v));
}

}  // namespace

GameController* GameController::Instance = nullptr;

GameController::~GameController() { ReleaseInstance(this, Instance); }

// ---- Hooks -----------------------------------------------------------------------------------

void GameController::Awake() { ClaimInstance(this, Instance); }

void GameController::Start() {
  // The frame-rate cap and the sync count are set as a pair. Uncapped touches neither, so whatever
  // the platform has set stays.
  switch (_targetFrameRate) {
    case TargetFrameRateType::SixtyFramesPerSecond:
      Application::SetTargetFrameRate(60);
      Application::SetVSyncCount(0);
      break;
    case TargetFrameRateType::ThirtyFramesPerSecond:
      Application::SetTargetFrameRate(30);
      Application::SetVSyncCount(2);
      break;
    case TargetFrameRateType::Uncapped:
      break;
  }
  Input::SetMultiTouchEnabled(_multiTouchEnabled);
}

void GameController::OnValidate() {
  // The reward amount below is pushed only to an AdController that already exists; one created
  // later gets nothing from this call.
  if (_appleID < 0) _appleID = 0;
  // The store addresses are entered directly in game.json, in the stores' shapes.
  if (AdController::Instance) AdController::Instance->SetAdmobRewardBasedVideoRewardAmount(_currencyRewardVideoAdRewardAmount);
}

// ---- Score and coins -------------------------------------------------------------------------

void GameController::AddScore(int amount, float duration) {
  SaveGameData* record = Record("AddScore");
  if (!record) return;
  // A negative amount can take the score below 0 here, whereas SetScore stops at 0. The missions
  // are given the new total, not the amount added.
  record->Score = ClampToInt(static_cast<long long>(record->Score) + amount);
  UpdateScoreView(duration);
  if (MissionController::Instance) MissionController::Instance->UpdateScoreMissions(record->Score);
}

void GameController::SetScore(int amount, float duration) {
  SaveGameData* record = Record("SetScore");
  if (!record) return;
  // Missions are not told about a score that is set; only AddScore reports to them.
  record->Score = amount < 0 ? 0 : amount;
  UpdateScoreView(duration);
}

void GameController::AddCoin(int amount, float duration) {
  SaveGameData* record = Record("AddCoin");
  if (!record) return;
  // Not clamped at 0 (an added amount is taken as it is), but never past the 32-bit range.
  const long long coin = static_cast<long long>(record->Coin) + amount;
  record->Coin = ClampToInt(coin);
  SaveGameController::Instance->SaveGame();
  UpdateCoinView(duration);
}

void GameController::RemoveCoin(int amount, float duration) {
  SaveGameData* record = Record("RemoveCoin");
  if (!record) return;
  // Nothing is refused when the coins do not cover the amount: 5 coins less 8 gives -3, which
  // StoreCoin keeps as 0. A caller selling something has to compare the price first.
  StoreCoin(static_cast<long long>(record->Coin) - amount, duration);
}

void GameController::SetCoin(int amount, float duration) {
  if (!Record("SetCoin")) return;
  StoreCoin(amount, duration);
}

// Shared end of RemoveCoin and SetCoin. It uses the SaveGameController without a check, so callers
// must have got a record first. The parameter is 64-bit so that a difference beyond the int range
// arrives intact and is limited here.
void GameController::StoreCoin(long long coin, float duration) {
  SaveGameData& record = SaveGameController::Instance->SaveGameData();
  record.Coin = coin < 0 ? 0 : ClampToInt(coin);
  SaveGameController::Instance->SaveGame();
  UpdateCoinView(duration);
}

void GameController::UpdateScoreView(float duration) {
  if (_uiViewScore) _uiViewScore->UpdateScoreText(duration);
}

void GameController::UpdateCoinView(float duration) {
  if (_uiViewCoin) _uiViewCoin->UpdateCoinText(duration);
}

// ---- Counters and world control --------------------------------------------------------------

void GameController::ResetGameCounters() {
  _gamePlayCounter = 0;
  _gameOverCounter = 0;
}

// Pauses are not counted, and the earlier time scale is not remembered: a single ResumeGame ends
// any number of pauses and sets the scale to 1.
void GameController::PauseGame() { Time::SetTimeScale(0.0f); }

void GameController::ResumeGame() { Time::SetTimeScale(1.0f); }

// ---- Feedback and services -------------------------------------------------------------------

void GameController::ShakeCamera(float duration, float strength, int vibrato, float randomness) {
  // A shake whose camera died with it never completes; it must not block every later shake.
  if (_shakingCamera && !_shakeTween.IsActive()) _shakingCamera = false;
  // Shakes do not stack or queue; a request during a running shake is dropped.
  if (_shakingCamera) return;
  Camera* camera = Camera::main().get();
  if (!camera) {
    Log::Warning("CORE: [GameController] no main camera to shake");
    return;
  }
  // Raised before the tween is played. If the tween completed within Play, raising the flag
  // afterwards would leave it up with no shake running.
  _shakingCamera = true;
  _shakeTween = TransformTweens::ShakePosition(camera->transform(), duration, strength, vibrato, randomness, true);
  // The tween dies with the camera; the flag is cleared only if this controller still exists.
  _shakeTween.OnComplete([self = Weak<GameController>(this)] {
    if (GameController* controller = self.get()) controller->DoneShaking();
  }).Play();
}

// Camera shake obeys the same player switch as Vibrate, so turning vibration off also keeps the
// picture still. ShakeCamera itself does not look at the switch.
void GameController::ShakeCameraFor(ShakeCause cause) {
  const SaveGameData* record = Record("ShakeCameraFor");
  if (!record || !record->VibrateEnabled) return;
  // In world units (the view is about ten high): a hit is felt, a knock-out only ticks.
  if (cause == ShakeCause::PlayerHit) {
    // With a view ten units high, 0.14 is about 1.4 % of its height; the knock-out below has half
    // that strength and about half the duration.
    ShakeCamera(0.3f, 0.14f, 18, 90.0f);
  } else {
    ShakeCamera(0.16f, 0.07f, 14, 90.0f);
  }
}

void GameController::Vibrate() {
  SaveGameData* record = Record("Vibrate");
  if (record && record->VibrateEnabled) Handheld::Vibrate();
}

// Grouping follows the device's culture, so 1234567 reads 1,234,567 only where commas separate
// thousands. The result is for display, not for parsing back.
std::string GameController::NumberToStringCommaNumber(int number) { return Culture::Device().FormatN0(number); }

// Any state other than NotReachable counts as available, so true does not promise that a
// particular server will answer.
bool GameController::CheckInternetAvailability() {
  return Application::internetReachability() != Application::NetworkReachability::NotReachable;
}

void GameController::RateGame() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  switch (Application::platform()) {
    case Application::PlatformType::Android:
      Application::OpenURL(_androidURL);
      break;
    case Application::PlatformType::IOS:
      // The review suffix is joined on only here; TestIOSURL opens the address as it was entered.
      Application::OpenURL(_iOSURL + kIOSReviewSuffix);
      break;
    case Application::PlatformType::Editor:  // the desktop editor is not the Windows one: click only
      break;
  }
}

void GameController::TestAndroidURL() {
  // An unset address is logged as a build error and never passed on to be opened.
  if (_androidURL.empty()) {
    Debug::LogError("Build Error - Android store page URL not setup properly.\nWill fail android publish build.");
    return;
  }
  Application::OpenURL(_androidURL);
}

void GameController::TestIOSURL() {
  if (_iOSURL.empty()) {
    Debug::LogError("Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.");
    return;
  }
  Application::OpenURL(_iOSURL);
}

// ---- World-space pop-ups ---------------------------------------------------------------------

GameObject* GameController::TakePopUp(PoolController::PoolType poolType) {
  // Each pop-up method starts here. Null means there is no PoolController or that the pool handed
  // out nothing, and callers must then give up quietly. The object comes back already active,
  // still to be given its parent and position.
  if (!PoolController::Instance) {
    Log::Error("CORE: [GameController] no PoolController to take a " + std::string(PoolController::PoolTypeName(poolType)) +
               " from");
    return nullptr;
  }
  GameObject* object = PoolController::Instance->GetPooledObject(poolType);
  if (object) object->SetActive(true);
  return object;
}

GameObject* GameController::GetWorldUIProgressBarFromPool(PoolController::PoolType poolType, Transform* parent,
                                                          const Transform& target, Vector3 targetBufferPosition) {
  // No animation is started and no return pool is set for a bar, so it stays with the caller
  // through the returned pointer.
  GameObject* bar = TakePopUp(poolType);
  if (!bar) return nullptr;
  bar->transform().SetPosition(target.position() + targetBufferPosition);
  bar->SetParent(parent ? &parent->gameObject() : nullptr);
  return bar;
}

void GameController::DisplayWorldUIImageAndTextAndPool(const Transform& target, Vector3 targetBufferPosition,
                                                       const std::string& textContent) {
  GameObject* popUp = TakePopUp(PoolController::PoolType::WorldUIImageAndText);
  if (!popUp) return;
  // Without a WorldController or its container the pop-up is shown with no parent.
  RectTransform* container = WorldController::Instance ? WorldController::Instance->PoolWorldUIContainerRectTransform() : nullptr;
  popUp->SetParent(container ? &container->gameObject() : nullptr);
  popUp->transform().SetPosition(target.position() + targetBufferPosition);
  if (auto* animator = popUp->GetComponent<PoolWorldUIImageAndTextAnimator>()) animator->StartAnimation(textContent);
}

void GameController::DisplayWorldUIGameObjectAndPool(PoolController::PoolType poolType, Transform* parent,
                                                     const Transform& target, Vector3 targetBufferPosition,
                                                     const std::string& textContent) {
  GameObject* popUp = TakePopUp(poolType);
  if (!popUp) return;
  popUp->SetParent(parent ? &parent->gameObject() : nullptr);
  popUp->transform().SetPosition(target.position() + targetBufferPosition);
  // The search includes inactive children, and the text is set before the animation starts. A
  // pop-up without a Text still plays its animation.
  if (Text* text = popUp->GetComponentInChildren<Text>(true)) text->SetText(textContent);
  StartGameObjectAnimation(*popUp, poolType);
}

// For pop-ups without a text of their own: a Text in the pooled object is not touched and keeps
// what it last held.
void GameController::DisplayWorldUIGameObjectAndPool(PoolController::PoolType poolType, Transform* parent,
                                                     const Transform& target, Vector3 targetBufferPosition) {
  GameObject* popUp = TakePopUp(poolType);
  if (!popUp) return;
  popUp->SetParent(parent ? &parent->gameObject() : nullptr);
  popUp->transform().SetPosition(target.position() + targetBufferPosition);
  StartGameObjectAnimation(*popUp, poolType);
}

void GameController::StartGameObjectAnimation(GameObject& popUp, PoolController::PoolType poolType) {
  auto* animator = popUp.GetComponent<PoolWorldUIGameObjectAnimator>();
  if (!animator) return;
  // The same animator type serves several pools, so it must be told which one to go back to before
  // it starts. Otherwise a reused object could end up in the wrong pool.
  animator->SetReturnPoolType(poolType);
  animator->StartAnimation();
}

// ---- Settings --------------------------------------------------------------------------------

std::optional<GameController::BuildType>& GameController::BuildOverride() {
  // One value shared by all controllers. As a function-local static it is created on first use, so
  // it can be set before any controller exists.
  static std::optional<BuildType> build;
  return build;
}

void GameController::SetBuildOverride(std::optional<BuildType> build) { BuildOverride() = build; }

void GameController::Load(ContentFile& file, GameController& controller) {
  // Names are matched to enum values by position, so both lists must follow the order of their
  // enums.
  static const std::vector<std::string_view> kFrameRates = {"Uncapped", "ThirtyFramesPerSecond", "SixtyFramesPerSecond"};
  static const std::vector<std::string_view> kBuilds = {"DebugBuild", "QABuild", "PublishBuild"};
  file.ReadEnum("targetFrameRate", controller._targetFrameRate, kFrameRates);
  file.Read("multiTouchEnabled", controller._multiTouchEnabled);
  file.Read("currencyName", controller._currencyName);
  file.Read("currencyColor", controller._currencyColor);
  file.Read("currencyRewardVideoAdRewardAmount", controller._currencyRewardVideoAdRewardAmount, ContentFile::NotNegative);
  file.Read("rewardColor", controller._rewardColor);
  file.Read("warningColor", controller._warningColor);
  file.ReadEnum("buildType", controller._buildType, kBuilds);
  // Applied after the file is read, so a forced build wins over buildType. It has to be set before
  // Load; a later change does not reach a controller already loaded.
  if (const auto& forced = BuildOverride()) controller._buildType = *forced;
  file.Read("appleID", controller._appleID, ContentFile::NotNegative);
  file.Read("androidURL", controller._androidURL);
  file.Read("iOSURL", controller._iOSURL);
  // Both addresses are checked at load, so a bad one is reported with its key at once and not
  // first when a player taps the button. The value read is kept all the same.
  if (!Application::IsAllowedURL(controller._androidURL)) file.Error("androidURL", "is not a store address the game may open");
  if (!Application::IsAllowedURL(controller._iOSURL)) file.Error("iOSURL", "is not a store address the game may open");
}

}  // namespace ka
