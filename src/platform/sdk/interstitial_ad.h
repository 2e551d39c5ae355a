// InterstitialAd: a full-screen ad shown between screens. Loaded once and shown once: after its
// close event it is no longer loaded.
#pragma once
#include <string>

#include "platform/sdk/ad_object.h"

namespace ka {

class InterstitialAd final : public AdObject {
 public:
  /// Made by AdsSdk::CreateInterstitialAd.
  InterstitialAd(AdsSdk* sdk, std::string adUnitId);

  void LoadAd(const AdRequest& request) { RequestLoad(request); }
  /// Shows it when loaded; otherwise logs and does nothing.
  void Show() { RequestShow(); }
  void Destroy() { RequestDestroy(); }
};

}  // namespace ka
