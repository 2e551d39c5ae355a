/*
 * Tests sequences: timelines on which tweens, intervals and callbacks are placed and then played
 * as one. Each test builds a sequence, calls Play, moves the fixture's manager forward by hand and
 * compares the tweened floats and a list of event names with what the timeline demands. Play
 * already runs whatever is due at time zero, so events can exist before the first Advance. Order
 * within a single step, killing, nesting and refused calls are covered as well.
 */
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/tween/tween_manager.h"

namespace ka {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Passes the same step as scaled and as unscaled time; tests that need the two to differ call
  // AdvanceTweens directly.
  void Advance(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.AdvanceTweens(dt, dt);
  }
  // A linear tween of `v` that logs its start and completion as "<name>+" and "<name>!".
  Tween Linear(float& v, float end, float duration, std::string name = {}) {
    // The getter doubles as the start marker, because a tween reads its start value at the moment
    // it starts. The float is held by reference and must outlive the last Advance that moves the
    // tween.
    return Tween::To([&v, this, name] {
                       if (!name.empty()) events.push_back(name + "+");
                       return v;
                     },
                     [&v](float x) { v = x; }, end, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this, name] {
          if (!name.empty()) events.push_back(name + "!");
        });
  }
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name); };
  }

  // Never passed to Create or To: those static calls find the living manager themselves, so one
  // must exist before any tween is made.
  TweenManager tweens;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
  float a = 0, b = 0, c = 0, d = 0;
  Sequence s = Sequence::Create();
  // Resulting timeline: a 0 to 1, b 0 to 0.5, c 2 to 2.5, d 2 to 2.25, the interval 2.5 to 3, and
  // "end" at 3. Insert leaves a gap from 1 to 2 in which nothing runs.
  s.Append(Linear(a, 1, 1.0f, "a"))
      .Join(Linear(b, 1, 0.5f, "b"))          // starts with a
      .Insert(2.0f, Linear(c, 1, 0.5f, "c"))  // at 2, whatever came before
      .Join(Linear(d, 1, 0.25f, "d"))         // starts with c
      .AppendInterval(0.5f)
      .AppendCallback(Mark("end"))
      .OnComplete(Mark("done"))
      .Play();
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);
  EXPECT_EQ(events, (Events{"a+", "b+"}));
  Advance(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 0.75f);
  EXPECT_EQ(b, 1.0f);
  Advance(0.75f);  // 1.5
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 0.0f);
  Advance(0.75f);  // 2.25
  EXPECT_FLOAT_EQ(c, 0.5f);
  EXPECT_EQ(d, 1.0f);
  Advance(0.5f);   // 2.75: c is done, the interval runs
  EXPECT_EQ(events, (Events{"a+", "b+", "b!", "a!", "c+", "d+", "d!", "c!"}));
  Advance(0.25f);  // 3.0
  EXPECT_EQ(events.back(), "done");
  // The callback at the very end of the timeline still comes before the sequence's own completion.
  EXPECT_EQ(events[events.size() - 2], "end");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, AChildsDelayShiftsItInsideTheTimeline) {
  float a = 0, b = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(a, 1, 1.0f)).Append(Linear(b, 1, 1.0f).SetDelay(0.5f)).AppendCallback(Mark("end")).Play();
  // 1.0 for the first tween, 0.5 of delay and 1.0 for the second. At 1.25 the second is still
  // waiting, at 2.0 it is halfway.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Advance(1.25f);
  EXPECT_EQ(b, 0.0f);
  Advance(0.75f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Advance(0.5f);
  EXPECT_EQ(events, (Events{"end"}));
}

TEST_F(SequenceTest, EachChildReadsItsStartValueWhenItStarts) {
  float x = 0;
  // The second tween starts from 1, where the first left x, not from the 0 that x held when the
  // sequence was built. At 1.5 it is halfway: 1 + 0.5 * 2 = 2.
  Sequence::Create().Append(Linear(x, 1, 1.0f)).Append(Linear(x, 3, 1.0f)).Play();
  Advance(1.5f);
  EXPECT_FLOAT_EQ(x, 2.0f);  // second half from 1 to 3
  Advance(0.5f);
  EXPECT_EQ(x, 3.0f);
}

