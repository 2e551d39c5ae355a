/*
 * Drives an animator through engine steps of known length and checks the sprite it leaves on the
 * renderer, the state it reports and the events it fires. Tests build clips from four shared
 * sprites, add them as states, then alternate Play or CrossFade with Step. The first state added
 * is the one the animator starts in, so the order of the AddState calls matters. Most clips run at
 * 10 frames per second, which makes each frame last 0.1 s.
 */
#include "platform/render/animator.h"

#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "testkit/engine_fixture.h"

namespace ka::test {
namespace {

class AnimatorTest : public EngineFixture {
 protected:
  AnimatorTest() {
    // The tests tell sprites apart by address alone, so they need no picture bytes.
    for (int i = 0; i < 4; ++i)
      frames.push_back(std::make_unique<Sprite>("f" + std::to_string(i), "f.png", std::vector<std::uint8_t>{},
                                                PixelSize{8, 8}, Rect{0, 0, 8, 8}, Vector2{0.5f, 0.5f}, 100.0f));
    GameObject& go = scene().CreateObject("Player");
    renderer = &go.AddComponent<SpriteRenderer>();
    animator = &go.AddComponent<Animator>();
  }
  Sprite* F(int i) { return frames[static_cast<std::size_t>(i)].get(); }
  // Clip length follows from the frame count and rate: three indices at 10 frames per second last
  // 0.3 s. An index may be repeated.
  AnimationClip Frames(std::initializer_list<int> idx, float fps, bool loop) {
    AnimationClip c;
    for (int i : idx) c.frames.push_back(F(i));
    c.framesPerSecond = fps;
    c.loop = loop;
    return c;
  }
  // While a cross-fade runs this still names the state being left.
  std::string Current() { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); }

