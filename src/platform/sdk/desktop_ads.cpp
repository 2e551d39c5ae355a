/*
 * Plays the part of an ad network inside the game, with timers instead of a server. OnLoad puts a
 * load in _pending, and Advance counts it down each frame and reports a fill or a failure by the
 * settings. OnShow resets the state of a full-screen ad and switches off the game's UI events;
 * Advance then runs the video countdown, reads the close button and reports reward and close. Two
 * render layers draw the banners and the full-screen ad from the same state. Screen coordinates
 * have y growing upwards throughout.
 */
#include "platform/sdk/desktop_ads.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"

namespace ka {

namespace {

constexpr Color kInk = Color::FromBytes(0x1f, 0x24, 0x28);
constexpr Color kPanel = Color::FromBytes(0x20, 0x28, 0x30);
constexpr Color kTag = Color::FromBytes(0xff, 0xd2, 0x3f);
constexpr Color kMuted = Color::FromBytes(0x9a, 0xa4, 0xad);

// Text whose line box is centred vertically on `at`, and horizontally too unless it starts there.
void DrawLine(Renderer& r, const std::string& text, float size, bool bold, Color color, Vector2 at, bool centred) {
  FontStyle font;
  font.size = size;
  font.bold = bold;
  const Vector2 extent = r.MeasureText(font, text);
  TextRun run;
  run.text = text;
  run.font = font;
  run.color = color;
  // The position is the left end and the upper edge of the line box, rounded to whole pixels. A
  // centred 80 x 20 text at (100, 50) is placed at (60, 60).
  run.position = {std::round(centred ? at.x - extent.x * 0.5f : at.x), std::round(at.y + extent.y * 0.5f)};
  r.DrawText(run);
}

void CenteredText(Renderer& r, const std::string& text, float size, bool bold, Color color, Vector2 centre) {
  DrawLine(r, text, size, bold, color, centre, true);
}

void LeftText(Renderer& r, const std::string& text, float size, bool bold, Color color, Vector2 leftCentre) {
  DrawLine(r, text, size, bold, color, leftCentre, false);
}

void Fill(Renderer& r, const Rect& rect, Color color) {
  ColoredQuad q;
  q.dest = QuadPlacement::FromRect(rect);
  q.color = color;
  r.DrawRect(q);
}

// The "Test Ad" tag in a corner of `area`, left-centred on the area's left edge at height `y`.
void TestTag(Renderer& r, float x, float y, float s) {
  // `y` is the middle of the tag, so the box starts half its height, 8 units, below it.
  const Rect tag{x, y - 8.0f * s, 46.0f * s, 16.0f * s};
  Fill(r, tag, kTag);
  CenteredText(r, "Test Ad", 10.0f * s, true, kInk, tag.center());
}

// Rounds up, so 0.2 seconds left still reads 1 and 0 appears only when the time is over.
std::string Seconds(float s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, s)))); }

}  // namespace

std::optional<bool> DesktopAds::ParseFill(std::string_view text) {
  if (text == "fill") return true;
  if (text == "nofill") return false;
  return std::nullopt;
}

DesktopAds::DesktopAds(Engine* engine, RenderSystem* render, Settings settings)
    : AdsSdk(engine), _settings(std::move(settings)), _render(render) {
  // Without a render system the loads, shows and reports still run; only the drawing is left out.
  // The callbacks capture `this`, which is why the destructor removes the layers.
  if (_render) {
    _bannerLayer = _render->AddLayer(kBannerLayer, "banner ads", [this](Renderer& r) { DrawBanners(r); });
    _layer = _render->AddLayer(kLayer, "ads", [this](Renderer& r) { Draw(r); });
  }
}

static_assert(DesktopAds::kBannerLayer < RenderSystem::kUILayer, "an overlay's shade must dim the banner");

DesktopAds::~DesktopAds() {
  // Destroyed with an ad still up, the SDK would otherwise leave the game's UI disabled.
  if (auto* es = _blockedEvents.get()) es->SetEnabled(true);
  // The layers are removed only while the render system they were added to is still the current
  // one.
  if (_render && _render == RenderSystem::Current()) {
    _render->RemoveLayer(_layer);
    _render->RemoveLayer(_bannerLayer);
  }
}

float DesktopAds::DpScale(PixelSize screen) { return ka::Screen::DpScaleFor(screen.width, screen.height); }

