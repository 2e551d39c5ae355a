// AdsSdk: the mobile ads SDK as the game sees it, and the base of its implementations.
//
//   Front (the game):   Initialize(appId); CreateBannerView / CreateInterstitialAd; the shared
//                       rewardBasedVideo(); then LoadAd / Show / Hide / IsLoaded on those, and
//                       their events.
//   Implementations:    DesktopAds (test ads drawn in the game), FakeAds (scripted, for tests).
//                       They start loads and shows in the On* hooks and report results with the
//                       Report* calls.
//
// Every result is queued and raised as an event from the frame (PollInput), on the main thread,
// never inside the game's own call. The last SDK made and not yet destroyed is Current(); with
// none, Current() is a built-in one whose loads never fill.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/ad_event.h"
#include "platform/sdk/ad_object.h"
#include "platform/sdk/ad_request.h"
#include "platform/sdk/ad_size.h"
#include "platform/sdk/banner_view.h"
#include "platform/sdk/interstitial_ad.h"
#include "platform/sdk/reward_based_video_ad.h"
#include "platform/time/engine.h"

namespace ka {

class AdsSdk : public EngineSystem {
 public:
  /// Polled in `engine`'s frame when one is given; becomes Current().
  explicit AdsSdk(Engine* engine = nullptr);
  ~AdsSdk() override;
  AdsSdk(const AdsSdk&) = delete;
  AdsSdk& operator=(const AdsSdk&) = delete;

  static AdsSdk& Current();

  // ---- Front ------------------------------------------------------------------------------------
  void Initialize(const std::string& appId);
  bool initialized() const { return _initialized; }
  const std::string& appId() const { return _appId; }

  std::shared_ptr<BannerView> CreateBannerView(std::string adUnitId, AdSize size, BannerView::AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string adUnitId);
  /// The one rewarded video of the SDK (the same object on every call).
  std::shared_ptr<RewardBasedVideoAd> rewardBasedVideo();

  /// The full-screen ad on screen, or nullptr.
  AdObject* showingFullScreen() const;
  /// Every ad made here and still held by someone, oldest first.
  std::vector<std::shared_ptr<AdObject>> ads() const;

  // ---- Frame ------------------------------------------------------------------------------------
  /// Advances the implementation, then raises the queued events.
  void PollInput() override;
  /// Raises the queued events now (also those queued by the handlers it runs).
  void DispatchEvents();
  std::size_t queuedEvents() const { return _queue.size(); }

 protected:
  // ---- Hooks of the implementations ------------------------------------------------------------
  virtual void OnInitialize(const std::string& /*appId*/) {}
  /// A load began (a newer load of the same ad replaces an unfinished one).
  virtual void OnLoad(AdObject& ad, const AdRequest& request) = 0;
  /// A full-screen ad went on screen, or a banner was shown.
  virtual void OnShow(AdObject& /*ad*/) {}
  virtual void OnHide(AdObject& /*ad*/) {}
  virtual void OnDestroy(AdObject& /*ad*/) {}
  /// Called once a frame before the events are raised, with the frame's unscaled delta.
  virtual void Advance(float /*unscaledDelta*/) {}

  // ---- Results (raised at the next dispatch) ---------------------------------------------------
  void ReportLoaded(AdObject& ad);
  void ReportFailedToLoad(AdObject& ad, std::string message);
  void ReportStarted(RewardBasedVideoAd& ad);
  void ReportRewarded(RewardBasedVideoAd& ad, Reward reward);
  void ReportClosed(AdObject& ad);
  void ReportLeftApplication(AdObject& ad);

 private:
  friend class AdObject;
  friend class BannerView;
  enum class EventType { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeftApplication };
  struct QueuedEvent {
    std::weak_ptr<AdObject> ad;
    EventType type;
    std::string message;
    Reward reward;
  };

  void Load(AdObject& ad, const AdRequest& request);
  bool Show(AdObject& ad);
  void Destroy(AdObject& ad);
  void Queue(AdObject& ad, EventType type, std::string message = {}, Reward reward = {});
  static void Raise(AdObject& ad, const QueuedEvent& e);
  template <class T> std::shared_ptr<T> Track(std::shared_ptr<T> ad);

  std::vector<std::weak_ptr<AdObject>> _ads;
  std::shared_ptr<RewardBasedVideoAd> _rewardBasedVideo;
  std::vector<QueuedEvent> _queue;
  std::weak_ptr<AdObject> _showing;
  bool _initialized = false;
  std::string _appId;
  AdsSdk* _previous = nullptr;
};

}  // namespace ka
