/*
 * Drives a screen's UIAnimator through its show and hide animations and checks where the content
 * rect ends up. The first fixture works on the options screen's animator directly, with the time
 * scale at 0, and advances real time in 10 ms frames: a test starts an animation, runs some
 * frames, then compares position and scale. The second fixture goes through the controller instead
 * and closes the options screen at various moments of its show, then taps to find out whether the
 * hidden card still takes input.
 */
#include "ui/ui_animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/time/time.h"
#include "platform/ui/rect_transform.h"
#include "screen_stack_kit.h"

namespace ka {
namespace {

using Display = UIAnimator::DisplayAnimationType;
using HideType = UIAnimator::HideAnimationType;

class UIAnimatorTest : public test::ScreenStackKit {
 protected:
  UIAnimatorTest() : animator(*options->UIAnimator()), content(*animator.UIRectTransform()) {
    Time::SetTimeScale(0.0f);  // screens animate while the game is paused
  }
  // The time scale is static state, so a later test would start paused if it were not put back to
  // 1.
  ~UIAnimatorTest() override { Time::SetTimeScale(1.0f); }

  // Runs frames of 10 ms until `seconds` of real time have passed.
  void Run(float seconds) { RunFor(seconds, 0.01f); }

  // Declared before content because members are initialised in declaration order and content is
  // fetched through animator. Both are bound once, to the options screen that exists when the
  // fixture is constructed.
  UIAnimator& animator;
  RectTransform& content;
};

TEST_F(UIAnimatorTest, DefaultsPopInWithAnOvershootAndShrinkAwayOnTimeWhilePaused) {
  animator.DisplayAnimation();
  // The start state is applied by the call itself, before a single frame has run.
  EXPECT_EQ(content.localScale(), (Vector3{0, 0, 0}));
  Run(0.09f);
  EXPECT_GT(content.localScale().x, 1.0f) << "ease-out back swings past full size";
  // 0.14 s in total: the overshoot is over and the scale is exactly 1, as EXPECT_EQ allows no
  // rounding.
  Run(0.05f);
  EXPECT_EQ(content.localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(content.anchoredPosition3D(), (Vector3{0, 0, 0}));

  animator.HideAnimation();
  Run(0.05f);
  EXPECT_LT(content.localScale().x, 0.5f) << "well on its way (the back ease dips past 0)";
  // 0.09 s in total, so the default hide has to be over sooner than the default show, which is
  // still overshooting at that age.
  Run(0.04f);
  EXPECT_EQ(content.localScale(), (Vector3{0, 0, 0}));
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(UIAnimatorTest, EveryDisplayAnimationStartsOutAndEndsInPlace) {
  struct Case {
    Display type;
    Vector3 startPosition;
    Vector3 startScale;
  };
  // The slides start 1000 units out on one axis at full size. The two scalings start in the
  // centre, and the big one doubles only x and y, so its z starts at 1.
  const Case cases[] = {
      {Display::TopToCenter, {0, 1000, 0}, {1, 1, 1}},
      {Display::RightToCenter, {1000, 0, 0}, {1, 1, 1}},
      {Display::BottomToCenter, {0, -1000, 0}, {1, 1, 1}},
      {Display::LeftToCenter, {-1000, 0, 0}, {1, 1, 1}},
      {Display::ScaleSmallToNormalAtCenter, {0, 0, 0}, {0, 0, 0}},
      {Display::ScaleBigToNormalAtCenter, {0, 0, 0}, {2, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Wherever the content was, and with whatever depth, the start is the same.
    content.SetAnchoredPosition3D({123, -45, 6});
    content.SetLocalScale({0.5f, 0.5f, 0.5f});
    animator.SetDisplayAnimation(c.type);
    animator.DisplayAnimation();
    EXPECT_EQ(content.anchoredPosition3D(), c.startPosition);
    EXPECT_EQ(content.localScale(), c.startScale);
    // Long enough for each type to finish, so that no animation runs on into the next case.
    Run(0.15f);
    EXPECT_EQ(content.anchoredPosition3D(), (Vector3{0, 0, 0}));
    EXPECT_EQ(content.localScale(), (Vector3{1, 1, 1}));
  }
}

TEST_F(UIAnimatorTest, EveryHideAnimationEndsOffScreen) {
  struct Case {
    HideType type;
    Vector3 position;
    Vector3 scale;
  };
  // Both scalings end at scale 0, the growing one too, although it gets larger on its way.
  const Case cases[] = {
      {HideType::CenterToTop, {0, 1000, 0}, {1, 1, 1}},
      {HideType::CenterToRight, {1000, 0, 0}, {1, 1, 1}},
      {HideType::CenterToBottom, {0, -1000, 0}, {1, 1, 1}},
      {HideType::CenterToLeft, {-1000, 0, 0}, {1, 1, 1}},
      {HideType::ScaleNormalToSmallAtCenter, {0, 0, 0}, {0, 0, 0}},
      {HideType::ScaleNormalToBigAtCenter, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The previous case left the content 1000 units away or at scale 0, so it is put back in place
    // before each hide.
    content.SetAnchoredPosition3D({0, 0, 0});
    content.SetLocalScale({1, 1, 1});
    animator.SetHideAnimation(c.type);
    animator.HideAnimation();
    Run(0.1f);
    EXPECT_EQ(content.anchoredPosition3D(), c.position);
    EXPECT_EQ(content.localScale(), c.scale);
  }
}

TEST_F(UIAnimatorTest, GrowingAwayReachesDoubleSizeThenVanishesAtOnce) {
  animator.SetHideAnimation(HideType::ScaleNormalToBigAtCenter);
  content.SetLocalScale({1, 1, 1});
  animator.HideAnimation();
  // Shortly before the end the content is still growing, in x and y only. 20 ms later all three
  // axes are 0, so the scale drops from above 1.5 instead of easing down.
  Run(0.08f);
  EXPECT_GT(content.localScale().x, 1.5f);
  EXPECT_FLOAT_EQ(content.localScale().z, 1.0f);
  Run(0.02f);
  EXPECT_EQ(content.localScale(), (Vector3{0, 0, 0}));
}

TEST_F(UIAnimatorTest, HideUIKeepsTheScaleAndTheNextDisplayRestoresIt) {
  animator.HideAnimation();
  Run(0.1f);
  // The default hide has left the scale at 0. HideUI then changes only x and y, so the content is
  // now hidden twice over, and the next display has to undo both.
  content.SetAnchoredPosition3D({0, 0, 4});
  animator.HideUI();
  EXPECT_EQ(content.localScale(), (Vector3{0, 0, 0}));
  EXPECT_EQ(content.anchoredPosition3D(), (Vector3{0, -1000, 4})) << "the depth stays";
  animator.SetDisplayAnimation(Display::BottomToCenter);
  animator.DisplayAnimation();
  // A slide does not animate the scale, so it must be reset when the slide starts. Otherwise the
  // content would slide in at size 0.
  EXPECT_EQ(content.localScale(), (Vector3{1, 1, 1}));
  // Called with the slide barely begun: the content is in place without any frame being run, and
  // the depth of 4 is gone.
  animator.DisplayUI();
  EXPECT_EQ(content.anchoredPosition3D(), (Vector3{0, 0, 0}));
}

TEST_F(UIAnimatorTest, PuttingTheContentAwayAtOnceStopsARunningSlide) {
  animator.SetDisplayAnimation(Display::BottomToCenter);
  animator.DisplayAnimation();
  Run(0.05f);
  animator.HideUI();
  // A slide that was still running would have time here to carry the content back up to y = 0.
  Run(0.2f);
  EXPECT_EQ(content.anchoredPosition(), (Vector2{0, -1000}));
}

TEST_F(UIAnimatorTest, DisplayAndHideOthersLeavesOnlyThisScreenInPlace) {
  // The menu is put in place first, so that finding it at y = -1000 afterwards is the work of the
  // call under test.
  mainMenu->UIAnimator()->DisplayUI();
  animator.DisplayUIAndHideOthers();
  EXPECT_EQ(mainMenu->UIAnimator()->UIRectTransform()->anchoredPosition(), (Vector2{0, -1000}));
  EXPECT_EQ(content.anchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(CurrentStack(), (std::vector<test::UIType>{test::UIType::Display})) << "the stack is not touched";
}

// A hide that starts while the show still runs (and, for the main menu, a show that starts while
// its hide still runs) must
// win: the card that was hidden is gone and cannot be tapped, the one shown is in place.
class ScreenRaceTest : public test::ScreenStackKit {
 protected:
  static bool InPlace(UIScreen& screen) {
    const RectTransform& c = *screen.UIAnimator()->UIRectTransform();
    // Both comparisons are exact, so a show that stopped just short of its end does not count.
    return c.anchoredPosition3D() == Vector3{0, 0, 0} && c.localScale() == Vector3{1, 1, 1};
  }
  static bool OffScreen(UIScreen& screen) {
    const RectTransform& c = *screen.UIAnimator()->UIRectTransform();
    const Vector3 p = c.anchoredPosition3D();
    // Either condition is enough: hiding by scale leaves the position at the centre, and sliding
    // out leaves the scale at 1.
    return c.localScale().x == 0.0f || std::abs(p.x) >= UIAnimator::kOffScreen ||
           std::abs(p.y) >= UIAnimator::kOffScreen;
  }
};

TEST_F(ScreenRaceTest, OptionsClosedAtAnyMomentOfItsShowLeaveOnlyTheMainMenu) {
  struct Look {
    const char* name;
    Display display;
    HideType hide;
  };
  const Look looks[] = {
      {"scale", Display::ScaleSmallToNormalAtCenter, HideType::ScaleNormalToSmallAtCenter},
      {"grow away", Display::ScaleBigToNormalAtCenter, HideType::ScaleNormalToBigAtCenter},
      {"slide", Display::BottomToCenter, HideType::CenterToBottom},
  };
  // From a hide in the same frame as the show, through several moments while it runs, to 0.3 s,
  // when the show is long over.
  const float gaps[] = {0.0f, 1.0f / 60.0f, 0.02f, 0.05f, 0.1f, 0.3f};
  for (const Look& look : looks) {
    for (const float gap : gaps) {
      SCOPED_TRACE(std::string(look.name) + " at " + std::to_string(gap) + " s");
      Rebuild();
      // Both screens get the look, because closing options also starts the menu's show while the
      // menu's own hide may still be running.
      for (UIScreen* s : {static_cast<UIScreen*>(mainMenu), static_cast<UIScreen*>(options)}) {
        s->UIAnimator()->SetDisplayAnimation(look.display);
        s->UIAnimator()->SetHideAnimation(look.hide);
      }
      // The options card's back button, as the game wires it: a stale card would catch the tap
      // and ask whether to exit.
      ButtonOf(*options).onClick().AddListener([] { UIController::Instance->UIHide(); });
      ui().DisplayUIMainMenu();
      Settle();

      ui().DisplayUIOptions();
      if (gap > 0.0f) RunFor(gap, 0.01f);
      ui().UIHide();
      Settle();
      // Fatal, since the placement checks below only make sense with the menu active.
      ASSERT_EQ(ui().ActiveUI(), test::UIType::MainMenu);
      EXPECT_TRUE(OffScreen(*options));
      EXPECT_TRUE(InPlace(*mainMenu));
      Tap(ButtonPoint(*options));
      EXPECT_EQ(ui().ActiveUI(), test::UIType::MainMenu) << "the hidden card took the tap";
    }
  }
}

}  // namespace
}  // namespace ka