// The size is in dp and is scaled to pixels before it is placed inside `area`. At scale 2 in an
// area of 1920 x 1080 from (0, 0), a 320 x 50 banner is 640 x 100; Top puts it at (640, 980) and
// Bottom at (640, 0).
Rect DesktopAds::BannerRect(AdSize size, BannerView::AdPosition position, PixelSize screen, Rect area) {
  using P = BannerView::AdPosition;
  const float s = DpScale(screen);
  const float w = std::round(static_cast<float>(size.width) * s);
  const float h = std::round(static_cast<float>(size.height) * s);
  // Both axes start centred, and the named edges override them. Top and Bottom keep the centred x,
  // and Center keeps both.
  float x = std::round(area.x + (area.width - w) * 0.5f);
  if (position == P::TopLeft || position == P::BottomLeft) x = area.x;
  if (position == P::TopRight || position == P::BottomRight) x = area.xMax() - w;
  float y = std::round(area.y + (area.height - h) * 0.5f);
  if (position == P::Top || position == P::TopLeft || position == P::TopRight) y = area.yMax() - h;
  if (position == P::Bottom || position == P::BottomLeft || position == P::BottomRight) y = area.y;
  return {x, y, w, h};
}

Rect DesktopAds::BannerRect(AdSize size, BannerView::AdPosition position, PixelSize screen) {
  return BannerRect(size, position, screen,
                    {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)});
}

// The top right corner. At scale 2 on 1920 x 1080 the side is 72 and the margin 16, so the button
// starts at (1832, 992). Drawing and hit testing both use this rectangle, so they must be given
// the same screen size.
Rect DesktopAds::CloseButtonRect(PixelSize screen) {
  const float s = DpScale(screen);
  const float side = std::round(36.0f * s);
  const float margin = std::round(8.0f * s);
  return {static_cast<float>(screen.width) - side - margin, static_cast<float>(screen.height) - side - margin, side, side};
}

PixelSize DesktopAds::Screen() const {
  // The renderer's size comes first because Draw uses it too; a different size here would move the
  // clickable area away from the visible button.
  if (_render && _render->renderer()) return _render->renderer()->ScreenSize();
  return {ka::Screen::width(), ka::Screen::height()};
}

void DesktopAds::OnInitialize(const std::string& appId) {
  Log::Info("ADS: [" + appId + "] test ads initialised (" + (_settings.fill ? "fill" : "nofill") + ")");
}

void DesktopAds::OnLoad(AdObject& ad, const AdRequest& request) {
  Log::Info("ADS: [" + ad.adUnitId() + "] load " + AdObject::KindName(ad.kind()) + ": " + request.Describe());
  // Drops the unfinished load of this ad, so the wait starts over and only the newer load is
  // reported.
  std::erase_if(_pending, [&ad](const Pending& p) { return p.ad.lock().get() == &ad; });
  // The weak reference lets an ad go away while its load is waiting; Advance then discards the
  // entry.
  _pending.push_back(Pending{ad.weak_from_this(), _settings.loadSeconds});
}

void DesktopAds::OnShow(AdObject& ad) {
  // A banner has no timer, no close button and does not block the game, so it must not disturb the
  // state of a full-screen ad.
  if (ad.kind() == AdObject::Kind::Banner) return;
  // Clears what the previous full-screen ad left behind; a leftover _closeSent would make Advance
  // ignore this one.
  _pressOnClose = false;
  _closeSent = false;
  _videoLeft = 0.0f;
  if (ad.kind() == AdObject::Kind::RewardBasedVideo) {
    _videoLeft = std::max(0.0f, _settings.videoSeconds);
    ReportStarted(static_cast<RewardBasedVideoAd&>(ad));
  }
  // The ad covers the game: its UI must not take the clicks meant for the ad.
  if (EventSystem* es = EventSystem::current(); es && es->enabled()) {
    // Only an event system that was enabled is remembered, so one the game had switched off itself
    // is not switched on when the ad closes.
    es->SetEnabled(false);
    _blockedEvents = es;
  }
}

