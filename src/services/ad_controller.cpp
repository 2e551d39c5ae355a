/*
 * Shows banners, interstitials and rewarded videos, and picks the banner from two sources: a web
 * page of the ad service or the ad SDK's own view. Settings must be loaded before the controller
 * wakes, because waking builds the feed address and checks the cipher settings. The SDK ads are
 * requested later by SetupAdmob, and a single feed probe decides through _customAdInitialized
 * whether the web page takes the banner's place. Age range, compliance and the ad-free state are
 * looked up at each use. For rewarded videos, the kind stored just before showing tells the SDK's
 * later events what to do.
 */
#include "services/ad_controller.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "debug/debug_log.h"
#include "platform/io/content.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_format.h"
#include "platform/device/application.h"
#include "platform/device/device.h"
#include "platform/io/base64.h"
#include "platform/io/rijndael256.h"
#include "platform/io/url.h"
#include "platform/log/log.h"
#include "platform/net/http_request.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/singleton.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/desktop_ads.h"
#include "platform/sdk/desktop_web_view.h"
#include "platform/sdk/web_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_game_controller.h"
#include "services/ui_privacy_controller.h"
#include "ui/safe_area_fitter.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_continue.h"
#include "ui/ui_info.h"
#include "util/string_extension.h"

namespace ka {

AdController* AdController::Instance = nullptr;

namespace {

using AgeRange = UIPrivacyController::AgeRangeType;

// A local static exists from its first use, so the host can be set before there is a controller.
std::optional<std::string>& AdServiceOverride() {
  static std::optional<std::string> host;
  return host;
}

// Without a privacy controller the answer is None, which is neither a minor nor a known adult:
// MinorOrCompliance does not count it, and FeedProbeAllowed refuses it.
AgeRange CurrentAgeRange() {
  return UIPrivacyController::Instance ? UIPrivacyController::Instance->AgeRange() : AgeRange::None;
}

bool CCPAComplianceEnabled() {
  const SaveGameData* record = SaveGameController::Record();
  return record && record->CCPAComplianceEnabled;
}

bool AdsTemporarilyDisabledNow() {
  const SaveGameData* record = SaveGameController::Record();
  return record && record->AdsTemporarilyDisabled;
}

bool Reachable() { return GameController::CheckInternetAvailability(); }

// An empty result differs from every screen when compared, so callers can test it against a UIType
// without checking for a missing UI controller first.
std::optional<UIController::UIType> ActiveScreen() {
  if (!UIController::Instance) return std::nullopt;
  return UIController::Instance->ActiveUI();
}

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char above 127 can be
  // negative, hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void StopAudio() {
  if (AudioController::Instance) AudioController::Instance->StopAudio();
}

void RestoreAudio() {
  if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
}

void HideScreenAndShowGameOver() {
  if (UIController* ui = UIController::Instance) {
    ui->UIHide();
    ui->DisplayUIGameOver();
  }
}

void ShowNoVideoMessage() {
  if (UIController::Instance && UIController::Instance->UIInfo())
    UIController::Instance->UIInfo()->FailedToLoadRewardBasedVideoAd();
}

// The web view shows and hides without a slide, over the usual 0.4 s.
constexpr WebView::TransitionEdge kNoEdge = WebView::TransitionEdge::None;
constexpr float kWebViewTransition = 0.4f;

}  // namespace

AdController::~AdController() {
  if (_rewardBasedVideoAd) {
    // The SDK's video outlives us; it must not call into a controller that is gone.
    _rewardBasedVideoAd->OnAdRewarded.Clear();
    _rewardBasedVideoAd->OnAdClosed.Clear();
    _rewardBasedVideoAd->OnAdFailedToLoad.Clear();
    _rewardBasedVideoAd->OnAdLeavingApplication.Clear();
  }
  if (_bannerView) _bannerView->Destroy();
  ReleaseInstance(this, Instance);
}

