/*
 * Checks two kinds of layout helper on a child element inside a sized parent. Moving the pivot
 * must leave the element's world corners where they were, whatever its rotation and scale, which
 * means that the position has to make up for the shift. The anchor presets are held to the
 * opposite rule: they write the two anchors and leave pivot, position and size values untouched.
 */
#include "util/rect_transform_extension.h"

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

class RectTransformExtensionTest : public test::EngineFixture {
 protected:
  // Builds a new parent and child on every call, so no case inherits the rotation, pivot or
  // anchors of the one before. The offset position and unequal sides make a swapped axis or a lost
  // value show up.
  RectTransform& Element() {
    GameObject& parent = scene().CreateObjectAs<RectTransform>("Parent");
    auto& p = static_cast<RectTransform&>(parent.transform());
    p.SetSizeDelta({400, 300});
    auto& rt = static_cast<RectTransform&>(parent.CreateChildAs<RectTransform>("Element").transform());
    rt.SetSizeDelta({80, 40});
    rt.SetAnchoredPosition({30, -20});
    return rt;
  }
};

// Compares corner by corner, so a changed corner order fails as well as a moved corner. Depth is
// not compared.
void ExpectSameCorners(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(a[static_cast<std::size_t>(i)].x, b[static_cast<std::size_t>(i)].x, 1e-3f) << "corner " << i;
    EXPECT_NEAR(a[static_cast<std::size_t>(i)].y, b[static_cast<std::size_t>(i)].y, 1e-3f) << "corner " << i;
  }
}

TEST_F(RectTransformExtensionTest, SetPivotKeepsTheCornersOfATurnedAndScaledElement) {
  struct Case {
    float rotation;
    Vector3 scale;
    Vector2 pivot;
  };
  // The third case joins a quarter turn with uneven scale, where the order matters: the pivot
  // shift has to be scaled along the element's own axes before it is turned.
  const Case cases[] = {
      {0.0f, {1, 1, 1}, {0, 0}},
      {90.0f, {1, 1, 1}, {0, 1}},
      {90.0f, {2, 0.5f, 1}, {1, 0}},
      {-30.0f, {1.5f, 1.5f, 1}, {0.25f, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    RectTransform& rt = Element();
    rt.SetLocalRotation(c.rotation);
    rt.SetLocalScale(c.scale);
    // Taken after rotation and scale are set, so that the pivot change is the only thing between
    // the two readings.
    const auto before = rt.GetWorldCorners();
    RectTransformExtension::SetPivot(rt, c.pivot);
    EXPECT_EQ(rt.pivot(), c.pivot);
    ExpectSameCorners(rt.GetWorldCorners(), before);
  }
}

TEST_F(RectTransformExtensionTest, SetPivotOnAQuarterTurnMovesAlongTheTurnedAxes) {
  RectTransform& rt = Element();
  rt.SetLocalRotation(90.0f);
  const Vector3 before = rt.localPosition();
  // From the centre to the bottom-left: (0.5 * 80, 0.5 * 40) turned a quarter is (-20, 40).
  RectTransformExtension::SetPivot(rt, {0, 0});
  // The pivot moves towards the bottom-left, so the turned offset (-20, 40) is subtracted: x grows
  // by 20 and y drops by 40.
  EXPECT_NEAR(rt.localPosition().x, before.x + 20.0f, 1e-3f);
  EXPECT_NEAR(rt.localPosition().y, before.y - 40.0f, 1e-3f);
}

TEST_F(RectTransformExtensionTest, AnchorPresetsSetOnlyTheAnchors) {
  using Preset = void (*)(RectTransform&);
  struct Case {
    const char* name;
    Preset preset;
    Vector2 min, max;
  };
  using E = RectTransformExtension;
  // Equal min and max on an axis pin the element to one point of the parent; 0 and 1 stretch it
  // along that axis. In the names the vertical part comes first, except that StretchLeft,
  // StretchCenter and StretchRight stretch vertically at a fixed x.
  const Case cases[] = {
      {"TopLeft", &E::SetTopLeftAnchor, {0, 1}, {0, 1}},
      {"TopCenter", &E::SetTopCenterAnchor, {0.5f, 1}, {0.5f, 1}},
      {"TopRight", &E::SetTopRightAnchor, {1, 1}, {1, 1}},
      {"TopStretch", &E::SetTopStretchAnchor, {0, 1}, {1, 1}},
      {"MiddleLeft", &E::SetMiddleLeftAnchor, {0, 0.5f}, {0, 0.5f}},
      {"MiddleCenter", &E::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"MiddleRight", &E::SetMiddleRightAnchor, {1, 0.5f}, {1, 0.5f}},
      {"MiddleStretch", &E::SetMiddleStretchAnchor, {0, 0.5f}, {1, 0.5f}},
      {"BottomLeft", &E::SetBottomLeftAnchor, {0, 0}, {0, 0}},
      {"BottomCenter", &E::SetBottomCenterAnchor, {0.5f, 0}, {0.5f, 0}},
      {"BottomRight", &E::SetBottomRightAnchor, {1, 0}, {1, 0}},
      {"BottomStretch", &E::SetBottomStretchAnchor, {0, 0}, {1, 0}},
      {"StretchLeft", &E::SetStretchLeftAnchor, {0, 0}, {0, 1}},
      {"StretchCenter", &E::SetStretchCenterAnchor, {0.5f, 0}, {0.5f, 1}},
      {"StretchRight", &E::SetStretchRightAnchor, {1, 0}, {1, 1}},
      {"StretchStretch", &E::SetStretchStretchAnchor, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform& rt = Element();
    // An uneven pivot matches none of the presets, so a preset that also set the pivot would be
    // caught.
    rt.SetPivot({0.2f, 0.7f});
    c.preset(rt);
    EXPECT_EQ(rt.anchorMin(), c.min);
    EXPECT_EQ(rt.anchorMax(), c.max);
    EXPECT_EQ(rt.pivot(), (Vector2{0.2f, 0.7f}));
    // Position and size are compared as stored numbers, not as world corners: a preset does not
    // promise to keep the element in place.
    EXPECT_EQ(rt.anchoredPosition(), (Vector2{30, -20}));
    EXPECT_EQ(rt.sizeDelta(), (Vector2{80, 40}));
  }
}

}  // namespace
}  // namespace ka
