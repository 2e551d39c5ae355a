#include "actors/star.h"

#include <gtest/gtest.h>

#include "actor_fixture.h"

namespace ka {
namespace {

class StarTest : public test::ActorFixture {
 protected:
  StarTest() {
    BuildArena();
    BuildRig({-6.0f, 2.0f});
  }
  Star& PlaceStar(Star::StarType type, Vector2 at) {
    Star& star = *Place(type == Star::StarType::Tutorial ? Pool::TutorialStar : Pool::Star, at).GetComponent<Star>();
    star.Setup(type);
    return star;
  }
  /// The ball held still at `at` (no gravity, no speed).
  void HoldBallAt(Vector2 at) {
    Rigidbody2D& body = *ball->GetComponent<Rigidbody2D>();
    body.SetPosition(at);
    body.SetVelocity({});
  }
};

TEST_F(StarTest, TheCharacterCannotCollectAStarButTheBallCan) {
  LetCollide("Player", "Default");  // even when the character's body does overlap it
  FixedSteps(2);
  Star& star = PlaceStar(Star::StarType::Regular, {kPlayerStart.x, kPlayerStart.y});
  FixedSteps(10);
  EXPECT_TRUE(star.gameObject().activeInHierarchy());
  EXPECT_EQ(record().Coin, 0);

  HoldBallAt({kPlayerStart.x, kPlayerStart.y + 0.2f});
  FixedSteps(1);
  EXPECT_EQ(record().Coin, 1);
  FixedSteps(1);
  EXPECT_FALSE(star.gameObject().activeInHierarchy()) << "it leaves on the next frame";
  EXPECT_EQ(record().Coin, 1);
}

TEST_F(StarTest, ARegularStarLastsItsLifeTimeOfGameTimeInEveryRoundState) {
  StopPlaying();  // stars age between plays as well
  Star& star = PlaceStar(Star::StarType::Regular, {3.0f, 0.0f});
  FixedSteps(static_cast<int>(settings.star.maxLifeTime / Time::kFixedStep) - 5);
  EXPECT_TRUE(star.gameObject().activeInHierarchy());

  Time::SetTimeScale(0.0f);  // a stopped world does not age it
  Step(300, Time::kFixedStep);
  EXPECT_TRUE(star.gameObject().activeInHierarchy());
  Time::SetTimeScale(1.0f);
  FixedSteps(8);
  EXPECT_FALSE(star.gameObject().activeInHierarchy());
}

TEST_F(StarTest, TheTutorialStarWaitsOutItsDelayThenWaitsToBeCollected) {
  StopPlaying();  // between plays the ball hangs where it is put
  HoldBallAt({3.0f, 0.0f});
  Star& star = PlaceStar(Star::StarType::Tutorial, {3.0f, 0.0f});  // right on the ball
  EXPECT_EQ(star.gameObject().layer(), Layer("Tutorial Star"));
  FixedSteps(static_cast<int>(settings.star.tutorialStarActivationDelay / Time::kFixedStep) - 5);
  EXPECT_EQ(star.gameObject().layer(), Layer("Tutorial Star")) << "the ball cannot reach it yet";
  EXPECT_TRUE(star.gameObject().activeInHierarchy());

  FixedSteps(10);  // the delay is over: it moves to a layer the ball overlaps, and is taken
  FixedSteps(2);
  EXPECT_FALSE(star.gameObject().activeInHierarchy());
  EXPECT_EQ(record().Coin, 0) << "the tutorial's star is no coin";
}

TEST_F(StarTest, ALeftAloneTutorialStarNeverExpires) {
  Star& star = PlaceStar(Star::StarType::Tutorial, {3.0f, 3.0f});
  FixedSteps(static_cast<int>(3.0f * settings.star.maxLifeTime / Time::kFixedStep));
  EXPECT_TRUE(star.gameObject().activeInHierarchy());
  EXPECT_EQ(star.gameObject().layer(), Layer("Default"));
}

}  // namespace
}  // namespace ka
