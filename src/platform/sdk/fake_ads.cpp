/*
 * Records load and show requests and answers them from a script instead of a network. OnLoad
 * queues a pending entry, and Resolve, run from Advance or Pump, reports it as loaded or failed.
 * Finishing or closing a full-screen ad happens only when the test calls for it.
 */
#include "platform/sdk/fake_ads.h"

#include <algorithm>

namespace ka {

void FakeAds::OnLoad(AdObject& ad, const AdRequest& request) {
  _loads.push_back(LoadCall{ad.kind(), ad.adUnitId(), request});
  // A new load of the same ad replaces its waiting one, so one answer comes back, though both stay
  // in `_loads`.
  std::erase_if(_pending, [&ad](const Pending& p) { return p.ad.lock().get() == &ad; });
  // The result is fixed now; a later SetLoadResult does not change this load.
  _pending.push_back(Pending{ad.weak_from_this(), _result});
}

void FakeAds::OnShow(AdObject& ad) {
  ++_shows[static_cast<int>(ad.kind())];
  if (ad.kind() == AdObject::Kind::RewardBasedVideo) ReportStarted(static_cast<RewardBasedVideoAd&>(ad));
}

void FakeAds::Resolve() {
  std::vector<Pending> waiting;
  for (Pending& p : _pending) {
    auto ad = p.ad.lock();
    // An ad destroyed while waiting gets no answer and its entry is dropped.
    if (!ad) continue;
    if (p.result == LoadResult::Hold) {
      waiting.push_back(std::move(p));
    } else if (p.result == LoadResult::Fill) {
      ReportLoaded(*ad);
    } else {
      ReportFailedToLoad(*ad, "No fill");
    }
  }
  _pending = std::move(waiting);
}

void FakeAds::ResolveLoads(bool fill) {
  for (Pending& p : _pending) p.result = fill ? LoadResult::Fill : LoadResult::NoFill;
  Resolve();
}

bool FakeAds::FinishRewardedVideo() {
  AdObject* ad = showingFullScreen();
  if (!ad || ad->kind() != AdObject::Kind::RewardBasedVideo) return false;
  ReportRewarded(static_cast<RewardBasedVideoAd&>(*ad), _reward);
  return true;
}

bool FakeAds::CloseFullScreen() {
  AdObject* ad = showingFullScreen();
  if (!ad) return false;
  ReportClosed(*ad);
  return true;
}

void FakeAds::Pump() {
  Resolve();
  DispatchEvents();
}

std::vector<FakeAds::LoadCall> FakeAds::LoadsOf(AdObject::Kind kind) const {
  std::vector<LoadCall> out;
  std::copy_if(_loads.begin(), _loads.end(), std::back_inserter(out), [kind](const LoadCall& c) { return c.kind == kind; });
  return out;
}

}  // namespace ka
