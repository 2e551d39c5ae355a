/*
 * Fetches a web page, then the picture it names, and draws that picture or the page's text in the
 * view's frame. The two requests run one after the other and are polled by Advance, which OnLoad,
 * Update, Draw and pageState call. A finished request moves the state from Loading to Picture,
 * Text or Failed, and Draw paints by that state. Picture bytes wait in memory until Draw has a
 * renderer to make a texture with. Update turns clicks on the frame into following the page's
 * link, which may load a new page into this same view.
 */
#include "platform/sdk/desktop_web_view.h"

#include <algorithm>
#include <cmath>

#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/picture_check.h"
#include "platform/render/render_system.h"

namespace ka {

void DesktopWebView::Awake() {
  _render = RenderSystem::Current();
  // The callback holds `this`, so OnDestroy has to remove the layer. Without a render system there
  // is no layer, and pages still load through Update and pageState.
  if (_render) _layer = _render->AddLayer(kLayer, "web view", [this](Renderer& r) { Draw(r); });
}

void DesktopWebView::OnDestroy() {
  if (_pageRequest) _pageRequest->Abort();
  if (_pictureRequest) _pictureRequest->Abort();
  ReleasePicture();
  // The stored pointer is used only while it is still the current render system; one that has been
  // replaced is not touched.
  if (_render && _render == RenderSystem::Current()) _render->RemoveLayer(_layer);
  _render = nullptr;
}

void DesktopWebView::OnLoad(const std::string& url) {
  if (_pageRequest) _pageRequest->Abort();
  if (_pictureRequest) _pictureRequest->Abort();
  // The page request is overwritten below, but this one has to be dropped here, or the old page's
  // picture could arrive on the new page.
  _pictureRequest.reset();
  ReleasePicture();
  _page = BannerPage{};
  _state = PageState::Loading;
  _pageRequest = HttpRequest::Get(url);
  _pageRequest->SendWebRequest();
  Advance();  // a refused address ends at once
}

DesktopWebView::PageState DesktopWebView::pageState() {
  Advance();
  return _state;
}

void DesktopWebView::Advance() {
  // The page comes first because it may start the picture request; if that one ends at once, the
  // next line handles it in the same call.
  if (_pageRequest && _pageRequest->isDone()) PageArrived();
  if (_pictureRequest && _pictureRequest->isDone()) PictureArrived();
}

void DesktopWebView::PageArrived() {
  // Moving the request out empties the member, so the next Advance does not handle the same answer
  // twice.
  const std::shared_ptr<HttpRequest> r = std::move(_pageRequest);
  // Only a 200 counts as a page: a 204, for example, fails with "answer 204".
  if (r->isNetworkError() || r->isHttpError() || r->responseCode() != 200) {
    Fail(r->isNetworkError() ? r->error() : "answer " + std::to_string(r->responseCode()));
    return;
  }
  _page = BannerPage::Parse(r->downloadHandler().text(), r->url());
  if (!_page.refused.empty())
    Log::Warning("WEBVIEW: [" + HttpRequest::LogName(r->url()) + "] left out of the page: " + _page.refused);
  if (!_page.picture.empty()) {
    // The state stays Loading until the picture is in; the page's text is kept as the fallback.
    _pictureRequest = HttpRequest::GetTexture(_page.picture);
    _pictureRequest->SendWebRequest();
  } else if (!_page.text.empty()) {
    _state = PageState::Text;
  } else {
    Fail("the page has no picture and no text");
  }
}

void DesktopWebView::PictureArrived() {
  const std::shared_ptr<HttpRequest> r = std::move(_pictureRequest);
  std::string why;
  if (r->isNetworkError()) {
    why = r->error();
  } else if (r->isHttpError()) {
    why = "answer " + std::to_string(r->responseCode());
  } else if (!r->downloadHandler().isPng()) {
    why = "not a PNG";
  } else {
    // An empty `why` after these checks means the picture is accepted; the size limit applies
    // here, before Draw decodes anything.
    CheckPicture(r->downloadHandler().data(), kMaxPicturePixels, &why);
  }
  if (!why.empty()) {
    Log::Warning("WEBVIEW: [" + HttpRequest::LogName(r->url()) + "] picture not shown: " + why);
    if (!_page.text.empty()) {
      _state = PageState::Text;
    } else {
      Fail("nothing else to show");
    }
    return;
  }
  _pictureBytes = r->downloadHandler().text();
  _state = PageState::Picture;
}

void DesktopWebView::Fail(const std::string& why) {
  Log::Warning("WEBVIEW: [" + HttpRequest::LogName(url()) + "] cannot show the page: " + why);
  _state = PageState::Failed;
}

void DesktopWebView::ReleasePicture() {
  // The texture goes back only to the renderer that made it, and only while that renderer is
  // current; otherwise the handle is just forgotten.
  if (_texture != kNoTexture && _textureOwner && _textureOwner == Renderer::Current()) _textureOwner->ReleaseTexture(_texture);
  _texture = kNoTexture;
  _textureOwner = nullptr;
  _pictureBytes.clear();
}

void DesktopWebView::Update() {
  Advance();
  // Clicks count only once the view is fully in. Halfway through a 0.4 s fade visibleAmount is
  // 0.5, so a press made then is forgotten.
  if (!shown() || visibleAmount() < 1.0f || _page.link.empty()) {
    _pressInside = false;
    return;
  }
  const Rect area = drawnFrame();
  const Vector2 mouse{Input::mousePosition().x, Input::mousePosition().y};
  bool clicked = false;
  // A click must start and end inside the frame. Down is tested before up, so both in one frame
  // still count.
  if (Input::GetMouseButtonDown(0)) _pressInside = area.Contains(mouse);
  if (Input::GetMouseButtonUp(0) && _pressInside && area.Contains(mouse)) clicked = true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.phase == Touch::TouchPhase::Began) _pressInside = area.Contains(t.position);
    if (t.phase == Touch::TouchPhase::Ended && _pressInside && area.Contains(t.position)) clicked = true;
  }
  // Mouse and touch share one flag, so a tap reported as both in the same frame opens the link
  // once.
  if (clicked) {
    _pressInside = false;
    OpenLink();
  }
}

