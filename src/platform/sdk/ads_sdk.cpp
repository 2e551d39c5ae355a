/*
 * Turns what an ads implementation reports into events raised later, from the frame. A load or
 * show of an ad goes to its SDK, which updates the ad's state and calls a hook such as OnLoad or
 * OnShow; the implementation answers through the Report methods, which only add to a queue.
 * PollInput lets the implementation advance, then empties the queue, and Raise sets the loaded
 * state just before the handlers run. The list of ads is weak, so callers must keep their banners
 * and interstitials alive.
 */
#include "platform/sdk/ads_sdk.h"

#include <algorithm>
#include <exception>

#include "platform/log/log.h"

namespace ka {

namespace {

// Each SDK takes this over when constructed, remembers the one before it, and puts that one back
// if it is still current when destroyed.
AdsSdk* g_current = nullptr;

// The SDK when no implementation is set up: nothing ever fills.
class NoAds final : public AdsSdk {
 protected:
  // The failure is only queued, so no handler runs inside the load call.
  void OnLoad(AdObject& ad, const AdRequest&) override { ReportFailedToLoad(ad, "no ads SDK"); }
};

}  // namespace

// ---- AdObject and the three kinds ---------------------------------------------------------------

AdObject::AdObject(AdsSdk* sdk, Kind kind, std::string adUnitId)
    : _sdk(sdk), _kind(kind), _adUnitId(std::move(adUnitId)) {}

AdObject::~AdObject() = default;

const char* AdObject::KindName(Kind kind) {
  switch (kind) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::RewardBasedVideo: return "rewarded video";
  }
  return "ad";
}

void AdObject::RequestLoad(const AdRequest& request) {
  // Does nothing once the ad is destroyed or its SDK has gone, as the SDK's destructor clears
  // `_sdk`.
  if (_sdk && !_destroyed) _sdk->Load(*this, request);
}

bool AdObject::RequestShow() { return _sdk && !_destroyed && _sdk->Show(*this); }

void AdObject::RequestDestroy() {
  if (_destroyed) return;
  // The SDK is told while the flags still stand, so OnDestroy can see whether the ad was loaded or
  // showing.
  if (_sdk) _sdk->Destroy(*this);
  _destroyed = true;
  _loaded = _loading = _showing = false;
}

BannerView::BannerView(AdsSdk* sdk, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(sdk, Kind::Banner, std::move(adUnitId)), _size(size), _position(position) {}

void BannerView::Show() {
  // Acts only on a change from hidden to shown. It calls the hook directly and not AdsSdk::Show,
  // so a banner needs no finished load here and no opening event is queued.
  if (destroyed() || !_hidden) return;
  _hidden = false;
  if (sdk()) sdk()->OnShow(*this);
}

void BannerView::Hide() {
  if (destroyed() || _hidden) return;
  _hidden = true;
  if (sdk()) sdk()->OnHide(*this);
}

const char* BannerView::PositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  return "Center";
}

std::optional<BannerView::AdPosition> BannerView::ParsePosition(std::string_view text) {
  // Tries the values from 0 to Center, so the enum must have no gaps and Center must stay last. A
  // new position also needs its case in PositionName, or it would go by the name "Center". The
  // match is case-sensitive.
  for (int i = 0; i <= static_cast<int>(AdPosition::Center); ++i) {
    const auto p = static_cast<AdPosition>(i);
    if (text == PositionName(p)) return p;
  }
  return std::nullopt;
}

InterstitialAd::InterstitialAd(AdsSdk* sdk, std::string adUnitId)
    : AdObject(sdk, Kind::Interstitial, std::move(adUnitId)) {}

RewardBasedVideoAd::RewardBasedVideoAd(AdsSdk* sdk) : AdObject(sdk, Kind::RewardBasedVideo, {}) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, std::string adUnitId) {
  // Checked before the id is replaced, so an ignored load leaves the ad as it was.
  if (isShowing()) {
    Log::Warning("ADS: the rewarded video is showing; load ignored");
    return;
  }
  SetAdUnitId(std::move(adUnitId));
  RequestLoad(request);
}

// ---- AdsSdk -------------------------------------------------------------------------------------

AdsSdk::AdsSdk(Engine* engine) : EngineSystem(engine) {
  _previous = g_current;
  g_current = this;
}

AdsSdk::~AdsSdk() {
  // Callers may hold ads longer than the SDK lives; without its back pointer, an ad ignores later
  // loads and shows instead of reaching a dead SDK.
  for (const auto& weak : _ads) {
    if (auto ad = weak.lock()) ad->_sdk = nullptr;
  }
  if (g_current == this) g_current = _previous;
}