// Takes effect at the next Load, which copies it over the file's host. Passing nullopt lets the
// file's host count again.
void AdController::SetAdServiceOverride(std::optional<std::string> host) { AdServiceOverride() = std::move(host); }

void AdController::Awake() {
  // A controller that fails to claim the instance stops here and sets nothing up, so it sends no
  // requests of its own.
  if (!ClaimInstance(this, Instance)) return;
  Setup();
}

// ---- Set-up ----------------------------------------------------------------------------------

void AdController::Setup() {
  // The host is read at this point, so Load has to come before the object wakes. An address that
  // is already filled in is kept.
  if (_feedBaseURL.empty()) _feedBaseURL = _adServiceHost + _feedPath;

  // The web view covers exactly the banner element; it starts switched off.
  if (_customBannerAdvertisementGameObject) {
    _customBannerAdvertisementGameObject->SetActive(true);
    _customBannerAdvertisementRectTransform = _customBannerAdvertisementGameObject->GetComponent<RectTransform>();
  }
  _webView = gameObject().GetComponent<WebView>();
  if (_webView) {
    _webView->SetReferenceRectTransform(_customBannerAdvertisementRectTransform);
    _webView->SetShowHorizontalScrollBar(false);
    _webView->SetShowVerticalScrollBar(false);
    _webView->SetAllowHTTPAuthPopUpWindow(false);
    _webView->SetCalloutEnabled(false);
    _webView->SetBouncesEnabled(false);
    _webView->SetWindowUserResizeEnabled(false);
    _webView->SetDragInteractionEnabled(false);
    _webView->SetBackButtonEnabled(false);
    // A tapped link opens outside the game, so the small banner view is not navigated away from
    // the ad page.
    _webView->SetOpenLinksInExternalBrowser(true);
    _webView->SetEnabled(false);
  }
  if (_customBannerAdvertisementGameObject) _customBannerAdvertisementGameObject->SetActive(false);

  if (Application::isMobilePlatform()) AdsSdk::Current().Initialize(PlatformId(_androidAdmobAppId, _iOSAdmobAppId));

  UpdateAdCanvasScalar();
  CipherIv();  // a bad key or IV fails set-up here, for every player
  if (!Reachable()) AdServiceUnreachable("no internet");
  // The feed URL carries the device's data: it is built, and sent, only for a known adult who
  // allows it, online.
  if (FeedProbeAllowed()) StartFeedProbe();
  // Uses the rect transform fetched at the top of Setup; without a banner element it does nothing.
  SetCustomAdPosition();
}

void AdController::Update() {
  // A window can change size; the ad canvas keeps the phone's density.
  const int w = Screen::width(), h = Screen::height();
  // Compares with the size stored at the last rescale, so the canvas is searched for its scaler
  // only when the window has changed, not on each frame.
  if (w != _scaledForWidth || h != _scaledForHeight) UpdateAdCanvasScalar();
}

float AdController::DotsPerInch() {
  // The desktop window stands in for a phone whose short side is 360 dp, as the SDK's test
  // banner does, so both banners come out the same size.
  return 160.0f * DesktopAds::DpScale({Screen::width(), Screen::height()});
}

void AdController::UpdateAdCanvasScalar() {
  // Stored before the scaler is looked up, so an object without a scaler is not searched again on
  // each Update.
  _scaledForWidth = Screen::width();
  _scaledForHeight = Screen::height();
  _advertismentCanvasScaler = gameObject().GetComponentInChildren<CanvasScaler>(/*includeInactive=*/true);
  // DotsPerInch multiplies by 160 and this divides by it again, so the factor equals the dp scale:
  // a scale of 2 gives 320 dots per inch and a factor of 2.
  if (_advertismentCanvasScaler) _advertismentCanvasScaler->SetScaleFactor(DotsPerInch() / 160.0f);
}