void DesktopAds::Advance(float unscaledDelta) {
  // A negative delta counts as no time, so countdowns never grow.
  const float dt = std::max(0.0f, unscaledDelta);
  std::vector<Pending> waiting;
  for (Pending& p : _pending) {
    auto ad = p.ad.lock();
    // Loads of ads that are gone or destroyed end here without a report.
    if (!ad || ad->destroyed()) continue;
    // With 0.5 seconds to wait and frames of 0.2 the rest is 0.3, 0.1, then below zero, so the
    // third frame reports.
    p.remaining -= dt;
    if (p.remaining > 0.0f) {
      waiting.push_back(std::move(p));
    } else if (_settings.fill) {
      // This only queues the result. A handler run here could start a load and add to _pending,
      // which is replaced after the loop.
      ReportLoaded(*ad);
    } else {
      ReportFailedToLoad(*ad, "No fill");
    }
  }
  _pending = std::move(waiting);

  AdObject* showing = showingFullScreen();
  if (!showing) {
    // Given back one frame after the ad closed, so the closing click cannot reach the game too.
    if (auto* es = _blockedEvents.get()) es->SetEnabled(true);
    // Forgetting it makes this happen once, so a later choice of the game to disable its UI is not
    // undone.
    _blockedEvents.reset();
    _videoLeft = 0.0f;
    return;
  }
  // Once the close is reported nothing more is counted or read, so one showing reports one close.
  if (_closeSent) return;
  if (showing->kind() == AdObject::Kind::RewardBasedVideo && _videoLeft > 0.0f) {
    _videoLeft = std::max(0.0f, _videoLeft - dt);
    // Reached once per showing: the outer test needs time left, and from here on there is none.
    if (_videoLeft <= 0.0f) {
      Log::Info("ADS: test video watched to the end; reward paid");
      ReportRewarded(static_cast<RewardBasedVideoAd&>(*showing), _settings.reward);
    }
  }
  // Read after the countdown, so a click in the very frame the video ends still earns the reward,
  // which is queued ahead of the close.
  ReadPointer();
  if (_closeSent) {
    Log::Info(std::string("ADS: ") + AdObject::KindName(showing->kind()) + " closed" +
              (showing->kind() == AdObject::Kind::RewardBasedVideo && _videoLeft > 0.0f ? " early; no reward" : ""));
    ReportClosed(*showing);
  }
}

void DesktopAds::ReadPointer() {
  const Rect close = CloseButtonRect(Screen());
  // A click is a press and a release both on the button (the mouse, or a finger).
  const Vector2 mouse{Input::mousePosition().x, Input::mousePosition().y};
  // A press elsewhere clears the flag, so dragging onto the button and letting go does not close
  // the ad.
  if (Input::GetMouseButtonDown(0)) _pressOnClose = close.Contains(mouse);
  if (Input::GetMouseButtonUp(0) && _pressOnClose && close.Contains(mouse)) _closeSent = true;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    if (t.phase == Touch::TouchPhase::Began) _pressOnClose = close.Contains(t.position);
    if (t.phase == Touch::TouchPhase::Ended && _pressOnClose && close.Contains(t.position)) _closeSent = true;
  }
}

// ---- Drawing ------------------------------------------------------------------------------------

void DesktopAds::DrawBanners(Renderer& renderer) {
  const PixelSize screen = renderer.ScreenSize();
  // ads() runs from oldest to newest, so where banners overlap the newer one is on top.
  for (const auto& ad : ads()) {
    if (ad->kind() == AdObject::Kind::Banner && static_cast<const BannerView&>(*ad).isVisible()) {
      DrawBanner(renderer, static_cast<const BannerView&>(*ad), screen);
    }
  }
}

void DesktopAds::Draw(Renderer& renderer) {
  const PixelSize screen = renderer.ScreenSize();
  const AdObject* showing = showingFullScreen();
  if (!showing) return;
  if (showing->kind() == AdObject::Kind::RewardBasedVideo) {
    DrawVideo(renderer, static_cast<const RewardBasedVideoAd&>(*showing), screen);
  } else {
    DrawInterstitial(renderer, *showing, screen);
  }
  // Drawn last so that nothing of the ad covers it.
  DrawCloseButton(renderer, screen);
}

