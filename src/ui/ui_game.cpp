#include "ui/ui_game.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "core/world_controller.h"
#include "debug/debug_log.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/scene/game_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/mission_asset.h"
#include "progress/mission_controller.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"
#include "services/ui_marketing_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_tutorial.h"
#include "util/color_extension.h"

namespace ka {

namespace {

bool MissionCompleteDuringGameplay() {
  return MissionController::Instance && MissionController::Instance->MissionCompleteDuringGameplay();
}

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

/// Turns `text` to the highlight at once, holds it, then fades back to `source`.
void FlairColor(Text& text, Color source, float hold, float back) {
  const Color highlight = ColorExtension::HexToColor(UIGame::kFlairColor);
  auto get = [&text] { return text.color(); };
  auto set = [&text](Color c) { text.SetColor(c); };
  Sequence::Create()
      .Append(Tween::To(get, set, highlight, 0.01f))
      .AppendInterval(hold)
      .Append(Tween::To(get, set, source, back))
      .SetTarget(&text)
      .Play();
}

}  // namespace

// ---- Hooks -----------------------------------------------------------------------------------

void UIGame::Awake() {
  UIScreen::Awake();
  if (_missionCurrentCounterText) _missionCurrentCounterTextSourceColor = _missionCurrentCounterText->color();
  if (_missionCompleteText) {
    _missionCompleteTextSourceColor = _missionCompleteText->color();
    _missionCompleteTextRectTransform = dynamic_cast<RectTransform*>(&_missionCompleteText->transform());
  }
  const SaveGameData* record = SaveGameController::Record();
  switch (_displayRewardVasedVideoAdType) {
    case DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled:
      SetActive(_rewardBasedVideoAdCurrencyButtonGameObject, false);
      SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject, !(record && record->AdsTemporarilyDisabled));
      break;
    case DisplayRewardVasedVideoAdType::Currency:
      SetActive(_rewardBasedVideoAdCurrencyButtonGameObject, true);
      SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject, false);
      break;
  }
}

void UIGame::Update() {
  if (_displayRewardVasedVideoAdType != DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled) return;
  SaveGameData* record = SaveGameController::Record();
  if (!record) return;
  GameObject* button = _rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject;

  if (record->AdsTemporarilyDisabled) {
    if (button && button->activeSelf()) button->SetActive(false);
    std::optional<long long> minutes = MinutesSinceAdsDisabled(record->AdsTemporarilyDisabledTimeLeft);
    if (!minutes) {
      // A start we cannot read would keep the ads off for good: end the hour instead.
      Debug::LogWarning("UI: [UIGame] unreadable start of the ad-free hour '" + record->AdsTemporarilyDisabledTimeLeft +
                        "'; the hour ends now");
      minutes = 60;
    }
    if (*minutes >= 60) {
      record->AdsTemporarilyDisabled = false;
      SaveGameController::Instance->SaveGame();
      _adsDisabledTimeLeftInMinutes = 0;
    }
    const long long left = std::max(0LL, 60 - *minutes);
    _adsDisabledTimeLeftInMinutes = static_cast<int>(std::min<long long>(left, INT_MAX));
    return;
  }

  const bool onMainMenu =
      UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::MainMenu;
  if (onMainMenu && button && !button->activeSelf()) {
    button->SetActive(true);
    _adsDisabledTimeLeftInMinutes = 0;
  }
}

std::optional<long long> UIGame::MinutesSinceAdsDisabled(const std::string& start) {
  const Culture& device = Culture::Device();
  // Formatting and parsing back drops the fractions of a second, as the stored start has none.
  constexpr const char* pattern = SaveGameData::kTimeLeftPattern;
  const std::optional<DateTime> now = DateFormat::Parse(DateFormat::Format(Clock::Now(), pattern, device), pattern, device);
  std::optional<DateTime> begun = DateFormat::Parse(start, pattern, device);
  if (!begun) begun = DateFormat::Parse(start, pattern, Culture::Invariant());
  if (!now || !begun) return std::nullopt;
  const double minutes =
      static_cast<double>(now->Ticks() - begun->Ticks()) / static_cast<double>(DateTime::kTicksPerMinute);
  return static_cast<long long>(std::nearbyint(minutes));  // to nearest, halves to even
}

// ---- Display and hide ------------------------------------------------------------------------