Vector2 AdController::BannerAnchorPivot(ka::BannerView::AdPosition position) const {
  using P = ka::BannerView::AdPosition;
  switch (position) {
    case P::Top: return _bannerAnchorPivotTop;
    case P::Bottom: return _bannerAnchorPivotBottom;
    case P::TopLeft: return _bannerAnchorPivotTopLeft;
    case P::TopRight: return _bannerAnchorPivotTopRight;
    case P::BottomLeft: return _bannerAnchorPivotBottomLeft;
    case P::BottomRight: return _bannerAnchorPivotBottomRight;
    default: return _bannerAnchorPivotCenter;
  }
}

void AdController::SetCustomAdPosition() {
  if (!_customBannerAdvertisementRectTransform) return;
  // One point serves as both anchors and as the pivot, so that point of the banner sits on the
  // same point of its parent and the banner keeps its own size. With (0.5, 0), the middle of its
  // bottom edge lies on the middle of the parent's bottom edge.
  const Vector2 v = BannerAnchorPivot(_adPosition);
  _customBannerAdvertisementRectTransform->SetAnchorMin(v);
  _customBannerAdvertisementRectTransform->SetAnchorMax(v);
  _customBannerAdvertisementRectTransform->SetPivot(v);
}

// ---- The feed URL -----------------------------------------------------------------------------

int AdController::QuorvaneId() const {
  // Every platform other than iOS uses the Android id, the desktop included; PlatformId makes the
  // same choice for the SDK ids.
  return Application::platform() == Application::PlatformType::IOS ? _iOSQuorvaneId : _androidQuorvaneId;
}

// The fields are told apart by position alone: id, lower-case product name, address, model, device
// identifier. This is data about the player's device, so a new caller has to pass FeedProbeAllowed
// first, as StartFeedProbe's callers do.
std::string AdController::GetQueryStringParameter() const {
  return std::to_string(QuorvaneId()) + "|" + Lower(Application::productName()) + "|" +
         Device::hostIPv4Address() + "|" + Device::deviceModel() + "|" + Device::deviceUniqueIdentifier();
}

// Also checks the key, so EncryptAes may use _aesKey as soon as this returns. The key is taken as
// raw bytes, 32 characters long, while the vector is Base64: 32 bytes make 44 characters there. A
// wrong length or undecodable text throws.
std::vector<std::uint8_t> AdController::CipherIv() const {
  auto iv = Base64::Decode(_aesIvBase64);
  if (_aesKey.size() != Rijndael256::kKeySize || !iv || iv->size() != Rijndael256::kBlockSize)
    throw std::runtime_error("AdController: the feed cipher needs a 32-byte key and a 32-byte initialisation vector");
  return std::move(*iv);
}

std::string AdController::EncryptAes(const std::string& plainText) const {
  const std::vector<std::uint8_t> iv = CipherIv();
  const auto cipher = Rijndael256::EncryptCbc(
      {reinterpret_cast<const std::uint8_t*>(_aesKey.data()), _aesKey.size()}, iv,
      {reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size()});
  if (!cipher) throw std::runtime_error("AdController: the feed cipher failed");
  // Base64 text can contain '+', '/' and '=', which have meanings of their own in a URL, so
  // GetFeedURL escapes it before putting it in.
  return Base64::Encode(*cipher);
}

std::string AdController::GetFeedURL() {
  static constexpr std::string_view kPlaceholder = "{dataobject}";
  // The filled-in address replaces the stored one. Later calls find no placeholder and return the
  // same address without encrypting again; an address that had none from the start is returned as
  // it is.
  if (const auto at = _feedBaseURL.find(kPlaceholder); at != std::string::npos)
    _feedBaseURL.replace(at, kPlaceholder.size(), Url::Escape(EncryptAes(GetQueryStringParameter())));
  return _feedBaseURL;
}

// ---- The feed probe ---------------------------------------------------------------------------