void DesktopWebView::OpenLink() {
  const std::string link = _page.link;
  if (switches().openLinksInExternalBrowser) {
    Application::OpenURL(link);  // logs and refuses what it does not allow
  } else if (Application::IsAllowedURL(link) && (link.starts_with("http://") || link.starts_with("https://"))) {
    Load(link);
  } else {
    Log::Warning("WEBVIEW: link not followed: only http and https load in the view");
  }
}

void DesktopWebView::Draw(Renderer& renderer) {
  // Runs before the enabled check, so a disabled view still finishes its downloads.
  Advance();
  if (!isActiveAndEnabled()) return;
  const float alpha = drawnAlpha();
  if (alpha <= 0.0f) return;
  const Rect area = drawnFrame();
  if (area.width <= 0.0f || area.height <= 0.0f) return;
  // Decoding is tried once per picture: the bytes are cleared whatever the result, and a failure
  // moves the state on to Text or Failed.
  if (_state == PageState::Picture && _texture == kNoTexture && !_pictureBytes.empty()) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(_pictureBytes.data());
    _texture = renderer.LoadTextureFromMemory({bytes, _pictureBytes.size()}, "webview:" + _page.picture);
    _textureOwner = &renderer;
    _pictureBytes.clear();
    if (_texture == kNoTexture) {
      Log::Warning("WEBVIEW: [" + HttpRequest::LogName(_page.picture) + "] picture cannot be decoded");
      _state = _page.text.empty() ? PageState::Failed : PageState::Text;
    }
  }
  renderer.PushClipRect(area);
  if (_state == PageState::Picture && _texture != kNoTexture) {
    TexturedQuad q;
    q.texture = _texture;
    q.dest = QuadPlacement::FromRect(area);
    q.tint = Color{1, 1, 1, alpha};
    renderer.DrawTexture(q);
  } else if (_state == PageState::Text) {
    FontStyle font;
    // Text is 30% of the frame's height but at least 8: a 50 pixel strip gives 15, a 20 pixel
    // strip gives 8 rather than 6.
    font.size = std::max(8.0f, std::round(area.height * 0.3f));
    const Vector2 extent = renderer.MeasureText(font, _page.text);
    TextRun run;
    run.text = _page.text;
    run.font = font;
    run.color = Color{1, 1, 1, alpha};
    // Centred, with a left margin of at least 4. In a 320 wide frame, text 200 wide starts at 60;
    // text 400 wide starts at 4, and the clip rectangle cuts its end.
    run.position = {std::round(area.x + std::max(4.0f, (area.width - extent.x) * 0.5f)),
                    std::round(area.center().y + extent.y * 0.5f)};
    ColoredQuad back;
    back.dest = QuadPlacement::FromRect(area);
    back.color = Color{0.12f, 0.14f, 0.16f, alpha};
    renderer.DrawRect(back);
    renderer.DrawText(run);
  }
  renderer.PopClipRect();
}

}  // namespace ka
