/*
 * Tests the web view at two levels. A fake view covers the switches, the frame it follows and its
 * fades and slides; the desktop view fetches banner pages over HTTP from an ad service process on
 * this machine, draws them and passes clicked links to the URL opener. Fetching takes real time,
 * so those tests load a page and then step frames until its state is no longer Loading. It ends as
 * a picture, as text or as failed, and pixels, texture and opened links are checked against that.
 */
#include "platform/sdk/web_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/io/base64.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/io/rijndael256.h"
#include "platform/io/url.h"
#include "testkit/ad_service_process.h"
#include "platform/net/http_client.h"
#include "platform/render/screen.h"
#include "platform/sdk/desktop_web_view.h"
#include "platform/sdk/fake_web_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "testkit/engine_fixture.h"
#include "testkit/ui_fixture.h"
#include "testkit/headless_drawing.h"
#include "testkit/pictures.h"
#include "testkit/watchdog.h"

namespace ka {
namespace {

using Edge = WebView::TransitionEdge;
using test::DrawingOptions;
using test::HeadlessDrawing;
using test::PixelUp;

class WebViewTest : public test::EngineFixture {};

TEST_F(WebViewTest, KeepsWhatTheGameSet) {
  auto& view = scene().CreateObject("ads").AddComponent<FakeWebView>();
  Rect banner{10, 0, 320, 50};
  // The function is kept and holds the local by reference, so banner has to live as long as the
  // view asks for its frame.
  view.SetReferenceFrame([&banner] { return banner; });
  banner.x = 40;  // the reference is read when needed, not copied
  EXPECT_EQ(view.frame(), (Rect{40, 0, 320, 50}));
  view.SetShowHorizontalScrollBar(false);
  view.SetBouncesEnabled(false);
  view.SetOpenLinksInExternalBrowser(true);
  EXPECT_FALSE(view.switches().showHorizontalScrollBar);
  EXPECT_TRUE(view.switches().showVerticalScrollBar);
  EXPECT_FALSE(view.switches().bouncesEnabled);
  EXPECT_TRUE(view.switches().openLinksInExternalBrowser);

  view.Load("http://127.0.0.1/ad");
  // Show and Hide return whether they changed anything: hiding a hidden view or showing a visible
  // one gives false. The refused second Show is not counted either, so shows() ends at 1.
  EXPECT_FALSE(view.Hide(false, Edge::None, 0.4f));  // hidden at first
  EXPECT_TRUE(view.Show(false, Edge::None, 0.4f));
  EXPECT_FALSE(view.Show());
  EXPECT_EQ(view.visibleAmount(), 1.0f);  // no fade and no slide: at once
  EXPECT_EQ(view.loads(), std::vector<std::string>{"http://127.0.0.1/ad"});
  EXPECT_EQ(view.shows(), 1);
}

TEST_F(WebViewTest, FollowsItsBannerElementOnTheScreen) {
  Screen::SetSize(1280, 720);
  GameObject& canvas = scene().CreateObjectAs<RectTransform>("Ad Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& element = canvas.CreateChildAs<RectTransform>("Custom Banner");
  auto& rt = static_cast<RectTransform&>(element.transform());
  rt.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  rt.SetPivot({0.5f, 0.0f});
  rt.SetSizeDelta({640, 100});
  auto& view = scene().CreateObject("ads").AddComponent<FakeWebView>();
  view.SetReferenceRectTransform(&rt);
  Step();
  // Centred at the bottom: (1280 - 640) / 2 = 320. At the top, further down, y becomes 720 - 100 =
  // 620.
  EXPECT_EQ(view.frame(), (Rect{320, 0, 640, 100}));
  rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});  // the banner moves to the top
  rt.SetPivot({0.5f, 1.0f});
  Step();
  EXPECT_EQ(view.frame(), (Rect{320, 620, 640, 100}));
  DestroyImmediate(&element);
  // With its element destroyed the view reports an empty frame, although it was handed a plain
  // pointer to the transform.
  EXPECT_EQ(view.frame(), Rect{});
}

TEST_F(WebViewTest, FadesAndSlidesInRealTime) {
  auto& view = scene().CreateObject("ads").AddComponent<FakeWebView>();
  view.SetFrame({100, 0, 320, 50});
  // Game time stands still from here on, so any progress below comes from unscaled time.
  engine().SetTimeScale(0.0f);
  // Sliding in from the bottom starts one frame height lower, at y = 0 - 50. After 0.2 s of 0.4 s
  // half the way is done: alpha 0.5 and y = -25.
  view.Show(true, Edge::Bottom, 0.4f);
  EXPECT_EQ(view.drawnAlpha(), 0.0f);
  EXPECT_EQ(view.drawnFrame().y, -50.0f);
  Step(1, 0.2f);
  EXPECT_NEAR(view.drawnAlpha(), 0.5f, 1e-3);
  EXPECT_NEAR(view.drawnFrame().y, -25.0f, 1e-3);
  Step(1, 0.2f);
  EXPECT_EQ(view.drawnAlpha(), 1.0f);
  EXPECT_EQ(view.drawnFrame(), view.frame());
  // Slides out to the left by its own width without fading. After a quarter of the time it has
  // moved 320 / 4 = 80, from x = 100 to 20.
  view.Hide(false, Edge::Left, 0.4f);
  Step(1, 0.1f);
  EXPECT_NEAR(view.drawnFrame().x, 100.0f - 80.0f, 1e-3);
  Step(1, 0.3f);
  // No fade was asked for, yet the alpha is 0 once the slide is over, because the view is then
  // hidden.
  EXPECT_EQ(view.drawnAlpha(), 0.0f);
}

class DesktopWebViewTest : public test::UIFixture {
 protected:
  static constexpr int kW = 640, kH = 360;

