/*
 * Checks how an orthographic camera converts between viewport, screen and world points, and which
 * camera counts as the main one. The fixture fixes the screen at 1280 by 720 and places a camera
 * off the origin, so that a mapping that ignored its position would fail. The mapping tests then
 * vary size, screen and position, while the last test switches and destroys cameras to follow
 * Camera::main().
 */
#include "platform/render/camera.h"

#include "platform/render/screen.h"
#include "platform/scene/prefab.h"
#include "testkit/engine_fixture.h"

namespace ka::test {
namespace {

class CameraTest : public EngineFixture {
 protected:
  CameraTest() {
    Screen::SetSize(1280, 720);
    GameObject& go = scene().CreateObject("Main Camera");
    go.transform().SetLocalPosition({2.0f, 1.0f, -10.0f});
    camera = &go.AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that
  // follow.
  ~CameraTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }
  Camera* camera = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Orthographic size is half the view's height: 5 gives 10 units over 720 pixels, or 72 pixels per
// unit. A point's z is its distance in front of the camera, so 0.3 maps to -10 + 0.3 = -9.7. Each
// case is checked in both directions.
TEST_F(CameraTest, ViewportAndScreenPointsMapOntoTheView) {
  const float halfW = 5.0f * 1280.0f / 720.0f;
  EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 72.0f);
  EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 1.0f / 72.0f);
  EXPECT_EQ(camera->pixelWidth(), 1280);
  EXPECT_EQ(camera->pixelHeight(), 720);
  struct Case {
    Vector3 viewport;
    Vector3 world;
  } cases[] = {
      {{0.5f, 0.5f, 0.0f}, {2.0f, 1.0f, -10.0f}},
      {{0.0f, 0.0f, 0.3f}, {2.0f - halfW, -4.0f, -9.7f}},
      {{1.0f, 1.0f, 10.0f}, {2.0f + halfW, 6.0f, 0.0f}},
      {{0.5f, 0.0f, 0.0f}, {2.0f, -4.0f, -10.0f}},
      {{1.5f, -0.5f, 0.0f}, {2.0f + 2.0f * halfW, -9.0f, -10.0f}},  // outside the view still maps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << "," << c.viewport.y);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    const Vector3 screen{c.viewport.x * 1280.0f, c.viewport.y * 720.0f, c.viewport.z};
    ExpectNear(camera->ScreenToWorldPoint(screen), c.world);
    ExpectNear(camera->WorldToScreenPoint(c.world), screen);
  }
}

TEST_F(CameraTest, SizeScreenAndShakenPositionChangeTheMapping) {
  camera->SetOrthographicSize(2.5f);
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 144.0f);
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}), {2.0f, 3.5f, -10.0f});
  Screen::SetSize(720, 720);
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  ExpectNear(camera->ViewportToWorldPoint({1.0f, 0.5f, 0.0f}), {4.5f, 1.0f, -10.0f});
  camera->transform().SetLocalPosition({2.1f, 0.9f, -10.0f});  // what a shake tween does
  ExpectNear(camera->WorldToScreenPoint({2.1f, 0.9f, 0.0f}), {360.0f, 360.0f, 10.0f});
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledAndReadsEmptyOnceGone) {
  EXPECT_EQ(Camera::main().get(), camera);
  GameObject& second = scene().CreateObject("Second");
  Camera& other = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::main().get(), camera);

  // Taken while the first camera is main; being switched off does not make the handle stale, only
  // destruction empties it.
  Weak<Camera> cached = Camera::main();
  camera->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main().get(), &other);
  camera->gameObject().SetActive(true);
  EXPECT_EQ(Camera::main().get(), &other);  // re-enabled cameras queue behind

  Weak<Camera> otherCached = Camera::main();
  DestroyImmediate(&second);
  EXPECT_FALSE(otherCached);
  EXPECT_EQ(Camera::main().get(), camera);
  // The raw camera pointer dangles from here on, so only the weak handles may be asked.
  DestroyImmediate(&camera->gameObject());
  EXPECT_FALSE(cached);
  EXPECT_FALSE(Camera::main());
}

}  // namespace
}  // namespace ka::test
