// GameController: every change of the score and the coin balance passes through here, so the
// record, the on-screen counters and the score missions stay in step. It also holds the
// game-wide settings (build type, frame rate, currency, store addresses), counts this launch's
// rounds and game overs, stops and resumes the world through the global time scale, and offers
// camera shake, vibration, number formatting, the internet check, the rating link and the
// shortcuts that place world-space pop-ups taken from the pools.
#pragma once
#include <optional>
#include <string>

#include "effects/pool_controller.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace ka {

class ContentFile;
class GameObject;
class Sprite;
class Transform;
class UIViewCoin;
class UIViewScore;

class GameController : public Component {
 public:
  enum class TargetFrameRateType { Uncapped, ThirtyFramesPerSecond, SixtyFramesPerSecond };
  enum class BuildType { DebugBuild, QABuild, PublishBuild };

  static GameController* Instance;

  // ---- Settings (scene builder and game.json) ------------------------------------------------
  GameObject* _debugControllerGameObject = nullptr;
  GameObject* _uiGameGameOverButtonGameObject = nullptr;
  UIViewCoin* _uiViewCoin = nullptr;
  UIViewScore* _uiViewScore = nullptr;
  TargetFrameRateType _targetFrameRate = TargetFrameRateType::SixtyFramesPerSecond;
  bool _multiTouchEnabled = true;
  std::string _currencyName;
  Color _currencyColor = Color::white();
  int _currencyRewardVideoAdRewardAmount = 20;
  Color _rewardColor = Color::white();
  Color _warningColor = Color::white();
  BuildType _buildType = BuildType::DebugBuild;
  Sprite* _defaultIconSprite = nullptr;
  int _appleID = 0;
  std::string _androidURL;
  std::string _iOSURL;

  ~GameController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Singleton rule.
  void Awake() override;
  /// Frame-rate policy and the multi-touch switch.
  void Start() override;
  /// A negative Apple id becomes 0; the rewarded-video coin amount goes to the ad controller.
  void OnValidate() override;

  // ---- Properties ----------------------------------------------------------------------------
  GameObject* DebugControllerGameObject() const { return _debugControllerGameObject; }
  GameObject* UIGameGameOverButtonGameObject() const { return _uiGameGameOverButtonGameObject; }
  int GamePlayCounter() const { return _gamePlayCounter; }
  int GameOverCounter() const { return _gameOverCounter; }
  const std::string& CurrencyName() const { return _currencyName; }
  Color CurrencyColor() const { return _currencyColor; }
  int CurrencyRewardVideoAdRewardAmount() const { return _currencyRewardVideoAdRewardAmount; }
  Color RewardColor() const { return _rewardColor; }
  Color WarningColor() const { return _warningColor; }
  BuildType Build() const { return _buildType; }
  void SetBuild(BuildType build) { _buildType = build; }
  /// The build the command line asks for (--build-type); once set, it wins over game.json in Load.
  static void SetBuildOverride(std::optional<BuildType> build);
  Sprite* DefaultIconSprite() const { return _defaultIconSprite; }
  void SetDefaultIcon(Sprite* sprite) { _defaultIconSprite = sprite; }
  int AppleID() const { return _appleID; }
  const std::string& AndroidURL() const { return _androidURL; }
  void SetAndroidURL(std::string url) { _androidURL = std::move(url); }
  const std::string& IOSURL() const { return _iOSURL; }
  void SetIOSURL(std::string url) { _iOSURL = std::move(url); }
  /// True from the start of a camera shake to its end.
  bool ShakingCamera() const { return _shakingCamera; }

  // ---- Score and coins (duration: the counter's roll-up, in seconds) -------------------------
  /// Score += amount (no save); the counter rolls up; the score missions follow.
  void AddScore(int amount, float duration);
  /// Score ← amount, at least 0 (no save); the counter rolls up.
  void SetScore(int amount, float duration);
  /// Coin += amount, stopping at the largest 32-bit value; saves; the counter rolls up.
  void AddCoin(int amount, float duration);
  /// Coin −= amount, at least 0; saves; the counter rolls up.
  void RemoveCoin(int amount, float duration);
  /// Coin ← amount, at least 0; saves; the counter rolls up.
  void SetCoin(int amount, float duration);

  // ---- Counters and world control ------------------------------------------------------------
  void ResetGameCounters();
  void IncrementGamePlayCounter() { ++_gamePlayCounter; }
  void IncrementGameOverCounter() { ++_gameOverCounter; }
  /// Global time scale ← 0 (the previous value is not remembered).
  void PauseGame();
  /// Global time scale ← 1.
  void ResumeGame();

  // ---- Feedback and services -----------------------------------------------------------------
  /// Shakes the main camera's position (fade-out on); a shake asked for while one runs is dropped.
  void ShakeCamera(float duration, float strength, int vibrato, float randomness);
  /// One buzz, when vibration is on in the options.
  void Vibrate();
  /// What a round's feedback shake answers: the player losing a heart, or an enemy knocked out.
  enum class ShakeCause { PlayerHit, KnockOut };
  /// A gentle ShakeCamera for the cause, only while vibration is on in the options (the shake is
  /// the screen's share of that feedback, so the one switch turns both off).
  void ShakeCameraFor(ShakeCause cause);
  /// The number in the "{0:n0}" form of the device culture ("1,234,567").
  static std::string NumberToStringCommaNumber(int number);
  /// True unless the device reports the internet unreachable.
  static bool CheckInternetAvailability();
  /// Click, then the store's rating page for the platform (Android, iOS); elsewhere only the click.
  void RateGame();
  /// Editor checks of the store addresses: open them, or log the build error when empty.
  void TestAndroidURL();
  void TestIOSURL();

  // ---- World-space pop-ups (target position = target's world position + buffer) --------------
  /// A progress bar from the pool, on, placed at the target position under `parent`.
  GameObject* GetWorldUIProgressBarFromPool(PoolController::PoolType poolType, Transform* parent,
                                            const Transform& target, Vector3 targetBufferPosition);
  /// An image-and-text pop-up under the world's pop-up container, started with `textContent`.
  void DisplayWorldUIImageAndTextAndPool(const Transform& target, Vector3 targetBufferPosition,
                                         const std::string& textContent);
  /// A pop-up of any pool under `parent`; its first text (if any) shows `textContent`; it returns
  /// itself to `poolType` when its animation ends.
  void DisplayWorldUIGameObjectAndPool(PoolController::PoolType poolType, Transform* parent,
                                       const Transform& target, Vector3 targetBufferPosition,
                                       const std::string& textContent);
  void DisplayWorldUIGameObjectAndPool(PoolController::PoolType poolType, Transform* parent,
                                       const Transform& target, Vector3 targetBufferPosition);

  /// Reads game.json (currency, colours, build type, frame rate, store addresses).
  static void Load(ContentFile& file, GameController& controller);

  static constexpr const char* kIOSReviewSuffix = "&action=write-review";

  const char* TypeName() const override { return "GameController"; }

 private:
  void DoneShaking() { _shakingCamera = false; }
  void UpdateScoreView(float duration);
  void UpdateCoinView(float duration);
  /// Sets Coin, clamped to 0…the largest 32-bit value, saves and rolls the counter up.
  void StoreCoin(long long coin, float duration);
  GameObject* TakePopUp(PoolController::PoolType poolType);
  static std::optional<BuildType>& BuildOverride();
  static void StartGameObjectAnimation(GameObject& popUp, PoolController::PoolType poolType);

  int _gamePlayCounter = 0;
  int _gameOverCounter = 0;
  bool _shakingCamera = false;
  Tween _shakeTween;
};

}  // namespace ka
