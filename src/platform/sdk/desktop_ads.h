// DesktopAds: the ads SDK of the desktop build. It shows test ads inside the game window: the
// banner as a strip at its position, drawn over the world and under the UI (so an overlay's shade
// dims it with the round), and over everything else the interstitial as a card with a close button, the rewarded video as a countdown that pays its reward when it runs out (and
// nothing when closed earlier). While a full-screen ad is up, the game's UI gets no pointer
// events, as on a phone where the ad covers the game. Loads take a moment of real time and fill
// or not as the `fill` setting says (`--ads fill|nofill`). Each load's tags and extras are
// written to the log.
//
// Make it after the RenderSystem it draws through, and destroy it first.
#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/rect.h"
#include "platform/render/renderer.h"
#include "platform/scene/object.h"
#include "platform/sdk/ads_sdk.h"

namespace ka {

class EventSystem;
class RenderSystem;

class DesktopAds final : public AdsSdk {
 public:
  struct Settings {
    bool fill = true;           // loads succeed
    float loadSeconds = 0.5f;   // real time a load takes
    float videoSeconds = 5.0f;  // length of the test video
    Reward reward{"coins", 10.0};
  };

  /// Draw order of the full-screen ads: above the UI layer.
  static constexpr int kLayer = 1000;
  /// Draw order of the banner: just under the UI layer.
  static constexpr int kBannerLayer = 99;

  /// "fill" -> true, "nofill" -> false, anything else nullopt.
  static std::optional<bool> ParseFill(std::string_view text);

  /// Registers with `engine` for its frames and draws through `render` (either may be nullptr).
  DesktopAds(Engine* engine, RenderSystem* render, Settings settings);
  DesktopAds(Engine* engine, RenderSystem* render) : DesktopAds(engine, render, Settings{}) {}
  ~DesktopAds() override;

  const Settings& settings() const { return _settings; }
  void SetFill(bool fill) { _settings.fill = fill; }

  // ---- Geometry (screen pixels, origin bottom-left) --------------------------------------------
  /// Pixels per density-independent pixel (Screen::DpScaleFor).
  static float DpScale(PixelSize screen);
  /// Where a banner shows: at its position inside `area` (the safe area, as a phone's SDK keeps
  /// banners clear of cut-outs), or of the whole screen.
  static Rect BannerRect(AdSize size, BannerView::AdPosition position, PixelSize screen, Rect area);
  static Rect BannerRect(AdSize size, BannerView::AdPosition position, PixelSize screen);
  /// The close button of a full-screen ad.
  static Rect CloseButtonRect(PixelSize screen);

  /// Seconds left of the test video on screen (0 when none is, or it has ended).
  float videoSecondsLeft() const { return _videoLeft; }

 protected:
  void OnInitialize(const std::string& appId) override;
  void OnLoad(AdObject& ad, const AdRequest& request) override;
  void OnShow(AdObject& ad) override;
  void Advance(float unscaledDelta) override;

 private:
  struct Pending {
    std::weak_ptr<AdObject> ad;
    float remaining;
  };
  PixelSize Screen() const;
  void ReadPointer();
  void Draw(Renderer& renderer);
  void DrawBanners(Renderer& renderer);
  void DrawBanner(Renderer& renderer, const BannerView& banner, PixelSize screen);
  void DrawInterstitial(Renderer& renderer, const AdObject& ad, PixelSize screen);
  void DrawVideo(Renderer& renderer, const RewardBasedVideoAd& ad, PixelSize screen);
  void DrawCloseButton(Renderer& renderer, PixelSize screen);

  Settings _settings;
  RenderSystem* _render = nullptr;
  std::uint64_t _layer = 0;
  std::uint64_t _bannerLayer = 0;
  std::vector<Pending> _pending;
  float _videoLeft = 0.0f;
  bool _pressOnClose = false;
  bool _closeSent = false;
  Weak<EventSystem> _blockedEvents;  // the UI's event system, switched off while an ad covers it
};

}  // namespace ka
