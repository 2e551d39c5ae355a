/*
 * Runs a panel that promotes one other game at a time. Awake takes the panel variant and requests
 * the list; the answer fills the id lists and ends in HideCrossPromotion, which is also where the
 * next game is chosen and its icon download begins. _updateCrossPromotionGame asks for that
 * choice, and _crossPromotionGameLoaded tells that the icon on the panel belongs to it.
 * DisplayCrossPromotion fetches nothing and only checks these results. A tap uses the game up,
 * opens its link and hides the panel, which starts the next round.
 */
#include "services/ui_marketing_controller.h"

#include <algorithm>

#include "audio/audio_controller.h"
#include "core/game_controller.h"
#include "debug/debug_log.h"
#include "effects/ui_rect_transform_punch_scale_animator.h"
#include "platform/io/content.h"
#include "platform/device/application.h"
#include "platform/net/http_request.h"
#include "platform/render/picture_check.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/singleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progress/save_game_controller.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"
#include "services/cross_promotion.h"
#include "services/ui_privacy_controller.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "util/list_extension.h"

namespace ka {

UIMarketingController* UIMarketingController::Instance = nullptr;

namespace {

using CrossPromotionType = UIMarketingController::CrossPromotionType;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

void Warn(const std::string& what, const std::string& message) {
  Debug::LogWarning("MARKETING: [" + what + "] " + message);
}

// Left and Right move horizontally, Bottom vertically. SetPanelPosition and SlideTo both ask here,
// so a jump and a slide use the same axis.
bool AlongX(CrossPromotionType type) { return type != CrossPromotionType::Bottom; }

}  // namespace

UIMarketingController::~UIMarketingController() {
  // No one waits for these answers any more.
  if (_listRequest) _listRequest->Abort();
  if (_iconRequest) _iconRequest->Abort();
  ReleaseInstance(this, Instance);
}

// ---- Hooks -----------------------------------------------------------------------------------

void UIMarketingController::Awake() {
  // A second copy runs its own panel but never answers for the game.
  ClaimInstance(this, Instance, /*survive=*/false, SingletonRule::KeepFirst);

  // All variants go off first, so that only the chosen one is switched on below.
  for (GameObject* variant : {_crossPromotionBottomGameObject, _crossPromotionLeftGameObject, _crossPromotionRightGameObject})
    if (variant) variant->SetActive(false);
  _crossPromotionGameObject = Variant(_crossPromotionType);
  if (!_crossPromotionGameObject) {
    Warn("panel", "none for the chosen side; cross-promotion stays off");
    return;
  }
  _crossPromotionGameObject->SetActive(true);
  // Null when the panel's transform is not a RectTransform; SetPanelPosition and SlideTo then do
  // nothing.
  _crossPromotionRectTransform = dynamic_cast<RectTransform*>(&_crossPromotionGameObject->transform());

  SetPanelPosition(HiddenPosition(_crossPromotionType));

  // Either search may come back empty: SetIcon then refuses the icon with a reason, and the pulse
  // calls are skipped.
  if (auto* panel = _crossPromotionGameObject->GetComponentInChildren<CrossPromotion>(/*includeInactive=*/true))
    _crossPromotionIconRawImage = panel->RawIconImage();
  _uiCrossPromotionRectTransformPunchScaleAnimator =
      _crossPromotionGameObject->GetComponentInChildren<UIRectTransformPunchScaleAnimator>(/*includeInactive=*/true);

  // Comes last because the answer ends in HideCrossPromotion, which works on the panel links set
  // above.
  SetupCrossPromotionGameData();
}

// ---- The list --------------------------------------------------------------------------------

void UIMarketingController::SetupCrossPromotionGameData() {
  AdController* ads = AdController::Instance;
  if (!GameController::CheckInternetAvailability()) {  // nothing is fetched in this run
    if (ads) ads->AdServiceUnreachable("no internet");
    return;
  }
  if (!ads) {
    Warn("cross-promotion list", "no ad controller to ask for it");
    return;
  }
  if (!ads->AdServiceOn()) return;  // said once already
  const int ownId = Application::platform() == Application::PlatformType::IOS ? ads->IOSQuorvaneId()
                                                                               : ads->AndroidQuorvaneId();
  // Kept in a member so that the destructor can abort it and Busy can report it.
  _listRequest = HttpRequest::Get(ads->AdServiceHost() + _crossPromotionPath + std::to_string(ownId));
  StartRoutine(RequestCrossPromotionGameData(this, _listRequest, ownId));
}

Routine UIMarketingController::RequestCrossPromotionGameData(UIMarketingController* self,
                                                             std::shared_ptr<HttpRequest> request, int ownId) {
  co_await request->SendWebRequest();
  // The routine's own shared_ptr keeps the request alive for the reads below, while Busy already
  // stops counting it.
  self->_listRequest.reset();
  const std::string where = HttpRequest::LogName(request->url());
  if (request->isNetworkError()) {
    // The ad service is out of reach: said once for everything asked of it.
    if (AdController* ads = AdController::Instance) ads->AdServiceUnreachable(request->error());
    else Warn(where, "cross-promotion list not received: " + request->error());
  } else if (request->isHttpError()) {
    Warn(where, "cross-promotion list not received: answer " + std::to_string(request->responseCode()));
  } else {
    std::string error;
    std::optional<ka::CrossPromotionData> data = CrossPromotionData::Parse(request->downloadHandler().text(), &error);
    if (data) {
      self->ReceiveCrossPromotionData(std::move(*data), ownId);
    } else {
      Warn(where, "cross-promotion list refused: " + error);
    }
  }
  // Runs after success and failure alike. _updateCrossPromotionGame starts out true, so the first
  // hide that finds games available picks one and loads its icon; without games it only puts the
  // panel away.
  self->HideCrossPromotion();
}

// Merges the games into the dictionary and derives both id lists from it. Example: ids 12, 7 and
// 11 arrive, the own id is 11 and 7 was tapped before; _pidList becomes 7, 12 and
// _availablePidList becomes 12.
void UIMarketingController::ReceiveCrossPromotionData(ka::CrossPromotionData data, int ownId) {
  for (const CrossPromotionGameData& game : data.CrossPromotionGameDataList) {
    if (_crossPromotionGameDataDictionary.contains(game.Pid)) continue;  // the first one wins
    ListExtension::AddToFront(_pidList, game.Pid);
    _crossPromotionGameDataDictionary.emplace(game.Pid, game);
  }
  ListExtension::SortLowestToHighest(_pidList);
  // Must come before SetupAvailablePidList, which copies from _pidList. The dictionary still holds
  // the own game, but picks are made from the available ids, so it is not chosen.
  std::erase(_pidList, ownId);
  SetupAvailablePidList();
  _crossPromotionData = std::move(data);
}

void UIMarketingController::SetupAvailablePidList() {
  static const std::vector<int> kNone;
  const SaveGameData* record = SaveGameController::Record();
  // Without a save record no game counts as tapped.
  const std::vector<int>& used = record ? record->CrossPromotionUsedPidList : kNone;
  _availablePidList.clear();
  for (int pid : _pidList)
    if (!Contains(used, pid) && !Contains(_availablePidList, pid)) _availablePidList.push_back(pid);
}

void UIMarketingController::SetupCrossPromotion() {
  // HideCrossPromotion calls this only when the list has entries. An id that the dictionary does
  // not know leaves the previous selection in place.
  const int pid = ListExtension::GetRandomItem(_availablePidList);
  const auto it = _crossPromotionGameDataDictionary.find(pid);
  if (it != _crossPromotionGameDataDictionary.end()) _selectedCrossPromotionGameData = it->second;
}

// ---- The icon --------------------------------------------------------------------------------

void UIMarketingController::StartIconSequence() {
  // Only the newest download may set the icon: the one before it belonged to another game.
  if (_iconRoutine) StopRoutine(_iconRoutine);
  _iconRoutine = 0;
  if (_iconRequest) _iconRequest->Abort();
  _iconRequest.reset();
  // Tested after the old download is dropped, so with nothing selected no icon is left on its way.
  if (!_selectedCrossPromotionGameData) return;
  _iconRequest = HttpRequest::GetTexture(_selectedCrossPromotionGameData->ImageURL);
  _iconRoutine = StartRoutine(GetPNG(this, _iconRequest));
}

Routine UIMarketingController::GetPNG(UIMarketingController* self, std::shared_ptr<HttpRequest> request) {
  co_await request->SendWebRequest();
  // StartIconSequence stores each new request in _iconRequest, so a routine that finds another
  // pointer there is outdated and must touch neither the icon nor the flags.
  if (self->_iconRequest != request) co_return;  // replaced meanwhile
  self->_iconRequest.reset();
  self->_iconRoutine = 0;
  std::string why;
  if (request->isNetworkError()) {
    why = request->error();
  } else if (request->isHttpError()) {
    why = "answer " + std::to_string(request->responseCode());
  } else if (self->SetIcon(*request, why)) {
    // The one place that sets this flag; until then DisplayCrossPromotion refuses to show the
    // panel.
    self->_crossPromotionGameLoaded = true;
    co_return;
  }
  Warn(HttpRequest::LogName(request->url()), "icon not used: " + why);
  // The hide that began this download has cleared _updateCrossPromotionGame, so this one does not
  // go on to another game unless UpdateCrossPromotionGame was called in the meantime.
  self->HideCrossPromotion();
}

bool UIMarketingController::SetIcon(const HttpRequest& request, std::string& why) {
  const DownloadHandler& body = request.downloadHandler();
  if (!body.isPng()) {
    why = "not a PNG";
    return false;
  }
  // Checked before decoding: a small file may claim a picture that would not fit in memory, or
  // chunks that run past its end.
  if (CheckPicture(body.data(), kMaxIconPixels, &why).width <= 0) return false;
  if (!_crossPromotionIconRawImage) {
    why = "the panel has no icon image";
    return false;
  }
  // One texture per icon address: the same game's icon shown again reuses it.
  const std::string key = "crosspromotion:" + request.url();
  // Without a renderer the upload is skipped and Sprite::Create alone decides whether the picture
  // is usable.
  if (Renderer* renderer = Renderer::Current()) {
    if (renderer->LoadTextureFromMemory(body.data(), key) == kNoTexture) {
      why = "the PNG does not decode";
      return false;
    }
  }
  // Gets its own copy of the bytes, because the request's buffer belongs to the download, and the
  // same key as the texture.
  Sprite* sprite = Sprite::Create(key, std::vector<std::uint8_t>(body.data().begin(), body.data().end()));
  if (!sprite) {
    why = "the PNG does not read as a picture";
    return false;
  }
  // Reached only when every check has passed, so a refused icon leaves the previous picture on the
  // image; the loaded flag, still false, keeps that picture from being shown for the new game.
  _crossPromotionIconRawImage->SetSprite(sprite);
  return true;
}

// ---- The panel -------------------------------------------------------------------------------

void UIMarketingController::DisplayCrossPromotion() {
  if (!GameController::CheckInternetAvailability()) return;
  if (UIPrivacyController::Instance &&
      UIPrivacyController::Instance->AgeRange() == UIPrivacyController::AgeRangeType::YoungerThanThirteen)
    return;
  if (_availablePidList.empty() || !_selectedCrossPromotionGameData) return;
  const int pid = _selectedCrossPromotionGameData->Pid;
  // Ids of 0 and below are refused, which covers a game that came without a Pid. The list test
  // covers a selected game that has been tapped since and is no longer available.
  if (pid <= 0 || !Contains(_availablePidList, pid)) return;
  if (!UIController::Instance || UIController::Instance->ActiveUI() != UIController::UIType::MainMenu) return;
  // The icon on the panel must be the selected game's, or the tap would open another game.
  if (!_crossPromotionGameLoaded) return;
  if (!_crossPromotionGameObject) return;

  // The last hide switched the object off and left it at the hidden position, so it must be active
  // again before it slides, on the right side from 85 to -8.
  _crossPromotionGameObject->SetActive(true);
  SlideTo(ShownPosition(_crossPromotionType), kDisplayDuration);
  if (_uiCrossPromotionRectTransformPunchScaleAnimator) _uiCrossPromotionRectTransformPunchScaleAnimator->StartAnimation();
  _crossPromotionDisplayed = true;
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIMarketingCrossPromotionSaw");
}

void UIMarketingController::HideCrossPromotion() {
  // A duration of zero also ends a slide still under way, which would otherwise go on moving the
  // panel back into view.
  SlideTo(HiddenPosition(_crossPromotionType), 0.0f);
  if (_uiCrossPromotionRectTransformPunchScaleAnimator) _uiCrossPromotionRectTransformPunchScaleAnimator->StopAnimation();

  // With no game available the flag stays true, so the wish for a new game is kept for a later
  // hide that finds one.
  if (!_availablePidList.empty() && _updateCrossPromotionGame) {
    // Cleared before the new game is selected: from here until GetPNG succeeds, the picture on the
    // panel may belong to the game before.
    _crossPromotionGameLoaded = false;
    _updateCrossPromotionGame = false;
    SetupCrossPromotion();
    StartIconSequence();
  }
  // With no game left the panel is put away all the same, so CrossPromotionDisplayed never
  // claims a panel that is off screen.
  _crossPromotionDisplayed = false;
  if (_crossPromotionGameObject) _crossPromotionGameObject->SetActive(false);
}

void UIMarketingController::CrossPromotionClicked() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  if (!_selectedCrossPromotionGameData) {
    Warn("panel", "tapped with no game on it");
    return;
  }
  const CrossPromotionGameData game = *_selectedCrossPromotionGameData;

