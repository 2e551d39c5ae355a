/*
 * Drives the static Input state with injected events and checks what a component sees of them,
 * frame by frame. Injected events wait in a queue; Step runs a frame in which they are applied
 * before Probe::Update copies the result into a Seen. An event that would add a second edge to the
 * same finger, button or key waits for a later frame, so a quick press still shows both its down
 * and its up. Input is shared by the whole process, so the fixture resets it around a test.
 */
#include "platform/input/input.h"

#include <vector>

#include "platform/input/input_system.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using Phase = Touch::TouchPhase;

// What a component saw in its Update, frame by frame.
struct Seen {
  std::vector<Touch> touches;
  bool mouseDown = false, mouseHeld = false, mouseUp = false;
  Vector3 mouse;
  bool spaceDown = false, spaceHeld = false, spaceUp = false;
  std::string text;
};

class Probe : public Component {
 public:
  std::vector<Seen> frames;
  void Update() override {
    Seen s;
    for (int i = 0; i < Input::touchCount(); ++i) s.touches.push_back(Input::GetTouch(i));
    s.mouseDown = Input::GetMouseButtonDown(0);
    s.mouseHeld = Input::GetMouseButton(0);
    s.mouseUp = Input::GetMouseButtonUp(0);
    s.mouse = Input::mousePosition();
    s.spaceDown = Input::GetKeyDown(KeyCode::Space);
    s.spaceHeld = Input::GetKey(KeyCode::Space);
    s.spaceUp = Input::GetKeyUp(KeyCode::Space);
    s.text = Input::inputString();
    frames.push_back(std::move(s));
  }
};

class InputTest : public test::EngineFixture {
 protected:
  InputTest() : _system(engine()) {
    // Clears what an earlier test may have left, so that old events don't reach this one.
    Input::Reset();
    probe = &scene().CreateObject("Probe").AddComponent<Probe>();
    scene().Activate();
  }
  ~InputTest() override { Input::Reset(); }

  // Runs one frame and returns what Update saw in it.
  const Seen& Frame() {
    Step(1);
    // The reference points into a vector that grows with the next frame, so tests that compare
    // several frames keep copies.
    return probe->frames.back();
  }

  Probe* probe = nullptr;

 private:
  InputSystem _system;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndUpdateSeesThemInTheSameFrame) {
  Input::InjectTouchBegin(3, {10, 20});
  const Seen f1 = Frame();
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].fingerId, 3);
  EXPECT_EQ(f1.touches[0].phase, Phase::Began);
  EXPECT_EQ(f1.touches[0].position, (Vector2{10, 20}));

  Input::InjectTouchMove(3, {15, 18});
  // Both moves fall into one frame: the last position counts, and the delta runs from the previous
  // frame, 16 - 10 = 6 and 25 - 20 = 5.
  Input::InjectTouchMove(3, {16, 25});
  const Seen f2 = Frame();
  EXPECT_EQ(f2.touches[0].phase, Phase::Moved);
  EXPECT_EQ(f2.touches[0].position, (Vector2{16, 25}));
  EXPECT_EQ(f2.touches[0].deltaPosition, (Vector2{6, 5}));

  const Seen f3 = Frame();
  EXPECT_EQ(f3.touches[0].phase, Phase::Stationary);
  EXPECT_EQ(f3.touches[0].deltaPosition, (Vector2{0, 0}));

  // The lifted finger is still listed for one frame, with its final position, and is gone in the
  // next.
  Input::InjectTouchEnd(3, {17, 25});
  const Seen f4 = Frame();
  EXPECT_EQ(f4.touches[0].phase, Phase::Ended);
  EXPECT_EQ(f4.touches[0].position, (Vector2{17, 25}));
  EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(InputTest, PressShorterThanAFrameShowsDownThisFrameAndUpTheNext) {
  // Touch, mouse button and key each pressed and released between two frames.
  Input::InjectTouchBegin(0, {1, 1});
  Input::InjectTouchMove(0, {2, 2});
  Input::InjectTouchEnd(0, {5, 5});
  Input::InjectMouse(1, true, {0, 0});
  Input::InjectMouse(1, false, {0, 0});
  Input::InjectKeyDown(KeyCode::Space);
  Input::InjectKeyUp(KeyCode::Space);

  const Seen f1 = Frame();
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].phase, Phase::Began);
  EXPECT_EQ(f1.touches[0].position, (Vector2{2, 2}));  // moves before the lift still count
  // Seen doesn't record button 1, so Input is asked directly; its state holds until the next
  // frame.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(f1.spaceDown);
  EXPECT_TRUE(f1.spaceHeld);
  EXPECT_FALSE(f1.spaceUp);

  const Seen f2 = Frame();
  ASSERT_EQ(f2.touches.size(), 1u);
  EXPECT_EQ(f2.touches[0].phase, Phase::Ended);
  EXPECT_EQ(f2.touches[0].position, (Vector2{5, 5}));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(f2.spaceDown);
  EXPECT_FALSE(f2.spaceHeld);
  EXPECT_TRUE(f2.spaceUp);

  // The up edge lasts one frame as well, and nothing remains in the queue.
  const Seen f3 = Frame();
  EXPECT_TRUE(f3.touches.empty());
  EXPECT_FALSE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(f3.spaceUp);
  EXPECT_EQ(Input::queuedEvents(), 0u);
}

