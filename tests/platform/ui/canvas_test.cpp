/*
 * Exercises canvases through what a user would notice: which canvas takes a tap, where world-space
 * elements land on screen, and whether layout stays right as things change. The layout tests share
 * a small column of items that is settled before each test body runs. They change something, run
 * the ordinary UI passes, and compare the resulting rectangles with those of a forced full
 * rebuild. Other tests move or show elements after layout and check that pointer hits follow.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/headless_surface.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

class CanvasTest : public test::UITestKit {};

TEST_F(CanvasTest, AHigherSortingOrderDrawsOnTopAndTakesThePointer) {
  int back = 0, front = 0;
  GameObject& a = MakeCanvas("Front");
  GameObject& b = MakeCanvas("Back");
  a.GetComponent<Canvas>()->SetSortingOrder(10);
  // Both buttons sit in the centre of their canvases and so overlap fully; only the sorting order
  // can decide which one gets the tap.
  for (auto [canvas, count] : {std::pair{&a, &front}, std::pair{&b, &back}}) {
    RectTransform& rt = MakeRect(*canvas, "Button", {100, 100});
    rt.gameObject().AddComponent<Image>();
    // The init-capture copies the counter's pointer, because a C++17 lambda cannot capture a
    // structured binding by name. The pointed-to counters must outlive the buttons' use in this
    // test.
    rt.gameObject().AddComponent<Button>().onClick().AddListener([count = count] { ++*count; });
  }
  Tap({640, 360});
  EXPECT_EQ(front, 1);
  EXPECT_EQ(back, 0);
  // The other canvas keeps the order it was created with, so going from 10 to -1 swaps the two and
  // the same tap must now reach the other button.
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
  // Scaled by 0.01, this root covers only 0.2 x 0.1 units. The pop-up at (2, 1) lies outside it
  // and must still be hit, so hits may not be limited to the root's rect.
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
  // Half the width is 36 pixels, so 35 is just inside and 37 just outside.
  EXPECT_EQ(EventSystem::RaycastTop({784 + 37, 432}), nullptr);
}

// ---- The UI pass lays out only canvases that changed, and misses no change -----------------------

// A column as wide as the screen less 1080 that grows with its items: a wrapping label and two
// items of set heights; a spare item waits outside it.
struct Column {
  // Reads only the rects, never the layout components, so it still works after a change has
  // removed one of those. The order is fixed because two results are compared element by element.
  std::vector<Rect> Bounds() const {
    return {list.WorldBounds(), label.WorldBounds(), a.WorldBounds(), b.WorldBounds(), spare.WorldBounds()};
  }

  // The members are references filled by position in MakeColumn, so their order must match its
  // return statement.
  GameObject& canvas;
  RectTransform &list, &label, &a, &b, &spare;
  VerticalLayoutGroup& group;
  Text& text;
  LayoutElement &aSize, &bSize;
};

// A layout element of a fixed height, for adding one.
class FixedHeight : public Component, public ILayoutElement {
 public:
  // Only axis 1, the height, gets a real size.
  float GetPreferredSize(int axis) const override { return axis == 1 ? 70.0f : -1.0f; }
};

struct ColumnChange {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture; they reach everything
  // through the Column or through global state such as the screen size.
  void (*apply)(Column&);
};

class ColumnTest : public test::UITestKit {
 protected:
  ColumnTest() : column(MakeColumn(MakeCanvas())) {
    Canvas::ForceUpdateCanvases();
    Canvas::ForceUpdateCanvases();  // a layout's own changes take one more pass to settle
  }

  // Static because it runs in the constructor's initialiser list, before the column member exists.
  static Column MakeColumn(GameObject& canvas) {
    RectTransform& list = MakeRect(canvas, "List", {-1080, 100}, {0, -100});
    RectTransform& label = MakeRect(list.gameObject(), "Label", {});
    RectTransform& a = MakeRect(list.gameObject(), "A", {});
    RectTransform& b = MakeRect(list.gameObject(), "B", {});
    RectTransform& spare = MakeRect(canvas, "Spare", {50, 50});
    // Stretched along the top edge, the list adds its size delta to the parent's width: 1280 -
    // 1080 = 200. The pivot at the top makes it grow downwards.
    list.SetAnchors({0, 1}, {1, 1});
    list.SetPivot({0.5f, 1});
    // The fitter replaces the height of 100 given above with what the group's children ask for, so
    // a change to one item also resizes the list.
    list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(4);
    group.SetChildForceExpandHeight(false);
    auto& text = label.gameObject().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("Two words");
    auto& aSize = a.gameObject().AddComponent<LayoutElement>();
    aSize.SetPreferredHeight(40);
    auto& bSize = b.gameObject().AddComponent<LayoutElement>();
    bSize.SetPreferredHeight(60);
    spare.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(30);
    return {canvas, list, label, a, b, spare, group, text, aSize, bSize};
  }

  Column column;
};

class CanvasChangeTest : public ColumnTest, public ::testing::WithParamInterface<ColumnChange> {};

TEST_P(CanvasChangeTest, TheNextUIPassLaysOutAsAFullLayoutWould) {
  Canvas& canvas = *column.canvas.GetComponent<Canvas>();
  // The canvas must start settled; otherwise a pass already due could hide a change that fails to
  // mark the layout as dirty.
  ASSERT_FALSE(canvas.layoutDirty());
  const std::vector<Rect> before = column.Bounds();

  GetParam().apply(column);
  Canvas::ForceUpdateCanvases();
  Canvas::ForceUpdateCanvases();
  const std::vector<Rect> incremental = column.Bounds();
  // The forced rebuild serves as the reference. Had the change gone unnoticed, the passes above
  // would have left the old bounds, and the rebuild would now move them.
  LayoutUtility::RebuildLayout(column.canvas);
  EXPECT_EQ(incremental, column.Bounds());
  // Without this, a change with no visible effect would pass the comparison above while testing
  // nothing.
  EXPECT_NE(incremental, before) << "the change should move something";
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits or
// underscores. Some rows reach the same result by different routes: ListResized and ScreenResized
// both narrow the column from 200 to 100, one through the size delta, the other through 1180 -
// 1080.
INSTANTIATE_TEST_SUITE_P(
    Changes, CanvasChangeTest,
    ::testing::Values(
        ColumnChange{"TextChanged", [](Column& c) { c.text.SetText("Two words and many more that wrap onto lines"); }},
        ColumnChange{"FontSizeChanged", [](Column& c) { c.text.SetFontSize(40); }},
        ColumnChange{"ItemSwitchedOff", [](Column& c) { c.a.gameObject().SetActive(false); }},
        ColumnChange{"ItemsReordered", [](Column& c) { c.b.gameObject().SetAsFirstSibling(); }},
        ColumnChange{"ItemMovedIn", [](Column& c) { c.spare.gameObject().SetParent(&c.list.gameObject(), false); }},
        ColumnChange{"ItemMovedOut", [](Column& c) { c.a.gameObject().SetParent(&c.canvas, false); }},
        ColumnChange{"SpacingChanged", [](Column& c) { c.group.SetSpacing(20); }},
        ColumnChange{"PaddingChanged", [](Column& c) { c.group.SetPadding({0, 0, 30, 0}); }},
        ColumnChange{"PreferredSizeChanged", [](Column& c) { c.aSize.SetPreferredHeight(80); }},
        ColumnChange{"ItemIgnoresLayout", [](Column& c) { c.aSize.SetIgnoreLayout(true); }},
        ColumnChange{"LayoutElementSwitchedOff", [](Column& c) { c.aSize.SetEnabled(false); }},
        ColumnChange{"LayoutElementAdded", [](Column& c) { c.label.gameObject().AddComponent<FixedHeight>(); }},
        ColumnChange{"LayoutElementRemoved", [](Column& c) { c.b.gameObject().RemoveComponent(&c.bSize); }},
        ColumnChange{"ListResized", [](Column& c) { c.list.SetSizeDelta({-1180, 100}); }},
        ColumnChange{"ScreenResized", [](Column&) { Screen::SetSize(1180, 720); }}),
    [](const ::testing::TestParamInfo<ColumnChange>& info) { return std::string(info.param.name); });

TEST_F(ColumnTest, ElementsMovedAfterTheCanvasWasLaidOutAreHitWhereTheyAre) {
  GameObject& canvas = column.canvas;
  int clicks = 0, itemClicks = 0;
  RectTransform& free = MakeRect(canvas, "Free", {100, 100}, {0, -200});  // at (640, 160)
  free.gameObject().AddComponent<Image>();
  free.gameObject().AddComponent<Button>().onClick().AddListener([&clicks] { ++clicks; });
  column.b.gameObject().AddComponent<Image>();
  column.b.gameObject().AddComponent<Button>().onClick().AddListener([&itemClicks] { ++itemClicks; });
  Canvas::ForceUpdateCanvases();
  // Taken before the tweens start, as this is where the layout wants the item.
  const Vector2 item = column.b.WorldBounds().center();
  Step(2);

  // A tween moves the free button; one in the column is put back where the column wants it.
  TransformTweens::LocalMove(free, free.localPosition() + Vector3{300, 0, 0}, 0.1f).Play();
  // A shift of 150 is well over half the item's height of 60, so the last tap would miss if the
  // layout did not restore the position.
  TransformTweens::LocalMove(column.b, column.b.localPosition() + Vector3{0, -150, 0}, 0.1f).Play();
  Step(10);
  Tap({640, 160});
  EXPECT_EQ(clicks, 0);
  Tap({940, 160});
  EXPECT_EQ(clicks, 1);
  Tap(item);
  EXPECT_EQ(itemClicks, 1);
}

TEST_F(ColumnTest, TextsAreMeasuredAgainWhenARendererComes) {
  // Nothing in the column is changed after this; the new surface alone must cause the texts to be
  // measured again.
  const std::vector<Rect> estimated = column.Bounds();  // laid out without a renderer's fonts
  std::unique_ptr<HeadlessSurface> surface = HeadlessSurface::Create(1280, 720);
  ASSERT_TRUE(surface);
  Canvas::ForceUpdateCanvases();
  Canvas::ForceUpdateCanvases();
  const std::vector<Rect> measured = column.Bounds();
  LayoutUtility::RebuildLayout(column.canvas);
  EXPECT_EQ(measured, column.Bounds());
  EXPECT_NE(measured, estimated);
  // Done while the surface still exists, since it is destroyed when the test returns; later tests
  // then start without a current renderer.
  Renderer::SetCurrent(nullptr);
}

// Records pointer enters.
class EnterRecorder : public Component, public IPointerEnterHandler {
 public:
  void OnPointerEnter(PointerEventData&) override { ++enters; }
  int enters = 0;
};

TEST_F(CanvasTest, AStillFingerIsOverWhatAppearsUnderIt) {
  GameObject& canvas = MakeCanvas();
  RectTransform& rt = MakeRect(canvas, "Appears", {100, 100});
  rt.gameObject().AddComponent<Image>();
  auto& recorder = rt.gameObject().AddComponent<EnterRecorder>();
  rt.gameObject().SetActive(false);
  // The finger goes down while the object is inactive and never moves again, so the later enter
  // cannot come from a new pointer event.
  Input::InjectTouchBegin(0, {640, 360});
  Step(2);
  ASSERT_EQ(recorder.enters, 0);

  rt.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(recorder.enters, 1);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
}  // namespace ka