TEST_F(SequenceTest, EverythingDueAtZeroHappensInsidePlay) {
  float x = 0;
  Sequence::Create()
      .InsertCallback(0.0f, Mark("first"))
      .Append(Linear(x, 7, 0.0f, "marker"))
      .AppendCallback(Mark("second"))
      .OnComplete(Mark("done"))
      .Play();
  // Nothing has been advanced yet: the zero-length tween, both callbacks and the completion all
  // ran inside Play, and the sequence has already left the manager.
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(events, (Events{"first", "marker+", "marker!", "second", "done"}));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, EventsDueAtTheSameMomentHappenInTheOrderAdded) {
  float x = 0;
  // The tween's end and the three callbacks all fall at 0.5. AppendCallback lands there too,
  // because the timeline ends at 0.5, so the order of the calls is what decides.
  Sequence::Create()
      .Append(Linear(x, 1, 0.5f, "t"))
      .InsertCallback(0.5f, Mark("c1"))
      .AppendCallback(Mark("c2"))
      .InsertCallback(0.5f, Mark("c3"))
      .OnComplete(Mark("done"))
      .Play();
  Advance(1.0f);
  EXPECT_EQ(events, (Events{"t+", "t!", "c1", "c2", "c3", "done"}));
}

TEST_F(SequenceTest, OneBigStepStillRunsEventsInTimeOrder) {
  float a = 0, b = 0;
  Sequence::Create()
      .Append(Linear(a, 1, 2.0f, "a"))
      .InsertCallback(1.0f, Mark("at1"))
      .Insert(1.5f, Linear(b, 1, 0.1f, "b"))
      .Play();
  // A single step crosses the whole timeline, yet b, added last, starts at 1.5 and ends at 1.6,
  // before a ends at 2.
  Advance(5.0f);
  EXPECT_EQ(events, (Events{"a+", "at1", "b+", "b!", "a!"}));
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsEverythingAfter) {
  float a = 0, b = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(a, 1, 2.0f, "a"))
      .InsertCallback(1.0f, [&] { events.push_back("kill"); s.Kill(); })
      .InsertCallback(1.0f, Mark("same moment"))
      .Insert(1.0f, Linear(b, 1, 0.5f, "b"))
      .OnComplete(Mark("done"))
      .Play();
  Advance(5.0f);  // one step over everything: the kill at 1 still wins
  EXPECT_EQ(events, (Events{"a+", "kill"}));
  // The step was 5 s long, but a was brought just to the time of the callback: 1 of 2 seconds, so
  // 0.5. Jumping a to its end first would break this.
  EXPECT_FLOAT_EQ(a, 0.5f);
  // b is due at the same moment as the kill but was added after it, so it does not start.
  EXPECT_EQ(b, 0.0f);
  EXPECT_FALSE(s.IsActive());
  Advance(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(SequenceTest, KillCompleteRunsWhatRemainsInOrder) {
  float a = 0, b = 0;
  Sequence s = Sequence::Create();
  s.Append(Linear(a, 1, 1.0f, "a")).AppendCallback(Mark("c")).Append(Linear(b, 2, 1.0f, "b")).OnComplete(Mark("done"));
  s.Play();
  Advance(0.5f);
  // At 0.5 the first tween is half done. Completing finishes it, then passes through the callback
  // and the second tween as normal play would, start event included.
  s.Kill(true);
  EXPECT_EQ(events, (Events{"a+", "a!", "c", "b+", "b!", "done"}));
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);

  // Completing from inside its own callback finishes the rest, once.
  events.clear();
  Sequence t = Sequence::Create();
  t.AppendCallback([&] { events.push_back("complete"); t.Kill(true); })
      .AppendInterval(1.0f)
      .AppendCallback(Mark("later"))
      .OnComplete(Mark("done"))
      .Play();
  // The callback is due at 0, so the nested Kill(true) happens while Play is still running; each
  // event must still appear once.
  EXPECT_EQ(events, (Events{"complete", "later", "done"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(SequenceTest, TheSequenceEaseBendsTheWholeTimeline) {
  float x = 0;
  Sequence::Create().Append(Linear(x, 1, 1.0f)).InsertCallback(0.5f, Mark("half")).SetEase(Ease::InQuad).Play();
  Advance(0.5f);
  // The ease acts on the sequence's clock: 0.5 squared is 0.25, so the linear child stands at 0.25
  // and the callback at 0.5 is not yet due.
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_TRUE(events.empty());
  Advance(0.25f);  // eased time 0.5625 has passed 0.5
  EXPECT_EQ(events, (Events{"half"}));
  Advance(0.25f);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, DelayAndIndependentUpdateApplyToTheWholeSequence) {
  float game = 0, real = 0;
  Sequence::Create().Append(Linear(game, 1, 1.0f)).SetDelay(0.5f).Play();
  Sequence::Create().Append(Linear(real, 1, 1.0f, "real")).SetDelay(0.5f).SetUpdate(true).Play();
  tweens.AdvanceTweens(0.0f, 0.25f);  // time scale 0
  EXPECT_TRUE(events.empty());        // not started: the start value is not read yet
  // Unscaled time is now 0.75, which is 0.25 past the delay. The other sequence has received no
  // scaled time at all.
  tweens.AdvanceTweens(0.0f, 0.5f);
  EXPECT_FLOAT_EQ(real, 0.25f);
  EXPECT_EQ(game, 0.0f);
  tweens.AdvanceTweens(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(SequenceTest, NestedSequencesAndKilledChildren) {
  float a = 0, b = 0, c = 0;
  Sequence inner = Sequence::Create();
  inner.AppendInterval(0.5f).AppendCallback(Mark("inner")).Append(Linear(b, 1, 0.5f));
  Tween lone = Linear(c, 1, 1.0f);
  Sequence outer = Sequence::Create();
  // a runs 0 to 1. The inner sequence is 1 s long and runs 1 to 2, and lone, joined to it, also
  // starts at 1.
  outer.Append(Linear(a, 1, 1.0f)).Append(inner).Join(lone).OnComplete(Mark("done")).Play();
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  Advance(1.25f);
  lone.Kill();  // stops only itself
  Advance(0.5f);
  // Outer time 1.75 is 0.75 inside the inner sequence: its callback at 0.5 has fired and b, which
  // starts there, is halfway.
  EXPECT_EQ(events, (Events{"inner"}));
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_TRUE(outer.IsPlaying());
  EXPECT_FALSE(lone.IsActive());
  Advance(0.25f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_EQ(events.back(), "done");
}

TEST_F(SequenceTest, AChildWhoseTargetDiesKillsItsSequenceSilently) {
  auto target = std::make_unique<Object>("target");
  float a = 0;
  int sets = 0;
  Sequence s = Sequence::Create();
  s.Append(Tween::To([&] { return a; }, [&](float v) { a = v; ++sets; }, 1.0f, 1.0f).SetTarget(target.get()))
      .AppendCallback(Mark("after"))
      .OnComplete(Mark("done"))
      .Play();
  Advance(0.5f);
  target.reset();
  const int before = sets;
  // Long enough to reach the end of the timeline, had the sequence survived; neither the callback
  // nor the completion may fire.
  Advance(1.0f);
  EXPECT_EQ(sets, before);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, MisuseIsRefusedWithAWarning) {
  std::vector<std::string> warnings;
  Log::SetEcho(false);
  const auto id = Log::AddListener([&](const LogMessage& m) {
    if (m.type == LogType::Warning) warnings.push_back(m.message);
  });
  float x = 0;
  Tween played = Linear(x, 1, 1.0f).Play();
  Sequence s = Sequence::Create();
  s.Append(played);                 // already running on its own
  // The refused tween takes up no room on the timeline.
  EXPECT_EQ(s.Duration(), 0.0f);
  s.Append(Linear(x, 1, 1.0f)).Play();
  s.Append(Linear(x, 1, 1.0f));     // the sequence runs already
  s.AppendCallback(Mark("late"));
  s.AppendInterval(1.0f);
  // The listener holds a reference to the local vector, so it has to be removed before the test
  // returns.
  Log::RemoveListener(id);
  Log::SetEcho(true);
  // One warning for the tween that was already playing and one for each of the three additions
  // made after Play.
  EXPECT_EQ(warnings.size(), 4u);
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  EXPECT_TRUE(played.IsPlaying());
}

}  // namespace
}  // namespace ka