void UIGame::AfterDisplay() {
  UIController* ui = UIController::Instance;
  if (GameController::Instance) GameController::Instance->IncrementGamePlayCounter();
  if (ui && ui->UITutorial()) ui->UITutorial()->DisplayTutorial();
  if (WorldController::Instance) WorldController::Instance->StartGame();
  if (ui && ui->UIGameContinue()) ui->UIGameContinue()->GameContinueReset();  // every round may be continued once
  SetActive(ManagedButton(), false);
  if (MissionController::Instance) MissionController::Instance->ResetMissionCompleteDuringGameplay();
  UpdateMissionInfo();
  if (AdController::Instance) AdController::Instance->DisplayBanner();
  if (UIMarketingController* marketing = UIMarketingController::Instance) {
    marketing->UpdateCrossPromotionGame();
    marketing->HideCrossPromotion();
  }
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIGame");
}

void UIGame::AfterHide() {
  if (AdController::Instance) AdController::Instance->HideBanner();
  switch (_displayRewardVasedVideoAdType) {
    case DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled: {
      const SaveGameData* record = SaveGameController::Record();
      if (!(record && record->AdsTemporarilyDisabled))
        SetActive(_rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject, true);
      break;
    }
    case DisplayRewardVasedVideoAdType::Currency:
      SetActive(_rewardBasedVideoAdCurrencyButtonGameObject, true);
      break;
  }
}

GameObject* UIGame::ManagedButton() const {
  return _displayRewardVasedVideoAdType == DisplayRewardVasedVideoAdType::Currency
             ? _rewardBasedVideoAdCurrencyButtonGameObject
             : _rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject;
}

// ---- Mission line ----------------------------------------------------------------------------

void UIGame::UpdateMissionInfo() {
  GameObject* banner = _missionCompleteText ? &_missionCompleteText->gameObject() : nullptr;
  const MissionController* missions = MissionController::Instance;
  if (!missions) {  // no mission chain: an empty line
    SetText(_missionContentText, "");
    SetText(_missionCurrentCounterText, "");
    SetText(_missionMaxCounterText, "");
    SetActive(banner, false);
    return;
  }
  const int current = static_cast<int>(missions->CurrentMissionType());
  const int last = static_cast<int>(missions->LastMissionType());
  // Only missions of the table are read: past the last one there is nothing left to show.
  auto row = [last](int missionType) -> const MissionData* {
    const MissionAsset* chain = MissionController::Asset();
    if (!chain || missionType < 0 || missionType > last) return nullptr;
    return chain->Find(static_cast<MissionController::MissionType>(missionType));
  };

  if (MissionCompleteDuringGameplay()) {
    // The chain has moved on already: show the mission just completed.
    const MissionData* completed = row(current - 1);
    SetText(_missionContentText, completed ? completed->Content : kMissionsComplete);
    SetText(_missionCurrentCounterText, "");
    SetText(_missionMaxCounterText, "");
    SetActive(banner, true);
    return;
  }

  const MissionData* mission = row(current);
  if (!mission || mission->CurrentCounter >= mission->MaxCounter) {
    SetText(_missionContentText, kMissionsComplete);
    SetText(_missionCurrentCounterText, "");
    SetText(_missionMaxCounterText, "");
  } else {
    SetText(_missionContentText, mission->Content);
    SetText(_missionCurrentCounterText, std::to_string(mission->CurrentCounter));
    SetText(_missionMaxCounterText, "/" + std::to_string(mission->MaxCounter));
  }
  SetActive(banner, false);
}

void UIGame::FlairMissionInfo() {
  if (!MissionCompleteDuringGameplay()) {
    if (_missionCurrentCounterText)
      FlairColor(*_missionCurrentCounterText, _missionCurrentCounterTextSourceColor, 0.1f, 0.4f);
    return;
  }
  if (_missionCompleteTextRectTransform)
    TransformTweens::PunchScale(*_missionCompleteTextRectTransform, {0.1f, 0.1f, 0.1f}, 2.5f, 10, 0.0f)
        .SetRelative()
        .Play();
  if (_missionCompleteText) FlairColor(*_missionCompleteText, _missionCompleteTextSourceColor, 1.0f, 1.5f);
  if (AudioController::Instance)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::MissionComplete);
}

}  // namespace ka
