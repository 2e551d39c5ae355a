// RoundScreenLinks: the calls the in-game screens (game, pause, continue, game over) make into
// systems the scene builder wires: missions, ads, cross-promotion, the tutorial pages, the
// mission-complete dialog and analytics. An unset link is skipped; a question reads the answer
// noted beside it.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace ka {

struct RoundScreenLinks {
  /// One row of the mission table as the mission line shows it.
  struct MissionRow {
    std::string Content;
    int CurrentCounter = 0;
    int MaxCounter = 0;
  };

  // ---- Missions (MissionController) ----------------------------------------------------------
  /// MissionCompleteDuringGameplay. Unset: false.
  std::function<bool()> missionCompleteDuringGameplay;
  std::function<void()> resetMissionCompleteDuringGameplay;
  /// CurrentMissionType and LastMissionType as numbers. Unset: no mission line.
  std::function<int()> currentMissionType;
  std::function<int()> lastMissionType;
  /// The row of a mission of the table; nullopt for a number outside it.
  std::function<std::optional<MissionRow>(int missionType)> mission;

  // ---- Ads (AdController) --------------------------------------------------------------------
  std::function<void()> displayBanner;
  std::function<void()> hideBanner;
  std::function<void()> displayInterstitial;
  std::function<void()> checkInternetConnectionAndRequest;
  /// IsRewardBasedVideoAdLoaded. Unset: true, so a continue can still be granted in test builds.
  std::function<bool()> isRewardBasedVideoAdLoaded;
  /// DisplayRewardBasedVideo(RewardBasedVideoAdType::GameContinue): whether a video went up.
  /// Unset: no video to watch, the offer ends in the game-over screen.
  std::function<bool()> displayRewardBasedVideoGameContinue;

  // ---- Other screens and services ------------------------------------------------------------
  /// UITutorial::DisplayTutorial (may open the tutorial pages over the game screen).
  std::function<void()> displayTutorial;
  /// UIMarketingController: _updateCrossPromotionGame ← true, then HideCrossPromotion().
  std::function<void()> updateCrossPromotionGameAndHide;
  /// UIConfirm::MissionComplete.
  std::function<void()> confirmMissionComplete;
  /// AnalyticsController::CustomEvent(name).
  std::function<void(const std::string& name)> customEvent;

  /// The links in force for the in-game screens.
  static RoundScreenLinks& Shared();
};

}  // namespace ka