  // Taken out for this run here and recorded in the save for later ones, where
  // SetupAvailablePidList filters it out. Without a save controller the tap counts for this run
  // only.
  std::erase(_availablePidList, game.Pid);
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().CrossPromotionUsedPidList.push_back(game.Pid);
    save->SaveGame();
  }

  const std::string link = StoreLink(game.RedirectURL, Application::platform() == Application::PlatformType::IOS);
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent("UIMarketingCrossPromotionClicked");
  if (link.empty()) Warn("game " + std::to_string(game.Pid), "the promoted game has no store link");
  else Application::OpenURL(link);  // refuses, with a log line, what it does not allow

  // The tapped id has to be off the available list by now, or the random pick in this hide could
  // return the same game. After the last game the list is empty: no download starts, and
  // DisplayCrossPromotion stops at its empty-list test.
  _updateCrossPromotionGame = true;
  HideCrossPromotion();
}

std::string UIMarketingController::StoreLink(const std::string& redirectURL, bool iOS) {
  std::string link = redirectURL;
  if (!iOS || link.empty() || link.find("mt=8") != std::string::npos) return link;
  // Without parameters to keep behind it the mark goes at the end: "game" becomes "game?mt=8".
  if (link.find('&') == std::string::npos) return link + "?mt=8";
  static constexpr std::string_view kFrom = "&utm_campaign";
  static constexpr std::string_view kTo = "?mt=8&utm_campaign";
  // The search resumes behind the inserted text, because kTo itself contains kFrom and would be
  // found again without end. Example: in "game&utm_campaign=a" the match is at 4, the result is
  // "game?mt=8&utm_campaign=a", and the next search starts at 4 + 18 = 22.
  for (std::size_t at = link.find(kFrom); at != std::string::npos; at = link.find(kFrom, at + kTo.size()))
    link.replace(at, kFrom.size(), kTo);
  return link;
}

