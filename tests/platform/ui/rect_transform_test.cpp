/*
 * Checks how anchors, pivot, anchored position and size delta turn into a place in the world, and
 * how that place is converted back. Most tests hang children on one 400 x 200 parent at the
 * origin, change them through the setters and compare world corners at once, with no canvas and no
 * layout update in between. A changed parent must therefore show in its descendants the next time
 * they are read.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

class RectTransformTest : public test::UITestKit {
 protected:
  // A 400 x 200 parent whose bottom-left corner is at the origin.
  RectTransform& Parent() {
    // Created with a RectTransform as its transform, which is what makes the static_cast on the
    // next line valid.
    GameObject& go = scene().CreateObjectAs<RectTransform>("Parent");
    auto& rt = static_cast<RectTransform&>(go.transform());
    // With the pivot in the corner, the parent's local coordinates equal world coordinates, so
    // expected corners can be written straight from its 400 x 200 rect.
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({400, 200});
    return rt;
  }
};

void ExpectCorners(const RectTransform& rt, Vector2 bottomLeft, Vector2 topRight) {
  // Corner 0 is the bottom-left and corner 2 the top-right as long as the rect is not rotated;
  // these two fix an upright rect completely.
  const auto c = rt.GetWorldCorners();
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
}

// Size is the anchors' span plus sizeDelta, and the pivot sits at its place within the anchors
// plus anchoredPosition. For the inset case that is 400 - 20 = 380 by 200 - 10 = 190 around (200,
// 100), giving (10, 5) to (390, 195).
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector2 bottomLeft, topRight;  // in the parent's 400 x 200 rect
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectInItsParent) {
  const AnchorCase cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75}, {250, 125}},
      {"centre, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {160, 55}, {260, 105}},
      {"top-left, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {20, 10}, {5, 185}, {25, 195}},
      {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {30, 40}, {370, 0}, {400, 40}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5}, {390, 195}},
      {"top stretch bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 170}, {400, 200}},
      {"stretch, pivot off centre, moved", {0, 0}, {1, 1}, {0, 0}, {7, 3}, {-100, 0}, {7, 3}, {307, 203}},
  };
  RectTransform& parent = Parent();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh child for each case, so nothing set for one case carries over to the next.
    auto& rt = MakeRect(parent.gameObject(), c.name, {});
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchoredPosition);
    ExpectCorners(rt, c.bottomLeft, c.topRight);
  }
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheParentsSize) {
  RectTransform& parent = Parent();
  auto& child = MakeRect(parent.gameObject(), "Child", {-20, -20});
  child.SetAnchors({0, 0}, {1, 1});
  auto& grandchild = MakeRect(child.gameObject(), "Grandchild", {10, 10});
  grandchild.SetAnchors({1, 1}, {1, 1});
  grandchild.SetPivot({1, 1});

  // The child becomes 580 x 280 around (300, 150). The grandchild is pinned to the child's
  // top-right corner, so the change has to reach it through two levels while its own anchored
  // position stays zero.
  parent.SetSizeDelta({600, 300});
  ExpectCorners(child, {10, 10}, {590, 290});
  ExpectCorners(grandchild, {580, 280}, {590, 290});
  EXPECT_EQ(grandchild.anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(RectTransformTest, AnElementOnlySizedStillStandsAtItsAnchors) {
  RectTransform& parent = Parent();  // pivot at its corner, so the centre anchor is not its origin
  auto& rt = static_cast<RectTransform&>(parent.gameObject().CreateChildAs<RectTransform>("Child").transform());
  // MakeRect is avoided because it also sets the anchored position. Here only the size is set, and
  // the child must still stand at the parent's centre.
  rt.SetSizeDelta({40, 20});
  EXPECT_EQ(rt.position(), (Vector3{200, 100, 0}));
  auto& grandchild = static_cast<RectTransform&>(rt.gameObject().CreateChildAs<RectTransform>("Grandchild").transform());
  // Nothing at all was set on this one: it shows the default size of 100 x 100 around the child's
  // centre at (200, 100).
  ExpectCorners(grandchild, {150, 50}, {250, 150});
}

TEST_F(RectTransformTest, MovingThroughTheTransformUpdatesTheAnchoredPosition) {
  RectTransform& parent = Parent();
  auto& rt = MakeRect(parent.gameObject(), "Child", {50, 50});
  rt.SetAnchors({1, 0}, {1, 0});
  rt.SetPosition({300, 40, 0});
  // The anchor point is the parent's bottom-right corner, (400, 0), so x = 300 reads as 300 - 400
  // = -100. The other way round, an anchored x of 1 gives a local x of 401.
  EXPECT_NEAR(rt.anchoredPosition().x, -100.0f, 1e-4f);
  EXPECT_NEAR(rt.anchoredPosition().y, 40.0f, 1e-4f);
  rt.SetAnchoredPosition3D({1, 2, 7});
  EXPECT_EQ(rt.localPosition(), (Vector3{401, 2, 7}));
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlaceOrAnchoredPositionAsAsked) {
  RectTransform& a = Parent();
  GameObject& bGo = scene().CreateObjectAs<RectTransform>("B");
  auto& b = static_cast<RectTransform&>(bGo.transform());
  b.SetPivot({0, 0});
  b.SetSizeDelta({100, 100});
  b.SetAnchoredPosition({1000, 0});

  auto& keepWorld = MakeRect(a.gameObject(), "KeepWorld", {10, 10}, {0, 0});
  keepWorld.gameObject().SetParent(&bGo, true);
  ExpectCorners(keepWorld, {195, 95}, {205, 105});
  // The child stays at (200, 100) in the world while its anchor moves to B's centre, (1050, 50):
  // 200 - 1050 = -850 and 100 - 50 = 50.
  EXPECT_EQ(keepWorld.anchoredPosition(), (Vector2{-850, 50}));

  auto& keepLocal = MakeRect(a.gameObject(), "KeepLocal", {10, 10}, {5, 0});
  keepLocal.gameObject().SetParent(&bGo, false);
  EXPECT_EQ(keepLocal.anchoredPosition(), (Vector2{5, 0}));
  // Here the anchored (5, 0) is kept instead, so the child jumps to B's centre plus 5, (1055, 50).
  ExpectCorners(keepLocal, {1050, 45}, {1060, 55});
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform& parent = Parent();
  auto& rt = MakeRect(parent.gameObject(), "Child", {});
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetOffsetMin({10, 20});
  // Has to change size and position together: the corner placed by SetOffsetMin must still be at
  // (10, 20) afterwards.
  rt.SetOffsetMax({-30, -40});
  ExpectCorners(rt, {10, 20}, {370, 160});
  EXPECT_EQ(rt.offsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt.offsetMax(), (Vector2{-30, -40}));
}

TEST_F(RectTransformTest, ScaleAndRotationTurnTheCornersAboutThePivot) {
  RectTransform& parent = Parent();
  auto& rt = MakeRect(parent.gameObject(), "Child", {40, 20});
  rt.SetLocalScale({2, 2, 1});
  rt.SetLocalRotation(90);
  // Centre (200, 100); 80 x 40 after scaling, turned a quarter: 40 wide, 80 high.
  const Rect bounds = rt.WorldBounds();
  // The bounds are compared instead of the corners because after a quarter turn corner 0 is no
  // longer the bottom-left one.
  EXPECT_NEAR(bounds.x, 180, 1e-3f);
  EXPECT_NEAR(bounds.y, 60, 1e-3f);
  EXPECT_NEAR(bounds.width, 40, 1e-3f);
  EXPECT_NEAR(bounds.height, 80, 1e-3f);
}

}  // namespace
}  // namespace ka
