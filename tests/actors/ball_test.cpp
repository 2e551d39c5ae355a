/*
 * Exercises the ball against enemies, passing time, round resets and the floor. The tests start
 * from one rig in which the ball floats far from the character, then fire it at an enemy or step
 * physics and read its charge, layer, gravity and position. What the ball can touch depends on
 * pairs of layers, so some tests first let a pair collide.
 */
#include "actors/ball.h"

#include <gtest/gtest.h>

#include <memory>

#include "actor_fixture.h"
#include "actors/enemy.h"
#include "core/asset_controller.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "progress/shop_item_asset.h"
#include "platform/render/particle_system.h"

namespace ka {
namespace {

class BallTest : public test::ActorFixture {
 protected:
  BallTest() {
    BuildArena();
    // Twelve units lie between the character at x = 6 and the ball at x = -6, so the two do not
    // meet by chance.
    BuildRig({-6.0f, 0.0f}, {6.0f, kPlayerStart.y});
  }
  Rigidbody2D& body() { return *ball->GetComponent<Rigidbody2D>(); }

  /// Sends the ball at `target` from just left of it.
  void Fire(const Enemy& target, bool charged) {
    const Vector3 at = target.transform().position();
    // Placed at the enemy's own height, so that the level shot below meets it.
    body().SetPosition({at.x - 1.2f, at.y});
    if (charged) ball->ChargeUp();
    ball->SetVelocity({1.0f, 0.0f});
  }
};

TEST_F(BallTest, OnlyAChargedBallHurtsAndAsksForTheHitPause) {
  LetCollide("Ball", "Enemy");  // so the uncharged ball really touches it
  scene().CreateObject("Main Camera").AddComponent<Camera>();
  FixedSteps(1);
  Enemy& roller = Spawn(Enemy::EnemyType::Roller, {-2.0f, -3.45f});
  Fire(roller, false);
  FixedSteps(15);
  // A roller goes from 1 to 0 on a single point of damage, so 1 here means the touch cost it
  // nothing.
  EXPECT_EQ(roller.CurrentHealth(), 1);
  EXPECT_EQ(world->HitPauseDuration(), 0.0f);
  EXPECT_FALSE(game->ShakingCamera());

  Enemy& other = Spawn(Enemy::EnemyType::Roller, {-2.0f, 0.0f});
  Fire(other, true);
  // Stops at the step in which the hit lands, so the shake and the pause are read before further
  // steps could run them down.
  for (int i = 0; i < 8 && other.CurrentHealth() > 0; ++i) FixedSteps(1);
  EXPECT_EQ(other.CurrentHealth(), 0);
  EXPECT_TRUE(game->ShakingCamera()) << "a knock-out ticks the camera";
  EXPECT_FLOAT_EQ(world->HitPauseDuration(), Ball::kHitPauseDuration);
  EXPECT_TRUE(ball->IsCharged()) << "one kick may strike several enemies";
}

TEST_F(BallTest, AnEnemyAlreadyDownIsNeitherHurtAgainNorGivenANewDeathTimer) {
  // If this pair were ignored, the ball would pass through the body and the checks below would
  // hold without testing anything.
  LetCollide("Active Ball", "Dead Enemy");
  Enemy& roller = Spawn(Enemy::EnemyType::Roller, {-2.0f, 0.0f});
  roller.TakeDamage(1);
  // Eight steps after the shot use up only 0.16 s, so the timer stays above 4 unless the hit sets
  // it anew.
  roller.SetDeathTimer(5.0f);
  FixedSteps(1);  // it lies dead
  ASSERT_EQ(roller.gameObject().layer(), Layer("Dead Enemy"));
  Fire(roller, true);
  const float timer = roller.DeathTimer();
  FixedSteps(8);
  EXPECT_EQ(roller.CurrentHealth(), 0);
  EXPECT_LT(roller.DeathTimer(), timer) << "only running down, never set to 0.2 again";
  EXPECT_GT(roller.DeathTimer(), 4.0f);
  EXPECT_EQ(world->HitPauseDuration(), 0.0f);
}

TEST_F(BallTest, ChargeRunsDownOnlyWhilePlaying) {
  ball->ChargeUp();
  EXPECT_EQ(ball->BallAuraTransform()->localScale(), (Vector3{1.7f, 1.7f, 1.0f}));
  EXPECT_TRUE(ball->BallAuraParticle()->isPlaying());
  FixedSteps(10);
  const float left = ball->ChargedTimer();
  // Ten steps of 0.02 s take 0.2 s off the charge.
  EXPECT_NEAR(left, settings.ball.chargedTime - 0.2f, 1e-4f);

  StopPlaying();
  FixedSteps(100);
  EXPECT_EQ(ball->ChargedTimer(), left);
  EXPECT_EQ(body().velocity(), Vector2{}) << "it hangs still between plays";

  Play();
  // The cast drops the fraction of a step; the two extra steps make up for that and for rounding
  // in the countdown.
  FixedSteps(static_cast<int>(left / Time::kFixedStep) + 2);
  EXPECT_FALSE(ball->IsCharged());
  EXPECT_EQ(ball->gameObject().layer(), Layer("Ball"));
  EXPECT_EQ(ball->BallAuraTransform()->localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(BallTest, ARoundThatEndsChargedStartsTheNextUnchargedAndFloating) {
  FixedSteps(30);
  EXPECT_GT(body().gravityScale(), 0.0f) << "gravity takes hold in play";
  ball->ChargeUp();
  ball->SetVelocity({1.0f, 1.0f});
  FixedSteps(5);
  world->StartGame();  // the world resets the character, which resets the ball
  EXPECT_FALSE(ball->IsCharged());
  EXPECT_FALSE(ball->IsGrounded());
  EXPECT_EQ(ball->gameObject().layer(), Layer("Ball"));
  EXPECT_EQ(body().gravityScale(), 0.0f);
  EXPECT_FALSE(ball->BallAuraParticle()->isPlaying());
  // Twenty steps are 0.4 s, within the 1 s start animation the fixture sets, so play has not begun
  // and the ball must hold its place.
  FixedSteps(20);  // the start countdown
  EXPECT_NEAR(ball->transform().position().x, -6.0f, 1e-4f);
  EXPECT_NEAR(ball->transform().position().y, 0.0f, 1e-4f);
}

TEST_F(BallTest, GravityWaitsForTheKickBallLessonDuringTheTutorial) {
  // The flag goes up before the reset, and the assertion confirms that the world took it over;
  // otherwise the floating would be tested outside the tutorial.
  record().TutorialEnabled = true;
  world->ResetTutorial();
  ASSERT_TRUE(world->TutorialActive());
  world->StartGame();
  // Puts the round in play at once, so the ball's floating cannot be put down to the countdown.
  Play();
  FixedSteps(30);
  EXPECT_EQ(body().gravityScale(), 0.0f);
  EXPECT_NEAR(ball->transform().position().y, 0.0f, 1e-4f) << "it floats where it was placed";
}

TEST_F(BallTest, WearsTheEquippedSkinFromRoundStart) {
  auto shop = std::make_shared<ShopItemAsset>();
  using Skin = decltype(shop->ShopItemDictionary)::key_type;
  Sprite* skin = Sprite::Load("star.svg");
  shop->ShopItemDictionary[static_cast<Skin>(2)].Sprite = skin;
  // Created switched off, so that the skin table is in place before the controller becomes active.
  GameObject& assets = Inactive("Assets");
  assets.AddComponent<AssetController>().SetShopItemAsset(shop);
  assets.SetActive(true);
  SpriteRenderer& renderer = *ball->GetComponent<SpriteRenderer>();
  Sprite* before = renderer.sprite();

  record().CurrentEquippedShopItem = 7;  // not in the table: the ball keeps its picture
  player->StartGame();
  EXPECT_EQ(renderer.sprite(), before);
  record().CurrentEquippedShopItem = 2;
  player->StartGame();
  EXPECT_EQ(renderer.sprite(), skin);
}

TEST_F(BallTest, TracksFloorContactForTheKickArea) {
  bool landed = false;
  // Allows up to 150 steps, or 3 s, for the fall and stops at the first contact.
  for (int i = 0; i < 150 && !landed; ++i) {
    FixedSteps(1);
    landed = ball->IsGrounded();
  }
  EXPECT_TRUE(landed);
  // Lifted well clear of the floor with no speed, the ball cannot fall back within the two steps
  // that let the lost contact register.
  body().SetPosition({-6.0f, 1.0f});
  body().SetVelocity({});
  FixedSteps(2);
  EXPECT_FALSE(ball->IsGrounded());
}

}  // namespace
}  // namespace ka
