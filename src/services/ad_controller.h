// AdController: every advert of the game. The ads SDK's banner, interstitial and rewarded video,
// and the web banner whose page comes from our own ad service. Screens call it at fixed moments
// (the game screen shows the banner, the game over may show an interstitial, dialogs and the
// continue screen start rewarded videos); the age gate decides when the SDK ads are requested,
// which extras the requests carry, and whether the web banner may be used.
//
// It sets itself up on creation: the web view configured over the banner element, the SDK
// initialised on phones, the ad canvas scaled, and the web-banner feed probed over HTTP. The
// feed request carries the device's identifier, address and model, so it is built and sent only
// for a player known to be 18 or older who allows the use of personal data, with the internet
// reachable: at set-up when the stored bracket says so, otherwise once the age gate is answered
// that way. Nothing about the device is read before then.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"
#include "platform/sdk/banner_view.h"
#include "platform/time/routine.h"

namespace ka {

class AdRequest;
class CanvasScaler;
class ContentFile;
class GameObject;
class HttpRequest;
class InterstitialAd;
class RectTransform;
class RewardBasedVideoAd;
class WebView;
struct Reward;

class AdController : public Component {
 public:
  enum class RewardBasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };

  static AdController* Instance;

  // ---- Settings (scene builder and services.json) --------------------------------------------
  ka::BannerView::AdPosition _adPosition = ka::BannerView::AdPosition::Bottom;
  /// The ad service's address ("https://host"), also the base of the cross-promotion request.
  std::string _adServiceHost = "https://";
  /// The feed request's path; "{dataobject}" is replaced once.
  std::string _feedPath = "/ad?d={dataobject}&p=u&size=320x50&type=0";
  /// _adServiceHost + _feedPath until the feed URL is built (the template is consumed then).
  std::string _feedBaseURL;
  /// The cipher's key (32 characters) and initialisation vector (Base64 of 32 bytes). Settings
  /// shared with the ad service; never logged or shown.
  std::string _aesKey;
  std::string _aesIvBase64;
  int _androidQuorvaneId = 0;
  int _iOSQuorvaneId = 0;
  std::string _androidAdmobAppId;
  std::string _iOSAdmobAppId;
  bool _admobBannerAd = true;
  std::string _androidAdmobBannerId;
  std::string _iOSAdmobBannerId;
  bool _admobInterstitialAd = true;
  std::string _androidAdmobInterstitialId;
  std::string _iOSAdmobInterstitialId;
  bool _admobRewardBasedVideoAd = true;
  std::string _androidAdmobRewardBasedVideoId;
  std::string _iOSAdmobRewardBasedVideoId;
  int _admobRewardBasedVideoRewardAmount = 20;
  float _secondsUntilNextInterstitial = 120.0f;
  Vector2 _bannerAnchorPivotTop{0.5f, 1.0f};
  Vector2 _bannerAnchorPivotTopLeft{0.0f, 1.0f};
  Vector2 _bannerAnchorPivotTopRight{1.0f, 1.0f};
  Vector2 _bannerAnchorPivotBottom{0.5f, 0.0f};
  Vector2 _bannerAnchorPivotBottomLeft{0.0f, 0.0f};
  Vector2 _bannerAnchorPivotBottomRight{1.0f, 0.0f};
  Vector2 _bannerAnchorPivotCenter{0.5f, 0.5f};

  // ---- Scene references ----------------------------------------------------------------------
  GameObject* _customBannerAdvertisementGameObject = nullptr;
  RectTransform* _customBannerAdvertisementRectTransform = nullptr;
  CanvasScaler* _advertismentCanvasScaler = nullptr;

  ~AdController() override;

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Singleton rule (survives scene changes), then Setup.
  void Awake() override;
  /// Keeps the ad canvas at the phone's density when the window changes size.
  void Update() override;

  /// The ad service's address from the command line, over the setting (nullopt: the setting).
  static void SetAdServiceOverride(std::optional<std::string> host);
  /// The screen density the ad canvas is scaled for.
  static float DotsPerInch();

  // ---- Operations ----------------------------------------------------------------------------
  void Setup();
  /// Requests the SDK ads for the bracket now known; sends the feed probe if it may go now.
  void SetupAdmob();
  /// Withdraws the web banner for minors and players who withheld their personal data.
  void CustomBannerPrivacyCheck();
  void DisplayBanner();
  void HideBanner();
  void DisplayInterstitial();
  void HideInterstitial();
  /// Shows a rewarded video of that kind; returns whether one went up. Without one loaded, a
  /// continue ends in the game-over screen, and the player hears there is no video.
  bool DisplayRewardBasedVideo(RewardBasedVideoAdType rewardBasedVideoAdType);
  bool IsRewardBasedVideoAdLoaded() const;
  void CheckInternetConnectionAndRequest();
  /// The ad-free hour starts now (once; a running hour is left alone).
  void AdsTemporarilyDisabled();

  /// Whether the ad service may still be asked for anything in this run.
  bool AdServiceOn() const { return !_adServiceOff; }
  /// The ad service cannot be reached (`why`): nothing more is asked of it in this run (web
  /// banner, cross-promotion), and the log says so once.
  void AdServiceUnreachable(const std::string& why);

