// RewardBasedVideoAd: the SDK's one rewarded video (AdsSdk::rewardBasedVideo). Each load names the
// ad unit. Shown, it raises opening and started; played to its end, rewarded; closed by the
// player (at the end or earlier), closed. A video closed early pays nothing.
#pragma once
#include <string>

#include "platform/sdk/ad_object.h"

namespace ka {

class RewardBasedVideoAd final : public AdObject {
 public:
  explicit RewardBasedVideoAd(AdsSdk* sdk);

  void LoadAd(const AdRequest& request, std::string adUnitId);
  /// Shows it when loaded; otherwise logs and does nothing.
  void Show() { RequestShow(); }

  AdEvent<> OnAdStarted;
  AdEvent<Reward> OnAdRewarded;

  /// Whether the video showing now has paid its reward.
  bool rewarded() const { return _rewarded; }

 private:
  friend class AdsSdk;
  bool _rewarded = false;
};

}  // namespace ka