bool AdController::MinorOrCompliance() const {
  // True for both brackets under eighteen, and for any age once the compliance setting is on. An
  // age range of None does not make it true by itself.
  const AgeRange range = CurrentAgeRange();
  return range == AgeRange::YoungerThanThirteen || range == AgeRange::ThirteenToSeventeen || CCPAComplianceEnabled();
}

bool AdController::FeedProbeAllowed() const {
  // Demands EighteenAndOlder outright instead of negating MinorOrCompliance, because that would
  // let an unknown age through. Reachability comes last, so it is checked only when everything
  // else allows the probe.
  return !_feedProbeSent && CurrentAgeRange() == AgeRange::EighteenAndOlder && !CCPAComplianceEnabled() &&
         AdServiceOn() && Reachable();
}

void AdController::StartFeedProbe() {
  // Set before the request starts, since Setup and SetupAdmob both try to send it. A probe that
  // fails is not repeated by this controller.
  _feedProbeSent = true;
  _feedURL = GetFeedURL();
  StartRoutine(RequestFeed(this, HttpRequest::Get(_feedURL)));
}

// The request is held by value, so the suspended routine keeps it alive until the answer has been
// read.
Routine AdController::RequestFeed(AdController* self, std::shared_ptr<HttpRequest> request) {
  co_await request->SendWebRequest();
  // Privacy is asked again after the wait, because the player may have changed the age range or
  // the compliance setting meanwhile. The answer must be exactly 200; a 204, though no error,
  // brings no web banner.
  if (self->MinorOrCompliance() || request->isNetworkError() || request->isHttpError() ||
      request->responseCode() != 200) {
    // Only a failed connection marks the ad service as off. An HTTP error such as 404 merely
    // leaves the SDK's banner in use.
    if (request->isNetworkError()) self->AdServiceUnreachable(request->error());
    else Log::Info("ADS: [feed] no web banner: answer " + std::to_string(request->responseCode()));
    self->_customAdInitialized = false;
    co_return;
  }
  if (self->_webView) {
    // The probe's answer serves only as a test: the web view fetches the same address itself and
    // stays hidden until DisplayBanner shows it.
    self->_webView->Load(self->_feedURL);
    self->_webView->Hide(false, kNoEdge, kWebViewTransition);
  }
  // From here on DisplayBanner takes the web page instead of the SDK's view.
  self->_customAdInitialized = true;
  self->CustomBannerPrivacyCheck();
}

// Can switch the web banner off but not on, so it may be called after any change of the privacy
// settings.
void AdController::CustomBannerPrivacyCheck() {
  if (MinorOrCompliance()) _customAdInitialized = false;
}

// ---- SDK ads ----------------------------------------------------------------------------------

const std::string& AdController::PlatformId(const std::string& android, const std::string& iOS) const {
  // Returns a reference to one of its arguments, so a caller that keeps the result must pass
  // strings that outlive it, such as members.
  return Application::platform() == Application::PlatformType::IOS ? iOS : android;
}

AdRequest AdController::BuildRequest() const {
  AdRequest::Builder builder;
  // The tags are fixed when a request is built: an ad requested before the age range changes keeps
  // its old tags until it is requested again. Eighteen and older, and None, add no tags.
  switch (CurrentAgeRange()) {
    case AgeRange::YoungerThanThirteen:
      builder.TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG");
      break;
    case AgeRange::ThirteenToSeventeen:
      builder.AddExtra("tag_for_under_age_of_consent", "true").AddExtra("max_ad_content_rating", "T");
      break;
    default:
      break;
  }
  return builder.Build();
}

// Requests each enabled kind ahead of time, so that a later display can find it loaded. The age
// range should be settled before this runs, because BuildRequest reads it for every request made
// here.
void AdController::SetupAdmob() {
  if (_admobBannerAd) {
    RequestBanner();
    HideBanner();
  }
  if (_admobInterstitialAd) {
    RequestInterstitial();
    HideInterstitial();
  }
  if (_admobRewardBasedVideoAd) RequestRewardBasedVideo();
  // Now that the bracket is known, the feed may go if the player allows it.
  if (FeedProbeAllowed()) StartFeedProbe();
}

