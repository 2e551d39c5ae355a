/*
 * Runs the desktop ads on a headless 640 x 360 drawing and checks them by their events, by pixels
 * read back and by clicks on their close button. Loads and video countdowns advance with the
 * frames, so the tests step as many frames as add up to the seconds in the settings. Interstitials
 * and videos cover the whole screen, and clicks made on them must not reach the game's UI
 * underneath. Fill parsing and banner placement are checked on their own, without an engine.
 */
#include "platform/sdk/desktop_ads.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "testkit/engine_fixture.h"
#include "testkit/ui_fixture.h"
#include "testkit/headless_drawing.h"

namespace ka {
namespace {

using test::DrawingOptions;
using test::HeadlessDrawing;
using test::Near;
using test::PixelUp;

constexpr int kW = 640, kH = 360;  // one pixel per dp

class DesktopAdsTest : public test::UIFixture {
 protected:
  DesktopAdsTest() {
    // Short times keep the tests small: at 0.02 s a frame, a load takes 13 frames and a video 100.
    settings.loadSeconds = 0.25f;
    settings.videoSeconds = 2.0f;
  }
  // Drops the ads while the drawing and the engine they were given still exist.
  ~DesktopAdsTest() override { ads.reset(); }
  // The settings are handed over here, so a test that wants other values must change them before
  // this call.
  void Make() { ads = std::make_unique<DesktopAds>(&engine(), render, settings); }

  Vector2 CloseButton() const { return DesktopAds::CloseButtonRect({kW, kH}).center(); }

  std::array<std::uint8_t, 4> Pixel(int x, int yUp) { return PixelUp(drawing.Pixels(), x, yUp); }

  // A full-screen button of the game's UI, under wherever the ad puts its close button.
  int& AddGameButton() {
    scene().CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& canvas = scene().CreateObjectAs<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = canvas.CreateChildAs<RectTransform>("Button");
    auto& rt = static_cast<RectTransform&>(go.transform());
    // Anchors in opposite corners and a size delta of zero stretch the button over its whole
    // canvas.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    go.AddComponent<Image>();
    go.AddComponent<Button>().onClick().AddListener([this] { ++gameClicks; });
    return gameClicks;
  }