AdsSdk& AdsSdk::Current() {
  if (g_current) return *g_current;
  static NoAds* none = [] {
    // Made once and kept: it must not become Current itself.
    AdsSdk* saved = g_current;
    // The constructor makes this object current, which the next line undoes. It is never deleted,
    // so the returned reference holds until the program ends.
    auto* n = new NoAds();
    g_current = saved;
    return n;
  }();
  return *none;
}

void AdsSdk::Initialize(const std::string& appId) {
  _initialized = true;
  _appId = appId;
  OnInitialize(appId);
}

// Drops entries of ads already gone whenever a new one is made, so the list does not grow with
// every interstitial.
template <class T> std::shared_ptr<T> AdsSdk::Track(std::shared_ptr<T> ad) {
  std::erase_if(_ads, [](const auto& w) { return w.expired(); });
  _ads.push_back(ad);
  return ad;
}

std::shared_ptr<BannerView> AdsSdk::CreateBannerView(std::string adUnitId, AdSize size, BannerView::AdPosition position) {
  return Track(std::make_shared<BannerView>(this, std::move(adUnitId), size, position));
}

std::shared_ptr<InterstitialAd> AdsSdk::CreateInterstitialAd(std::string adUnitId) {
  return Track(std::make_shared<InterstitialAd>(this, std::move(adUnitId)));
}

std::shared_ptr<RewardBasedVideoAd> AdsSdk::rewardBasedVideo() {
  // Made on first use and held by the SDK itself, so all callers share one video, its state and
  // its handlers.
  if (!_rewardBasedVideo) _rewardBasedVideo = Track(std::make_shared<RewardBasedVideoAd>(this));
  return _rewardBasedVideo;
}

AdObject* AdsSdk::showingFullScreen() const {
  // The weak pointer is not cleared on close; the ad's own flag tells whether it is still on
  // screen.
  auto ad = _showing.lock();
  return ad && ad->_showing ? ad.get() : nullptr;
}

std::vector<std::shared_ptr<AdObject>> AdsSdk::ads() const {
  std::vector<std::shared_ptr<AdObject>> out;
  for (const auto& weak : _ads) {
    if (auto ad = weak.lock()) out.push_back(std::move(ad));
  }
  return out;
}

void AdsSdk::Load(AdObject& ad, const AdRequest& request) {
  // A newer load replaces the outcome of an unfinished one.
  std::erase_if(_queue, [&ad](const QueuedEvent& e) {
    // Only load outcomes are dropped; a waiting close or opening event of the same ad is still
    // raised.
    return e.ad.lock().get() == &ad && (e.type == EventType::Loaded || e.type == EventType::FailedToLoad);
  });
  ad._lastRequest = request;
  ad._loading = true;
  // A banner stays loaded while it refreshes, and also if the refresh fails; a full-screen ad must
  // load anew before it can be shown.
  if (ad._kind != AdObject::Kind::Banner) ad._loaded = false;
  // Comes last, because the implementation may report at once, and the clean-up above would erase
  // that outcome.
  OnLoad(ad, request);
}

bool AdsSdk::Show(AdObject& ad) {
  if (!ad._loaded || ad._showing) {
    Log::Warning(std::string("ADS: show of a ") + AdObject::KindName(ad._kind) +
                 (ad._showing ? " already showing" : " that has not loaded") + " ignored");
    return false;
  }
  if (showingFullScreen()) {
    Log::Warning(std::string("ADS: another full-screen ad is showing; ") + AdObject::KindName(ad._kind) + " not shown");
    return false;
  }
  // Set now and not when Opening is raised, so a second Show before the next dispatch is refused.
  ad._showing = true;
  if (ad._kind == AdObject::Kind::RewardBasedVideo) static_cast<RewardBasedVideoAd&>(ad)._rewarded = false;
  _showing = ad.weak_from_this();
  // Queued before the hook, so the opening event precedes whatever the implementation reports from
  // inside OnShow.
  Queue(ad, EventType::Opening);
  OnShow(ad);
  return true;
}

void AdsSdk::Destroy(AdObject& ad) {
  // Events still queued would reach handlers of a destroyed ad. Those already moved into a running
  // batch are caught by the `_destroyed` check in DispatchEvents.
  std::erase_if(_queue, [&ad](const QueuedEvent& e) { return e.ad.lock().get() == &ad; });
  OnDestroy(ad);
}