void AdController::RequestBanner() {
  // The old view is destroyed first; otherwise it would stay with the SDK after the pointer moves
  // on to the new one.
  if (_bannerView) _bannerView->Destroy();
  _bannerViewIsLoaded = false;
  _bannerView = AdsSdk::Current().CreateBannerView(PlatformId(_androidAdmobBannerId, _iOSAdmobBannerId),
                                                   AdSize::Banner(), _adPosition);
  // The SDK may report after this controller is gone. The weak reference then tests false and the
  // event is dropped; the other ad kinds use the same guard.
  Weak<AdController> self(this);
  _bannerView->OnAdLoaded.Add([self] {
    if (self) self->HandleBannerLoaded();
  });
  _bannerView->LoadAd(BuildRequest());
  // Hidden from the start, so a finished load does not put the banner on screen before
  // DisplayBanner asks for it.
  _bannerView->Hide();
}

// Each request makes a new ad object and attaches the close handler to it, unlike the rewarded
// video, where one object is loaded again and again.
void AdController::RequestInterstitial() {
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd = AdsSdk::Current().CreateInterstitialAd(PlatformId(_androidAdmobInterstitialId, _iOSAdmobInterstitialId));
  Weak<AdController> self(this);
  _interstitialAd->OnAdClosed.Add([self] {
    if (self) self->HandleInterstitialClosed();
  });
  _interstitialAd->LoadAd(BuildRequest());
}

void AdController::RequestRewardBasedVideo() {
  // The handlers are added on the first request only. The same object is reused for each load, so
  // adding them again would run the reward handler twice and pay the player twice.
  if (!_rewardBasedVideoAd) {
    _rewardBasedVideoAd = AdsSdk::Current().rewardBasedVideo();
    Weak<AdController> self(this);
    _rewardBasedVideoAd->OnAdRewarded.Add([self](const Reward& reward) {
      if (self) self->HandleRewardBasedVideoRewarded(reward);
    });
    _rewardBasedVideoAd->OnAdClosed.Add([self] {
      if (self) self->HandleRewardBasedVideoClosed();
    });
    _rewardBasedVideoAd->OnAdFailedToLoad.Add([self](const AdFailedToLoadEventArgs& args) {
      if (self) self->HandleRewardBasedVideoFailedToLoad(args.message);
    });
  }
  _rewardBasedVideoAd->LoadAd(BuildRequest(), PlatformId(_androidAdmobRewardBasedVideoId, _iOSAdmobRewardBasedVideoId));
}

// ---- Showing and hiding -----------------------------------------------------------------------

void AdController::DisplayBanner() {
  if (!_admobBannerAd) {
    Debug::LogError("Ad Error - Must enable admob banner ad.");
    return;
  }
  // The ad-free hour and a missing connection stop both banner sources alike.
  if (AdsTemporarilyDisabledNow() || !Reachable()) return;
  if (_customAdInitialized) {
    if (_customBannerAdvertisementGameObject) _customBannerAdvertisementGameObject->SetActive(true);
    if (_webView) {
      _webView->SetEnabled(true);
      _webView->Show(false, kNoEdge, kWebViewTransition);
    }
    _customAdDisplaying = true;
  } else if (_bannerView) {
    _bannerView->Show();
  }
}

void AdController::HideBanner() {
  if (!_admobBannerAd) return;
  if (_customAdInitialized) {
    if (_webView) {
      _webView->Hide(false, kNoEdge, kWebViewTransition);
      _webView->SetEnabled(false);
    }
    if (_customBannerAdvertisementGameObject) _customBannerAdvertisementGameObject->SetActive(false);
    _customAdDisplaying = false;
  }
  // Hidden even when the web page is in use, because the SDK's view may have been shown before the
  // probe's answer switched the source.
  if (_bannerView) _bannerView->Hide();
}