TEST_F(InputTest, TwoTapsInOneFrameBecomeFourEdgesOverFourFrames) {
  for (int i = 0; i < 2; ++i) {
    Input::InjectKeyDown(KeyCode::Space);
    Input::InjectKeyUp(KeyCode::Space);
    Input::InjectTouchBegin(0, {float(i), 0});
    Input::InjectTouchEnd(0, {float(i), 0});
  }
  std::vector<std::string> keys, touches;
  // Four edges of one key need four frames; the fifth shows that nothing is left over.
  for (int f = 0; f < 5; ++f) {
    const Seen& s = Frame();
    keys.push_back(s.spaceDown ? "down" : s.spaceUp ? "up" : "-");
    touches.push_back(s.touches.empty() ? "-"
                      : s.touches[0].phase == Phase::Began ? "began"
                      : s.touches[0].phase == Phase::Ended ? "ended" : "?");
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"down", "up", "down", "up", "-"}));
  EXPECT_EQ(touches, (std::vector<std::string>{"began", "ended", "began", "ended", "-"}));
}

TEST_F(InputTest, MouseEventsAfterAWaitingReleaseKeepTheirOrder) {
  // With simulation on, the left button would make a touch as well; off, the test deals with mouse
  // events alone.
  Input::SetSimulateMouseWithTouches(false);
  Input::InjectMouse(0, true, {10, 10});
  Input::InjectMouse(0, false, {20, 20});
  Input::InjectMouseMove({30, 30});
  const Seen f1 = Frame();
  EXPECT_TRUE(f1.mouseDown);
  EXPECT_EQ(f1.mouse, (Vector3{10, 10, 0}));  // the press happened here
  const Seen f2 = Frame();
  EXPECT_TRUE(f2.mouseUp);
  // The release and the later move both waited for this frame, so the pointer passes 20 unseen and
  // ends at the last position.
  EXPECT_EQ(f2.mouse, (Vector3{30, 30, 0}));
}

TEST_F(InputTest, KeyRepeatWhileHeldIsNotANewPress) {
  Input::InjectKeyDown(KeyCode::Space);
  EXPECT_TRUE(Frame().spaceDown);
  // A key that is already down gives no new edge, so keyboard repeats don't count as presses.
  Input::InjectKeyDown(KeyCode::Space);
  Input::InjectKeyDown(KeyCode::Space);
  const Seen f2 = Frame();
  EXPECT_FALSE(f2.spaceDown);
  EXPECT_TRUE(f2.spaceHeld);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // other keys untouched
}

TEST_F(InputTest, MouseDragIsATouchWhenSimulated) {
  Input::InjectMouse(0, true, {100, 50});
  const Seen f1 = Frame();
  ASSERT_EQ(f1.touches.size(), 1u);
  EXPECT_EQ(f1.touches[0].fingerId, 0);
  EXPECT_EQ(f1.touches[0].phase, Phase::Began);
  EXPECT_TRUE(f1.mouseDown);  // still a mouse too

  Input::InjectMouseMove({130, 60});
  const Seen f2 = Frame();
  EXPECT_EQ(f2.touches[0].phase, Phase::Moved);
  EXPECT_EQ(f2.touches[0].position, (Vector2{130, 60}));

  Input::InjectMouse(0, false, {130, 60});
  EXPECT_EQ(Frame().touches[0].phase, Phase::Ended);
  EXPECT_TRUE(Frame().touches.empty());

  Input::InjectMouseMove({1, 1});  // hovering is no touch
  EXPECT_TRUE(Frame().touches.empty());

  // Without simulation the same press still reaches the mouse state but makes no touch.
  Input::SetSimulateMouseWithTouches(false);
  Input::InjectMouse(0, true, {5, 5});
  const Seen off = Frame();
  EXPECT_TRUE(off.touches.empty());
  EXPECT_TRUE(off.mouseDown);
}

TEST_F(InputTest, SimulatedMouseTouchTakesTheLowestFreeFingerId) {
  Input::InjectTouchBegin(0, {1, 1});
  Frame();
  // Finger 0 is taken by a real touch, so the mouse gets 1.
  Input::InjectMouse(0, true, {2, 2});
  const Seen f = Frame();
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[1].fingerId, 1);
  EXPECT_EQ(f.touches[1].phase, Phase::Began);
}

