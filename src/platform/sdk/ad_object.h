// AdObject: what the banner view, the interstitial and the rewarded video share: an ad unit id,
// the loaded / loading / showing state, and the events every ad raises. The state changes when
// its event is raised, so IsLoaded() turns true exactly as OnAdLoaded fires.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ad_event.h"
#include "platform/sdk/ad_request.h"

namespace ka {

class AdsSdk;

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  enum class Kind { Banner, Interstitial, RewardBasedVideo };

  virtual ~AdObject();
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  Kind kind() const { return _kind; }
  const std::string& adUnitId() const { return _adUnitId; }
  bool IsLoaded() const { return _loaded; }
  bool isLoading() const { return _loading; }
  /// A full-screen ad on screen (from Show until its close event).
  bool isShowing() const { return _showing; }
  bool destroyed() const { return _destroyed; }
  /// The request of the last load, if any.
  const std::optional<AdRequest>& lastRequest() const { return _lastRequest; }

  AdEvent<> OnAdLoaded;
  AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;
  AdEvent<> OnAdLeavingApplication;

  /// "banner", "interstitial", "rewarded video".
  static const char* KindName(Kind kind);

 protected:
  AdObject(AdsSdk* sdk, Kind kind, std::string adUnitId);
  void RequestLoad(const AdRequest& request);
  /// Puts a loaded full-screen ad on screen; false (and a log line) when it cannot.
  bool RequestShow();
  void RequestDestroy();
  AdsSdk* sdk() const { return _sdk; }
  void SetAdUnitId(std::string id) { _adUnitId = std::move(id); }

 private:
  friend class AdsSdk;
  AdsSdk* _sdk;
  Kind _kind;
  std::string _adUnitId;
  std::optional<AdRequest> _lastRequest;
  bool _loaded = false;
  bool _loading = false;
  bool _showing = false;
  bool _destroyed = false;
};

}  // namespace ka