bool UIMarketingController::Busy() const { return _listRequest != nullptr || _iconRequest != nullptr; }

// The sign points outward from the panel's edge: positive x for the right, negative x for the
// left, negative y for the bottom. At kEdgeScale 3.3, 85 units are 280.5 pixels of a 1920 x 1080
// screen.
float UIMarketingController::HiddenPosition(CrossPromotionType type) {
  switch (type) {
    case CrossPromotionType::Right: return 85.0f;
    case CrossPromotionType::Left: return -85.0f;
    case CrossPromotionType::Bottom: return -85.0f;
  }
  return 0.0f;
}

float UIMarketingController::ShownPosition(CrossPromotionType type) {
  switch (type) {
    case CrossPromotionType::Right: return -8.0f;
    case CrossPromotionType::Left: return 8.0f;
    case CrossPromotionType::Bottom: return 24.0f;
  }
  return 0.0f;
}

void UIMarketingController::SetPanelPosition(float position) {
  if (!_crossPromotionRectTransform) return;
  _crossPromotionRectTransform->SetAnchoredPosition(AlongX(_crossPromotionType) ? Vector2{position, 0.0f}
                                                                                : Vector2{0.0f, position});
}

void UIMarketingController::SlideTo(float position, float duration) {
  // The running sequence has to end first, or two of them would write the same position in turn.
  _crossPromotionAnimationSequence.Kill();
  _crossPromotionAnimationSequence = Sequence{};
  RectTransform* rect = _crossPromotionRectTransform;
  if (!rect) return;
  if (duration <= 0.0f) {
    SetPanelPosition(position);  // "at once" does not wait for a tween step
    return;
  }
  const bool alongX = AlongX(_crossPromotionType);
  // The tween may outlive the panel, so both callbacks go through a weak reference; once the panel
  // is gone the getter answers 0 and the setter does nothing.
  Weak<RectTransform> target(rect);
  Tween slide = Tween::To(
      [target, alongX] { return target ? (alongX ? target->anchoredPosition().x : target->anchoredPosition().y) : 0.0f; },
      [target, alongX](float p) {
        if (target) target->SetAnchoredPosition(alongX ? Vector2{p, 0.0f} : Vector2{0.0f, p});
      },
      position, duration);
  // OutBack runs a little past the end position and then settles back on it.
  slide.SetEase(Ease::OutBack);
  // Menus move in real time: the menu may come up while the round's time still stands still.
  _crossPromotionAnimationSequence = Sequence::Create();
  _crossPromotionAnimationSequence.Append(slide).SetUpdate(true).SetTarget(rect).Play();
}

