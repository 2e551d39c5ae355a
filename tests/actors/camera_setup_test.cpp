#include "actors/camera_setup.h"

#include <gtest/gtest.h>

#include "actors/actor_prefabs.h"
#include "actors/actor_settings.h"
#include "platform/io/content.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

class CameraSetupTest : public test::EngineFixture {
 protected:
  ~CameraSetupTest() override {
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Content::Clear();
  }
  /// A main camera of size 3 fitted on creation to a screen of `width` x `height`.
  float FittedSize(int width, int height) {
    Screen::SetSize(width, height);
    GameObject& object = scene().CreateObject("Main Camera");
    object.AddComponent<Camera>().SetOrthographicSize(3.0f);
    ActorPrefabs::BuildCameraSetup(object, settings);
    const float size = object.GetComponent<Camera>()->orthographicSize();
    DestroyImmediate(&object);
    return size;
  }
  ActorSettings settings = ActorSettings::Load();
};

TEST_F(CameraSetupTest, ThreeBandsByAspectRatioWithBoundsInclusive) {
  const CameraSetup::Settings& c = settings.cameraSetup;
  struct Case {
    int width, height;
    float size;
  } cases[] = {
      {1024, 768, c.minLandscapeCameraSize},   // 4:3
      {1400, 1000, c.minLandscapeCameraSize},  // exactly the first bound
      {1500, 1000, c.midLandscapeCameraSize},  // 3:2
      {1670, 1000, c.midLandscapeCameraSize},  // exactly the second bound
      {1280, 720, c.maxLandscapeCameraSize},   // 16:9
      {1800, 1000, c.maxLandscapeCameraSize},  // exactly the third bound
      {2400, 1000, c.currentCameraSize},       // wider than every band: the stored size
      {1280, 0, c.currentCameraSize},          // minimised (the screen reports a height of 1)
  };
  for (const Case& k : cases) EXPECT_FLOAT_EQ(FittedSize(k.width, k.height), k.size) << k.width << "x" << k.height;
}

TEST_F(CameraSetupTest, TheStoredSizeIsTheWidestBandsSoAVeryWideWindowStillSeesTheArena) {
  const CameraSetup::Settings& c = settings.cameraSetup;
  EXPECT_EQ(c.currentCameraSize, c.maxLandscapeCameraSize);
  // The widest band shows the whole arena's height; at any wider ratio the width only grows.
  const ActorSettings::Arena& a = settings.arena;
  EXPECT_GE(c.maxLandscapeCameraSize, a.ceilingBottom);
  EXPECT_GE(c.maxLandscapeCameraSize, -a.floorTop);
  // Each band shows the walls at its narrowest ratio (the previous band's bound).
  const float walls = a.wallInnerX;
  EXPECT_GE(c.midLandscapeCameraSize * c.minLandscapeRatio, walls);
  EXPECT_GE(c.maxLandscapeCameraSize * c.midLandscapeRatio, walls);
  EXPECT_GE(c.minLandscapeCameraSize * 1.25f, walls);  // 5:4, the narrowest landscape screen
}

}  // namespace
}  // namespace ka