void AdsSdk::ReportLoaded(AdObject& ad) { Queue(ad, EventType::Loaded); }
void AdsSdk::ReportFailedToLoad(AdObject& ad, std::string message) { Queue(ad, EventType::FailedToLoad, std::move(message)); }
void AdsSdk::ReportStarted(RewardBasedVideoAd& ad) { Queue(ad, EventType::Started); }
void AdsSdk::ReportRewarded(RewardBasedVideoAd& ad, Reward reward) { Queue(ad, EventType::Rewarded, {}, std::move(reward)); }
void AdsSdk::ReportClosed(AdObject& ad) { Queue(ad, EventType::Closed); }
void AdsSdk::ReportLeftApplication(AdObject& ad) { Queue(ad, EventType::LeftApplication); }

void AdsSdk::Queue(AdObject& ad, EventType type, std::string message, Reward reward) {
  // The ad must be owned by a shared_ptr, or weak_from_this is empty and the event is skipped. A
  // waiting event does not keep its ad alive.
  _queue.push_back(QueuedEvent{ad.weak_from_this(), type, std::move(message), std::move(reward)});
}

void AdsSdk::PollInput() {
  // Unscaled time keeps ads running while the game clock is slowed or stopped. Whatever Advance
  // reports is raised in the same frame.
  Advance(engine() ? engine()->unscaledDeltaTime() : 0.0f);
  DispatchEvents();
}

void AdsSdk::DispatchEvents() {
  // Handlers may queue more (a closed interstitial loads the next one); those run in this pass too.
  for (std::size_t guard = 0; !_queue.empty() && guard < 64; ++guard) {
    std::vector<QueuedEvent> batch;
    // Swapped out so handlers can add to `_queue` without disturbing the loop. After 64 batches
    // the rest waits for the next frame, so handlers that keep causing new events cannot hang this
    // one.
    batch.swap(_queue);
    for (const QueuedEvent& e : batch) {
      const std::shared_ptr<AdObject> ad = e.ad.lock();  // kept alive while its handlers run
      if (!ad || ad->_destroyed) continue;
      // A throwing handler ends its own event, including that event's remaining handlers, but the
      // rest of the batch still runs.
      try {
        Raise(*ad, e);
      } catch (const std::exception& ex) {
        Log::Exception(ex.what(), std::string("ads event of a ") + AdObject::KindName(ad->_kind));
      } catch (...) {
        Log::Exception("unknown exception", std::string("ads event of a ") + AdObject::KindName(ad->_kind));
      }
    }
  }
}

// Flags change before the handlers run, so a handler can act on the new state: one for Loaded may
// show the ad, and one for Closed may load the rewarded video again, which LoadAd refuses while it
// is showing.
void AdsSdk::Raise(AdObject& ad, const QueuedEvent& e) {
  switch (e.type) {
    case EventType::Loaded:
      ad._loading = false;
      ad._loaded = true;
      ad.OnAdLoaded.Invoke();
      break;
    case EventType::FailedToLoad:
      ad._loading = false;
      if (ad._kind != AdObject::Kind::Banner) ad._loaded = false;
      ad.OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{e.message});
      break;
    case EventType::Opening:
      ad.OnAdOpening.Invoke();
      break;
    case EventType::Started:
      if (ad._kind == AdObject::Kind::RewardBasedVideo) static_cast<RewardBasedVideoAd&>(ad).OnAdStarted.Invoke();
      break;
    case EventType::Rewarded:
      // The implementation must report the reward before the close: Closed turns `_showing` off,
      // and a reward raised after it is dropped.
      if (ad._kind == AdObject::Kind::RewardBasedVideo) {
        auto& video = static_cast<RewardBasedVideoAd&>(ad);
        if (!video._showing || video._rewarded) break;  // a video pays once, and only while on screen
        video._rewarded = true;
        video.OnAdRewarded.Invoke(e.reward);
      }
      break;
    case EventType::Closed:
      // Banners skip this check, so their close event is always passed on, and they stay loaded
      // after it.
      if (ad._kind != AdObject::Kind::Banner && !ad._showing) break;  // closed twice
      // A full-screen ad is spent once closed.
      ad._showing = false;
      if (ad._kind != AdObject::Kind::Banner) ad._loaded = false;
      ad.OnAdClosed.Invoke();
      break;
    case EventType::LeftApplication:
      ad.OnAdLeavingApplication.Invoke();
      break;
  }
}

}  // namespace ka