  std::vector<std::unique_ptr<Sprite>> frames;
  SpriteRenderer* renderer = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndSwitchesByName) {
  animator->AddState("Idle", Frames({0}, 10, true));
  animator->AddState("Running", Frames({1, 2}, 10, true));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Step(1);
  EXPECT_EQ(renderer->sprite(), F(0));

  animator->CrossFade("Running", 0.0f);  // a zero fade switches at once
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Running"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // Half a frame in, so that the samples fall mid-frame and rounding cannot tip them over a
  // boundary: 0.05 shows the first frame, 0.15 the second, and 0.25 wraps to 0.05.
  Step(1, 0.05f);
  EXPECT_EQ(renderer->sprite(), F(1));
  Step(1, 0.1f);
  EXPECT_EQ(renderer->sprite(), F(2));
  Step(1, 0.1f);
  EXPECT_EQ(renderer->sprite(), F(1));  // looped

  animator->Play("Jump");  // unknown: logged, nothing changes
  EXPECT_EQ(Current(), "Running");
  EXPECT_TRUE(LoggedContains("Jump"));
}

TEST_F(AnimatorTest, OneShotClipHoldsItsLastFrame) {
  animator->AddState("Kick", Frames({0, 1, 2}, 10, false));
  Step(1, 0.25f);
  EXPECT_EQ(renderer->sprite(), F(2));
  // A total of 1.0 s on a 0.3 s clip; if it looped, the time would wrap to 0.1 and show the second
  // frame.
  Step(3, 0.25f);
  EXPECT_EQ(renderer->sprite(), F(2));
  EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, EventsFireWhenPlaybackPassesTheirMoment) {
  int kickEnded = 0, started = 0, stepped = 0;
  AnimationClip kick = Frames({0, 1, 2}, 10, false);  // 0.3 s
  kick.AddEvent(0.0f, [&] { ++started; }).AddEvent(0.3f, [&] { ++kickEnded; });
  AnimationClip run = Frames({1, 2}, 10, true);  // 0.2 s, a step at 0.1 of each cycle
  run.AddEvent(0.1f, [&] { ++stepped; });
  animator->AddState("Idle", Frames({0}, 10, true));
  animator->AddState("Kick", std::move(kick));
  animator->AddState("Running", std::move(run));

  animator->Play("Kick");
  Step(1, 0.1f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(kickEnded, 0);
  Step(2, 0.1f);
  EXPECT_EQ(kickEnded, 1);  // reached the end
  Step(5, 0.1f);
  EXPECT_EQ(kickEnded, 1);  // a held clip does not fire again
  animator->Play("Kick");  // played again: fires again
  Step(4, 0.1f);
  EXPECT_EQ(started, 2);
  EXPECT_EQ(kickEnded, 2);

  animator->Play("Running");
  Step(1, 0.25f);  // passes 0.1, stops short of the next cycle's 0.1 (0.3)
  EXPECT_EQ(stepped, 1);
  Step(1, 0.3f);  // 0.55: passes 0.3 and 0.5
  EXPECT_EQ(stepped, 3);
}

// One 0.2 s step covers both events. The first switches to Idle, so the one at 0.15 must be
// dropped, and the same step must already show Idle's sprite instead of Kick's.
TEST_F(AnimatorTest, AnEventThatChangesStateEndsTheStep) {
  int later = 0;
  AnimationClip kick = Frames({0, 1}, 10, false);
  kick.AddEvent(0.1f, [&] { animator->CrossFade("Idle", 0.0f); }).AddEvent(0.15f, [&] { ++later; });
  animator->AddState("Idle", Frames({3}, 10, true));
  animator->AddState("Kick", std::move(kick));
  animator->Play("Kick");
  Step(1, 0.2f);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_EQ(later, 0);
  EXPECT_EQ(renderer->sprite(), F(3));
}

// The incoming clip's weight is elapsed time over fade time, 0.1 / 0.2 = 0.5 halfway. Its own
// clock starts with the fade, not after it, so the height it writes from its time is 0.2 when the
// fade ends.
TEST_F(AnimatorTest, CrossFadeKeepsTheOldStateCurrentUntilItEnds) {
  std::vector<float> weights;
  AnimationClip wave;
  wave.duration = 1.0f;
  wave.procedural = [&](const AnimationSample& s) {
    weights.push_back(s.weight);
    s.transform->SetLocalPosition({0.0f, s.time, 0.0f});
  };
  animator->AddState("Idle", Frames({0}, 10, true));
  animator->AddState("Wave", std::move(wave));
  animator->CrossFade("Wave", 0.2f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Wave"));
  Step(1, 0.1f);
  EXPECT_EQ(Current(), "Idle");
  ASSERT_FALSE(weights.empty());
  EXPECT_NEAR(weights.back(), 0.5f, 1e-4f);
  Step(1, 0.1f);
  EXPECT_EQ(Current(), "Wave");
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(weights.back(), 1.0f);
  EXPECT_NEAR(animator->transform().localPosition().y, 0.2f, 1e-4f);  // the clip ran during the fade
}

TEST_F(AnimatorTest, SwitchedBackOnItStartsOverAndTimeScaleZeroHoldsIt) {
  animator->AddState("Idle", Frames({0}, 10, true));
  animator->AddState("Dead", Frames({1, 2}, 10, false));
  animator->Play("Dead");
  Step(1);
  animator->gameObject().SetActive(false);
  animator->gameObject().SetActive(true);
  EXPECT_EQ(Current(), "Idle");

  animator->Play("Dead");
  Time::SetTimeScale(0.0f);
  // Unscaled, this second would carry the 0.2 s clip to its held last frame, F(2); F(1) shows that
  // no time reached it.
  Step(10, 0.1f);
  EXPECT_EQ(renderer->sprite(), F(1));
  // Time scale is static state, and the next step needs it back at 1 to move the clip.
  Time::SetTimeScale(1.0f);
  Step(1, 0.15f);
  EXPECT_EQ(renderer->sprite(), F(2));
}

}  // namespace
}  // namespace ka::test
