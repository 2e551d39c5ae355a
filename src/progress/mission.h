// Mission: one item of the mission list. It shows its mission's description, counter and reward
// in one of four looks (locked, current, done, claimed), and its button claims the reward: the
// coins are added at once and an animation — coins sliding to the coin counter, coins rising, or
// only the number counting down — plays while the screen cannot be left.
#pragma once
#include <vector>

#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/tween/sequence.h"

namespace ka {

class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
class UIRectTransformScaleAnimator;
struct MissionData;

class Mission : public Component {
 public:
  enum class CoinAnimationType { SlideToCoinIcon, RisingCoin, OnlyText };

  // ---- Parts of the item (its prefab) --------------------------------------------------------
  Text* _contentText = nullptr;
  Text* _counterText = nullptr;
  GameObject* _lockedBackgroundGameObject = nullptr;
  GameObject* _lockedImageGameObject = nullptr;
  GameObject* _lockedInfoTextGameObject = nullptr;  // shown only on the mission after the current one
  Button* _missionButton = nullptr;
  GameObject* _rewardContainerGameObject = nullptr;
  GameObject* _tapToClaimTextGameObject = nullptr;  // carries a UIRectTransformScaleAnimator
  Text* _incompleteText = nullptr;
  GameObject* _claimedTextGameObject = nullptr;
  Text* _coinRewardText = nullptr;
  RectTransform* _coinRectTransform = nullptr;  // where reward coins start

  // ---- Settings (the list's visible band) ----------------------------------------------------
  RectTransform* _topBoundary = nullptr;
  RectTransform* _bottomBoundary = nullptr;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Index from the sibling position; locked cover off; incomplete hint transparent.
  void Awake() override;
  /// Takes the hint's pulse, the screen's coin settings and the scroll view.
  void Start() override;

  // ---- Operations ----------------------------------------------------------------------------
  /// The item's button.
  void ClaimReward();
  void UpdateDisplay(bool isLocked, bool isClaimed);
  /// Flashes the "not finished yet" hint.
  void AnimateIncompleteText();
  void AnimateCoinReward(int rewardAmount, float duration);
  void CoinSlideAnimation(int rewardAmount, float duration);
  void CoinRiseAnimation(int rewardAmount, float duration);
  void UpdateMissionAsClaimed();
  void PlayCoinSoundEffect();
  /// The reward text counts from `missionValue` down to 0 over `duration` seconds of game time.
  Routine CoinCountToTarget(int missionValue, float duration);

  int Index() const { return _index; }
  CoinAnimationType CoinAnimation() const { return _coinAnimationType; }
  float AnimationDuration() const { return _animationDuration; }

  const char* TypeName() const override { return "Mission"; }

 private:
  MissionData* Data() const;
  /// Whether the item's vertical world position lies outside the visible band.
  bool OutsideVisibleBand() const;
  /// A pooled reward coin, on, under the screen, at scale 1 on the item's coin icon.
  GameObject* TakeCoin();
  /// Calls `action` after `seconds` of game time (at once for 0).
  void After(float seconds, void (Mission::*action)());
  void SetScrollable(bool scrollable);

  CoinAnimationType _coinAnimationType = CoinAnimationType::SlideToCoinIcon;
  float _animationDuration = 0.4f;
  RectTransform* _coinRewardParentRectTransform = nullptr;
  ScrollRect* _missionScrollRect = nullptr;
  int _index = 0;
  UIRectTransformScaleAnimator* _uiRectTransformScaleAnimator = nullptr;
  Sequence _incompleteTextAnimationSequence;
  RectTransform* _rectTransform = nullptr;
  std::vector<Tween> _coinAnimationSequences;  // the claim's coins, sounds and end
};

}  // namespace ka