  // Must stay above surface and render: members are initialised in the order of their declaration,
  // and both read from it.
  HeadlessDrawing drawing{engine(), {.width = kW, .height = kH, .passes = DrawingOptions::Passes::Render}};
  // Null when no headless drawing could be made; tests that read pixels assert on it first.
  HeadlessSurface* surface = drawing ? &drawing.surface() : nullptr;
  RenderSystem* render = drawing.render();
  DesktopAds::Settings settings;
  std::unique_ptr<DesktopAds> ads;
  int gameClicks = 0;
};

TEST(DesktopAdsSettingsTest, ReadsFillOrNoFill) {
  EXPECT_EQ(DesktopAds::ParseFill("fill"), true);
  EXPECT_EQ(DesktopAds::ParseFill("nofill"), false);
  // The match is case-sensitive, and anything unknown gives no value instead of a default.
  EXPECT_EQ(DesktopAds::ParseFill("Fill"), std::nullopt);
  EXPECT_EQ(DesktopAds::ParseFill(""), std::nullopt);
}

TEST(DesktopAdsGeometryTest, PlacesTheBannerAtItsPosition) {
  using P = BannerView::AdPosition;
  struct Case { P position; Rect expected; };
  const PixelSize screen{1280, 720};  // 2 pixels per dp: a 640 x 100 strip
  // Rectangles count from the bottom left: Top starts at 720 - 100 = 620, the centred x is (1280 -
  // 640) / 2 = 320, and the right-hand x is 1280 - 640 = 640.
  const Case cases[] = {
      {P::Bottom, {320, 0, 640, 100}},      {P::Top, {320, 620, 640, 100}},
      {P::BottomLeft, {0, 0, 640, 100}},    {P::BottomRight, {640, 0, 640, 100}},
      {P::TopLeft, {0, 620, 640, 100}},     {P::TopRight, {640, 620, 640, 100}},
      {P::Center, {320, 310, 640, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(BannerView::PositionName(c.position));
    EXPECT_EQ(DesktopAds::BannerRect(AdSize::Banner(), c.position, screen), c.expected);
    EXPECT_EQ(BannerView::ParsePosition(BannerView::PositionName(c.position)), c.position);
  }
  // A phone's SDK keeps the banner clear of cut-outs: inside the safe area, at the same size.
  const Rect safe{88, 40, 1280 - 88 - 44, 720 - 40};
  EXPECT_EQ(DesktopAds::BannerRect(AdSize::Banner(), P::Bottom, screen, safe), (Rect{342, 40, 640, 100}));
  EXPECT_EQ(DesktopAds::BannerRect(AdSize::Banner(), P::TopLeft, screen, safe), (Rect{88, 620, 640, 100}));
}

TEST_F(DesktopAdsTest, LoadsFillAfterAMomentOrNotAtAllAndLogTheirRequest) {
  Make();
  auto banner = ads->CreateBannerView("unit-b", AdSize::Banner(), BannerView::AdPosition::Bottom);
  banner->LoadAd(AdRequest::Builder().TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG").Build());
  EXPECT_TRUE(LoggedContains("ADS: [unit-b] load banner: child-directed: yes; extras: max_ad_content_rating=PG"));
  Step(10, 0.02f);  // 0.2 s
  EXPECT_FALSE(banner->IsLoaded());
  // Five more frames make 0.3 s, past the 0.25 s a load takes.
  Step(5, 0.02f);
  EXPECT_TRUE(banner->IsLoaded());

  // Set after the banner has loaded; the interstitial's load below is the one that goes unfilled.
  ads->SetFill(false);
  auto interstitial = ads->CreateInterstitialAd("unit-i");
  std::string failure;
  interstitial->OnAdFailedToLoad.Add([&](const AdFailedToLoadEventArgs& e) { failure = e.message; });
  interstitial->LoadAd(AdRequest::Builder().Build());
  Step(30, 0.02f);
  EXPECT_EQ(failure, "No fill");
}

TEST_F(DesktopAdsTest, DrawsTheBannerStripUntilHidden) {
  ASSERT_TRUE(surface);
  Make();
  auto banner = ads->CreateBannerView("unit-b", AdSize::Banner(), BannerView::AdPosition::Bottom);
  banner->LoadAd(AdRequest::Builder().Build());
  // 0.4 s is enough for the load, after which the banner shows without a call to Show. It covers x
  // from 160 to 480 and y from 0 to 50, so x = 470 lies on it, while x = 10 and y = 60 lie
  // outside.
  Step(20, 0.02f);
  // The strip is 320 x 50 at the bottom centre; the screen around it stays clear.
  EXPECT_TRUE(Near(Pixel(kW / 2 + 150, 25), 0x20, 0x28, 0x30));
  EXPECT_TRUE(Near(Pixel(kW / 2, 1), 0xff, 0xd2, 0x3f));  // its yellow edge
  EXPECT_TRUE(Near(Pixel(10, 25), 0, 0, 0));
  EXPECT_TRUE(Near(Pixel(kW / 2, 60), 0, 0, 0));
  banner->Hide();
  Step();
  EXPECT_TRUE(Near(Pixel(kW / 2 + 150, 25), 0, 0, 0));
}

TEST_F(DesktopAdsTest, TheBannerDrawsUnderTheUiSoAnOverlaysShadeDimsIt) {
  ASSERT_TRUE(surface);
  Make();
  auto banner = ads->CreateBannerView("unit-b", AdSize::Banner(), BannerView::AdPosition::Bottom);
  banner->LoadAd(AdRequest::Builder().Build());
  Step(20, 0.02f);
  // A pause screen's shade: black at half strength over the whole screen, in the UI layer.
  render->AddLayer(RenderSystem::kUILayer, "shade", [](Renderer& r) {
    ColoredQuad q;
    q.dest = QuadPlacement::FromRect({0, 0, kW, kH});
    q.color = {0, 0, 0, 0.5f};
    r.DrawRect(q);
  });
  Step();
  // Half of ff, d2, 3f is about 80, 69, 20. Drawn above the UI layer, the edge would have kept its
  // full colour.
  EXPECT_TRUE(Near(Pixel(kW / 2, 1), 0x80, 0x69, 0x20, 6)) << "the banner's yellow edge, dimmed";
}

TEST_F(DesktopAdsTest, AnInterstitialClosesOnItsButtonAndKeepsTheClickFromTheGame) {
  Make();
  // A reference to the fixture's counter, so it follows later clicks.
  int& clicks = AddGameButton();
  auto ad = ads->CreateInterstitialAd("unit-i");
  bool closed = false;
  ad->OnAdClosed.Add([&] { closed = true; });
  ad->LoadAd(AdRequest::Builder().Build());
  Step(20, 0.02f);
  ad->Show();
  Step();
  ASSERT_TRUE(surface);
  EXPECT_TRUE(Near(Pixel(kW / 2, kH / 2 - 60), 255, 255, 255));  // the card

  Click({10, 10});  // not the close button
  EXPECT_FALSE(closed);
  Click(CloseButton());
  EXPECT_TRUE(closed);
  EXPECT_EQ(ads->showingFullScreen(), nullptr);
  // One more frame, so that a click passed on late would show in the count.
  Step();
  EXPECT_EQ(clicks, 0);  // nothing reached the game while the ad covered it
  // The same point as before. The button receives it now, which shows that it lay under the ad's
  // close button and that the ad had kept the earlier click.
  Click(CloseButton());
  EXPECT_EQ(clicks, 1);  // and the game has its UI back
}

TEST_F(DesktopAdsTest, ARewardedVideoPaysWhenItsCountdownEndsEvenWithTheGamePaused) {
  Make();
  auto video = ads->rewardBasedVideo();
  std::vector<std::string> events;
  video->OnAdRewarded.Add([&](const Reward& r) { events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount))); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });
  video->LoadAd(AdRequest::Builder().Build(), "unit-v");
  Step(20, 0.02f);
  // Stops game time, so a countdown running on scaled time would never end.
  engine().SetTimeScale(0.0f);  // the continue screen stops the game
  video->Show();
  Step(50, 0.02f);  // 1 s of 2
  // The bound is a little under the exact 1 s, which leaves room for how the first frame is
  // counted.
  EXPECT_GT(ads->videoSecondsLeft(), 0.9f);
  EXPECT_TRUE(events.empty());
  // Brings the total to 2.1 s, past the 2 s of the video. The reward comes while the ad is still
  // open; closing is left to the click.
  Step(55, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded 10"}));
  Click(CloseButton());
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded 10", "closed"}));
}

TEST_F(DesktopAdsTest, ARewardedVideoClosedEarlyPaysNothing) {
  Make();
  auto video = ads->rewardBasedVideo();
  std::vector<std::string> events;
  video->OnAdRewarded.Add([&](const Reward&) { events.push_back("rewarded"); });
  video->OnAdClosed.Add([&] { events.push_back("closed"); });
  video->LoadAd(AdRequest::Builder().Build(), "unit-v");
  Step(20, 0.02f);
  video->Show();
  // Only 0.2 s of the 2 s have run when the video is closed.
  Step(10, 0.02f);
  Click(CloseButton());
  // Another 4 s, twice the length of the video: a countdown that went on after the close would
  // have paid by then.
  Step(200, 0.02f);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  EXPECT_TRUE(LoggedContains("closed early; no reward"));
}

}  // namespace
}  // namespace ka
