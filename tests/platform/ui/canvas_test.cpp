#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

class CanvasTest : public test::UITestKit {};

TEST_F(CanvasTest, AHigherSortingOrderDrawsOnTopAndTakesThePointer) {
  int back = 0, front = 0;
  GameObject& a = MakeCanvas("Front");
  GameObject& b = MakeCanvas("Back");
  a.GetComponent<Canvas>()->SetSortingOrder(10);
  for (auto [canvas, count] : {std::pair{&a, &front}, std::pair{&b, &back}}) {
    RectTransform& rt = MakeRect(*canvas, "Button", {100, 100});
    rt.gameObject().AddComponent<Image>();
    rt.gameObject().AddComponent<Button>().onClick().AddListener([count = count] { ++*count; });
  }
  Tap({640, 360});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  a.GetComponent<Canvas>()->SetSortingOrder(-1);
  Tap({640, 360});
  EXPECT_EQ(back, 1);
}

TEST_F(CanvasTest, AWorldSpaceCanvasPlacesPopUpsAtArenaPositions) {
  // The camera shows 10 units of height on 720 pixels: 72 pixels a unit, centred on the origin.
  GameObject& cam = scene().CreateObject("Main Camera");
  cam.AddComponent<Camera>().SetOrthographicSize(5.0f);
  GameObject& world = scene().CreateObjectAs<RectTransform>("World Canvas");
  world.AddComponent<Canvas>().SetRenderMode(Canvas::RenderMode::WorldSpace);
  auto& root = static_cast<RectTransform&>(world.transform());
  root.SetSizeDelta({20, 10});
  root.SetLocalScale({0.01f, 0.01f, 1.0f});  // pop-ups are sized in hundredths of a unit

  RectTransform& popUp = MakeRect(world, "Pop Up", {100, 50});
  popUp.SetPosition({2.0f, 1.0f, 0.0f});  // an arena position
  popUp.gameObject().AddComponent<Image>();
  const Canvas& canvas = *world.GetComponent<Canvas>();
  const Vector2 screen = canvas.WorldToScreen(popUp.position());
  EXPECT_NEAR(screen.x, 640 + 2 * 72, 0.01f);
  EXPECT_NEAR(screen.y, 360 + 72, 0.01f);
  EXPECT_FLOAT_EQ(canvas.PixelsPerWorldUnit(), 72.0f);

  // One unit wide and half a unit high on screen: 72 x 36 pixels around that point.
  EXPECT_EQ(EventSystem::RaycastTop({784 + 35, 432 + 17}), &popUp.gameObject());
  EXPECT_EQ(EventSystem::RaycastTop({784 + 37, 432}), nullptr);
}

}  // namespace
}  // namespace ka
