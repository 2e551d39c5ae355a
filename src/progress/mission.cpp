/*
 * Drives one entry of the mission list, from its looks to the payout of its reward. The sibling
 * position picks the mission, whose data comes from the shared MissionAsset, while claims and
 * coins live in the save record. ClaimReward passes a row of guards, blocks leaving the screen,
 * books and saves the reward, and leaves the rest to timed sequences. Each accepted claim ends in
 * UpdateMissionAsClaimed, which stops those sequences, returns the coins and frees the screen, so
 * a new animation path has to reach it too.
 */
#include "progress/mission.h"

#include <algorithm>
#include <limits>
#include <string>

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "effects/animator_targets.h"
#include "effects/pool_controller.h"
#include "effects/ui_rect_transform_scale_animator.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_mission.h"

namespace ka {
namespace {

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// ---- Hooks -------------------------------------------------------------------------------------

void Mission::Awake() {
  // The order of the items under their parent must match MissionType, because this index is cast
  // to it and also indexes the claimed array.
  _index = gameObject().GetSiblingIndex();
  _rectTransform = dynamic_cast<RectTransform*>(&transform());
  SetActive(_lockedBackgroundGameObject, false);
  if (_incompleteText) {
    Color c = _incompleteText->color();
    c.a = 0.0f;
    _incompleteText->SetColor(c);
  }
}

void Mission::Start() {
  if (_tapToClaimTextGameObject) {
    _uiRectTransformScaleAnimator = _tapToClaimTextGameObject->GetComponent<UIRectTransformScaleAnimator>();
    _tapToClaimTextGameObject->SetActive(false);
  }
  if (UIMission* screen = GetComponentInParent<UIMission>()) {
    _coinRewardParentRectTransform = dynamic_cast<RectTransform*>(&screen->transform());
    _coinAnimationType = screen->CoinAnimationType();
    _animationDuration = screen->AnimationDuration();
  }
  // The scroll view is looked for exactly two levels up; if none is there the pointer is null and
  // SetScrollable does nothing.
  GameObject* parent = gameObject().parent();
  GameObject* grandparent = parent ? parent->parent() : nullptr;
  _missionScrollRect = grandparent ? grandparent->GetComponent<ScrollRect>() : nullptr;
}

// ---- Looks -------------------------------------------------------------------------------------

MissionData* Mission::Data() const {
  MissionAsset* asset = MissionController::Asset();
  return asset ? asset->Find(static_cast<MissionController::MissionType>(_index)) : nullptr;
}

// Locked wins over claimed. Each branch sets the cover, button, reward and both texts again, so an
// item can go from one look to another in any order.
void Mission::UpdateDisplay(bool isLocked, bool isClaimed) {
  const MissionData* data = Data();
  if (!data) return;
  if (_contentText) _contentText->SetText(data->Content);
  if (_counterText) _counterText->SetText(std::to_string(data->CurrentCounter) + "/" + std::to_string(data->MaxCounter));
  if (_uiRectTransformScaleAnimator) _uiRectTransformScaleAnimator->StopAnimation();

  if (isLocked) {
    SetActive(_lockedBackgroundGameObject, true);
    const SaveGameData* record = SaveGameController::Record();
    // With current mission 4, a locked item 5 shows the info text and the other locked items show
    // the lock image; without a record they all show the lock.
    const bool next = record && _index == record->CurrentMissionType + 1;
    SetActive(_lockedImageGameObject, !next);
    SetActive(_lockedInfoTextGameObject, next);
    if (_missionButton) _missionButton->SetInteractable(false);
    SetActive(_rewardContainerGameObject, true);
    SetActive(_tapToClaimTextGameObject, false);
    SetActive(_claimedTextGameObject, false);
  } else if (!isClaimed) {
    SetActive(_lockedBackgroundGameObject, false);
    if (_missionButton) _missionButton->SetInteractable(true);
    const bool done = data->CurrentCounter >= data->MaxCounter;
    SetActive(_tapToClaimTextGameObject, done);
    if (done && _uiRectTransformScaleAnimator) _uiRectTransformScaleAnimator->StartAnimation();
    SetActive(_rewardContainerGameObject, true);
    SetActive(_claimedTextGameObject, false);
    if (data->RewardType == MissionData::MissionRewardType::Coin && _coinRewardText)
      _coinRewardText->SetText(std::to_string(data->RewardAmount));
  } else {
    SetActive(_lockedBackgroundGameObject, false);
    if (_missionButton) _missionButton->SetInteractable(false);
    SetActive(_rewardContainerGameObject, false);
    SetActive(_tapToClaimTextGameObject, false);
    SetActive(_claimedTextGameObject, true);
  }
}

// ---- Claiming ----------------------------------------------------------------------------------

bool Mission::OutsideVisibleBand() const {
  // A boundary that is not set leaves its side open, and an item exactly on a boundary counts as
  // inside.
  const float y = transform().position().y;
  if (_topBoundary && y > _topBoundary->position().y) return true;
  if (_bottomBoundary && y < _bottomBoundary->position().y) return true;
  return false;
}

// An item past the current mission is refused silently; only a reachable but unfinished one gets
// the hint. The claimed flag is set before any animation starts, so a second tap on the item finds
// it and returns.
void Mission::ClaimReward() {
  if (_lockedBackgroundGameObject && _lockedBackgroundGameObject->activeSelf()) return;
  SaveGameData* record = SaveGameController::Record();
  MissionData* data = Data();
  if (!record || !data) return;
  const auto index = static_cast<std::size_t>(_index);
  if (record->MissionClaimedCounterArray[index] == 1) return;
  if (UIController::Instance && !UIController::Instance->UIHideEnabled()) return;  // a claim is being counted
  if (OutsideVisibleBand()) return;
  if (record->CurrentMissionType < _index) return;
  if (data->CurrentCounter < data->MaxCounter) {
    AnimateIncompleteText();
    return;
  }

  // Blocks leaving the screen and, through the UIHideEnabled check above, claims on other items
  // until UpdateMissionAsClaimed calls EnableUIHide.
  if (UIController::Instance) UIController::Instance->DisableUIHide();
  record->MissionClaimedCounterArray[index] = 1;
  // The count includes the claim just marked, so the third and later claims send the multiple
  // event.
  const auto claimed = std::count(record->MissionClaimedCounterArray.begin(), record->MissionClaimedCounterArray.end(), 1);
  if (AnalyticsController::Instance)
    AnalyticsController::Instance->CustomEvent(claimed > 2 ? "UIMissionMultipleClaimed" : "UIMissionClaimed");

  if (data->RewardType == MissionData::MissionRewardType::Coin) {
    const int v = data->RewardAmount;
    SetScrollable(false);
    // Added in long long, since a sum past the int maximum would overflow; the total stops at that
    // maximum instead.
    record->Coin = static_cast<int>(std::min<long long>(static_cast<long long>(record->Coin) + v,
                                                        std::numeric_limits<int>::max()));
    AnimateCoinReward(v, _animationDuration);
    if (GameController::Instance) GameController::Instance->AddCoin(0, _animationDuration);
    if (_coinAnimationType == CoinAnimationType::OnlyText) {
      // The count-down grows with the reward, more slowly above 20, where both formulas give 0.8
      // seconds: 10 coins take 0.7 and 100 take 1.0.
      _animationDuration = v <= 20 ? static_cast<float>(v) / 100.0f + 0.6f : static_cast<float>(v - 20) / 400.0f + 0.8f;
      StartRoutine(CoinCountToTarget(v, _animationDuration));
      After(_animationDuration, &Mission::UpdateMissionAsClaimed);
    } else {
      StartRoutine(CoinCountToTarget(v, _animationDuration));
    }
  } else {
    UpdateMissionAsClaimed();
  }
  // One save takes in the claimed flag and the coins, without waiting for a running animation.
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

// Scales the reward by the share of time still left and cuts it to a whole number: 50 coins over
// 0.4 seconds read 37 after 0.1. A duration of 0 skips the loop and so the division.
Routine Mission::CoinCountToTarget(int missionValue, float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    const int shown = static_cast<int>(static_cast<float>(missionValue) * (1.0f - timer / duration));
    if (_coinRewardText) _coinRewardText->SetText(GameController::NumberToStringCommaNumber(shown));
    co_await NextFrame{};
    timer += Time::DeltaTime();
  }
  // The last frame normally oversteps the duration, so the final 0 is written separately.
  if (_coinRewardText) _coinRewardText->SetText(GameController::NumberToStringCommaNumber(0));
}

// Common end of a claim, for coins and other rewards alike. It lifts both holds, on scrolling and
// on leaving the screen; a claim that did not get here would keep further claims refused.
void Mission::UpdateMissionAsClaimed() {
  if (_missionButton) _missionButton->SetInteractable(false);
  SetActive(_rewardContainerGameObject, false);
  SetActive(_tapToClaimTextGameObject, false);
  SetActive(_claimedTextGameObject, true);
  SetScrollable(true);
  // The coins go back now; their tweens end with them so a coin taken again starts clean.
  for (Tween& t : _coinAnimationSequences) t.Kill();
  _coinAnimationSequences.clear();
  if (PoolController::Instance) PoolController::Instance->ReturnAllPooledObjects(PoolController::PoolType::UIMissionCoin);
  if (UIController::Instance) UIController::Instance->EnableUIHide();
}

void Mission::PlayCoinSoundEffect() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::MissionClaim);
}