void DesktopAds::DrawBanner(Renderer& r, const BannerView& banner, PixelSize screen) {
  // The safe area belongs to the screen the game draws; a renderer of another size has none.
  const bool sameScreen = screen.width == ka::Screen::width() && screen.height == ka::Screen::height();
  const Rect rect = sameScreen ? BannerRect(banner.size(), banner.position(), screen, ka::Screen::safeArea())
                               : BannerRect(banner.size(), banner.position(), screen);
  const float s = DpScale(screen);
  // Keeps text that is wider than a small banner from spilling over the game.
  r.PushClipRect(rect);
  Fill(r, rect, kPanel);
  Fill(r, {rect.x, rect.y, rect.width, 2.0f * s}, kTag);
  TestTag(r, rect.x + 6.0f * s, rect.center().y, s);
  LeftText(r, "Nice job! This is a " + std::to_string(banner.size().width) + "x" + std::to_string(banner.size().height) +
                  " test banner.", 11.0f * s, false, Color::white(), {rect.x + 58.0f * s, rect.center().y});
  r.PopClipRect();
}

void DesktopAds::DrawInterstitial(Renderer& r, const AdObject& ad, PixelSize screen) {
  const auto W = static_cast<float>(screen.width);
  const auto H = static_cast<float>(screen.height);
  const float s = DpScale(screen);
  Fill(r, {0, 0, W, H}, Color{0, 0, 0, 0.8f});
  // The card takes a share of the screen up to a fixed dp size. At scale 2 on 1920 x 1080 it is
  // min(1536, 960) by min(810, 600), so 960 x 600 at (480, 240).
  const float cw = std::min(W * 0.8f, 480.0f * s);
  const float ch = std::min(H * 0.75f, 300.0f * s);
  const Rect card{std::round((W - cw) * 0.5f), std::round((H - ch) * 0.5f), std::round(cw), std::round(ch)};
  Fill(r, card, Color::white());
  Fill(r, {card.x, card.yMax() - 6.0f * s, card.width, 6.0f * s}, kTag);
  TestTag(r, card.x + 12.0f * s, card.yMax() - 24.0f * s, s);
  CenteredText(r, "Interstitial", 26.0f * s, true, kInk, {card.center().x, card.center().y + 30.0f * s});
  CenteredText(r, "This is a test interstitial ad.", 13.0f * s, false, kInk, {card.center().x, card.center().y - 8.0f * s});
  CenteredText(r, "Close it to go back to the game.", 13.0f * s, false, kInk, {card.center().x, card.center().y - 28.0f * s});
  CenteredText(r, ad.adUnitId(), 9.0f * s, false, kMuted, {card.center().x, card.y + 16.0f * s});
}

void DesktopAds::DrawVideo(Renderer& r, const RewardBasedVideoAd& ad, PixelSize screen) {
  const auto W = static_cast<float>(screen.width);
  const auto H = static_cast<float>(screen.height);
  const float s = DpScale(screen);
  Fill(r, {0, 0, W, H}, Color::FromBytes(0x10, 0x14, 0x18));
  TestTag(r, 12.0f * s, H - 22.0f * s, s);
  CenteredText(r, "Rewarded video", 28.0f * s, true, Color::white(), {W * 0.5f, H * 0.5f + 40.0f * s});
  // The countdown is tested as well because the reward event may still be queued when the time
  // runs out.
  const bool paid = ad.rewarded() || _videoLeft <= 0.0f;
  // The game pays its own amount, so the ad names no figure.
  const std::string line = paid ? std::string("Reward earned. Close the ad to collect it.")
                                : "Reward in " + Seconds(_videoLeft) + " s. Closing now pays nothing.";
  CenteredText(r, line, 14.0f * s, false, paid ? kTag : Color::white(), {W * 0.5f, H * 0.5f});
  // The lower bound avoids dividing by zero when the video length is zero.
  const float total = std::max(0.001f, _settings.videoSeconds);
  // The watched share: with 12 of 30 seconds left it is 1 - 0.4 = 0.6 of the bar.
  const float done = std::clamp(1.0f - _videoLeft / total, 0.0f, 1.0f);
  const Rect bar{W * 0.1f, 24.0f * s, W * 0.8f, 6.0f * s};
  Fill(r, bar, Color::FromBytes(0x3a, 0x42, 0x4a));
  Fill(r, {bar.x, bar.y, bar.width * done, bar.height}, kTag);
}

void DesktopAds::DrawCloseButton(Renderer& r, PixelSize screen) {
  const Rect close = CloseButtonRect(screen);
  Fill(r, close, Color{0.15f, 0.15f, 0.15f, 0.9f});
  CenteredText(r, "X", close.height * 0.55f, true, Color::white(), close.center());
}

}  // namespace ka
