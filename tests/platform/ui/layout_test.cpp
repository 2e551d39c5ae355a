/*
 * Checks where a vertical layout group puts and sizes its children, comparing world rects with
 * numbers worked out by hand. Each test puts a group on a list under the shared canvas, adds
 * children, and calls Canvas::ForceUpdateCanvases before it reads any result, then again after
 * changing sizes or adding items. World y grows upwards and a Rect starts at its bottom-left
 * corner, so a child's expected y is the list's top minus everything above the child and its own
 * height.
 */
#include "platform/ui/vertical_layout_group.h"

#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/text.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

class LayoutTest : public test::UITestKit {
 protected:
  // The base constructor has already set the screen to 1280 x 720. Without a reference resolution
  // the canvas gets no scaler, so a centred 200 x 300 child starts at x = 640 - 100 = 540 with its
  // top at 360 + 150 = 510.
  LayoutTest() : canvas(MakeCanvas()) {}

  // A 200 x 300 list whose rect's top-left is at (540, 510) on the screen.
  RectTransform& List() {
    RectTransform& list = MakeRect(canvas, "List", {200, 300});
    return list;
  }
  static Rect Bounds(const RectTransform& rt) { return rt.WorldBounds(); }

  GameObject& canvas;
};

TEST_F(LayoutTest, AColumnOfFixedSizeChildrenWithPaddingSpacingAndAlignment) {
  RectTransform& list = List();
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetPadding({10, 20, 5, 0});
  group.SetSpacing(4);
  group.SetChildControlWidth(false);
  group.SetChildControlHeight(false);
  group.SetChildForceExpandWidth(false);
  group.SetChildForceExpandHeight(false);
  group.SetChildAlignment(TextAnchor::UpperCenter);
  RectTransform& a = MakeRect(list.gameObject(), "A", {50, 30});
  RectTransform& b = MakeRect(list.gameObject(), "B", {100, 40});
  RectTransform& off = MakeRect(list.gameObject(), "Inactive", {100, 40});
  // An inactive child takes neither height nor spacing: C follows B after a single gap of 4.
  off.gameObject().SetActive(false);
  RectTransform& c = MakeRect(list.gameObject(), "C", {20, 10});
  Canvas::ForceUpdateCanvases();

  // Inner width 170 from x = 550; each child centred in it. Top at 510 - 5.
  EXPECT_EQ(Bounds(a), (Rect{550 + 60, 505 - 30, 50, 30}));
  EXPECT_EQ(Bounds(b), (Rect{550 + 35, 505 - 30 - 4 - 40, 100, 40}));
  EXPECT_EQ(Bounds(c), (Rect{550 + 75, 505 - 30 - 4 - 40 - 4 - 10, 20, 10}));
  // Axis 1 is vertical, 0 horizontal. Heights add up with the gaps to 93; the width is the widest
  // child's plus padding, 130.
  EXPECT_FLOAT_EQ(group.GetPreferredSize(1), 5 + 30 + 4 + 40 + 4 + 10);
  EXPECT_FLOAT_EQ(group.GetPreferredSize(0), 10 + 100 + 20);
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpaceLeftOver) {
  RectTransform& list = List();
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();  // controls and expands
  RectTransform& a = MakeRect(list.gameObject(), "A", {});
  a.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(100);
  RectTransform& b = MakeRect(list.gameObject(), "B", {});
  b.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(50);
  Canvas::ForceUpdateCanvases();
  // 150 wanted of 300: each of the two gets half of the extra 150.
  EXPECT_EQ(Bounds(a), (Rect{540, 510 - 175, 200, 175}));
  EXPECT_EQ(Bounds(b), (Rect{540, 510 - 175 - 125, 200, 125}));

  // Less room than wanted: they shrink towards their minimum together.
  list.SetSizeDelta({200, 75});
  a.gameObject().GetComponent<LayoutElement>()->SetMinHeight(50);
  Canvas::ForceUpdateCanvases();
  // 75 lies a quarter of the way from the total minimum, 50, to the total preferred height, 150.
  // Each child goes a quarter of the way between its own two: A gets 62.5 and B 12.5, which
  // together fill the 75.
  EXPECT_FLOAT_EQ(a.rect().height, 50 + 50 * (75.0f - 50.0f) / 100.0f);
  EXPECT_FLOAT_EQ(b.rect().height, 0 + 50 * (75.0f - 50.0f) / 100.0f);
  EXPECT_EQ(group.GetMinSize(1), 50);
}

TEST_F(LayoutTest, AContentSizeFitterGrowsTheListWithItsItems) {
  RectTransform& list = List();
  list.SetPivot({0.5f, 1.0f});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  group.SetSpacing(10);
  group.SetChildForceExpandHeight(false);
  list.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int i = 0; i < 3; ++i)
    MakeRect(list.gameObject(), "Item", {}).gameObject().AddComponent<LayoutElement>().SetPreferredHeight(40);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(list.rect().height, 3 * 40 + 2 * 10);

  MakeRect(list.gameObject(), "Item", {}).gameObject().AddComponent<LayoutElement>().SetPreferredHeight(40);
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(list.rect().height, 4 * 40 + 3 * 10);
  // The pivot is at the top, so the list grows downwards from the canvas centre.
  const auto& last = static_cast<const RectTransform&>(list.gameObject().GetChild(3).transform());
  // Three items of 40 + 10 lie above, so the fourth has its top at 210 and its bottom at 170.
  EXPECT_EQ(Bounds(last), (Rect{540, 360 - 3 * 50 - 40, 200, 40}));
}

}  // namespace
}  // namespace ka