void AdController::DisplayInterstitial() {
  if (!_admobInterstitialAd) {
    Debug::LogError("Ad Error - Must enable admob interstitial ad.");
    return;
  }
  const SaveGameData* record = SaveGameController::Record();
  // Three gates: the ad-free hour, the delay counter and the pause between ads. A fresh record
  // starts with a counter of 1, so no interstitial appears until that has been counted down to 0.
  if (AdsTemporarilyDisabledNow() || (record && record->AdsDelayCounter > 0) || !_interstitialReady) return;
  // The pause begins with the attempt, before the ad is known to be loaded, so an attempt that
  // shows nothing also starts it.
  StartRoutine(NextInterstitialTimer(this));
  if (_interstitialAd && Reachable() && _interstitialAd->IsLoaded()) {
    StopAudio();
    _interstitialAd->Show();
  }
}

// Closes the gate, waits, and opens it again. With a setting of 60, calls to DisplayInterstitial
// return early for the next 60 seconds.
Routine AdController::NextInterstitialTimer(AdController* self) {
  self->_interstitialReady = false;
  co_await WaitForSeconds{self->_secondsUntilNextInterstitial};
  self->_interstitialReady = true;
}

void AdController::HideInterstitial() {
  if (!_admobInterstitialAd) Debug::LogError("Ad Error - Must enable admob interstitial ad.");
}

// True means the video was started, not that the reward was earned; the reward arrives later
// through HandleRewardBasedVideoRewarded.
bool AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType rewardBasedVideoAdType) {
  if (!_admobRewardBasedVideoAd) {
    Debug::LogError("Ad Error - Must enable admob reward based video ad.");
    return false;
  }
  if (!IsRewardBasedVideoAdLoaded()) {
    // A player waiting for a continue would be stuck without a video, so that screen gives way to
    // game over. The other kinds just get the message.
    if (rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue) HideScreenAndShowGameOver();
    ShowNoVideoMessage();
    return false;
  }
  if (!Reachable()) return false;
  // Indexed by the enum's number: the texts must keep the enum's order, and a new kind needs its
  // text here.
  static constexpr const char* kKinds[] = {"coins", "an ad-free hour", "a continue"};
  Log::Info(std::string("ADS: [rewarded video] shown for ") + kKinds[static_cast<int>(rewardBasedVideoAdType)]);
  // Stored before Show, because the reward, close and failure handlers read it to learn what the
  // video was for.
  _rewardBasedVideoAdType = rewardBasedVideoAdType;
  StopAudio();
  _rewardBasedVideoAd->Show();
  return true;
}

bool AdController::IsRewardBasedVideoAdLoaded() const { return _rewardBasedVideoAd && _rewardBasedVideoAd->IsLoaded(); }

void AdController::CheckInternetConnectionAndRequest() {
  if (Application::isEditor() || !Reachable()) return;
  // Renews only what was requested before: both pointers stay null until their first request, so
  // this does not load ads ahead of SetupAdmob. An ad that is already loaded is kept.
  if (_admobInterstitialAd && _interstitialAd && !_interstitialAd->IsLoaded()) RequestInterstitial();
  if (_admobRewardBasedVideoAd && _rewardBasedVideoAd && !_rewardBasedVideoAd->IsLoaded()) RequestRewardBasedVideo();
}

// ---- SDK events -------------------------------------------------------------------------------

void AdController::HandleBannerLoaded() { _bannerViewIsLoaded = true; }

void AdController::HandleInterstitialClosed() {
  // Fetches the next interstitial at once, so it has the whole pause to load.
  RequestInterstitial();
  RestoreAudio();
}

