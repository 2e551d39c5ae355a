/*
 * Drives the effect animators frame by frame and samples the values they animate: scale, rotation,
 * size, colour, sprite and position. Most tests add an animator to an object that is switched off,
 * adjust its settings, switch it on, start it and run for a chosen time. The expected values
 * follow from where that time falls within the start delay, the movement and the rest of a cycle.
 * Shared rules such as repeating, stopping, restarting and pausing are tested on one or two
 * animators, while tables of cases cover cycle length and restoring across many.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "effects/transform_punch_scale_animator.h"
#include "effects/transform_scale_animator.h"
#include "effects/transform_world_position_animator.h"
#include "effects/ui_image_color_animator.h"
#include "effects/ui_image_sprite_animator.h"
#include "effects/ui_rect_transform_anchored_position_animator.h"
#include "effects/ui_rect_transform_double_scale_animator.h"
#include "effects/ui_rect_transform_full_rotation_animator.h"
#include "effects/ui_rect_transform_punch_scale_animator.h"
#include "effects/ui_rect_transform_rotation_animator.h"
#include "effects/ui_rect_transform_scale_animator.h"
#include "effects/ui_rect_transform_size_delta_animator.h"
#include "effects/ui_text_alpha_animator.h"
#include "effects/ui_text_color_animator.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

// A 5 ms frame, so one second is 200 steps. An event is noticed up to one step late, which sets
// the tolerances on measured times.
constexpr float kDt = 0.005f;

class ComponentAnimatorTest : public test::EngineFixture {
 protected:
  /// A UI object, switched off so settings are in place before the animator's creation.
  GameObject& UIObject(const char* name = "element") {
    GameObject& g = scene().CreateObjectAs<RectTransform>(name);
    g.SetActive(false);
    return g;
  }
  // Valid only for objects created with a RectTransform, as UIObject does; the plain scene objects
  // in the later tests must not be passed here.
  RectTransform& R(GameObject& g) { return static_cast<RectTransform&>(g.transform()); }

  void Run(float seconds) { RunFor(seconds, kDt); }

  /// Times at which the value leaves its resting value after a rest of at least `minRest`
  /// seconds: the starts of the cycles.
  std::vector<double> CycleStarts(const std::function<float()>& read, float rest, float seconds, float minRest) {
    std::vector<double> starts;
    // The rest is counted from the call, so a cycle that begins at once has too short a rest
    // before it and is not recorded. For a 1.8 s cycle begun at 0, the recorded starts are near
    // 1.8, 3.6 and 5.4 s.
    double restingSince = engine().realTime();
    bool resting = true;
    const double end = engine().realTime() + seconds;
    while (engine().realTime() < end) {
      Step(1, kDt);
      const bool atRest = std::fabs(read() - rest) < 1e-6f;
      // Tested before the state below is updated, since it needs the previous frame's state. The
      // minimum rest filters out a value that merely touches or crosses its resting value in the
      // middle of a cycle.
      if (resting && !atRest && engine().realTime() - restingSince >= minRest) starts.push_back(engine().realTime());
      // Only the frame of arrival sets the time; setting it on every resting frame would keep the
      // measured rest near zero.
      if (atRest && !resting) restingSince = engine().realTime();
      resting = atRest;
    }
    return starts;
  }
};

// One row of the cycle test: add attaches the animator under test, and read fetches the single
// number that it moves.
struct CycleCase {
  const char* name;
  float cycle;  // seconds from one cycle's start to the next
  std::function<ComponentAnimator*(GameObject&)> add;
  std::function<float(GameObject&)> read;
};

TEST_F(ComponentAnimatorTest, DefaultsRepeatAtTheirCycleLength) {
  const auto scaleX = [](GameObject& g) { return g.transform().localScale().x; };
  const std::vector<CycleCase> cases = {
      {"scale", 1.8f, [](GameObject& g) { return &g.AddComponent<UIRectTransformScaleAnimator>(); }, scaleX},
      {"transform scale", 1.8f, [](GameObject& g) { return &g.AddComponent<TransformScaleAnimator>(); }, scaleX},
      {"double scale", 1.65f, [](GameObject& g) { return &g.AddComponent<UIRectTransformDoubleScaleAnimator>(); },
       scaleX},
      {"punch", 1.45f, [](GameObject& g) { return &g.AddComponent<UIRectTransformPunchScaleAnimator>(); }, scaleX},
      {"transform punch", 1.45f, [](GameObject& g) { return &g.AddComponent<TransformPunchScaleAnimator>(); },
       scaleX},
      {"rotation", 1.8f, [](GameObject& g) { return &g.AddComponent<UIRectTransformRotationAnimator>(); },
       [](GameObject& g) { return g.transform().rotation(); }},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = UIObject(c.name);
    ComponentAnimator* animator = c.add(g);
    g.SetActive(true);
    animator->StartAnimation();
    // The resting value is read before any frame has been stepped. Six seconds leave room for
    // three recorded starts even at the longest cycle of 1.8 s, which gives two intervals to
    // compare.
    const std::vector<double> starts = CycleStarts([&] { return c.read(g); }, c.read(g), 6.0f, 0.3f);
    ASSERT_GE(starts.size(), 3u);
    // Both ends of an interval are seen only at a step, hence a tolerance of two steps.
    EXPECT_NEAR(starts[1] - starts[0], c.cycle, 2 * kDt);
    EXPECT_NEAR(starts[2] - starts[1], c.cycle, 2 * kDt);
    animator->StopAnimation();
  }
}

TEST_F(ComponentAnimatorTest, ScalePulseGoesOutAndBackWithinOneCycle) {
  GameObject& g = UIObject();
  // An unusual z, so that an animator writing a uniform scale would be caught.
  R(g).SetLocalScale({1, 1, 3});
  auto& a = g.AddComponent<UIRectTransformScaleAnimator>();
  a._animateOnStart = true;
  g.SetActive(true);
  Step(1, kDt);  // Start
  ASSERT_TRUE(a.Animating());
  // The pulse peaks at 0.4 s and is back at 0.8 s. The last run ends at about 1.7 s, in the rest
  // before the next cycle at 1.8 s.
  Run(0.4f);
  EXPECT_NEAR(R(g).localScale().x, 1.04f, 1e-3f);
  EXPECT_NEAR(R(g).localScale().y, 1.04f, 1e-3f);
  EXPECT_FLOAT_EQ(R(g).localScale().z, 3.0f);  // z keeps the start value
  Run(0.4f);
  EXPECT_NEAR(R(g).localScale().x, 1.0f, 1e-3f);
  Run(0.9f);
  EXPECT_FLOAT_EQ(R(g).localScale().x, 1.0f);  // resting
}

TEST_F(ComponentAnimatorTest, GameTimeAnimatorFreezesAtTimeScaleZeroAndOneOnPauseKeepsPlaying) {
  GameObject& frozenObject = UIObject("frozen");
  GameObject& playingObject = UIObject("playing");
  auto& frozen = frozenObject.AddComponent<UIRectTransformScaleAnimator>();
  auto& playing = playingObject.AddComponent<UIRectTransformScaleAnimator>();
  playing._animateOnPause = true;
  frozen._startDelay = playing._startDelay = 0.1f;
  frozenObject.SetActive(true);
  playingObject.SetActive(true);
  frozen.StartAnimation();
  playing.StartAnimation();

  // Time stops before a single frame has passed, so the frozen animator has not used up any of its
  // 0.1 s start delay.
  engine().SetTimeScale(0.0f);
  Run(0.5f);  // start delay and 0.4 s of the cycle in real time
  EXPECT_FLOAT_EQ(R(frozenObject).localScale().x, 1.0f);
  EXPECT_NEAR(R(playingObject).localScale().x, 1.04f, 1e-3f);
  // In total 2.3 s less the 0.1 s delay is 2.2 s, or one cycle of 1.8 s plus 0.4 s, which is the
  // peak again. The start delay is therefore not repeated between cycles.
  Run(1.8f);  // the paused-time one has gone round a whole cycle
  EXPECT_NEAR(R(playingObject).localScale().x, 1.04f, 2e-3f);
  EXPECT_FLOAT_EQ(R(frozenObject).localScale().x, 1.0f);

  engine().SetTimeScale(1.0f);
  // The frozen animator needs its full 0.1 s delay and then 0.4 s to the peak, as if the pause had
  // never happened.
  Run(0.5f);  // the game-time one resumes with the game
  EXPECT_NEAR(R(frozenObject).localScale().x, 1.04f, 1e-3f);
}

TEST_F(ComponentAnimatorTest, StopNeverStartedLeavesTheElementAndARestartBeginsWithTheStartDelay) {
  GameObject& g = UIObject();
  auto& a = g.AddComponent<UIRectTransformScaleAnimator>();
  a._startDelay = 0.5f;
  g.SetActive(true);
  R(g).SetLocalScale({2, 2, 2});  // changed after the start value was taken
  // With no run to end, stopping must not write the stored start value, or the scale would jump
  // back to 1.
  a.StopAnimation();
  Step(2, kDt);
  EXPECT_EQ(R(g).localScale(), (Vector3{2, 2, 2}));

  R(g).SetLocalScale({1, 1, 1});
  a.StartAnimation();
  // The 0.5 s delay leaves 0.2 s of movement, enough for the scale to have visibly left 1 before
  // the stop.
  Run(0.7f);
  ASSERT_GT(R(g).localScale().x, 1.0f);
  a.StopAnimation();
  EXPECT_EQ(R(g).localScale(), (Vector3{1, 1, 1}));  // back at once
  EXPECT_FALSE(a.Animating());

  a.StartAnimation();
  // A restart that skipped the delay would already be moving here; at 0.65 s in total the movement
  // is 0.15 s old.
  Run(0.45f);
  EXPECT_FLOAT_EQ(R(g).localScale().x, 1.0f);  // still in the start delay
  Run(0.2f);
  EXPECT_GT(R(g).localScale().x, 1.0f);
}

TEST_F(ComponentAnimatorTest, SecondStartDuringARunChangesNothing) {
  GameObject& g = UIObject();
  auto& a = g.AddComponent<UIRectTransformScaleAnimator>();
  g.SetActive(true);
  a.StartAnimation();
  // The rise lasts 0.4 s, so at 0.2 s the scale is still growing and one more step can only raise
  // it.
  Run(0.2f);
  const float mid = R(g).localScale().x;
  a.StartAnimation();  // would restart the cycle from 1.0 if it were honoured
  Step(1, kDt);
  EXPECT_GE(R(g).localScale().x, mid);
}

TEST_F(ComponentAnimatorTest, NonRepeatingRunPlaysOneCycleAndStopsItself) {
  GameObject& g = UIObject();
  auto& a = g.AddComponent<UIRectTransformPunchScaleAnimator>();
  a._repeat = false;
  a._startDelay = 0.2f;
  g.SetActive(true);
  a.StartAnimation();
  Run(0.4f);
  EXPECT_NE(R(g).localScale().x, 1.0f);
  // Brings the total to 1.7 s, just past the end of the delay and the single cycle at 1.65 s.
  Run(1.3f);  // 0.2 + 1.45
  EXPECT_FALSE(a.Animating());
  EXPECT_EQ(R(g).localScale(), (Vector3{1, 1, 1}));
  // The routine itself must have finished, not merely be idling with the scale at rest.
  EXPECT_EQ(engine().runningRoutines(), 0u);
  Run(2.0f);
  EXPECT_EQ(R(g).localScale(), (Vector3{1, 1, 1}));  // no second cycle
  a.StartAnimation();                                    // and it can run again
  EXPECT_TRUE(a.Animating());
}

// Reads the animated value as a list of floats, so that one comparison serves an angle, a vector
// or a colour.
struct RestoreCase {
  const char* name;
  std::function<ComponentAnimator*(GameObject&)> add;
  std::function<std::vector<float>(GameObject&)> read;
};

TEST_F(ComponentAnimatorTest, StopMidCycleRestoresTheStartValue) {
  const auto scale = [](GameObject& g) {
    const Vector3 s = g.transform().localScale();
    return std::vector<float>{s.x, s.y, s.z};
  };
  const auto color = [](const Color& c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
  const std::vector<RestoreCase> cases = {
      {"scale", [](GameObject& g) { return &g.AddComponent<UIRectTransformScaleAnimator>(); }, scale},
      {"double scale", [](GameObject& g) { return &g.AddComponent<UIRectTransformDoubleScaleAnimator>(); }, scale},
      {"punch", [](GameObject& g) { return &g.AddComponent<TransformPunchScaleAnimator>(); }, scale},
      {"rotation", [](GameObject& g) { return &g.AddComponent<UIRectTransformRotationAnimator>(); },
       [](GameObject& g) { return std::vector<float>{g.transform().rotation()}; }},
      {"full rotation", [](GameObject& g) { return &g.AddComponent<UIRectTransformFullRotationAnimator>(); },
       [](GameObject& g) { return std::vector<float>{g.transform().rotation()}; }},
      {"size",
       [](GameObject& g) {
         auto* a = &g.AddComponent<UIRectTransformSizeDeltaAnimator>();
         // Differs from the 50 by 60 set on every object below, so the size has somewhere to go.
         a->_animationSizeDelta = {300, 20};
         return a;
       },
       [](GameObject& g) {
         const Vector2 s = static_cast<RectTransform&>(g.transform()).sizeDelta();
         return std::vector<float>{s.x, s.y};
       }},
      {"image colour",
       [](GameObject& g) {
         // Four different channel values, so that a swapped or forgotten channel shows up when the
         // colour is restored.
         g.AddComponent<Image>().SetColor({0.2f, 0.4f, 0.6f, 0.8f});
         return &g.AddComponent<UIImageColorAnimator>();
       },
       [color](GameObject& g) { return color(g.GetComponent<Image>()->color()); }},
      {"text alpha",
       [](GameObject& g) {
         g.AddComponent<Text>().SetColor({0.2f, 0.4f, 0.6f, 0.9f});
         return &g.AddComponent<UITextAlphaAnimator>();
       },
       [color](GameObject& g) { return color(g.GetComponent<Text>()->color()); }},
      {"text colour",
       [](GameObject& g) {
         g.AddComponent<Text>().SetColor({0.1f, 0.9f, 0.1f, 1.0f});
         return &g.AddComponent<UITextColorAnimator>();
       },
       [color](GameObject& g) { return color(g.GetComponent<Text>()->color()); }},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& g = UIObject(c.name);
    // A start angle other than zero tells restoring the start value from resetting to the default.
    R(g).SetRotation(10.0f);
    R(g).SetSizeDelta({50, 60});
    ComponentAnimator* a = c.add(g);
    g.SetActive(true);
    // Taken once the object is on but before the run starts, so it is the value that a stop has to
    // bring back.
    const std::vector<float> start = c.read(g);
    a->StartAnimation();
    Run(0.3f);
    ASSERT_NE(c.read(g), start);  // it is really animating
    a->StopAnimation();
    const std::vector<float> stopped = c.read(g);
    ASSERT_EQ(stopped.size(), start.size());
    for (std::size_t i = 0; i < start.size(); ++i) EXPECT_NEAR(stopped[i], start[i], 1e-4f) << "component " << i;
    Run(0.5f);
    // Compared exactly with the value just after the stop, since a leftover routine would still be
    // changing it.
    EXPECT_EQ(c.read(g), stopped);  // nothing of the old run goes on
  }
}

TEST_F(ComponentAnimatorTest, FullTurnGoesTheChosenWayAndEndsWhereItStarted) {
  GameObject& fw = UIObject("forwards");
  GameObject& bw = UIObject("backwards");
  auto& forwards = fw.AddComponent<UIRectTransformFullRotationAnimator>();
  auto& backwards = bw.AddComponent<UIRectTransformFullRotationAnimator>();
  backwards._rotateDirectionType = UIRectTransformFullRotationAnimator::RotateDirectionType::Backwards;
  fw.SetActive(true);
  bw.SetActive(true);
  forwards.StartAnimation();
  backwards.StartAnimation();
  // Brings any angle into 0 to 360. The remainder keeps its sign, so -90 stays -90, becomes 270
  // after adding 360, and passes the second remainder unchanged.
  const auto wrapped = [](float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); };
  Run(1.0f);  // a quarter of the linear 4 s turn
  // Forwards means a falling angle: a quarter turn gives -90, which wraps to 270, while backwards
  // gives 90.
  EXPECT_NEAR(wrapped(fw.transform().rotation()), 270.0f, 0.5f);
  EXPECT_NEAR(wrapped(bw.transform().rotation()), 90.0f, 0.5f);
  Run(3.0f);
  EXPECT_NEAR(wrapped(fw.transform().rotation()), 0.0f, 0.5f);
  Run(1.0f);  // no rest: the next turn is under way
  EXPECT_NEAR(wrapped(fw.transform().rotation()), 270.0f, 0.5f);
}

TEST_F(ComponentAnimatorTest, SpriteFlipsForOneHalfCycleAndStopPutsTheSourceBack) {
  Sprite source("source", "", {}, {4, 4}, ka::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f);
  Sprite flipped("flipped", "", {}, {4, 4}, ka::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f);
  GameObject& g = UIObject();
  Image& image = g.AddComponent<Image>();
  image.SetSprite(&source);
  auto& a = g.AddComponent<UIImageSpriteAnimator>();
  a._animationSprite = &flipped;
  g.SetActive(true);
  a.StartAnimation();
  // The flip comes 0.4 s into the cycle, so these two samples, at 0.38 and 0.42 s, sit on either
  // side of it.
  Run(0.38f);
  EXPECT_EQ(image.sprite(), &source);
  Run(0.04f);
  EXPECT_EQ(image.sprite(), &flipped);
  Run(0.4f);
  EXPECT_EQ(image.sprite(), &source);
  // This reaches 2.22 s, which is 0.42 s into the second cycle and so just after its flip.
  Run(1.4f);  // the next cycle (from 1.8 s) is past its first half
  EXPECT_EQ(image.sprite(), &flipped);
  a.StopAnimation();
  Run(0.02f);  // the source picture returns after 0.01 s
  EXPECT_EQ(image.sprite(), &source);
}

TEST_F(ComponentAnimatorTest, AnchoredWaypointsWalkInOrderChangeTheImageAndRestoreTheFirst) {
  GameObject& holder = UIObject("waypoints");
  holder.SetActive(true);
  auto waypoint = [&](const char* name, Vector2 at) -> RectTransform* {
    auto& r = static_cast<RectTransform&>(holder.CreateChildAs<RectTransform>(name).transform());
    r.SetAnchoredPosition(at);
    return &r;
  };
  Sprite marked("marked", "", {}, {4, 4}, ka::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f);
  GameObject& g = UIObject();
  Image& image = g.AddComponent<Image>();
  auto& a = g.AddComponent<UIRectTransformAnchoredPositionAnimator>();
  // Each entry gives a target, a delay before the move, the duration of the move and its easing.
  // The second also asks for an image change, with the image, its new sprite and its new colour.
  a._uiRectTransformAnchoredPositionAnimatorDataArray = {
      {waypoint("a", {100, 0}), 0.2f, 0.5f, Ease::Linear},
      {waypoint("b", {100, 200}), 0.3f, 1.0f, Ease::Linear, true, &image, &marked, Color{0, 1, 0, 1}},
  };
  g.SetActive(true);
  // The sum of all delays and moves: 0.2 + 0.5 + 0.3 + 1.0.
  EXPECT_FLOAT_EQ(a.CycleWait(), 2.0f);
  a.StartAnimation();
  Run(0.45f);  // 0.2 delay, then half-way to a (linear)
  EXPECT_NEAR(R(g).anchoredPosition().x, 50.0f, 1.0f);
  Run(0.5f);  // at a since 0.7 s, and 0.25 s into b's delay
  EXPECT_NEAR(R(g).anchoredPosition().x, 100.0f, 1e-3f);
  EXPECT_EQ(image.sprite(), nullptr);
  Run(0.1f);  // b's delay is over: picture changed, the move begins
  EXPECT_EQ(image.sprite(), &marked);
  EXPECT_EQ(image.color(), (Color{0, 1, 0, 1}));
  // At 1.5 s the second move, begun at 1.0 s, is half done: y is 100 of 200. One step covers a
  // whole unit here, hence the wider tolerance.
  Run(0.45f);  // half-way to b
  EXPECT_NEAR(R(g).anchoredPosition().y, 100.0f, 2.0f);
  a.StopAnimation();
  // Stopping goes to the first waypoint, not to the place where the object stood before the run.
  EXPECT_EQ(R(g).anchoredPosition(), (Vector2{100, 0}));
}

TEST_F(ComponentAnimatorTest, WorldWaypointsUseTheLocalPositionOfEachNodeAsTheWorldTarget) {
  GameObject& parent = scene().CreateObject("parent");
  // The parent's offset makes the node's local and world positions differ, so the test can tell
  // which of them is used.
  parent.transform().SetLocalPosition({50, 50, 0});
  GameObject& node = parent.CreateChild("node");
  node.transform().SetLocalPosition({3, 4, 0});  // world (53, 54), but (3, 4) is the target
  GameObject& g = scene().CreateObject("walker");
  g.SetActive(false);
  auto& a = g.AddComponent<TransformWorldPositionAnimator>();
  a._transformWorldPositionAnimatorDataArray = {{&node.transform(), 0.0f, 0.5f, Ease::Linear}};
  g.SetActive(true);
  a.StartAnimation();
  // The move takes 0.5 s with no delay; the extra 0.05 s makes sure that it has arrived.
  Run(0.55f);
  EXPECT_NEAR(g.transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(g.transform().position().y, 4.0f, 1e-3f);
}

TEST_F(ComponentAnimatorTest, WaypointMemberWithoutWaypointsIsAConfigurationError) {
  GameObject& g = scene().CreateObject("walker");
  // The object is active, so the check runs as soon as the component is added; no start or frame
  // is needed for the message.
  g.AddComponent<TransformWorldPositionAnimator>();
  EXPECT_TRUE(LoggedContains("has no waypoints"));
}

}  // namespace
}  // namespace ka