TEST_F(InputTest, SingleTouchModeIgnoresASecondFingerUntilTheFirstLifts) {
  Input::SetMultiTouchEnabled(false);
  Input::InjectTouchBegin(0, {1, 1});
  Input::InjectTouchBegin(1, {50, 50});
  EXPECT_EQ(Frame().touches.size(), 1u);
  Input::InjectTouchEnd(1, {50, 50});  // the ignored finger's lift is ignored too
  Input::InjectTouchEnd(0, {1, 1});
  Input::InjectTouchBegin(2, {9, 9});  // a new finger in the frame the first one lifts
  const Seen f2 = Frame();
  ASSERT_EQ(f2.touches.size(), 1u);
  EXPECT_EQ(f2.touches[0].phase, Phase::Ended);
  // Finger 0 held the single place until its Ended frame was over, so finger 2 begins one frame
  // later.
  const Seen f3 = Frame();
  ASSERT_EQ(f3.touches.size(), 1u);
  EXPECT_EQ(f3.touches[0].fingerId, 2);
  EXPECT_EQ(f3.touches[0].phase, Phase::Began);

  Input::SetMultiTouchEnabled(true);
  Input::InjectTouchBegin(3, {4, 4});
  EXPECT_EQ(Frame().touches.size(), 2u);
}

TEST_F(InputTest, TouchesKeepTheOrderTheFingersWentDown) {
  Input::InjectTouchBegin(5, {0, 0});
  Input::InjectTouchBegin(2, {0, 0});
  Frame();
  // Finger 5 keeps its first place during its Ended frame; after that the others move up and 2 is
  // in front.
  Input::InjectTouchEnd(5, {0, 0});
  Input::InjectTouchBegin(7, {0, 0});
  const Seen f = Frame();
  ASSERT_EQ(f.touches.size(), 3u);
  EXPECT_EQ(f.touches[0].fingerId, 5);
  EXPECT_EQ(f.touches[1].fingerId, 2);
  EXPECT_EQ(f.touches[2].fingerId, 7);
  EXPECT_EQ(Frame().touches.front().fingerId, 2);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  Input::InjectText("ab");
  // One character in two bytes of UTF-8; pieces typed within a frame are joined in order.
  Input::InjectText("\xC3\xA9");  // é
  EXPECT_EQ(Frame().text, "ab\xC3\xA9");
  EXPECT_EQ(Frame().text, "");
}

TEST_F(InputTest, GetTouchOutOfRangeLogsAndReturnsNoFinger) {
  Log::SetEcho(false);
  // No finger is down, so index 0 is already out of range. Echo is off just around this call,
  // since the error it logs is expected.
  const Touch t = Input::GetTouch(0);
  Log::SetEcho(true);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, Phase::Canceled);
  EXPECT_FALSE(Logged(LogType::Error).empty());
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndReleasesHeldInput) {
  Input::InjectTouchBegin(0, {1, 1});
  Input::InjectKeyDown(KeyCode::Space);
  Input::InjectMouse(0, true, {3, 3});
  Frame();
  Input::InjectTouchBegin(4, {2, 2});  // began in the same frame as the release
  // Finger 0 and the mouse's touch are canceled in the coming frame. Finger 4 begins in that same
  // frame, so its cancel waits for the one after.
  Input::InjectReleaseAll();
  const Seen f2 = Frame();
  ASSERT_EQ(f2.touches.size(), 3u);
  EXPECT_EQ(f2.touches[0].phase, Phase::Canceled);
  EXPECT_EQ(f2.touches[1].phase, Phase::Canceled);  // the mouse's touch
  EXPECT_EQ(f2.touches[2].phase, Phase::Began);     // its press is not lost...
  EXPECT_TRUE(f2.spaceUp);
  EXPECT_TRUE(f2.mouseUp);
  const Seen f3 = Frame();
  ASSERT_EQ(f3.touches.size(), 1u);
  EXPECT_EQ(f3.touches[0].phase, Phase::Canceled);  // ...and it is canceled next frame
  EXPECT_TRUE(Frame().touches.empty());
}

TEST_F(InputTest, ReleaseBehindAWaitingPressStillReleasesIt) {
  Input::InjectTouchBegin(0, {1, 1});
  Frame();
  Input::InjectTouchEnd(0, {1, 1});
  Input::InjectTouchBegin(0, {2, 2});  // the same finger again: waits for the next frame
  // The queue now holds the lift, the new press and this release. The release must stay behind the
  // waiting press; applied before it, it would leave finger 0 down with nothing to lift it.
  Input::InjectReleaseAll();
  std::vector<Phase> phases;
  for (int f = 0; f < 4; ++f) {
    const Seen& s = Frame();
    if (!s.touches.empty()) phases.push_back(s.touches[0].phase);
  }
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::Ended, Phase::Began, Phase::Canceled}));
  EXPECT_EQ(Input::touchCount(), 0);  // nothing left stuck down
}

class PauseProbe : public Component {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(InputTest, ApplicationPauseRaisesTheHookOncePerChangeAndReleasesInput) {
  auto& probeP = scene().CreateObject("P").AddComponent<PauseProbe>();
  Input::InjectKeyDown(KeyCode::Space);
  Frame();
  Input::InjectApplicationPause(true);
  // The state is already paused, so the hook isn't raised again.
  Input::InjectApplicationPause(true);
  EXPECT_EQ(probeP.calls, (std::vector<bool>{true}));  // at once, before any frame
  EXPECT_TRUE(Input::applicationPaused());
  // The hook ran at once, but the release of Space shows as an edge in the next frame.
  EXPECT_TRUE(Frame().spaceUp);
  Input::InjectApplicationPause(false);
  EXPECT_EQ(probeP.calls, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace ka
