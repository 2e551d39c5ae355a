/*
 * Tests the tween helpers for transforms on real scene objects inside a stepped engine. The tween
 * manager is tied to that engine, so a Step of 1/60 s frames moves the tweens along with the rest,
 * and the engine's time scale reaches them. The checks cover pausing, where the moves, turns,
 * punches and shakes end up, and what happens when the object is destroyed halfway.
 */
#include "platform/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween_manager.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

class TransformTweensTest : public test::EngineFixture {
 protected:
  Transform& Make(const char* name) { return scene().CreateObject(name).transform(); }

  // Given the engine, unlike a bare manager, so nothing here calls AdvanceTweens.
  TweenManager tweens{&engine()};
};

TEST_F(TransformTweensTest, GameTimeTweensStandStillAtTimeScaleZeroWhileIndependentOnesPlay) {
  Transform& t = Make("box");
  TransformTweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear).Play();
  TransformTweens::LocalMove(t, Vector3{3, 0, 0}, 0.25f).SetUpdate(true).Play();
  engine().SetTimeScale(0.0f);
  // 30 frames are 0.5 s of real time, enough for the independent 0.25 s move to finish, while the
  // scale tween has seen no game time.
  Step(30);
  EXPECT_EQ(t.localScale(), Vector3::one());
  EXPECT_EQ(t.localPosition(), (Vector3{3, 0, 0}));
  engine().SetTimeScale(1.0f);
  Step(15);
  // 15 frames are 0.25 s of the 0.5 s tween, so the scale is halfway from 1 to 2.
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
  Step(15);
  EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TransformTweensTest, HelpersMoveTurnAndSettleTheTransform) {
  Transform& parent = Make("parent");
  parent.SetLocalPosition({10, 0, 0});
  Transform& child = parent.gameObject().CreateChild("child").transform();
  Transform& spinner = Make("spinner");
  Transform& punched = Make("punched");
  Transform& shaken = Make("shaken");
  shaken.SetLocalPosition({1, 2, 0});

  TransformTweens::Move(child, Vector3{12, 1, 0}, 0.5f).Play();  // world position, under a moved parent
  TransformTweens::BlendableLocalMoveBy(spinner, Vector3{1, 0, 0}, 0.5f).Play();
  TransformTweens::BlendableLocalMoveBy(spinner, Vector3{0, 2, 0}, 1.0f).Play();
  TransformTweens::Rotate(spinner, Vector3{0, 0, -360}, 1.0f, Tween::RotateMode::FastBeyond360).Play();
  TransformTweens::PunchScale(punched, Vector3{0.05f, 0.05f, 0.05f}, 0.4f, 8, 1.0f).Play();
  TransformTweens::ShakePosition(shaken, 0.5f, 0.3f, 10, 90.0f, true).Play();
  // 20 frames are about 0.33 s, inside both the 0.4 s punch and the 0.5 s shake.
  Step(20);
  EXPECT_NE(punched.localScale(), Vector3::one());
  EXPECT_NE(shaken.localPosition(), (Vector3{1, 2, 0}));
  // 65 frames in total, about 1.08 s, go past the longest tween here, which takes 1 s.
  Step(45);
  EXPECT_NEAR(child.position().x, 12.0f, 1e-4f);
  // World x 12 under a parent at x 10 leaves a local x of 2.
  EXPECT_NEAR(child.localPosition().x, 2.0f, 1e-4f);
  EXPECT_NEAR(spinner.localPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(spinner.localPosition().y, 2.0f, 1e-4f);
  EXPECT_EQ(spinner.rotation(), 0.0f);
  EXPECT_EQ(punched.localScale(), Vector3::one());
  EXPECT_EQ(shaken.localPosition(), (Vector3{1, 2, 0}));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TransformTweensTest, DestroyingTheObjectEndsItsTweensWithoutTouchingIt) {
  GameObject& box = scene().CreateObject("box");
  int fired = 0;
  Tween move = TransformTweens::Move(box.transform(), Vector3{5, 0, 0}, 1.0f).Play();
  Sequence s = Sequence::Create();
  s.AppendInterval(0.2f)
      .Append(TransformTweens::Scale(box.transform(), 0.0f, 1.0f))
      .AppendCallback([&] { ++fired; })
      .OnComplete([&] { ++fired; })
      .Play();
  Step(30);
  Destroy(&box);  // at the end of this frame
  Step(1);
  // Memory of the transform is gone: any setter call now would be a use after free (ASan).
  Step(90);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(s.IsActive());
  // The steps run past 1.2 s, when the callback and the completion would have been due.
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace ka
