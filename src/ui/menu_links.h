// MenuLinks: the calls the menus and dialogs (main menu, options, credits, confirm, info, rating
// prompt) make into systems the scene builder wires: analytics, cross-promotion, the age gate and
// the ads. An unset link is skipped; a question reads the answer noted beside it.
#pragma once
#include <functional>
#include <string>

namespace ka {

struct MenuLinks {
  // ---- Analytics (AnalyticsController) -------------------------------------------------------
  /// AnalyticsController::CustomEvent(name).
  std::function<void(const std::string& name)> customEvent;

  // ---- Cross-promotion (UIMarketingController) -----------------------------------------------
  /// CrossPromotionGameLoaded. Unset: true (there is nothing to wait for).
  std::function<bool()> crossPromotionGameLoaded;
  std::function<void()> displayCrossPromotion;
  std::function<void()> hideCrossPromotion;

  // ---- Age gate (UIPrivacyController) --------------------------------------------------------
  /// The current bracket is YoungerThanThirteen. Unset: false.
  std::function<bool()> youngerThanThirteen;

  // ---- Ads (AdController) --------------------------------------------------------------------
  /// AdmobRewardBasedVideoRewardAmount. Unset: GameController's
  /// CurrencyRewardVideoAdRewardAmount (the value the ad controller takes over).
  std::function<int()> admobRewardBasedVideoRewardAmount;
  /// DisplayRewardBasedVideo(RewardBasedVideoAdType::Currency).
  std::function<void()> displayRewardBasedVideoCurrency;
  /// DisplayRewardBasedVideo(RewardBasedVideoAdType::AdsTemporarilyDisabled).
  std::function<void()> displayRewardBasedVideoAdsTemporarilyDisabled;
  /// AdsTemporarilyDisabled(): the ad-free hour starts now.
  std::function<void()> adsTemporarilyDisabled;

  // ---- Sound ---------------------------------------------------------------------------------
  /// Plays the button click instead of AudioController (tests count clicks with it). Unset:
  /// AudioController plays SoundEffectType::ButtonClick.
  std::function<void()> playButtonClick;

  /// The links in force for the menus and dialogs.
  static MenuLinks& Shared();

  // Helpers the menus share.
  static void CustomEvent(const std::string& name);
  static void PlayButtonClick();
  static int AdmobRewardBasedVideoRewardAmount();
};

}  // namespace ka
