// DesktopWebView: the web view of the desktop build. It fetches the page over HTTP and shows what
// a banner page holds inside the frame: its picture, or else its text; a page it cannot show
// leaves the frame empty (one log line says why). A click on a page with a link opens the link:
// through Application::OpenURL when links go to the external browser (the opener refuses schemes
// it does not allow), else by loading it here.
//
// It draws through the RenderSystem that is current when it wakes, over the world and under the
// UI, as the test banner does: an overlay's shade dims it with the round.
#pragma once
#include <memory>
#include <string>

#include "platform/net/http_request.h"
#include "platform/render/renderer.h"
#include "platform/sdk/banner_page.h"
#include "platform/sdk/web_view.h"

namespace ka {

class RenderSystem;

class DesktopWebView final : public WebView {
 public:
  enum class PageState { Empty, Loading, Failed, Text, Picture };

  static constexpr int kLayer = 98;
  /// A banner's picture is a strip a few hundred pixels wide; a bigger one is refused before it is
  /// decoded.
  static constexpr int kMaxPicturePixels = 2048;

  /// What the page has come to (finishing downloads that ended).
  PageState pageState();
  const BannerPage& page() const { return _page; }
  /// The picture's texture once drawn with a renderer (kNoTexture before, or without one).
  TextureHandle texture() const { return _texture; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "DesktopWebView"; }

 protected:
  void OnLoad(const std::string& url) override;

 private:
  void Advance();
  void PageArrived();
  void PictureArrived();
  void Fail(const std::string& why);
  void Draw(Renderer& renderer);
  void ReleasePicture();
  void OpenLink();

  PageState _state = PageState::Empty;
  std::shared_ptr<HttpRequest> _pageRequest;
  std::shared_ptr<HttpRequest> _pictureRequest;
  BannerPage _page;
  std::string _pictureBytes;  // until a renderer makes it a texture
  TextureHandle _texture = kNoTexture;
  Renderer* _textureOwner = nullptr;
  RenderSystem* _render = nullptr;
  std::uint64_t _layer = 0;
  bool _pressInside = false;
};

}  // namespace ka