  /// The feed URL: the template with its data object put in (built once, then the same).
  std::string GetFeedURL();
  /// The five "|"-separated fields: our id at the ad service, product name, IPv4, model, id.
  std::string GetQueryStringParameter() const;
  /// Rijndael-256 (block and key), CBC, zero padding, as Base64. Throws on a bad key or IV.
  std::string EncryptAes(const std::string& plainText) const;
  void SetCustomAdPosition();
  void UpdateAdCanvasScalar();
  /// The anchor and pivot of the web banner for `position`.
  Vector2 BannerAnchorPivot(ka::BannerView::AdPosition position) const;

  // ---- Properties ----------------------------------------------------------------------------
  bool CustomAdDisplaying() const { return _customAdDisplaying; }
  bool CustomAdInitialized() const { return _customAdInitialized; }
  bool InterstitialReady() const { return _interstitialReady; }
  RewardBasedVideoAdType RewardBasedVideoType() const { return _rewardBasedVideoAdType; }
  const std::string& AdServiceHost() const { return _adServiceHost; }
  int AndroidQuorvaneId() const { return _androidQuorvaneId; }
  int IOSQuorvaneId() const { return _iOSQuorvaneId; }
  /// Our id at the ad service for the platform running.
  int QuorvaneId() const;
  const std::string& AndroidAdmobAppId() const { return _androidAdmobAppId; }
  const std::string& IOSAdmobAppId() const { return _iOSAdmobAppId; }
  bool AdmobBannerAd() const { return _admobBannerAd; }
  const std::string& AndroidAdmobBannerId() const { return _androidAdmobBannerId; }
  const std::string& IOSAdmobBannerId() const { return _iOSAdmobBannerId; }
  bool AdmobInterstitialAd() const { return _admobInterstitialAd; }
  const std::string& AndroidAdmobInterstitialId() const { return _androidAdmobInterstitialId; }
  const std::string& IOSAdmobInterstitialId() const { return _iOSAdmobInterstitialId; }
  bool AdmobRewardBasedVideoAd() const { return _admobRewardBasedVideoAd; }
  const std::string& AndroidAdmobRewardBasedVideoId() const { return _androidAdmobRewardBasedVideoId; }
  const std::string& IOSAdmobRewardBasedVideoId() const { return _iOSAdmobRewardBasedVideoId; }
  int AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  void SetAndroidQuorvaneId(int id) { _androidQuorvaneId = id; }
  void SetAdmobRewardBasedVideoRewardAmount(int amount) { _admobRewardBasedVideoRewardAmount = amount; }

  const std::shared_ptr<ka::BannerView>& BannerView() const { return _bannerView; }
  const std::shared_ptr<ka::InterstitialAd>& InterstitialAd() const { return _interstitialAd; }
  const std::shared_ptr<ka::RewardBasedVideoAd>& RewardBasedVideoAd() const { return _rewardBasedVideoAd; }
  bool BannerViewIsLoaded() const { return _bannerViewIsLoaded; }
  bool FeedProbeSent() const { return _feedProbeSent; }

  /// Reads the "adController" object of services.json; the ids are cleaned as on edit.
  static void Load(ContentFile& file, AdController& controller);
  /// Cleans the eight SDK id texts (white space and special characters removed).
  void OnValidate() override;

  /// Builds the controller on `root`: the web view on its object (a DesktopWebView unless `root`
  /// has one already), and an ad canvas below it (screen space, drawn above the game's UI) holding
  /// the web-banner element. The controller wakes when `root` is next active: create `root`
  /// inactive to load settings first.
  static AdController& Build(GameObject& root);

  const char* TypeName() const override { return "AdController"; }

 private:
  // Requests (each builds a new request for the bracket).
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  AdRequest BuildRequest() const;
  const std::string& PlatformId(const std::string& android, const std::string& iOS) const;

  /// The feed request goes only for a known adult who allows personal data, online, to a service
  /// not found unreachable.
  bool FeedProbeAllowed() const;
  /// The cipher's initialisation vector; throws when the key or the IV has the wrong size.
  std::vector<std::uint8_t> CipherIv() const;
  void StartFeedProbe();
  static Routine RequestFeed(AdController* self, std::shared_ptr<HttpRequest> request);
  static Routine NextInterstitialTimer(AdController* self);
  bool MinorOrCompliance() const;

  // SDK events.
  void HandleBannerLoaded();
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoRewarded(const Reward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);

  WebView* _webView = nullptr;
  RewardBasedVideoAdType _rewardBasedVideoAdType = RewardBasedVideoAdType::Currency;
  bool _rewardBasedVideoAdGameContinueRewarded = false;
  bool _customAdInitialized = false;
  bool _customAdDisplaying = false;
  std::string _feedURL;
  bool _interstitialReady = true;
  std::shared_ptr<ka::BannerView> _bannerView;
  std::shared_ptr<ka::InterstitialAd> _interstitialAd;
  std::shared_ptr<ka::RewardBasedVideoAd> _rewardBasedVideoAd;
  bool _bannerViewIsLoaded = false;
  bool _feedProbeSent = false;
  bool _adServiceOff = false;
  int _scaledForWidth = -1;
  int _scaledForHeight = -1;
};

}  // namespace ka
