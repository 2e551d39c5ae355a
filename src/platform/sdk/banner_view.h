// BannerView: a banner ad of a fixed size at one of the screen's positions. It shows once loaded
// unless hidden; Hide and Show take effect at once.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/ad_object.h"
#include "platform/sdk/ad_size.h"

namespace ka {

class BannerView final : public AdObject {
 public:
  enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

  /// Made by AdsSdk::CreateBannerView.
  BannerView(AdsSdk* sdk, std::string adUnitId, AdSize size, AdPosition position);

  void LoadAd(const AdRequest& request) { RequestLoad(request); }
  void Show();
  void Hide();
  /// Removes the banner for good; later calls do nothing.
  void Destroy() { RequestDestroy(); }

  AdSize size() const { return _size; }
  AdPosition position() const { return _position; }
  bool hidden() const { return _hidden; }
  /// On screen: loaded, not hidden, not destroyed.
  bool isVisible() const { return IsLoaded() && !_hidden && !destroyed(); }

  static const char* PositionName(AdPosition position);
  /// "Top", "Bottom", ... as PositionName writes them; nullopt for anything else.
  static std::optional<AdPosition> ParsePosition(std::string_view text);

 private:
  AdSize _size;
  AdPosition _position;
  bool _hidden = false;
};

}  // namespace ka
