/*
 * Checks the camera helpers inside a real engine scene: the world positions of eight viewport
 * corners and edge middles, and the cached lookup of the main camera. The fixture pins the screen
 * to a 2:1 shape, so expected points follow from a camera's position, orthographic size and near
 * clip plane. Both tests build their cameras through one factory method and hand them to the
 * static helpers.
 */
#include "util/camera_extension.h"

#include "platform/render/screen.h"
#include "platform/scene/prefab.h"
#include "testkit/engine_fixture.h"

namespace ka::test {
namespace {

class CameraExtensionTest : public EngineFixture {
 protected:
  CameraExtensionTest() { Screen::SetSize(1600, 800); }  // aspect 2
  // The screen size is static and outlives the fixture, so it goes back to the default for
  // whichever test runs next.
  ~CameraExtensionTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  Camera& MakeCamera(const char* name, Vector3 at, float size, float nearClip) {
    GameObject& go = scene().CreateObject(name);
    go.transform().SetLocalPosition(at);
    auto& cam = go.AddComponent<Camera>();
    cam.SetOrthographicSize(size);
    cam.SetNearClipPlane(nearClip);
    return cam;
  }
};

TEST_F(CameraExtensionTest, EightViewportPointsAtTheNearClipDepth) {
  // Size 3 at aspect 2: the view spans x -6..6 and y -3..3 around the camera at (1, 2, -10).
  const Camera& cam = MakeCamera("Main Camera", {1.0f, 2.0f, -10.0f}, 3.0f, 0.3f);
  // The right edge is 1 + 6 = 7, the top edge 2 + 3 = 5, and the depth -10 + 0.3 = -9.7.
  struct Case {
    const char* name;
    Vector3 (*op)(const Camera&);
    Vector3 expected;
  } cases[] = {
      {"TopLeft", CameraExtension::ViewportTopLeftToWorldPoint, {-5.0f, 5.0f, -9.7f}},
      {"TopRight", CameraExtension::ViewportTopRightToWorldPoint, {7.0f, 5.0f, -9.7f}},
      {"BottomRight", CameraExtension::ViewportBottomRightToWorldPoint, {7.0f, -1.0f, -9.7f}},
      {"BottomLeft", CameraExtension::ViewportBottomLeftToWorldPoint, {-5.0f, -1.0f, -9.7f}},
      {"MiddleTop", CameraExtension::ViewportMiddleTopToWorldPoint, {1.0f, 5.0f, -9.7f}},
      {"MiddleRight", CameraExtension::ViewportMiddleRightToWorldPoint, {7.0f, 2.0f, -9.7f}},
      {"MiddleBottom", CameraExtension::ViewportMiddleBottomToWorldPoint, {1.0f, -1.0f, -9.7f}},
      {"MiddleLeft", CameraExtension::ViewportMiddleLeftToWorldPoint, {-5.0f, 2.0f, -9.7f}},
  };
  for (const Case& c : cases) {
    const Vector3 p = c.op(cam);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.name;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.name;
  }
}

TEST_F(CameraExtensionTest, MainIsCachedAndReadsEmptyOnceGone) {
  Camera& first = MakeCamera("Main Camera", {0, 0, -10}, 5.0f, 0.3f);
  // This lookup fills the cache. The weak handle lets the test watch the camera's end without
  // keeping it alive.
  Weak<Camera> cached = CameraExtension::Main();
  EXPECT_EQ(cached.get(), &first);
  Camera& second = MakeCamera("Other", {0, 0, -10}, 5.0f, 0.3f);
  first.gameObject().SetActive(false);  // no longer the engine's main camera, still the cached one
  EXPECT_EQ(CameraExtension::Main().get(), &first);

  // Destruction has to be immediate, because the next line already expects the weak handle to read
  // empty.
  DestroyImmediate(&first.gameObject());
  EXPECT_FALSE(cached);
  EXPECT_EQ(CameraExtension::Main().get(), &second);  // a fresh game's camera is found
  DestroyImmediate(&second.gameObject());
  EXPECT_FALSE(CameraExtension::Main());
}

}  // namespace
}  // namespace ka::test
