// FakeAds: a scripted ads SDK for tests. It records what the game asked for (the app id, every
// load with its request, shows and hides) and answers as the test says: loads fill, fail, or wait
// for the test; a shown full-screen ad stays up until the test closes it or plays the video out.
// Events are raised from the frame, like the real SDK's; Pump() raises them at once.
//
//   FakeAds ads(&engine());               // Current() from now on
//   ads.SetLoadResult(FakeAds::LoadResult::NoFill);
//   ... Step();                            // loads answered, events raised
//   ads.FinishRewardedVideo();             // pays the reward; CloseFullScreen() closes it
#pragma once
#include <string>
#include <vector>

#include "platform/sdk/ads_sdk.h"

namespace ka {

class FakeAds final : public AdsSdk {
 public:
  enum class LoadResult { Fill, NoFill, Hold };

  struct LoadCall {
    AdObject::Kind kind;
    std::string adUnitId;
    AdRequest request;
  };

  explicit FakeAds(Engine* engine = nullptr) : AdsSdk(engine) {}

  /// How loads started from now on end (Fill by default); Hold leaves them to ResolveLoads.
  void SetLoadResult(LoadResult result) { _result = result; }
  /// Ends every load still waiting, filled or not.
  void ResolveLoads(bool fill);
  /// The reward a finished video pays.
  void SetReward(Reward reward) { _reward = std::move(reward); }

  /// The player watches the showing video to its end: started (if not yet) and rewarded.
  /// False when no rewarded video is showing.
  bool FinishRewardedVideo();
  /// The player closes the full-screen ad on screen. False when none is.
  bool CloseFullScreen();
  /// The player taps the ad and leaves the game for its link.
  void LeaveApplication(AdObject& ad) { ReportLeftApplication(ad); }

  /// Resolves what is due and raises the queued events now.
  void Pump();

  // ---- What the game asked for -----------------------------------------------------------------
  const std::vector<std::string>& initializedAppIds() const { return _appIds; }
  const std::vector<LoadCall>& loads() const { return _loads; }
  /// Loads of one kind, oldest first.
  std::vector<LoadCall> LoadsOf(AdObject::Kind kind) const;
  int shows(AdObject::Kind kind) const { return _shows[static_cast<int>(kind)]; }
  int hides(AdObject::Kind kind) const { return _hides[static_cast<int>(kind)]; }
  std::size_t pendingLoads() const { return _pending.size(); }

 protected:
  void OnInitialize(const std::string& appId) override { _appIds.push_back(appId); }
  void OnLoad(AdObject& ad, const AdRequest& request) override;
  void OnShow(AdObject& ad) override;
  void OnHide(AdObject& ad) override { ++_hides[static_cast<int>(ad.kind())]; }
  void Advance(float) override { Resolve(); }

 private:
  struct Pending {
    std::weak_ptr<AdObject> ad;
    LoadResult result;
  };
  void Resolve();

  LoadResult _result = LoadResult::Fill;
  Reward _reward{"coins", 10.0};
  std::vector<std::string> _appIds;
  std::vector<LoadCall> _loads;
  std::vector<Pending> _pending;
  int _shows[3] = {};
  int _hides[3] = {};
};

}  // namespace ka