void AdController::HandleRewardBasedVideoRewarded(const Reward& /*reward*/) {
  switch (_rewardBasedVideoAdType) {
    case RewardBasedVideoAdType::Currency:
      // The amount comes from the game's settings; the one the SDK reports is ignored.
      if (GameController::Instance) GameController::Instance->AddCoin(_admobRewardBasedVideoRewardAmount, 0.25f);
      break;
    case RewardBasedVideoAdType::AdsTemporarilyDisabled:
      AdsTemporarilyDisabled();
      break;
    case RewardBasedVideoAdType::GameContinue:
      // Tells the close handler that the continue was earned; without it, closing the video would
      // end the round just resumed.
      _rewardBasedVideoAdGameContinueRewarded = true;
      if (UIController* ui = UIController::Instance) {
        ui->UIHide();
        if (ui->UIGameContinue()) ui->UIGameContinue()->GameContinue();
      }
      if (GameController::Instance) GameController::Instance->ResumeGame();
      break;
  }
}

// Relies on the reward event coming before the close event. For a continue, reward then close
// resumes the round, while close alone, as when the video is skipped, leads to game over.
void AdController::HandleRewardBasedVideoClosed() {
  const auto active = ActiveScreen();
  // Read before the screen may change below. The sound stays off on the game-over and continue
  // screens; with no UI controller it is restored.
  if (active != UIController::UIType::GameOver && active != UIController::UIType::GameContinue) RestoreAudio();
  RequestRewardBasedVideo();
  if (_rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue && !_rewardBasedVideoAdGameContinueRewarded)
    HideScreenAndShowGameOver();
  // Cleared for the next video, or an earlier continue would count as its reward.
  _rewardBasedVideoAdGameContinueRewarded = false;
}

void AdController::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  if (!Reachable()) return;
  Log::Info("ADS: [rewarded video] failed to load: " + message);
  // Videos also load in the background, and the stored kind is still that of the last one shown.
  // The screen check keeps such a failure from ending a round in play.
  if (_rewardBasedVideoAdType == RewardBasedVideoAdType::GameContinue &&
      ActiveScreen() == UIController::UIType::GameContinue)
    HideScreenAndShowGameOver();
  RestoreAudio();
}

// ---- The ad-free hour -------------------------------------------------------------------------

void AdController::AdsTemporarilyDisabled() {
  SaveGameData* record = SaveGameController::Record();
  // An ad-free hour that is already running keeps its start, so a second reward neither restarts
  // nor lengthens it.
  if (!record || record->AdsTemporarilyDisabled) return;
  record->AdsTemporarilyDisabled = true;
  // Despite the field's name this is the starting moment, not the time left. The clock has 12
  // hours: 14:05:00 is written as 02:05:00 PM.
  record->AdsTemporarilyDisabledTimeLeft = DateFormat::Format(Clock::Now(), SaveGameData::kTimeLeftPattern);
  SaveGameController::Instance->SaveGame();
}

// ---- The ad service ---------------------------------------------------------------------------

void AdController::AdServiceUnreachable(const std::string& why) {
  // Only the first reason is logged, and nothing in this file turns the service back on.
  if (_adServiceOff) return;
  _adServiceOff = true;
  Log::Warning("ADS: [" + HttpRequest::LogName(_adServiceHost) + "] the ad service cannot be reached (" + why +
               "): no web banner and no cross-promotion in this run");
}

// ---- Settings ---------------------------------------------------------------------------------

void AdController::OnValidate() {
  // The ids are cleaned in place. A new id setting has to join this list, or it reaches the SDK
  // exactly as typed in the file.
  for (std::string* id : {&_androidAdmobAppId, &_iOSAdmobAppId, &_androidAdmobBannerId, &_iOSAdmobBannerId,
                          &_androidAdmobInterstitialId, &_iOSAdmobInterstitialId, &_androidAdmobRewardBasedVideoId,
                          &_iOSAdmobRewardBasedVideoId})
    *id = StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(*id));
}

