/*
 * Exercises coroutine routines attached to components, from their first step to their end, by
 * stepping a test engine frame by frame. StartRoutine runs a routine up to its first co_await;
 * later Step calls resume it once its wait is over, and the strings it pushes into a log show how
 * far it got. The clock matters: scaled waits follow the time scale, real-time waits do not. Tests
 * also end routines by handle, by their owner and by an exception, and a last one checks frame
 * delta and fixed steps.
 */
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

class RoutineTest : public test::EngineFixture {};

// Coroutine lambdas must not capture: the lambda object dies before the routine resumes. These
// take what they need as parameters, which live in the coroutine frame.
Routine RealWait(std::vector<std::string>& log) {
  co_await WaitForSecondsRealtime{1.0f};
  log.push_back("done");
}
Routine UntilReady(std::vector<std::string>& log, const bool& ready) {
  // This inner lambda may capture, since it is no coroutine: it is stored in the awaited object,
  // and the reference leads to the caller's bool, which has to outlive the routine.
  co_await WaitUntil{[&ready] { return ready; }};
  log.push_back("ready");
}
// Takes the handle by reference because the first step runs inside StartRoutine, before the caller
// has assigned it. The handle is read at i == 1, one frame later, when it is valid. The co_await
// after the stop is then never resumed, so exactly two ticks are logged.
Routine SelfStopping(Component& owner, std::vector<std::string>& log, const RoutineHandle& self) {
  for (int i = 0;; ++i) {
    log.push_back("tick");
    if (i == 1) owner.StopRoutine(self);
    co_await NextFrame{};
  }
}
Routine Throwing() {
  co_await NextFrame{};
  throw std::runtime_error("bad step");
}

struct Host : Component {
  std::vector<std::string> log;
  Routine Timed() {
    log.push_back("begin");
    co_await WaitForSeconds{0.5f};
    log.push_back("game");
    co_await WaitForSecondsRealtime{0.5f};
    log.push_back("real");
  }
  Routine Child() {
    log.push_back("child-begin");
    co_await NextFrame{};
    log.push_back("child-end");
  }
  Routine Parent() {
    co_await Child();
    log.push_back("parent-after");
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  int ticks = 0;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenScaledAndRealWaits) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  h.StartRoutine(h.Timed());
  EXPECT_EQ(h.log, (std::vector<std::string>{"begin"}));
  // 29 frames make 0.483 s, just short of the 0.5 s wait; the 30th completes it.
  Step(29);
  EXPECT_EQ(h.log.size(), 1u);
  Step(1);  // 30 frames of 1/60 s
  EXPECT_EQ(h.log.back(), "game");

  // Paused: game-time waits would stand still, real-time waits go on.
  Time::SetTimeScale(0.0f);
  // The real-time wait began in the frame that logged "game", so it again takes 30 frames, now at
  // time scale 0.
  Step(29);
  EXPECT_EQ(h.log.back(), "game");
  Step(1);
  EXPECT_EQ(h.log.back(), "real");
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZero) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  Time::SetTimeScale(0.0f);
  h.StartRoutine(h.Timed());
  RunFor(5.0f);
  EXPECT_EQ(h.log.size(), 1u);
  Time::SetTimeScale(1.0f);
  RunFor(0.5f);
  EXPECT_EQ(h.log.back(), "game");
}

TEST_F(RoutineTest, RealTimeAdvancesWithoutFramesInTheFixture) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  h.StartRoutine(RealWait(h.log));
  Time::SetTimeScale(0.0f);
  engine().AdvanceRealTime(1.0f);
  // A frame of zero length: the wait can end here solely because the real clock was moved by hand.
  Step(1, 0.0f);
  EXPECT_EQ(h.log, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToTheEndFirst) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  h.StartRoutine(h.Parent());
  EXPECT_EQ(h.log, (std::vector<std::string>{"child-begin"}));
  // One frame both finishes the child and continues the parent; no extra frame is lost between
  // them.
  Step(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"child-begin", "child-end", "parent-after"}));
}

TEST_F(RoutineTest, WaitUntilAndStop) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  bool ready = false;
  h.StartRoutine(UntilReady(h.log, ready));
  Step(3);
  EXPECT_TRUE(h.log.empty());
  ready = true;
  Step(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"ready"}));

  const RoutineHandle r = h.StartRoutine(h.Forever());
  Step(2);
  h.StopRoutine(r);
  const int ticks = h.ticks;
  Step(3);
  EXPECT_EQ(h.ticks, ticks);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  GameObject& go = scene().CreateObject("H");
  auto& h = go.AddComponent<Host>();
  h.StartRoutine(h.Forever());
  Step(2);
  go.SetActive(false);
  const int ticks = h.ticks;
  go.SetActive(true);
  Step(3);
  EXPECT_EQ(h.ticks, ticks);  // not resumed by re-activation

  h.StartRoutine(h.Forever());
  // A count of 1 also shows that the routine stopped by deactivation is no longer held.
  EXPECT_EQ(engine().runningRoutines(), 1u);
  Destroy(&go);
  Step(1);
  EXPECT_EQ(engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, RoutineStoppingItselfIsSafe) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  RoutineHandle self = 0;
  self = h.StartRoutine(SelfStopping(h, h.log, self));
  Step(5);
  EXPECT_EQ(h.log.size(), 2u);
}

TEST_F(RoutineTest, ThrowingRoutineIsReportedAndEnds) {
  auto& h = scene().CreateObject("H").AddComponent<Host>();
  Log::SetEcho(false);
  // The first step reaches NextFrame without trouble; the throw comes during Step, so it is the
  // engine that has to catch it.
  h.StartRoutine(Throwing());
  Step(2);
  Log::SetEcho(true);
  EXPECT_EQ(Logged(LogType::Exception), (std::vector<std::string>{"bad step"}));
  EXPECT_EQ(engine().runningRoutines(), 0u);
}

TEST_F(RoutineTest, FrameDeltaIsClampedAndFixedStepsFollowScaledTime) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto& c = scene().CreateObject("C").AddComponent<Counter>();
  Step(1, 5.0f);  // one hitch: a third of a second at most
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
  // Both counts fit a fixed step of 0.02 s: 0.333 / 0.02 gives 16 whole steps, and 10 frames of
  // 0.04 s at half speed give 0.2 / 0.02 = 10.
  EXPECT_EQ(c.fixed, 16);
  Time::SetTimeScale(0.5f);
  c.fixed = 0;
  Step(10, 0.04f);  // 0.2 s of game time
  EXPECT_EQ(c.fixed, 10);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.04f, 1e-6f);
}

}  // namespace
}  // namespace ka
