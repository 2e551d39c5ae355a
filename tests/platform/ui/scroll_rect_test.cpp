#include "platform/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "platform/time/time.h"
#include "platform/ui/image.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

// A 400 x 200 view on the screen's centre over a 1200-wide content anchored at its centre.
class ScrollRectTest : public test::UITestKit {
 protected:
  ScrollRectTest() : canvas(MakeCanvas()) {
    RectTransform& view = MakeRect(canvas, "View", {400, 200});
    view.gameObject().AddComponent<Image>();
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    content = &MakeRect(view.gameObject(), "Content", {1200, 200});
    scroll->SetContent(content);
    scroll->SetVertical(false);
  }
  GameObject& canvas;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromOneEndOfTheContentToTheOther) {
  // The content can move 400 each way: x = 400 shows its left end, -400 its right end.
  content->SetAnchoredPosition({400, 0});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
  content->SetAnchoredPosition({-200, 0});
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-4f);
  scroll->SetNormalizedPosition({0.25f, 1.0f});
  EXPECT_NEAR(content->anchoredPosition().x, 200.0f, 1e-3f);
  // Content no larger than the view: the vertical axis reads its end.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ReleasedContentCoastsAndSpringsBackInRealTimeWhilePaused) {
  Time::SetTimeScale(0.0f);
  content->SetAnchoredPosition({0, 0});
  // A fast swipe to the left, released while moving.
  Input::InjectTouchBegin(0, {700, 360});
  Step();
  for (float x : {680.0f, 640.0f, 600.0f, 560.0f}) {
    Input::InjectTouchMove(0, {x, 360});
    Step();
  }
  Input::InjectTouchEnd(0, {560, 360});
  Step();
  const float released = content->anchoredPosition().x;
  EXPECT_LT(released, -120.0f);  // the drag's 120 from its start at 680, and already coasting
  EXPECT_LT(scroll->velocity().x, 0.0f);
  Step(5);
  EXPECT_LT(content->anchoredPosition().x, released) << "coasts on";
  RunFor(3.0f);
  EXPECT_EQ(scroll->velocity(), (Vector2{0, 0}));
  EXPECT_NEAR(content->anchoredPosition().x, -400.0f, 0.5f) << "stopped at the right end";

  // Pulled past its end, the content gives way less and less, then springs back to the end.
  scroll->SetInertia(false);
  content->SetAnchoredPosition({400, 0});
  Input::InjectTouchBegin(0, {460, 360});
  Step();
  for (float x : {480.0f, 660.0f, 1060.0f}) {
    Input::InjectTouchMove(0, {x, 360});
    Step();
  }
  const float pulled = content->anchoredPosition().x;
  EXPECT_GT(pulled, 400.0f);
  EXPECT_LT(pulled, 400.0f + 580.0f * 0.5f);  // rubber-banded
  Input::InjectTouchEnd(0, {1060, 360});
  Step();
  RunFor(1.0f);
  EXPECT_NEAR(content->anchoredPosition().x, 400.0f, 0.5f);
  Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace ka