void Mission::SetScrollable(bool scrollable) {
  if (!_missionScrollRect) return;
  if (!scrollable) _missionScrollRect->StopMovement();
  _missionScrollRect->SetEnabled(scrollable);
}

// A delay of 0 or less runs the action inside this call and records nothing. Other delays join the
// claim's list, so UpdateMissionAsClaimed also drops sounds that have not played yet.
void Mission::After(float seconds, void (Mission::*action)()) {
  if (seconds <= 0.0f) {
    (this->*action)();
    return;
  }
  Sequence s = Sequence::Create();
  s.AppendInterval(seconds).AppendCallback([this, action] { (this->*action)(); }).SetTarget(this).Play();
  _coinAnimationSequences.push_back(s);
}

// ---- Coin animations ---------------------------------------------------------------------------

void Mission::AnimateCoinReward(int rewardAmount, float duration) {
  switch (_coinAnimationType) {
    case CoinAnimationType::SlideToCoinIcon: CoinSlideAnimation(rewardAmount, duration); break;
    case CoinAnimationType::RisingCoin: CoinRiseAnimation(rewardAmount, duration); break;
    case CoinAnimationType::OnlyText: break;
  }
}

// Returns nullptr when there is no pool or it gives no coin; the callers then skip that coin but
// still schedule the end of the claim.
GameObject* Mission::TakeCoin() {
  if (!PoolController::Instance) return nullptr;
  GameObject* coin = PoolController::Instance->GetPooledObject(PoolController::PoolType::UIMissionCoin);
  if (!coin) return nullptr;
  coin->SetActive(true);
  coin->SetParent(_coinRewardParentRectTransform ? &_coinRewardParentRectTransform->gameObject() : nullptr);
  // A coin may come back shrunk by an earlier slide, so its scale is set again.
  coin->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  if (_coinRectTransform) coin->transform().SetPosition(_coinRectTransform->position());
  return coin;
}