// May return null for a variant that was not linked; Awake then leaves the whole panel off.
GameObject* UIMarketingController::Variant(CrossPromotionType type) const {
  switch (type) {
    case CrossPromotionType::Bottom: return _crossPromotionBottomGameObject;
    case CrossPromotionType::Left: return _crossPromotionLeftGameObject;
    case CrossPromotionType::Right: return _crossPromotionRightGameObject;
  }
  return nullptr;
}

// ---- Content and scene -----------------------------------------------------------------------

void UIMarketingController::Load(ContentFile& file, UIMarketingController& controller) {
  file.Read("crossPromotionPath", controller._crossPromotionPath);
  // The names stand in the order of the enum values: Bottom 0, Left 1, Right 2. Keep the two in
  // step.
  file.ReadEnum("crossPromotionType", controller._crossPromotionType, {"Bottom", "Left", "Right"});
}

UIMarketingController& UIMarketingController::Build(GameObject& parent) {
  GameObject& root = UiBuild().Stretch(parent, "UI Marketing Controller").gameObject();
  root.SetActive(false);  // wakes with every link in place
  auto& controller = root.AddComponent<UIMarketingController>();
  UIMarketingController* c = &controller;
  // One callback serves all three variants. It holds a plain pointer to the controller, which sits
  // on the root object that the panels are built under.
  auto clicked = [c] { c->CrossPromotionClicked(); };
  controller._crossPromotionBottomGameObject = &CrossPromotion::BuildPanel(root, CrossPromotionType::Bottom, clicked);
  controller._crossPromotionLeftGameObject = &CrossPromotion::BuildPanel(root, CrossPromotionType::Left, clicked);
  controller._crossPromotionRightGameObject = &CrossPromotion::BuildPanel(root, CrossPromotionType::Right, clicked);
  root.SetActive(true);
  return controller;
}

}  // namespace ka
