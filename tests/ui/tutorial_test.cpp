/*
 * Checks a scroll view that snaps to one page at a time, first on its own and then as the engine
 * of the tutorial screen. SnapScrollTest builds bare scroll views, moves them by calls or by Drag,
 * and compares page number, content position and buttons. TutorialTest puts the built tutorial
 * pages into the full stack of screens, where starting the first round opens them and stops game
 * time. There the page index, scroll position, indicator, animators and play button have to agree,
 * and ExpectShowing checks them together. The time scale is shared by the whole program, so both
 * fixtures set it back to 1 when they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "debug/debug_log.h"
#include "effects/component_animator.h"
#include "platform/io/files.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/time/time.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/scroll_rect.h"
#include "progress/save_game_controller.h"
#include "services/analytics_controller.h"
#include "testkit/data_folder.h"
#include "ui/screen_stack_kit.h"
#include "ui/ui_scroll_rect_snap_scroll.h"
#include "ui/ui_tutorial.h"
#include "ui/ui_tutorial_page_prefabs.h"

namespace ka::test {
namespace {

// The cast is unchecked, so the object must have been created with a RectTransform, as
// CreateChildAs<RectTransform> does.
RectTransform& RectOf(GameObject& g) { return static_cast<RectTransform&>(g.transform()); }

// Sets the size alone; anchors and position keep the defaults of a new RectTransform.
RectTransform& Centred(GameObject& parent, const std::string& name, Vector2 size) {
  RectTransform& r = RectOf(parent.CreateChildAs<RectTransform>(name));
  r.SetSizeDelta(size);
  return r;
}

/// Drags the content by `delta` UI units as a finger would, taking `seconds` of real time.
template <class Fixture>
void Drag(Fixture& fixture, UIScrollRectSnapScroll& snap, Vector2 delta, float seconds = 0.0f) {
  // The event stays blank and the content is moved by hand between the calls, so the snap judges
  // the drag by how far its content went. Time passes only between begin and end, which makes
  // `seconds` the length of the swipe. RunFor is called from outside the fixture, which is why
  // both fixtures make it public.
  PointerEventData e;
  snap.OnBeginDrag(e);
  snap.OnDrag(e);
  RectTransform& content = *snap.ContainerRectTransform();
  content.SetAnchoredPosition(content.anchoredPosition() + delta);
  if (seconds > 0.0f) fixture.RunFor(seconds);
  snap.OnEndDrag(e);
}

// ---- The snap scroll on its own -------------------------------------------------------------

class SnapScrollTest : public EngineFixture {
 public:
  using EngineFixture::RunFor;

 protected:
  SnapScrollTest() { Screen::SetSize(1280, 720); }
  // Covers a test that leaves early with the time scale still at 0.
  ~SnapScrollTest() override { Time::SetTimeScale(1.0f); }

  /// A scroll view of `pages` pages, `size` units, with both page buttons (faded children set).
  UIScrollRectSnapScroll& Build(int pages, Vector2 size = {480, 300}, bool horizontal = true, bool vertical = false,
                                bool buttons = true) {
    // Each call adds a separate UI to the same scene, so a test may build several scroll views,
    // and earlier ones stay where they are.
    GameObject& root = scene().CreateObject("UI");
    // The snap must not wake before its pages, scroll rect and buttons exist, so the whole tree
    // stays inactive until the end.
    root.SetActive(false);
    GameObject& canvas = root.CreateChildAs<RectTransform>("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& view = Centred(canvas, "View", size);
    RectTransform& content = Centred(view.gameObject(), "Content", {0, 0});
    // The pages are all created in the same spot; laying them out is left to the snap.
    for (int i = 0; i < pages; ++i) Centred(content.gameObject(), "Page " + std::to_string(i), size);
    auto& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(vertical);
    // Without inertia or limits the scroll rect neither coasts on nor pulls the content back, so
    // what moves after a drag is the snap's doing.
    scroll.SetInertia(false);
    scroll.SetMovementType(ScrollRect::MovementType::Unrestricted);
    auto& snap = view.gameObject().AddComponent<UIScrollRectSnapScroll>();
    if (buttons) {
      for (int i = 0; i < 2; ++i) {
        GameObject& b = canvas.CreateChildAs<RectTransform>(i == 0 ? "Previous" : "Next");
        b.AddComponent<Image>();
        Image& child = b.CreateChildAs<RectTransform>("Arrow").AddComponent<Image>();
        (i == 0 ? snap._previousPageButton : snap._nextPageButton) = &b.AddComponent<Button>();
        (i == 0 ? snap._previousPageButtonChildImage : snap._nextPageButtonChildImage) = &child;
      }
    }
    root.SetActive(true);
    return snap;
  }

  // The content moves against the pages: this value falls by one page width for each page further
  // on.
  static float X(const UIScrollRectSnapScroll& snap) { return snap.ContainerRectTransform()->anchoredPosition().x; }
};

TEST_F(SnapScrollTest, ThreePagesOf480LieSideBySideAndSnapToEachPage) {
  UIScrollRectSnapScroll& snap = Build(3);
  RectTransform& content = *snap.ContainerRectTransform();
  // Three pages of 480 make 1440, and the content begins at half of that, 720. The pages lie at
  // -480, 0 and 480 inside it, so bringing one to the middle takes the opposite offset: 480, 0 and
  // -480.
  EXPECT_EQ(content.sizeDelta(), (Vector2{1440, 0}));
  EXPECT_EQ(content.anchoredPosition(), (Vector2{720, 0}));
  EXPECT_EQ(snap.FastSwipeThresholdMaxLimit(), 480);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(RectOf(content.gameObject().GetChild(i)).anchoredPosition().x, -480.0f + 480.0f * i) << i;
  EXPECT_EQ(snap.PagePositionList(), (std::vector<Vector2>{{480, 0}, {0, 0}, {-480, 0}}));

  // Creation snaps to the start page in game time.
  EXPECT_TRUE(snap.Lerp());
  // The content travels from 720 to the first page's 480, and 60 frames are enough for it to
  // arrive exactly.
  Step(60);
  EXPECT_FALSE(snap.Lerp());
  EXPECT_EQ(X(snap), 480.0f);

  snap.SetPageNoAnimation(2);
  EXPECT_EQ(X(snap), -480.0f);
  // The page number changes at once, while the content needs the frames below to follow.
  snap.SetPage(1);
  EXPECT_EQ(snap.CurrentPage(), 1);
  Step(60);
  EXPECT_EQ(X(snap), 0.0f);
  snap.SetPageNoAnimation(7);  // no such page: the nearest end
  EXPECT_EQ(snap.CurrentPage(), 2);
  EXPECT_EQ(X(snap), -480.0f);
}

TEST_F(SnapScrollTest, VerticalPagesStackDownwardsAndBothDirectionsFallBackToHorizontal) {
  // The odd height makes the halves fractional, so the rounding shows in the results; 300 would
  // hide it.
  UIScrollRectSnapScroll& column = Build(3, {480, 301}, false, true);
  EXPECT_FALSE(column.Horizontal());
  EXPECT_EQ(column.ContainerRectTransform()->sizeDelta(), (Vector2{0, 903}));
  EXPECT_EQ(column.ContainerRectTransform()->anchoredPosition(), (Vector2{0, 451}));
  // Halves round towards zero: 903 / 2 = 451, 301 / 2 = 150.
  EXPECT_EQ(column.PagePositionList(), (std::vector<Vector2>{{0, -301}, {0, 0}, {0, 301}}));

  std::vector<std::string> logged;
  Debug::SetListenerForTesting([&logged](DebugFile::LogType, std::string_view m) { logged.emplace_back(m); });
  UIScrollRectSnapScroll& both = Build(2, {480, 300}, true, true);
  // The listener holds a reference to the local list, so it is removed as soon as the one message
  // of interest can have come.
  Debug::SetListenerForTesting({});
  EXPECT_TRUE(both.Horizontal());
  EXPECT_EQ(logged, (std::vector<std::string>{
                        "Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal."}));
}

TEST_F(SnapScrollTest, DragEndsTurnOnePageOrSnapToTheNearest) {
  // Page 0 rests at 480, page 1 at 0 and page 2 at -480. Moving -500 from page 0 ends at -20,
  // nearest to page 1; moving -900 ends at -420, nearest to page 2. The slow drag of -200 ends at
  // 280, which is 200 from page 0 and 280 from page 1, so it goes back.
  struct Case {
    int from;
    float dx;      // content movement; negative is a drag to the left
    float seconds; // how long the finger took
    int expected;
  } cases[] = {
      {0, -200, 0, 1},   // a swipe to the left: next page
      {1, 200, 0, 0},    // to the right: previous page
      {0, 200, 0, 0},    // previous of the first page stays there
      {0, -500, 0, 1},   // longer than a page: the nearest page
      {0, -900, 0, 2},   // the nearest, not one page on
      {1, -2, 0, 1},     // too short to count: back to the page
      {0, -200, 21, 0},  // too slow to count: the nearest page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.dx << " in " << c.seconds << " s");
    // A fresh scroll view for each case, so that no position or drag time carries over from the
    // one before.
    UIScrollRectSnapScroll& snap = Build(3);
    snap.SetPageNoAnimation(c.from);
    Drag(*this, snap, {c.dx, 0}, c.seconds);
    EXPECT_EQ(snap.CurrentPage(), c.expected);
    // The page is decided when the drag ends, and these frames only let the content reach it.
    Step(60);
    EXPECT_EQ(X(snap), snap.PagePositionList()[static_cast<std::size_t>(c.expected)].x);
  }
}

TEST_F(SnapScrollTest, PageButtonsFadeAndStopAtTheEnds) {
  UIScrollRectSnapScroll& snap = Build(3);
  struct Case {
    int page;
    // The last case returns to the first page, to show that a next button switched off at the end
    // comes back on.
    bool previousOn, nextOn;
  } cases[] = {{0, false, true}, {1, true, true}, {2, true, false}, {0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    snap.SetPageNoAnimation(c.page);
    EXPECT_EQ(snap._previousPageButton->interactable(), c.previousOn);
    EXPECT_EQ(snap._nextPageButton->interactable(), c.nextOn);
    // A button that is off has its child image faded to 0.6, along with losing its interaction.
    EXPECT_FLOAT_EQ(snap._previousPageButtonChildImage->color().a, c.previousOn ? 1.0f : 0.6f);
    EXPECT_FLOAT_EQ(snap._nextPageButtonChildImage->color().a, c.nextOn ? 1.0f : 0.6f);
  }
  snap.LastPageNoAnimation();
  snap.NextPage();  // nothing past the end
  EXPECT_EQ(snap.CurrentPage(), 2);
  EXPECT_TRUE(snap.OnLastPage());
}

TEST_F(SnapScrollTest, OneButtonMissingLeavesTheButtonsAlone) {
  UIScrollRectSnapScroll& snap = Build(3);
  // Kept aside because the field is cleared next, and the button itself still has to be checked.
  Button* next = snap._nextPageButton;
  snap._nextPageButton = nullptr;
  snap.SetPageNoAnimation(1);
  // On page 1 the previous button would normally be on. With one of the pair lacking, the snap
  // updates neither.
  EXPECT_FALSE(snap._previousPageButton->interactable());  // still as page 0 left it
  EXPECT_TRUE(next->interactable());
}

TEST_F(SnapScrollTest, SnapStandsStillAtTimeScaleZeroUnlessTheScreenPausesTheGame) {
  for (bool whilePaused : {false, true}) {
    SCOPED_TRACE(whilePaused);
    UIScrollRectSnapScroll& snap = Build(3);
    snap._snapWhilePaused = whilePaused;
    // Puts the content at rest on 480, so the snap begun at creation plays no part in what
    // follows.
    snap.SetPageNoAnimation(0);
    Time::SetTimeScale(0.0f);
    Drag(*this, snap, {-200, 0});
    Step(60);
    EXPECT_EQ(snap.CurrentPage(), 1);
    // The drag leaves the content at 480 - 200 = 280. With time stopped it stays there, still
    // waiting to move, though the page number is already 1; with the flag set it reaches page 1 at
    // 0.
    EXPECT_EQ(X(snap), whilePaused ? 0.0f : 280.0f);
    EXPECT_EQ(snap.Lerp(), !whilePaused);
    Time::SetTimeScale(1.0f);
  }
}

// ---- The tutorial screen ---------------------------------------------------------------------

class TutorialTest : private TempDataFolder, public ScreenStackKit {
 public:
  using EngineFixture::RunFor;

 protected:
  // TempDataFolder is the first base class, so the folder is in place before the kit's constructor
  // loads the scene that holds the save controller.
  TutorialTest()
      : ScreenStackKit([](Scene& s, std::vector<Component*>& order) {
          // Listed through the kit's hook, these three come before the audio and the UIController
          // in the creation order.
          order.push_back(&s.CreateObject("Save").AddComponent<SaveGameController>());
          order.push_back(&s.CreateObject("Game").AddComponent<GameController>());
          order.push_back(&s.CreateObject("Analytics").AddComponent<AnalyticsController>());
        }) {
    GameObject& canvas = *ui().gameObject().Find("Canvas");
    screen = &UITutorialPagePrefabs::BuildTutorialScreen(canvas);
    // Takes the place of the kit's bare tutorial screen, which has no real pages and was switched
    // off there.
    ui().SetUITutorial(screen);
    Step();
  }
  ~TutorialTest() override { Time::SetTimeScale(1.0f); }

  UIScrollRectSnapScroll& snap() { return *screen->TutorialPageUIScrollRectSnapScroll(); }
  // Finds only buttons that are direct children of the content's panel, and the name must exist,
  // as the result is used without a check.
  Button& ButtonNamed(const char* name) {
    return *screen->gameObject().Find(std::string("Content/Panel/") + name)->GetComponent<Button>();
  }
  GameObject& PlayButton() { return *screen->_playGameButtonGameObject; }
  // One flag per page, set when at least one of its animators is running.
  std::vector<bool> AnimatingPages() const {
    std::vector<bool> out;
    for (const GameObject* page : screen->TutorialPageList()) {
      bool any = false;
      for (const ComponentAnimator* a : page->GetComponentsInChildren<ComponentAnimator>()) any = any || a->Animating();
      out.push_back(any);
    }
    return out;
  }
  /// The indicator showing the selected look, or -1.
  int SelectedIndicator() const {
    // A second match turns the result into -2, and it stays there. With dots 0 and 1 both lit the
    // answer is -2, so a dot that was not switched off fails the comparison with the page.
    int found = -1;
    const auto& dots = screen->TutorialPageIndexArray();
    for (std::size_t i = 0; i < dots.size(); ++i)
      if (dots[i]->color() == screen->_selectedTutorialPageIndexData.Color) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
  }
  // Written for the screen of three pages: `page` runs from 0 to 2, and the play button belongs to
  // page 2 alone.
  void ExpectShowing(int page) {
    EXPECT_EQ(screen->CurrentTutorialPageIndex(), page);
    EXPECT_EQ(snap().CurrentPage(), page);
    EXPECT_EQ(SelectedIndicator(), page);
    std::vector<bool> animating(3, false);
    animating[static_cast<std::size_t>(page)] = true;
    EXPECT_EQ(AnimatingPages(), animating);
    EXPECT_EQ(PlayButton().activeSelf(), page == 2);
  }
  void OpenTutorial() {
    // Nothing asks for the tutorial here; starting the first round brings it up by itself.
    ui().DisplayUIGame();
    Settle();
    ASSERT_EQ(ui().ActiveUI(), UIType::Tutorial);
  }

  UITutorial* screen = nullptr;
  FakeAnalytics analytics;
  /// The analytics events sent, in order.
  const std::vector<std::string>& events = analytics.events();
};

TEST_F(TutorialTest, ThreePagesGetTwoNamedIndicatorCopies) {
  EXPECT_EQ(screen->MaxTutorialPages(), 3);
  GameObject& dots = screen->_tutorialPageIndexContainer->gameObject();
  // The container starts with a single indicator, which serves the first page and is the pattern
  // for the other two.
  ASSERT_EQ(dots.childCount(), 3);
  EXPECT_EQ(dots.GetChild(1).name(), "Tutorial Page Selected (2)");
  EXPECT_EQ(dots.GetChild(2).name(), "Tutorial Page Selected (3)");
  EXPECT_EQ(screen->TutorialPageIndexArray().size(), 3u);
  EXPECT_TRUE(dots.activeSelf());
  EXPECT_TRUE(screen->_previousTutorialPageButtonGameObject->activeSelf());
  EXPECT_EQ(SelectedIndicator(), 0);
  EXPECT_EQ(screen->TutorialPageIndexArray()[0]->transform().localScale(), (Vector3{1.35f, 1.35f, 0.0f}));
  // The pages' animators wait until the screen is shown.
  EXPECT_EQ(AnimatingPages(), (std::vector<bool>{false, false, false}));
}

TEST_F(TutorialTest, FirstRoundOpensThePagesPausedAndThePlayButtonResumes) {
  OpenTutorial();
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "UITutorial"), 1);
  ExpectShowing(0);

  ButtonNamed("Next Tutorial Page Button").Press();
  ExpectShowing(1);
  ButtonNamed("Next Tutorial Page Button").Press();
  ExpectShowing(2);
  screen->NextTutorialPage();  // called past the end: stays on the last page
  ExpectShowing(2);
  ButtonNamed("Previous Tutorial Page Button").Press();
  ExpectShowing(1);
  // From page 1 the first call reaches page 0 and the second has nowhere to go.
  screen->PreviousTutorialPage();
  screen->PreviousTutorialPage();
  ExpectShowing(0);

  screen->NextTutorialPage();
  screen->NextTutorialPage();
  PlayButton().GetComponent<Button>()->Press();
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  // Back on page 1 for the next time.
  EXPECT_EQ(screen->CurrentTutorialPageIndex(), 0);
  EXPECT_EQ(snap().CurrentPage(), 0);
}

TEST_F(TutorialTest, ArrowKeysAndEnterTurnThePagesAsTheButtonsDo) {
  OpenTutorial();
  // The key is held for one frame and released for another, so two presses of the same key in a
  // row count as two.
  auto press = [this](Input::KeyCode key) {
    Input::InjectKeyDown(key);
    Step();
    Input::InjectKeyUp(key);
    Step();
  };
  const int clicks = Clicks();
  press(Input::KeyCode::LeftArrow);  // nothing before the first page
  ExpectShowing(0);
  press(Input::KeyCode::RightArrow);
  ExpectShowing(1);
  press(Input::KeyCode::Return);
  ExpectShowing(2);
  press(Input::KeyCode::RightArrow);  // nor past the last
  ExpectShowing(2);
  press(Input::KeyCode::LeftArrow);
  ExpectShowing(1);
  // Right, Enter and left each turned a page; the two presses against the ends are not counted, so
  // a refused turn makes no click.
  EXPECT_EQ(Clicks(), clicks + 3) << "each turn clicks, as a tap does";
  press(Input::KeyCode::RightArrow);
  press(Input::KeyCode::Return);  // on the last page: play
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TutorialTest, DraggedPagesSettleWhilePausedAndTheIndexFollows) {
  OpenTutorial();
  // A real finger through the event system: 200 units to the left, at the kit's canvas scale.
  const float unit = 2.4494898f;
  // 200 units are about 490 pixels at this scale, so the finger travels from x = 900 to about 410
  // and stays on the screen. It moves 20 units, about 49 pixels, per frame.
  const Vector2 from{900, 360};
  Input::InjectTouchBegin(0, from);
  Step();
  for (int i = 1; i <= 10; ++i) {
    Input::InjectTouchMove(0, from - Vector2{20.0f * unit * static_cast<float>(i), 0});
    Step();
  }
  Input::InjectTouchEnd(0, from - Vector2{200.0f * unit, 0});
  Step();
  Step(60);
  // Time is still stopped, so the tutorial's scroll must be one that snaps while paused.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_FALSE(snap().Lerp());
  EXPECT_EQ(snap().ContainerRectTransform()->anchoredPosition().x, snap().PagePositionList()[1].x);
  ExpectShowing(1);

  // Dragged on to the last page, the play button shows; the arrows can't name a fourth page.
  Drag(*this, snap(), {-200, 0});
  Step(60);
  ExpectShowing(2);
  EXPECT_FALSE(ButtonNamed("Next Tutorial Page Button").interactable());
  ButtonNamed("Next Tutorial Page Button").Press();
  ExpectShowing(2);
}

TEST_F(TutorialTest, DisplayRuleFollowsTheSwitchesAndTheRoundCount) {
  using Display = UITutorial::DisplayType;
  // `option` is the setting in the save and `enabled` the screen's own switch; either one being
  // off keeps the tutorial shut. With both on, FirstLaunch opens in round 1 but not in round 2,
  // while Always also opens in round 5.
  struct Case {
    Display type;
    bool option, enabled;
    int rounds;
    bool opens;
  } cases[] = {
      {Display::FirstLaunch, true, true, 1, true},   {Display::FirstLaunch, true, true, 2, false},
      {Display::Always, true, true, 5, true},        {Display::Always, false, true, 1, false},
      {Display::FirstLaunch, true, false, 1, false},
  };
  ui().DisplayUIGame();  // round 1
  Settle();
  // Opening the game screen may already have brought up the tutorial, and each case has to start
  // from the game screen.
  if (ui().ActiveUI() == UIType::Tutorial) ui().UIHide();
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rounds " << c.rounds << " option " << c.option << " enabled " << c.enabled);
    ASSERT_EQ(ui().ActiveUI(), UIType::Game);
    screen->_displayType = c.type;
    SaveGameController::Instance->SaveGameData().TutorialEnabled = c.option;
    screen->SetTutorialEnabled(c.enabled);
    while (GameController::Instance->GamePlayCounter() < c.rounds) GameController::Instance->IncrementGamePlayCounter();
    screen->DisplayTutorial();
    Settle();
    EXPECT_EQ(ui().ActiveUI() == UIType::Tutorial, c.opens);
    if (ui().ActiveUI() == UIType::Tutorial) ui().UIHide();
    Settle();
    // The loop above can only raise the counter, so it is reset for a next case that needs fewer
    // rounds: the fourth wants 1 after the third's 5.
    GameController::Instance->ResetGameCounters();
  }
}

TEST_F(TutorialTest, OnePageShowsNoIndicatorsNorPageButtonsAndThePlayButtonAtOnce) {
  // A screen of one page, built the way the scene builder would, its indicator a plain image.
  GameObject& canvas = *ui().gameObject().Find("Canvas");
  GameObject& root = canvas.CreateChildAs<RectTransform>("One Page Tutorial");
  // Inactive until its references are set, since the screen counts its pages and sets up its
  // indicators when it wakes.
  root.SetActive(false);
  root.AddComponent<UIAnimator>();
  auto& one = root.AddComponent<UITutorial>();
  RectTransform& view = Centred(root, "View", {480, 300});
  RectTransform& pages = Centred(view.gameObject(), "Pages", {0, 0});
  Centred(pages.gameObject(), "Only Page", {480, 300});
  view.gameObject().AddComponent<ScrollRect>().SetContent(&pages);
  // Leaves one direction for the snap, which would log a message and choose horizontal if it were
  // given both.
  view.gameObject().GetComponent<ScrollRect>()->SetVertical(false);
  view.gameObject().AddComponent<UIScrollRectSnapScroll>();
  RectTransform& dots = Centred(root, "Dots", {100, 20});
  dots.gameObject().CreateChildAs<RectTransform>("Dot").AddComponent<Image>();
  one._tutorialPageContainer = &pages;
  one._tutorialPageIndexContainer = &dots;
  one._previousTutorialPageButtonGameObject = &root.CreateChildAs<RectTransform>("Previous");
  one._nextTutorialPageButtonGameObject = &root.CreateChildAs<RectTransform>("Next");
  one._playGameButtonGameObject = &root.CreateChildAs<RectTransform>("Play");
  // Starts hidden, so that finding it active later shows that the display switched it on: the only
  // page is also the last.
  one._playGameButtonGameObject->SetActive(false);
  root.SetActive(true);

  EXPECT_EQ(one.MaxTutorialPages(), 1);
  // One page needs one indicator, so the existing dot is not copied, and its container is hidden
  // along with both page buttons.
  EXPECT_EQ(dots.gameObject().childCount(), 1);  // no copies
  EXPECT_FALSE(dots.gameObject().activeSelf());
  EXPECT_FALSE(one._previousTutorialPageButtonGameObject->activeSelf());
  EXPECT_FALSE(one._nextTutorialPageButtonGameObject->activeSelf());
  ui().SetUITutorial(&one);
  ui().DisplayUIGame();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::Tutorial);
  EXPECT_TRUE(one._playGameButtonGameObject->activeSelf());
  // The first page is also the end, so a call for the next one changes nothing.
  one.NextTutorialPage();
  EXPECT_EQ(one.CurrentTutorialPageIndex(), 0);
}

}  // namespace
}  // namespace ka::test