// At most 20 coins fly, however large the reward. Their starts lie at least 0.025 seconds apart:
// 20 coins in 0.4 seconds would give 0.02, which is raised, so the last coin starts at 0.475 and
// arrives at 0.875, when the claim ends. With no coins it ends at once.
void Mission::CoinSlideAnimation(int rewardAmount, float duration) {
  const int n = std::clamp(rewardAmount, 0, 20);
  const float step = n > 0 ? std::max(duration / static_cast<float>(n), 0.025f) : 0.0f;
  const UIMission* screen = GetComponentInParent<UIMission>();
  const RectTransform* counterIcon = screen ? screen->CoinRectTransform() : nullptr;
  for (int i = 0; i < n; ++i) {
    GameObject* coin = TakeCoin();
    if (!coin) continue;
    const Vector3 target = counterIcon ? counterIcon->position() : coin->transform().position();
    Sequence s = Sequence::Create();
    s.AppendInterval(step * static_cast<float>(i))
        .Append(TransformTweens::Move(coin->transform(), target, duration))
        .Join(TransformTweens::Scale(coin->transform(), 0.0f, duration * 1.2f))
        .SetTarget(&coin->transform())
        .Play();
    _coinAnimationSequences.push_back(s);
    After(duration / static_cast<float>(n) * static_cast<float>(i), &Mission::PlayCoinSoundEffect);
  }
  After(n > 0 ? step * static_cast<float>(n - 1) + duration : 0.0f, &Mission::UpdateMissionAsClaimed);
}