  // Starting a process is slow, so the whole suite shares one. Tests must not leave state in it
  // that another test would notice.
  static void SetUpTestSuite() { service = new test::AdServiceProcess(); }
  static void TearDownTestSuite() { delete service; service = nullptr; }

  DesktopWebViewTest() : http(&engine()) {
    // Collects the links in place of opening a browser; returning true reports that the link was
    // opened.
    Application::SetUrlOpenerForTesting([this](const std::string& url) { opened.push_back(url); return true; });
    view = &scene().CreateObject("ads").AddComponent<DesktopWebView>();
    view->SetFrame({160, 0, 320, 50});
    view->SetOpenLinksInExternalBrowser(true);
  }
  ~DesktopWebViewTest() override {
    // A destructor's body runs before the members are destroyed, so the view goes while the HTTP
    // client and the drawing still exist.
    DestroyImmediate(&view->gameObject());
    // The opener captured this fixture and would otherwise be left pointing at a destroyed object.
    Application::SetUrlOpenerForTesting(nullptr);
  }
  // A failed ASSERT here keeps the test body from running. It cannot sit in the constructor,
  // because ASSERT needs a function it can return from.
  void SetUp() override { ASSERT_FALSE(service->url().empty()); ASSERT_TRUE(surface); }

  // Builds a banner request: the plain text is encrypted with the key and IV from the
  // services.json in the assets, so the service has to use the same pair to read it. The base can
  // be replaced to ask another service process.
  static std::string FeedUrl(const std::string& base = service->url()) {
    const auto text = Files::ReadAllText(std::string(KA_ASSETS_DIR) + "/data/services.json");
    const auto ads = Json::Parse(text.value_or("{}")).value_or(OrderedJson::object())["adController"];
    const std::string key = Json::Get<std::string>(ads, "aesKey").value_or("");
    const auto iv = Base64::Decode(Json::Get<std::string>(ads, "aesIvBase64").value_or("")).value_or(std::vector<std::uint8_t>{});
    const std::string plain = "3|kick arena|10.0.0.1|model|id";
    const auto cipher = Rijndael256::EncryptCbc(std::vector<std::uint8_t>(key.begin(), key.end()), iv,
                                                std::vector<std::uint8_t>(plain.begin(), plain.end()));
    // Base64 can contain '+', '/' and '=', which have meanings of their own in a query, so the
    // text is escaped as well.
    return base + "/ad?d=" + Url::Escape(Base64::Encode(cipher.value_or(std::vector<std::uint8_t>{}))) +
           "&p=u&size=320x50&type=0";
  }

  // Frames (with the network given real time) until the page has come to something.
  DesktopWebView::PageState Settle() {
    // The limit keeps a silent service from hanging the test: after 20 s the state returned is
    // still Loading, and the caller's comparison fails.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      Step();
      const auto state = view->pageState();
      if (state != DesktopWebView::PageState::Loading) return state;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return view->pageState();
  }
  std::array<std::uint8_t, 4> Pixel(int x, int yUp) { return PixelUp(drawing.Pixels(), x, yUp); }