void AdController::Load(ContentFile& file, AdController& c) {
  file.Read("adServiceHost", c._adServiceHost);
  // Comes after the read so that the override wins, and before the object wakes, when Setup joins
  // host and path.
  if (const auto& host = AdServiceOverride()) c._adServiceHost = *host;
  file.Read("feedPath", c._feedPath);
  file.Read("aesKey", c._aesKey);
  file.Read("aesIvBase64", c._aesIvBase64);
  file.Read("androidQuorvaneId", c._androidQuorvaneId);
  file.Read("iOSQuorvaneId", c._iOSQuorvaneId);
  std::string position;
  file.Read("adPosition", position);
  // A missing or empty position keeps the member's default, and so does an unknown one, which is
  // logged.
  if (!position.empty()) {
    if (auto p = ka::BannerView::ParsePosition(position)) c._adPosition = *p;
    else Log::Error("ADS: [services.json] unknown adPosition '" + position + "', the banner stays at the bottom");
  }
  file.Read("androidAdmobAppId", c._androidAdmobAppId);
  file.Read("iOSAdmobAppId", c._iOSAdmobAppId);
  file.Read("admobBannerAd", c._admobBannerAd);
  file.Read("androidAdmobBannerId", c._androidAdmobBannerId);
  file.Read("iOSAdmobBannerId", c._iOSAdmobBannerId);
  file.Read("admobInterstitialAd", c._admobInterstitialAd);
  file.Read("androidAdmobInterstitialId", c._androidAdmobInterstitialId);
  file.Read("iOSAdmobInterstitialId", c._iOSAdmobInterstitialId);
  file.Read("admobRewardBasedVideoAd", c._admobRewardBasedVideoAd);
  file.Read("androidAdmobRewardBasedVideoId", c._androidAdmobRewardBasedVideoId);
  file.Read("iOSAdmobRewardBasedVideoId", c._iOSAdmobRewardBasedVideoId);
  file.Read("admobRewardBasedVideoRewardAmount", c._admobRewardBasedVideoRewardAmount, ContentFile::NotNegative);
  file.Read("secondsUntilNextInterstitial", c._secondsUntilNextInterstitial, ContentFile::NotNegative);
  // Runs last because it cleans the ids that were just read.
  c.OnValidate();
}

// ---- The scene objects ------------------------------------------------------------------------

AdController& AdController::Build(GameObject& root) {
  // The canvas, the banner element and the web view come before the controller wakes: it wakes
  // when `root` is next active (now, if it was active already).
  const bool active = root.activeSelf();
  // An object added to an active root would wake as soon as it is added, before its banner element
  // is assigned.
  root.SetActive(false);
  GameObject& canvasObject = root.CreateChildAs<RectTransform>("Advertisement Canvas");
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(100);
  CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
  // In this mode one unit is one pixel times the factor set by UpdateAdCanvasScalar, so an element
  // 320 units wide covers 640 pixels at a factor of 2.
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  // The web banner keeps inside the safe area, as the SDK's banner does.
  GameObject& safeArea = canvasObject.CreateChildAs<RectTransform>("Safe Area");
  safeArea.AddComponent<SafeAreaFitter>();
  GameObject& banner = safeArea.CreateChildAs<RectTransform>("Custom Banner Advertisement");
  banner.GetComponent<RectTransform>()->SetSizeDelta({static_cast<float>(AdSize::Banner().width),
                                                      static_cast<float>(AdSize::Banner().height)});
  // A web view already on the root is kept, so a caller can supply another kind beforehand.
  if (!root.GetComponent<WebView>()) root.AddComponent<DesktopWebView>();
  AdController& controller = root.AddComponent<AdController>();
  // Must be assigned before the root is active again, since Setup takes the banner's rect
  // transform from it.
  controller._customBannerAdvertisementGameObject = &banner;
  // With an active root, Awake and Setup run inside this call, before the caller receives the
  // controller. A caller that wants to fill it through Load first has to pass an inactive root and
  // activate it afterwards.
  root.SetActive(active);
  return controller;
}

}  // namespace ka
