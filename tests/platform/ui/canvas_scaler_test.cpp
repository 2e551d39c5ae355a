/*
 * Checks how a canvas's scale factor is worked out and what it does to positions. One test asks
 * the scaler directly about pairs of reference and screen sizes; the other runs real UI passes, in
 * which the factor turns canvas units into screen pixels. The screen starts at 1280 x 720 there,
 * so a 640 x 360 canvas gets a factor of 2.
 */
#include "platform/ui/canvas_scaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

class CanvasScalerTest : public test::UITestKit {};

TEST_F(CanvasScalerTest, ScaleFactorForWindowSizes) {
  struct Case {
    const char* name;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    Vector2 reference, screen;
    float factor;
  };
  using M = CanvasScaler::ScreenMatchMode;
  const Case cases[] = {
      // The game's set-up: 320 x 480 matched half way, so only the product of the ratios counts.
      {"720p, match 0.5", M::MatchWidthOrHeight, 0.5f, {320, 480}, {1280, 720}, std::sqrt(4.0f * 1.5f)},
      {"720p, swapped reference", M::MatchWidthOrHeight, 0.5f, {480, 320}, {1280, 720}, std::sqrt(4.0f * 1.5f)},
      {"1080p, match 0.5", M::MatchWidthOrHeight, 0.5f, {320, 480}, {1920, 1080}, std::sqrt(6.0f * 2.25f)},
      {"reference size", M::MatchWidthOrHeight, 0.5f, {320, 480}, {320, 480}, 1.0f},
      {"match width", M::MatchWidthOrHeight, 0.0f, {800, 600}, {1600, 600}, 2.0f},
      {"match height", M::MatchWidthOrHeight, 1.0f, {800, 600}, {1600, 600}, 1.0f},
      {"expand takes the smaller", M::Expand, 0.0f, {800, 600}, {1600, 900}, 1.5f},
      {"shrink takes the larger", M::Shrink, 0.0f, {800, 600}, {1600, 900}, 2.0f},
  };
  GameObject& canvas = MakeCanvas("Canvas", {320, 480});
  auto& scaler = *canvas.GetComponent<CanvasScaler>();
  // One scaler serves all rows, so each row sets mode, match and reference before asking. In the
  // first row the ratios are 1280 / 320 = 4 and 720 / 480 = 1.5, giving sqrt(6), about 2.449.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scaler.SetScreenMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    scaler.SetReferenceResolution(c.reference);
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f);
  }
}

TEST_F(CanvasScalerTest, RootRectCoversTheScreenSoWorldPositionsAreScreenPixels) {
  GameObject& canvasGo = MakeCanvas("Canvas", {640, 360});
  auto& canvas = *canvasGo.GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
  const auto& root = *canvas.rectTransform();
  EXPECT_EQ(root.rect().size(), (Vector2{640, 360}));

  // A button anchored to the top-right corner, 10 units in.
  auto& button = MakeRect(canvasGo, "Button", {50, 20});
  // Anchor and pivot are both the top-right corner, so the offset is measured there: corner 2 lies
  // 10 x 2 = 20 pixels in, and corner 0 another 50 x 2 = 100 pixels to the left.
  button.SetAnchors({1, 1}, {1, 1});
  button.SetPivot({1, 1});
  button.SetAnchoredPosition({-10, -10});
  const auto corners = button.GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 1280 - 20, 1e-3f);
  EXPECT_NEAR(corners[2].y, 720 - 20, 1e-3f);
  EXPECT_NEAR(corners[0].x, 1280 - 20 - 100, 1e-3f);

  // The window grows: the next UI pass rescales and the corner follows.
  Screen::SetSize(1920, 1080);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 3.0f);
  EXPECT_NEAR(button.GetWorldCorners()[2].x, 1920 - 30, 1e-3f);
}

}  // namespace
}  // namespace ka
