/*
 * Checks how the arena's lane is fitted to the screen, first as plain arithmetic and then through
 * a live camera. The plain tests hand FitLane a screen size, a safe area and two scales and
 * examine the returned rectangle. The fixture tests build a camera, change the global Screen state
 * and step frames to see when a new fit happens. Lane rectangles are in screen pixels with y
 * growing upward, while the strip sizes in the settings have to be scaled first.
 */
#include "actors/camera_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/actor_prefabs.h"
#include "actors/actor_settings.h"
#include "platform/io/content.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

// The strips the game keeps clear, in canvas units and dp (the sizes are the game's own kind).
CameraSetup::Settings GameLike() {
  // Only the strip sizes are replaced; the lane's measures and the wall thickness stay as loaded.
  CameraSetup::Settings s = ActorSettings::Load().cameraSetup;
  s.hudHeight = 128.0f;
  s.joystickBlock = {176.0f, 176.0f};
  s.buttonsWide = {270.0f, 148.0f};
  s.buttonsTall = {148.0f, 270.0f};
  s.banner = {320.0f, 50.0f};
  return s;
}

TEST(CameraSetupFitTest, TheLaneClearsTheHudTheBannerAndTheControlsAtEveryShape) {
  const CameraSetup::Settings s = GameLike();
  // The flag beside tells whether the controls should stand next to the lane: here the 4:3 screens
  // expect false and the wider ones true. The last row leaves a safe area of 2120 by 1017 starting
  // at (132, 63).
  struct Case {
    float width, height;
    Rect safe;
    bool beside;
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}, true},
      {2340, 1080, {0, 0, 2340, 1080}, true},
      {2560, 1080, {0, 0, 2560, 1080}, true},
      {1440, 1080, {0, 0, 1440, 1080}, false},
      {800, 600, {0, 0, 800, 600}, false},
      {2340, 1080, {132, 63, 2340 - 132 - 88, 1080 - 63}, true},  // a notch at the left, a bar at the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
    // The geometric mean of the width and height scales against a 1280 by 720 canvas: 1 at that
    // size, and at 2340 by 1080 the root of 1.828 times 1.5, about 1.66.
    const float ui = std::sqrt(c.width / 1280.0f * c.height / 720.0f);
    const float dp = Screen::DpScaleFor(int(c.width), int(c.height));
    const CameraSetup::Fit f = CameraSetup::FitLane(s, {c.width, c.height}, c.safe, ui, dp);
    EXPECT_EQ(f.controlsBeside, c.beside);
    const Rect lane = f.lane;
    // Walls in view, the lane inside the safe area, below the HUD and above the banner.
    const float wall = s.wallThickness * f.pixelsPerUnit;
    // The walls stand outside the lane, so their thickness is added at each side. Half a pixel of
    // slack lets rounding pass.
    EXPECT_GE(lane.xMin() - wall, c.safe.xMin() - 0.5f);
    EXPECT_LE(lane.xMax() + wall, c.safe.xMax() + 0.5f);
    EXPECT_LE(lane.yMax(), c.safe.yMax() - s.hudHeight * ui + 0.5f);
    // The banner is sized in dp, unlike the HUD and the control blocks, which follow the canvas
    // scale.
    EXPECT_GE(lane.yMin(), c.safe.yMin() + s.banner.y * dp - 0.5f);
    // The control blocks in the safe area's bottom corners stay off the lane.
    const Vector2 buttons = (f.buttonsStacked ? s.buttonsTall : s.buttonsWide) * ui;
    const Rect joystick{c.safe.xMin(), c.safe.yMin(), s.joystickBlock.x * ui, s.joystickBlock.y * ui};
    const Rect right{c.safe.xMax() - buttons.x, c.safe.yMin(), buttons.x, buttons.y};
    EXPECT_FALSE(joystick.Overlaps(lane));
    EXPECT_FALSE(right.Overlaps(lane));
    // The view is centred so that the lane lands where the fit says.
    EXPECT_NEAR(f.orthographicSize * 2.0f * f.pixelsPerUnit, c.height, 0.01f);
  }
}

TEST(CameraSetupFitTest, AWindowTooSmallForTheStripsStillShowsTheWholeArena) {
  const CameraSetup::Settings s = GameLike();
  // With these scales the HUD takes 16 pixels and the banner 25, leaving 49 of the 90 in height.
  // The checks ask only for a positive scale and a lane no larger than the window, not for clear
  // strips.
  const CameraSetup::Fit f = CameraSetup::FitLane(s, {160, 90}, {0, 0, 160, 90}, 0.125f, 0.5f);
  EXPECT_GT(f.pixelsPerUnit, 0.0f);
  EXPECT_LE(f.lane.width, 160.0f);
  EXPECT_LE(f.lane.height, 90.0f);
}

class CameraSetupTest : public test::EngineFixture {
 protected:
  // Screen size, insets and content errors are global; left alone they would carry over into later
  // tests.
  ~CameraSetupTest() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Screen::SetSafeAreaInsets({});
    Content::Clear();
  }
  CameraSetup& Build() {
    GameObject& object = scene().CreateObject("Main Camera");
    object.transform().SetLocalPosition({0, 0, -10});
    // OnScreen projects through this pointer, so Build has to run before it.
    _camera = &object.AddComponent<Camera>();
    ActorSettings settings = ActorSettings::Load();
    settings.cameraSetup = GameLike();
    return ActorPrefabs::BuildCameraSetup(object, settings);
  }
  /// Where a world point lands on the screen through the fitted camera.
  Vector2 OnScreen(Vector2 world) const {
    const Vector3 p = _camera->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  Camera* _camera = nullptr;
};

TEST_F(CameraSetupTest, TheCameraShowsTheLaneWhereTheFitPutsItAndFitsAgainWhenTheScreenChanges) {
  Screen::SetSize(2340, 1080);
  CameraSetup& setup = Build();
  int fits = 0;
  // Attached after Build has made the first fit, so the counter shows later fits only.
  setup.SetOnFit([&fits](const CameraSetup::Fit&) { ++fits; });
  const CameraSetup::Settings& s = setup.settings();
  const auto expectLaneWhereFitSays = [&] {
    const Rect lane = setup.CurrentFit().lane;
    // Two opposite corners are enough: together they settle both the scale and the position on
    // each axis.
    const Vector2 low = OnScreen({-s.laneHalfWidth, s.floorTop});
    const Vector2 high = OnScreen({s.laneHalfWidth, s.laneTop});
    EXPECT_NEAR(low.x, lane.xMin(), 0.5f);
    EXPECT_NEAR(low.y, lane.yMin(), 0.5f);
    EXPECT_NEAR(high.x, lane.xMax(), 0.5f);
    EXPECT_NEAR(high.y, lane.yMax(), 0.5f);
  };
  expectLaneWhereFitSays();
  EXPECT_FLOAT_EQ(_camera->orthographicSize(), setup.CurrentCameraSize());

  Step();
  EXPECT_EQ(fits, 0) << "an unchanged screen is not fitted again";

  Screen::SetSize(1440, 1080);
  Step();
  EXPECT_EQ(fits, 1);
  EXPECT_FALSE(setup.CurrentFit().controlsBeside);
  expectLaneWhereFitSays();

  // The size stays at 1440 by 1080, so this fit can come only from the changed insets, 120 pixels
  // of them at the left.
  Screen::SetSafeAreaInsets({120, 0, 0, 40});
  Step();
  EXPECT_EQ(fits, 2);
  expectLaneWhereFitSays();
  EXPECT_GE(setup.CurrentFit().lane.xMin(), 120.0f);
}

}  // namespace
}  // namespace ka
