#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

// Records the drag events that reach its object.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { events.push_back("begin@" + std::to_string(int(e.position.x))); }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData& e) override { events.push_back("end@" + std::to_string(int(e.position.x))); }
  std::vector<std::string> events;
  int drags = 0;
};

class EventSystemTest : public test::UITestKit, public ::testing::WithParamInterface<bool> {
 protected:
  EventSystemTest() : canvas(MakeCanvas()) {}

  Button& MakeButton(GameObject& parent, const std::string& name, Vector2 size, Vector2 position, int& clicks) {
    RectTransform& rt = MakeRect(parent, name, size, position);
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    b.onClick().AddListener([&clicks] { ++clicks; });
    return b;
  }

  // Mouse or finger, as the test's parameter says. Screen centre is (640, 360).
  void Press(Vector2 p) { GetParam() ? Input::InjectTouchBegin(0, p) : Input::InjectMouse(0, true, p); }
  void Move(Vector2 p) { GetParam() ? Input::InjectTouchMove(0, p) : Input::InjectMouseMove(p); }
  void Lift(Vector2 p) { GetParam() ? Input::InjectTouchEnd(0, p) : Input::InjectMouse(0, false, p); }
  void Tap(Vector2 p) {
    Press(p);
    Step();
    Lift(p);
    Step();
  }

  GameObject& canvas;
};

TEST_P(EventSystemTest, AClickReachesOnlyTheTopMostButton) {
  int below = 0, above = 0;
  MakeButton(canvas, "Below", {200, 100}, {}, below);
  MakeButton(canvas, "Above", {100, 100}, {50, 0}, above);  // drawn later, overlapping the right half

  Tap({680, 360});  // on both: only the later sibling
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);

  Tap({580, 360});  // only on the one below
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);

  // Draw order is hierarchy order: bring the first one to the front.
  canvas.Find("Below")->SetAsLastSibling();
  Tap({680, 360});
  EXPECT_EQ(below, 2);
  EXPECT_EQ(above, 1);
}

TEST_P(EventSystemTest, AClickThatSwitchesTheEventSystemOffIsOneClick) {
  // A button whose click covers the UI (a full-screen ad switches the event system off): the
  // release that clicked must not be released, and clicked, again.
  int clicks = 0;
  Button& b = MakeButton(canvas, "Button", {200, 100}, {}, clicks);
  EventSystem* events = EventSystem::current();
  ASSERT_NE(events, nullptr);
  b.onClick().AddListener([events] { events->SetEnabled(false); });
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
  events->SetEnabled(true);
  Tap({640, 360});
  EXPECT_EQ(clicks, 2);
}

TEST_P(EventSystemTest, AnImageOnTopBlocksUnlessItIsNoRaycastTarget) {
  int clicks = 0;
  MakeButton(canvas, "Button", {200, 100}, {}, clicks);
  Image& cover = MakeRect(canvas, "Cover", {400, 400}).gameObject().AddComponent<Image>();
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);
  cover.SetRaycastTarget(false);
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_P(EventSystemTest, ClicksNeedAnInteractableButtonAndAReleaseOverIt) {
  int clicks = 0;
  Button& b = MakeButton(canvas, "Button", {200, 100}, {}, clicks);
  b.SetInteractable(false);
  Tap({640, 360});
  EXPECT_EQ(clicks, 0);

  b.SetInteractable(true);
  Press({640, 360});
  Step();
  Move({900, 360});
  Step();
  Lift({900, 360});  // released off the button
  Step();
  EXPECT_EQ(clicks, 0);

  // A child without handlers passes the click up to the button.
  MakeRect(b.gameObject(), "Label", {50, 20}).gameObject().AddComponent<Image>();
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_P(EventSystemTest, APressedButtonLooksPressedUntilReleased) {
  int clicks = 0;
  Button& b = MakeButton(canvas, "Button", {200, 100}, {}, clicks);
  Image& image = *b.gameObject().GetComponent<Image>();
  Press({640, 360});
  Step();
  EXPECT_EQ(b.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(image.tintColor(), b.colors().pressedColor);
  Lift({640, 360});
  Step();
  EXPECT_NE(b.currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_NE(image.drawColor(), b.colors().pressedColor);
  EXPECT_EQ(clicks, 1);
}

TEST_P(EventSystemTest, ADragOnAScrollViewReachesItsHandlersAndTakesThePointerFromAButton) {
  RectTransform& view = MakeRect(canvas, "Scroll View", {400, 200});
  view.gameObject().AddComponent<Image>();
  view.gameObject().AddComponent<RectMask2D>();
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  DragRecorder& recorder = view.gameObject().AddComponent<DragRecorder>();
  RectTransform& content = MakeRect(view.gameObject(), "Content", {1200, 200});
  scroll.SetContent(&content);
  scroll.SetVertical(false);
  scroll.SetInertia(false);
  int clicks = 0;
  MakeButton(content.gameObject(), "Item", {100, 100}, {}, clicks);

  Press({640, 360});  // on the item inside the content
  Step();
  for (float x : {635.0f, 600.0f, 540.0f}) {
    Move({x, 360});
    Step();
  }
  Lift({540, 360});
  Step();

  EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin@600", "end@540"}));
  EXPECT_EQ(recorder.drags, 2);  // the 10-pixel threshold swallows the first move
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content.anchoredPosition().x, -60.0f, 1e-3f);

  // A tap without movement still clicks the item (it moved left with the content).
  Tap({580, 360});
  EXPECT_EQ(clicks, 1);
}

TEST_P(EventSystemTest, AMaskClipsHitsToItsRect) {
  RectTransform& view = MakeRect(canvas, "View", {100, 100});
  view.gameObject().AddComponent<RectMask2D>();
  int clicks = 0;
  MakeButton(view.gameObject(), "Wide", {600, 50}, {}, clicks);
  Tap({800, 360});  // on the button, outside the mask
  EXPECT_EQ(clicks, 0);
  Tap({640, 360});
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, EventSystemTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

}  // namespace
}  // namespace ka