void Mission::CoinRiseAnimation(int rewardAmount, float duration) {
  // A reward of 0 ends the claim here, which also keeps the division by n away from 0.
  if (rewardAmount <= 0) {
    UpdateMissionAsClaimed();
    return;
  }
  const Weak<Camera> camera = Camera::main();
  // The rise is a twentieth of the camera's pixel height in whole pixels, 54 at 1080; without a
  // main camera the coins fade in place.
  const int h = camera ? camera->pixelHeight() / 20 : 0;
  const int n = std::min(rewardAmount, 20);
  const float step = duration / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    GameObject* coin = TakeCoin();
    if (!coin) continue;
    // An earlier rise may have left the images faded out, so they are made opaque before the coin
    // is used again.
    const std::vector<Image*> images = coin->GetComponentsInChildren<Image>(true);
    for (Image* image : images) {
      Color c = image->color();
      c.a = 1.0f;
      image->SetColor(c);
    }
    const Vector3 from = _coinRectTransform ? _coinRectTransform->position() : coin->transform().position();
    Sequence s = Sequence::Create();
    s.AppendInterval(step * static_cast<float>(i))
        .Append(TransformTweens::Move(coin->transform(), from + Vector3{0.0f, static_cast<float>(h), 0.0f},
                                      duration / 5.0f));
    for (Image* image : images) s.Join(AnimatorTargets::AlphaTo(*image, 0.0f, duration / 3.0f));
    s.AppendInterval(duration)
        .Append(TransformTweens::Scale(coin->transform(), 0.0f, 0.1f))
        .SetTarget(&coin->transform())
        .Play();
    _coinAnimationSequences.push_back(s);
    After(step * static_cast<float>(i), &Mission::PlayCoinSoundEffect);
  }
  // Timed to the end of the last coin's fade: 20 coins in 0.6 seconds start 0.03 apart, the last
  // at 0.57, so the claim ends at 0.77.
  After(duration / 3.0f + step * static_cast<float>(n - 1), &Mission::UpdateMissionAsClaimed);
}

// ---- Incomplete hint ---------------------------------------------------------------------------

void Mission::AnimateIncompleteText() {
  // A hint still playing is left to finish, so quick taps do not restart it.
  if (!_incompleteText || OutsideVisibleBand() || _incompleteTextAnimationSequence.IsPlaying()) return;
  _incompleteTextAnimationSequence.Kill();
  Transform& t = _incompleteText->transform();
  const float z = t.localScale().z;
  Text* text = _incompleteText;
  _incompleteTextAnimationSequence = Sequence::Create();
  // Two steps of 0.01 seconds first bring the text to transparent and scale 1, whatever an
  // interrupted run left. It then fades in while growing to 1.05, holds for 0.4 and fades out
  // while shrinking, 0.92 seconds in all; z keeps its own scale.
  _incompleteTextAnimationSequence.Append(AnimatorTargets::AlphaTo(*text, 0.0f, 0.01f))
      .Append(TransformTweens::Scale(t, Vector3{1.0f, 1.0f, z}, 0.01f))
      .Append(AnimatorTargets::AlphaTo(*text, 1.0f, 0.2f))
      .Join(TransformTweens::Scale(t, Vector3{1.05f, 1.05f, z}, 0.2f))
      .AppendInterval(0.4f)
      .Append(AnimatorTargets::AlphaTo(*text, 0.0f, 0.3f))
      .Join(TransformTweens::Scale(t, Vector3{1.0f, 1.0f, z}, 0.3f))
      .SetTarget(text)
      .Play();
}

}  // namespace ka
