/*
 * Tests single tweens: values led from a start to an end through a getter and a setter while a
 * manager is advanced by hand. Handles are built with chained settings and started by Play, or by
 * the next advance if Play was not called. The fixture's float and its count of setter calls show
 * whether a tween touched the value, not just where it ended. Later tests cover kills, outdated
 * handles, pooled slots, dead targets, blended moves, rotation, punches, shakes and throwing
 * callbacks.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/scene/object.h"
#include "platform/tween/tween_manager.h"

namespace ka {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void Advance(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) tweens.AdvanceTweens(dt, dt);
  }
  Tween FloatTo(float end, float duration) {
    // Counts setter calls because a tween that wrote the same number again would not show in the
    // value.
    return Tween::To([this] { return value; }, [this](float v) { value = v; ++sets; }, end, duration);
  }

  TweenManager tweens;
  float value = 0.0f;
  int sets = 0;
};

TEST_F(TweenTest, ValuesFollowTheEaseAndEndExactlyOnTheEndValue) {
  int completed = 0;
  FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).Play();
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  // The total is now 1.2 s for a 1 s tween: the excess is cut off, and completion fires once.
  Advance(0.7f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);

  // The default ease is out-quad: three quarters of the way at half time.
  value = 0.0f;
  FloatTo(1.0f, 1.0f).Play();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);

  // An end value float arithmetic cannot reach from the start still lands exactly.
  value = 0.1f;
  Tween t = FloatTo(0.7f, 0.3f).Play();
  Advance(0.1f, 3);
  EXPECT_EQ(value, 0.7f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, EveryValueKindReachesItsEnd) {
  Vector2 v2{0, 0};
  Vector3 v3{1, 1, 1};
  Color c{1, 0, 0, 1};
  Color faded{0.2f, 0.4f, 0.6f, 1.0f};
  Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -2}, 1.0f).SetEase(Ease::Linear).Play();
  Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{3, 1, -1}, 1.0f).SetEase(Ease::Linear).Play();
  Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 1, 0}, 1.0f).SetEase(Ease::Linear).Play();
  // Reads the colour again at each step and replaces just the alpha. Writing back a colour
  // remembered from the start would undo the change of green made below.
  Tween::ToAlpha([&] { return faded; }, [&](Color v) { faded = v; }, 0.0f, 1.0f).SetEase(Ease::Linear).Play();
  Advance(0.5f);
  EXPECT_EQ(v2, (Vector2{2, -1}));
  EXPECT_EQ(v3, (Vector3{2, 1, 0}));
  EXPECT_EQ(c, (Color{0.5f, 0, 0.5f, 0.5f}));
  EXPECT_EQ(faded, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  // An alpha tween leaves the colour to whoever else sets it.
  faded.g = 1.0f;
  Advance(0.5f);
  EXPECT_EQ(v2, (Vector2{4, -2}));
  EXPECT_EQ(v3, (Vector3{3, 1, -1}));
  EXPECT_EQ(c, (Color{0, 0, 1, 0}));
  EXPECT_EQ(faded, (Color{0.2f, 1.0f, 0.6f, 0.0f}));
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsAndRelativeEndsAreOffsets) {
  Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).Play();
  Advance(0.25f);
  EXPECT_EQ(sets, 0);  // still waiting: the value is not touched
  EXPECT_TRUE(t.IsPlaying());
  value = 4.0f;        // someone else moves it during the delay
  // The delay ends at 0.5 s, and the start is read then: 4. Half a second later the value is 4 +
  // (10 - 4) / 2 = 7.
  Advance(0.25f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 7.0f);

  value = 3.0f;
  FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).SetRelative().Play();
  // The first tween has half a second left, so it ends in this same step and writes 10. The
  // relative one was started later and writes after it: 3 + 2 / 2 = 4. It took its start of 3
  // inside Play, before that 10 was written.
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, ZeroLengthTweenHappensInsideThePlayCall) {
  int completed = 0;
  Tween t = FloatTo(5.0f, 0.0f).OnComplete([&] { ++completed; }).Play();
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  Advance(0.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);

  // With a delay it waits, then jumps.
  FloatTo(8.0f, 0.0f).SetDelay(0.2f).Play();
  Advance(0.1f);
  EXPECT_EQ(value, 5.0f);
  Advance(0.1f);
  EXPECT_EQ(value, 8.0f);
}

TEST_F(TweenTest, ATweenNeverPlayedStartsAtTheNextAdvance) {
  Tween t = FloatTo(1.0f, 0.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(sets, 0);
  // A step of zero is enough: the advance starts the waiting tween, which has no length and so
  // ends at once.
  Advance(0.0f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IndependentTweensIgnoreTheTimeScale) {
  float game = 0.0f;
  float real = 0.0f;
  Tween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).Play();
  Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear).SetDelay(0.25f).SetUpdate(true).Play();
  for (int i = 0; i < 3; ++i) tweens.AdvanceTweens(0.0f, 0.25f);  // time scale 0
  EXPECT_EQ(game, 0.0f);
  // Three unscaled steps of 0.25 s less the 0.25 s delay leave 0.5 s of progress.
  EXPECT_FLOAT_EQ(real, 0.5f);
  tweens.AdvanceTweens(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_EQ(real, 1.0f);
}

TEST_F(TweenTest, KillStopsAtOnceAndKillCompleteLandsOnTheEnd) {
  int completed = 0;
  Tween a = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).Play();
  Advance(0.5f);
  a.Kill();
  const int setsAtKill = sets;
  Advance(1.0f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(sets, setsAtKill);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(a.IsActive());

  Tween b = FloatTo(20.0f, 1.0f).OnComplete([&] { ++completed; }).Play();
  Advance(0.1f);
  b.Kill(true);
  EXPECT_EQ(value, 20.0f);
  EXPECT_EQ(completed, 1);

  // A tween killing itself from its setter stops right there.
  Tween self;
  // The setter holds self by reference because the handle is assigned after the whole chain has
  // returned; the later advance then finds the finished handle in it.
  self = Tween::To([&] { return value; }, [&](float v) { value = v; self.Kill(); }, 0.0f, 1.0f)
             .OnComplete([&] { ++completed; }).Play();
  Advance(2.0f);
  // Still 1 from the tween before: the 2 s step covers this tween's full length, yet the kill in
  // its setter prevents completion.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenEnds) {
  // Zero length, so the tween is over and its slot given back before Play returns.
  Tween old = FloatTo(1.0f, 0.0f).Play();
  ASSERT_FALSE(old.IsActive());
  // The freed slot is reused; the old handle must not reach the new tween.
  Tween fresh = FloatTo(2.0f, 1.0f).Play();
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  Tween empty;
  // An empty handle takes calls without effect and can still be chained, so callers need no check
  // first.
  empty.Kill(true);
  empty.SetEase(Ease::InBack).Play();
  EXPECT_FALSE(empty.IsActive());
  EXPECT_EQ(empty.Duration(), 0.0f);

  // A handle from a manager that is gone finds nothing in the next one.
  Tween stale;
  {
    TweenManager other;
    stale = FloatTo(3.0f, 1.0f).Play();
  }
  EXPECT_FALSE(stale.IsActive());
  stale.Kill();
  // Neither the end of the second manager nor the stale Kill reached a tween that lives in the
  // first.
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenTest, HundredsOfTweensAtOnceEachReachTheirOwnEnd) {
  // More than the pool makes at a time, so slots from several batches are in use together and
  // then handed out again.
  constexpr int kCount = 300;
  // Sized once and not resized afterwards, because the tweens keep raw pointers to its elements.
  std::vector<float> values(kCount, 0.0f);
  for (int round = 0; round < 2; ++round) {
    std::vector<Tween> handles;
    for (int i = 0; i < kCount; ++i) {
      float* v = &values[static_cast<std::size_t>(i)];
      // Adding round makes the ends of the second round differ by one, so values left over from
      // the first cannot pass.
      handles.push_back(Tween::To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(i + round), 0.5f)
                            .Play());
    }
    for (int i = 0; i < kCount; i += 3) handles[static_cast<std::size_t>(i)].Kill(true);
    Advance(0.3f);
    // Indexes 0, 3, up to 297 were completed early: (300 + 2) / 3 = 100 of them, which leaves 200
    // running at 0.3 of 0.5 s.
    EXPECT_EQ(tweens.activeCount(), static_cast<std::size_t>(kCount - (kCount + 2) / 3));
    Advance(0.3f);
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], static_cast<float>(i + round)) << i;
    EXPECT_EQ(tweens.activeCount(), 0u);
  }
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutTouchingIt) {
  auto target = std::make_unique<Object>("target");
  int completed = 0;
  Tween t = FloatTo(1.0f, 1.0f).SetTarget(target.get()).OnComplete([&] { ++completed; }).Play();
  Advance(0.5f);
  const int setsBefore = sets;
  target.reset();
  // Nobody tells the tween that its target is gone; it has to notice during this advance, before
  // calling the setter.
  Advance(0.1f);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_FALSE(t.IsActive());
  Advance(1.0f);
  EXPECT_EQ(completed, 0);

  // One whose target is gone before it ever started never reads or sets the value.
  auto early = std::make_unique<Object>("early");
  Tween pending = FloatTo(1.0f, 0.0f).SetTarget(early.get());
  early.reset();
  // A zero-length tween that was not played would normally start and finish in this advance; the
  // dead target has to be checked before that.
  Advance(0.1f);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_FALSE(pending.IsActive());
}

TEST_F(TweenTest, BlendableMovesAddUp) {
  Vector3 p{1, 1, 0};
  auto get = [&] { return p; };
  auto set = [&](Vector3 v) { p = v; };
  Tween::BlendableBy(get, set, Vector3{2, 0, 0}, 1.0f).SetEase(Ease::Linear).Play();
  Tween::BlendableBy(get, set, Vector3{0, 4, 0}, 2.0f).SetEase(Ease::Linear).Play();
  Tween::BlendableBy(get, set, Vector3{-1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).Play();
  Advance(0.5f);
  // At 0.5 s the first move has added 1 to x, and the second, a quarter done, has added 1 to y.
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  Advance(0.25f);
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);  // +0.5 from the first, -0.5 from the third
  Advance(1.25f);
  // All three are finished: x is 1 + 2 - 1 and y is 1 + 4. Had they written absolute positions,
  // the last writer would have won.
  EXPECT_NEAR(p.x, 2.0f, 1e-5f);
  EXPECT_NEAR(p.y, 5.0f, 1e-5f);
}

TEST_F(TweenTest, RotationGoesTheShortestWayOrBeyond360) {
  struct Case {
    float from, to;
    Tween::RotateMode mode;
    float half, end;
  };
  // Fast turns by the smaller difference: 350 to 10 is +20, so halfway shows 360. FastBeyond360
  // travels the full distance: 90 to 720 is 630, halfway 405. Angles under way are left as they
  // are; the final one is brought back within one turn, so 720 ends as 0.
  const Case cases[] = {
      {350, 10, Tween::RotateMode::Fast, 360, 10},
      {10, 350, Tween::RotateMode::Fast, 0, 350},
      {0, 35, Tween::RotateMode::Fast, 17.5f, 35},
      {0, -360, Tween::RotateMode::FastBeyond360, -180, 0},
      {90, 720, Tween::RotateMode::FastBeyond360, 405, 0},
  };
  for (const Case& c : cases) {
    float angle = c.from;
    Tween::Rotate([&] { return angle; }, [&](float a) { angle = a; }, c.to, 1.0f, c.mode).SetEase(Ease::Linear).Play();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(angle, c.half) << c.from << " -> " << c.to;
    Advance(0.5f);
    EXPECT_FLOAT_EQ(angle, c.end) << c.from << " -> " << c.to;
  }
  // A full turn ends where it began, so the next full turn turns again.
  Vector3 e{0, 0, 0};
  auto get = [&] { return e; };
  auto set = [&](Vector3 v) { e = v; };
  // Were the angle left at -360 after the first turn, the second would have no distance to travel
  // and the quarter check would fail.
  for (int turn = 0; turn < 2; ++turn) {
    Tween::Rotate(get, set, Vector3{0, 0, -360}, 1.0f, Tween::RotateMode::FastBeyond360).SetEase(Ease::Linear).Play();
    Advance(0.25f);
    EXPECT_FLOAT_EQ(e.z, -90.0f);
    Advance(0.75f);
    EXPECT_EQ(e.z, 0.0f);
  }
}

struct Samples {
  std::vector<Vector3> values;
  Vector3 last;
};

// Runs a tween of `duration` in small steps and keeps every value it set.
template <class Make>
Samples Sample(TweenManager& tweens, Vector3 start, float duration, Make make) {
  Samples s;
  Vector3 v = start;
  // make supplies the tween from the getter and setter given here. Both refer to locals of this
  // function, so the tween must be over before it returns.
  make([&] { return v; }, [&](Vector3 x) { v = x; s.values.push_back(x); }).SetEase(Ease::Linear).Play();
  const int steps = 200;
  // Five steps more than needed, since 200 rounded fractions may add up to slightly less than the
  // duration.
  for (int i = 0; i < steps + 5; ++i) tweens.AdvanceTweens(duration / steps, duration / steps);
  s.last = v;
  return s;
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndSettlesExactlyOnIt) {
  const Vector3 start{1, 1, 1};
  for (float elasticity : {1.0f, 0.0f}) {
    const Samples s = Sample(tweens, start, 1.0f, [&](auto get, auto set) {
      return Tween::Punch(get, set, Vector3{0.5f, 0, 0}, 1.0f, 4, elasticity);
    });
    // Starting values outside the expected range, so that the first sample replaces both.
    float high = 0.0f, low = 10.0f;
    for (const Vector3& v : s.values) {
      high = std::max(high, v.x);
      low = std::min(low, v.x);
      EXPECT_EQ(v.y, 1.0f);
    }
    EXPECT_EQ(s.last, start) << "elasticity " << elasticity;
    // The first swing reaches the full punch: 1 + 0.5.
    EXPECT_NEAR(high, 1.5f, 1e-3f);
    if (elasticity == 0.0f) EXPECT_GE(low, 1.0f);  // never swings past the start
    else EXPECT_LT(low, 0.7f);                     // swings back almost as far
  }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndSettlesOnTheStart) {
  const Vector3 start{3, -2, 5};
  auto shake = [&](bool fadeOut) {
    return Sample(tweens, start, 1.0f, [&](auto get, auto set) {
      return Tween::Shake(get, set, 1.0f, Vector3{0.4f, 0.2f, 0}, 12, 90.0f, fadeOut);
    });
  };
  Random::InitState(7);
  const Samples a = shake(true);
  // Seeding again restarts the random numbers, so the second shake should match the first bit for
  // bit.
  Random::InitState(7);
  const Samples b = shake(true);
  EXPECT_EQ(a.last, start);
  // Fatal on a mismatch, because the loop below indexes both lists by the size of the first.
  ASSERT_EQ(a.values.size(), b.values.size());
  for (std::size_t i = 0; i < a.values.size(); ++i) EXPECT_EQ(a.values[i], b.values[i]);  // seeded: repeatable

  // Largest swing in the first and in the last quarter: fading out, the last is smaller.
  const std::size_t n = a.values.size();
  float early = 0.0f, late = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 d = a.values[i] - start;
    EXPECT_LE(std::fabs(d.x), 0.4f + 1e-5f);
    EXPECT_LE(std::fabs(d.y), 0.2f + 1e-5f);
    // Zero strength on an axis must leave it exactly still, hence no tolerance.
    EXPECT_EQ(d.z, 0.0f);
    if (i < n / 4) early = std::max(early, d.magnitude());
    if (i > n * 3 / 4) late = std::max(late, d.magnitude());
  }
  EXPECT_GT(early, 0.15f);
  EXPECT_LT(late, early * 0.5f);

  Random::InitState(8);
  const Samples steady = shake(false);
  // Without fading the swings do not shrink towards the end, so landing on the start takes an
  // explicit last step.
  EXPECT_EQ(steady.last, start);
}

TEST_F(TweenTest, AnExceptionInACallbackIsReportedAndKillsOnlyThatTween) {
  std::vector<LogMessage> log;
  Log::SetEcho(false);
  const auto id = Log::AddListener([&](const LogMessage& m) { log.push_back(m); });
  float other = 0.0f;
  Tween bad = FloatTo(1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); }).Play();
  Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f).Play();
  // The first step already passes the 0.1 s tween, whose callback throws; the other needs two
  // steps to reach its end and must not be held up.
  Advance(0.25f, 3);
  Log::RemoveListener(id);
  Log::SetEcho(true);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(other, 1.0f);
  // One entry over three steps: the throwing callback is not tried again. Fatal, because log[0] is
  // read next.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].type, LogType::Exception);
  EXPECT_NE(log[0].message.find("boom"), std::string::npos);
}

}  // namespace
}  // namespace ka