  static test::AdServiceProcess* service;
  HttpClient http;
  HeadlessDrawing drawing{engine(), {.width = kW, .height = kH, .passes = DrawingOptions::Passes::Render}};
  HeadlessSurface* surface = drawing ? &drawing.surface() : nullptr;
  RenderSystem* render = drawing.render();
  DesktopWebView* view = nullptr;
  std::vector<std::string> opened;
};

test::AdServiceProcess* DesktopWebViewTest::service = nullptr;

TEST_F(DesktopWebViewTest, ShowsTheBannerPictureAndOpensItsLinkWhenClicked) {
  view->Load(FeedUrl());
  ASSERT_EQ(Settle(), DesktopWebView::PageState::Picture);
  EXPECT_TRUE(view->page().link.starts_with("https://play.google.com/store/apps/details?id=com.velmora.bomberbay"));
  Click({300, 25});  // hidden: not drawn, takes no click
  // Two pixels inside the frame's left edge at x = 160. Red is 0x8a there once the banner is
  // drawn, so 0 means that nothing was.
  EXPECT_EQ(Pixel(162, 25)[0], 0);
  EXPECT_TRUE(opened.empty());

  view->Show(false, Edge::None, 0.4f);
  Step();
  const auto p = Pixel(162, 25);  // the banner's own colour at its left edge
  EXPECT_NEAR(p[0], 0x8a, 8);
  EXPECT_NEAR(p[1], 0x2d, 8);
  EXPECT_NEAR(p[2], 0x3b, 8);
  EXPECT_EQ(Pixel(100, 25)[0], 0);  // nothing outside the frame

  Click({300, 25});
  EXPECT_EQ(opened, std::vector<std::string>{view->page().link});
  Click({300, 100});  // outside
  EXPECT_EQ(opened.size(), 1u);

  // Hide is not called, so this shows that disabling the component alone stops the drawing.
  view->SetEnabled(false);  // as the banner is hidden: drawn no more
  Step();
  EXPECT_EQ(Pixel(162, 25)[0], 0);
}

TEST_F(DesktopWebViewTest, APageItCannotShowLeavesTheFrameEmpty) {
  view->Show();
  // Refused feeds, a missing page, and answers of 200 or near it with nothing to show.
  for (const std::string& path : {std::string("/ad?d=bad"), std::string("/no-such-page"),
                                  std::string("/test/bytes?n=0"), std::string("/test/status?code=204")}) {
    SCOPED_TRACE(path);
    view->Load(service->url() + path);
    EXPECT_EQ(Settle(), DesktopWebView::PageState::Failed);
    Step();
    EXPECT_EQ(Pixel(300, 25)[0], 0);
  }
  EXPECT_TRUE(LoggedContains("cannot show the page: answer 400"));

  view->Load("file:///etc/passwd");
  // Checked without a step in between: a file address is turned down within Load itself.
  EXPECT_EQ(view->pageState(), DesktopWebView::PageState::Failed);

  view->Load(service->url() + "/");  // a page of text only
  EXPECT_EQ(Settle(), DesktopWebView::PageState::Text);
  EXPECT_EQ(view->page().text, "kickarena-adservice");
  Click({300, 25});
  EXPECT_TRUE(opened.empty());  // no link on it
}

TEST_F(DesktopWebViewTest, ABannerPictureThatLiesAboutItselfIsRefusedBeforeItIsDecoded) {
  // Ends the test if it takes longer than a minute.
  test::Watchdog watchdog(std::chrono::seconds(60), "showing hostile banner pictures");
  // The process id keeps test runs going on at the same time from writing to the same file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("ka_banner_" + std::to_string(getpid()) + ".png");
  // The headers are what is judged. Decoded at four bytes a pixel, 16000 x 16000 would need
  // 1,024,000,000 bytes. The last case is one pixel over the limit of 2048, on one side only.
  struct Case {
    const char* name;
    std::string bytes;
    std::string why;
  } cases[] = {
      {"chunk past the end", test::k43BytePng, "the tEXt chunk at byte 33 claims 64 bytes but holds 2"},
      {"16000x16000", test::GiantPng(16000, 16000), "16000x16000 pixels, more than 2048 on a side"},
      {"just too wide", test::SolidPng(DesktopWebView::kMaxPicturePixels + 1, 1, {255, 255, 255, 255}), "2049x1 pixels"},
  };
  std::ofstream(file, std::ios::binary) << "";
  test::AdServiceProcess hostile({"--banner-picture", file.string()});  // serves the file as it is at each request
  ASSERT_FALSE(hostile.url().empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is destroyed at the end of the statement, so the file is complete and
    // closed before the page is loaded.
    std::ofstream(file, std::ios::binary) << c.bytes;
    // The previous case left the view shown, so it is hidden before the next page comes in.
    view->Hide();
    view->Load(FeedUrl(hostile.url()));
    // The page's alt text stands in for the picture, which is never decoded.
    ASSERT_EQ(Settle(), DesktopWebView::PageState::Text);
    EXPECT_TRUE(LoggedContains("picture not shown: " + c.why));
    view->Show();
    Step();
    // Looked at after a drawn frame, so a texture made only when drawing would be noticed too.
    EXPECT_EQ(view->texture(), kNoTexture);
    EXPECT_EQ(view->pageState(), DesktopWebView::PageState::Text);
  }
  // A picture within the bound still shows.
  std::ofstream(file, std::ios::binary) << test::SolidPng(DesktopWebView::kMaxPicturePixels, 2, {0, 0, 255, 255});
  // Exactly 2048 pixels wide, which the limit still allows.
  view->Load(FeedUrl(hostile.url()));
  EXPECT_EQ(Settle(), DesktopWebView::PageState::Picture);
  // The view is still shown from the last case, so this frame can draw the new picture.
  Step();
  EXPECT_NE(view->texture(), kNoTexture);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace ka
