// Draws a test screen through the headless backend and keeps it as build/<dir>/ui_test_screen.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "testkit/headless_drawing.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

using test::HeadlessDrawing;

// Members are set up before the constructor body runs, so the drawing already exists when the art
// directory is set. Tests must check surface first, as it is null when the drawing could not be
// set up.
class UIScreenshotTest : public test::UITestKit {
 protected:
  UIScreenshotTest() {
    Sprite::SetArtDirectory(std::string(KA_ASSETS_DIR) + "/art");
  }
  // The body runs before the members are destroyed, so the sprites are unloaded while the drawing
  // still exists.
  ~UIScreenshotTest() override { Sprite::UnloadAll(); }

  // Anchors at the parent's corners and a zero size delta make the label fill its parent. It is no
  // raycast target, so a touch on a caption goes to the button's image behind it.
  static Text& Label(GameObject& parent, const std::string& text, float size, TextAnchor anchor = TextAnchor::MiddleCenter) {
    RectTransform& rt = MakeRect(parent, "Label", {});
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetAlignment(anchor);
    t.SetRaycastTarget(false);
    return t;
  }

  // The caption also names the object, which is how the test finds "Play" again at its end.
  Button& MakeButton(GameObject& canvas, const std::string& caption, Vector2 at) {
    RectTransform& rt = MakeRect(canvas, caption, {110, 36}, at);
    rt.gameObject().AddComponent<Image>().SetColor(Color::FromBytes(40, 150, 230));
    Label(rt.gameObject(), "<b>" + caption + "</b>", 16);
    return rt.gameObject().AddComponent<Button>();
  }

  HeadlessDrawing drawing{engine()};
  // Reads drawing, so it has to stay declared after it.
  HeadlessSurface* surface = drawing ? &drawing.surface() : nullptr;
};

TEST_F(UIScreenshotTest, TestScreenWithAButtonASliderRichTextAndARadialFill) {
  ASSERT_TRUE(surface);

  // Width alone would scale by 1280 / 320 = 4 and height by 720 / 480 = 1.5; matching half way
  // takes their geometric mean, about 2.45. A 110 x 36 button thus covers about 269 x 88 pixels.
  GameObject& canvas = MakeCanvas("Canvas", {320, 480});  // scale sqrt(6) on 1280 x 720
  RectTransform& panel = MakeRect(canvas, "Panel", {});
  panel.SetAnchors({0, 0}, {1, 1});
  panel.SetSizeDelta({0, 0});
  panel.gameObject().AddComponent<Image>().SetColor(Color::FromBytes(28, 32, 44));

  RectTransform& title = MakeRect(canvas, "Title", {330, 60}, {0, 105});
  Text& titleText = Label(title.gameObject(),
                          "<b>Kick Arena</b> UI: <#FFD700FF>50 coins</color>, <#F95B5BFF>warning</color>, "
                          "<size=8>small print</size> and a line that wraps",
                          14);
  titleText.SetAlignment(TextAnchor::UpperCenter);

  MakeButton(canvas, "Play", {-90, 40});
  Button& pressed = MakeButton(canvas, "Pressed", {-90, -10});

  // Slider: grey track, green fill, white handle.
  RectTransform& slider = MakeRect(canvas, "Slider", {150, 14}, {-90, -60});
  slider.gameObject().AddComponent<Image>().SetColor(Color::FromBytes(90, 90, 100));
  RectTransform& fillArea = MakeRect(slider.gameObject(), "Fill Area", {});
  fillArea.SetAnchors({0, 0}, {1, 1});
  fillArea.SetSizeDelta({0, 0});
  RectTransform& fill = MakeRect(fillArea.gameObject(), "Fill", {0, 0});
  fill.gameObject().AddComponent<Image>().SetColor(Color::FromBytes(90, 200, 110));
  RectTransform& handleArea = MakeRect(slider.gameObject(), "Handle Area", {});
  handleArea.SetAnchors({0, 0}, {1, 1});
  // Narrower than the track by one handle width: the handle's centre has 136 units to run in, and
  // at either end its edge meets the track's edge.
  handleArea.SetSizeDelta({-14, 0});
  RectTransform& handle = MakeRect(handleArea.gameObject(), "Handle", {14, 8});
  handle.gameObject().AddComponent<Image>().SetColor(Color::white());
  Slider& s = slider.gameObject().AddComponent<Slider>();
  s.SetFillRect(&fill);
  s.SetHandleRect(&handle);
  s.SetValue(0.65f);

  // Radial fill: a sprite swept clockwise from the top, and a plain disc behind it.
  RectTransform& dial = MakeRect(canvas, "Dial", {90, 90}, {100, -15});
  Image& back = dial.gameObject().AddComponent<Image>();
  back.SetSprite(Sprite::Load("hud_coin.svg"));
  back.SetColor({1, 1, 1, 0.25f});
  RectTransform& sweep = MakeRect(dial.gameObject(), "Sweep", {90, 90});
  Image& radial = sweep.gameObject().AddComponent<Image>();
  radial.SetSprite(Sprite::Load("hud_coin.svg"));
  radial.SetType(Image::Type::Filled);
  radial.SetFillMethod(Image::FillMethod::Radial360);
  radial.SetFillOrigin(static_cast<int>(Image::Origin360::Top));
  // 0.7 of a turn is 252 degrees; over the remaining 108 only the faint coin behind shows.
  radial.SetFillAmount(0.7f);
  Label(dial.gameObject(), "<b>70%</b>", 14);

  // Hold the second button down so its pressed look shows.
  const Vector2 pressedAt = pressed.gameObject().transform().position();
  // No touch end follows, so the button is still held when the picture is taken. The position is
  // the rect's pivot, its centre.
  Input::InjectTouchBegin(0, pressedAt);
  Step(2);

  const std::string path = std::string(KA_BINARY_DIR) + "/ui_test_screen.png";
  // Removes the picture of an earlier run, so that the check for the file proves this run wrote
  // it. A missing file is no error here.
  std::filesystem::remove(path);
  ASSERT_TRUE(surface->renderer().SaveScreenshot(path));
  EXPECT_TRUE(std::filesystem::exists(path));

  // The pressed button is the normal one darkened by the pressed tint.
  PixelBuffer pixels;
  ASSERT_TRUE(surface->renderer().ReadPixels(pixels));
  // Sample just inside each button's bottom-left corner, clear of its caption.
  auto corner = [&](const GameObject& go) {
    const Vector3 c = static_cast<const RectTransform&>(go.transform()).GetWorldCorners()[0];
    // World y counts up from the bottom, pixel rows down from the top, hence 720 - y; 4 more
    // pixels right and up lead into the button. For "Play" the corner is near (284.8, 413.9), so
    // the sample is column 288, row 303.
    return pixels.At(static_cast<int>(c.x) + 4, 720 - static_cast<int>(c.y) - 4);
  };
  const auto normal = corner(*canvas.Find("Play")), dark = corner(pressed.gameObject());
  EXPECT_EQ(normal[2], 230);
  // Both buttons share one base colour, so only the tint can make them differ: 230 * 200 / 255 is
  // about 180.4, stored as 180.
  EXPECT_EQ(dark[2], Color::ToByte(230.0f / 255.0f * 200.0f / 255.0f));
}

}  // namespace
}  // namespace ka
