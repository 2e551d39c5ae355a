// The UI kit every builder lays out with: its design unit follows the canvas's scaler, a child
// hangs from its anchor unless given a pivot, insets keep their sides, and a screen's root wakes
// only when its builder switches it on.
#include "ui/ui_build.h"

#include <gtest/gtest.h>

#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "testkit/ui_fixture.h"

namespace ka::test {
namespace {

class UiBuildTest : public UITestKit {
 protected:
  /// A 1000 x 500 parent rect on a canvas, scaled from `reference` when one is given.
  GameObject& Parent(Vector2 reference = {}) {
    return MakeRect(MakeCanvas("Canvas", reference), "Parent", {1000, 500}).gameObject();
  }
};

TEST_F(UiBuildTest, DesignUnitIsTheCanvasUnitOfAPixelOfTheDesignScreen) {
  struct Case {
    Vector2 reference;  // none: no scaler
    float unit;
  };
  const Case cases[] = {{{}, 1.0f}, {{1920, 1080}, 1.0f}, {{1280, 720}, 2.0f / 3.0f}, {{3840, 2160}, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference.x);
    GameObject& element = UiBuild::Child(Parent(c.reference), "Element").gameObject();
    EXPECT_FLOAT_EQ(UiBuild::DesignUnit(element), c.unit) << "read from the scaler above the element";
  }
}

TEST_F(UiBuildTest, ChildHangsFromItsAnchorAndScalesByTheUnit) {
  GameObject& parent = Parent();
  const UiBuild kit(0.5f);

  RectTransform& pinned = kit.Child(parent, "Pinned", {1, 1}, {100, 40}, {-20, -10});
  EXPECT_EQ(pinned.pivot(), (Vector2{1, 1}));
  EXPECT_EQ(pinned.sizeDelta(), (Vector2{50, 20}));
  EXPECT_EQ(pinned.anchoredPosition(), (Vector2{-10, -5}));
  EXPECT_EQ(pinned.rect().size(), (Vector2{50, 20}));

  RectTransform& middle = kit.Child(parent, "Middle", {0.5f, 0}, {100, 40}, {0, 30}, UiBuild::kMiddle);
  EXPECT_EQ(middle.anchorMin(), (Vector2{0.5f, 0}));
  EXPECT_EQ(middle.pivot(), UiBuild::kMiddle);
  EXPECT_EQ(middle.anchoredPosition(), (Vector2{0, 15}));

  RectTransform& centred = kit.Centred(parent, "Centred", {10, 10});
  EXPECT_EQ(centred.anchorMin(), UiBuild::kMiddle);
  EXPECT_EQ(centred.anchorMax(), UiBuild::kMiddle);
}

TEST_F(UiBuildTest, StretchKeepsEachInsetOnItsOwnSide) {
  GameObject& parent = Parent();
  const UiBuild kit(2.0f);
  RectTransform& whole = kit.Stretch(parent, "Whole");
  EXPECT_EQ(whole.rect().size(), (Vector2{1000, 500}));
  EXPECT_EQ(whole.anchoredPosition(), (Vector2{0, 0}));

  // Left 10, bottom 20, right 30, top 40 design units: twice that in canvas units.
  RectTransform& inset = kit.Stretch(parent, "Inset", {10, 20}, {30, 40});
  EXPECT_EQ(inset.offsetMin(), (Vector2{20, 40}));
  EXPECT_EQ(inset.offsetMax(), (Vector2{-60, -80}));
  EXPECT_EQ(inset.rect().size(), (Vector2{920, 380}));
}

TEST_F(UiBuildTest, LabelsAndPicturesTakeTheKitsSettings) {
  RectTransform& r = UiBuild::Child(Parent(), "Element");
  const Text& wrapping = UiBuild(0.5f).Label(r, "Kick", 40, Color::white(), /*bold=*/true);
  EXPECT_FLOAT_EQ(wrapping.fontSize(), 20.0f);
  EXPECT_EQ(wrapping.fontStyle(), Text::FontStyle::Bold);
  EXPECT_EQ(wrapping.horizontalOverflow(), Text::HorizontalWrapMode::Wrap);
  EXPECT_FALSE(wrapping.raycastTarget());
  RectTransform& other = UiBuild::Child(r.gameObject(), "Other");
  const Text& oneLine = UiBuild(1.0f, UiBuild::WrapMode::Overflow).Label(other, "Kick", 40, Color::white());
  EXPECT_EQ(oneLine.horizontalOverflow(), Text::HorizontalWrapMode::Overflow);
  EXPECT_EQ(oneLine.fontStyle(), Text::FontStyle::Normal);

  const Image& block = UiBuild::Fill(r, Color::black(), /*raycast=*/true);
  EXPECT_TRUE(block.raycastTarget());
  EXPECT_EQ(block.sprite(), nullptr);
}

/// Counts its wake-ups, to see when a built screen wakes.
class WakeCounter : public Component {
 public:
  void Awake() override { ++awakened; }
  int awakened = 0;
  const char* TypeName() const override { return "WakeCounter"; }
};

TEST_F(UiBuildTest, AScreenWakesWhenItsBuilderSwitchesItOn) {
  GameObject& parent = Parent();
  auto [root, animator, screen, content] = UiBuild().Screen<WakeCounter>(parent, "UI Screen");
  EXPECT_EQ(root.parent(), &parent);
  EXPECT_EQ(root.GetComponent<UIAnimator>(), &animator);
  EXPECT_EQ(&root.GetChild(0), &content) << "the content the animator moves is the root's first child";
  EXPECT_EQ(UiBuild::RectOf(content).rect().size(), (Vector2{1000, 500}));
  EXPECT_EQ(screen.awakened, 0) << "off while it is put together";
  root.SetActive(true);
  EXPECT_EQ(screen.awakened, 1);
}

}  // namespace
}  // namespace ka::test
