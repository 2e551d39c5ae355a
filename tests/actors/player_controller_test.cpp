/*
 * Runs the character through fixed physics steps and checks how he runs, jumps, kicks, meets walls
 * and enemies, and loses hearts. PlayerTest steers him with a finger on a real joystick, while
 * jumps, kicks and damage are called on him directly. KickTest puts a ball inside his kick area
 * and a sound output behind the audio controller, and LostHeartTest adds a camera to that. Most
 * tests begin with a few fixed steps so that he stands on the ground before anything is asked of
 * him.
 */
#include "actors/player_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "actor_fixture.h"
#include "actors/ball.h"
#include "actors/joystick_controller.h"
#include "audio/audio_asset.h"
#include "audio/audio_controller.h"
#include "core/asset_controller.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace ka {
namespace {

/// The arena, the character at its start and a joystick steered by injected touches.
class PlayerTest : public test::ActorFixture {
 protected:
  static constexpr Vector2 kBase{200.0f, 200.0f};

  // The joystick is built after the arena and the character, and is activated only once its knob
  // is set.
  PlayerTest() {
    BuildArena();
    BuildRig({-6.0f, 2.0f});
    GameObject& base = scene().CreateObjectAs<RectTransform>("Joystick");
    base.SetActive(false);
    base.transform().SetPosition(kBase);
    GameObject& knob = base.CreateChildAs<RectTransform>("Knob");
    joystick = &base.AddComponent<JoystickController>();
    joystick->SetKnob(static_cast<RectTransform*>(&knob.transform()));
    base.SetActive(true);  // default sizes: the knob travels 30 px
  }

  /// Holds a finger on the joystick at `x` (-1..1 of the knob's travel).
  void Hold(float x) {
    // Hold(0.95) puts the finger 28.5 px right of the base, at (228.5, 200), and the axis reads
    // 28.5/30 = 0.95.
    const Vector2 at = kBase + Vector2{x * 30.0f, 0.0f};
    // A finger already down is moved, so that a test can change the stick without letting go of
    // it.
    if (_held) {
      Input::InjectTouchMove(0, at);
    } else {
      Input::InjectTouchBegin(0, at);
      _held = true;
    }
  }
  // Does nothing when no finger is down, so no touch is ended that never began.
  void Release() {
    if (_held) Input::InjectTouchEnd(0, kBase);
    _held = false;
  }

  JoystickController* joystick = nullptr;

 private:
  // True while finger 0 is down. Hold and Release must be the only ones to inject that finger, or
  // this goes out of step with the input.
  bool _held = false;
};

// The stick acts as a switch: exactly 0.9 gives no speed, and 0.95 gives the full run speed rather
// than 95 % of it.
TEST_F(PlayerTest, RunsOnlyPastTheThresholdAndStopsWhenLetGo) {
  FixedSteps(5);
  ASSERT_TRUE(player->OnGround());
  Hold(0.9f);
  FixedSteps(20);
  EXPECT_FLOAT_EQ(joystick->GetXAxis(), 0.9f);
  EXPECT_EQ(player->CurrentXSpeed(), 0.0f) << "0.9 is not past the threshold";

  Hold(0.95f);
  FixedSteps(20);
  EXPECT_FLOAT_EQ(player->CurrentXSpeed(), settings.player.maxRunSpeed);
  EXPECT_GT(player->transform().position().x, 1.0f);
  EXPECT_EQ(player->CurrentPlayerState(), PlayerController::PlayerState::Running);

  Hold(0.5f);
  FixedSteps(20);
  EXPECT_EQ(player->CurrentXSpeed(), 0.0f) << "it decelerates to a stop";
  EXPECT_EQ(player->CurrentPlayerState(), PlayerController::PlayerState::Idle);
}

TEST_F(PlayerTest, GroundedKickFromStandingDriftsRightAtHalfSpeedWhateverTheStick) {
  FixedSteps(5);
  Hold(-1.0f);
  // No step runs between Hold and this call, so he has not begun to run left and the kick starts
  // from standing.
  player->DoKick();
  FixedSteps(10);  // still inside the kick
  ASSERT_TRUE(player->Kicking());
  EXPECT_FLOAT_EQ(player->CurrentXSpeed(), 0.5f * settings.player.maxRunSpeed);
  EXPECT_GT(player->transform().position().x, kPlayerStart.x);
  EXPECT_FALSE(player->FacingLeft());
}

TEST_F(PlayerTest, JumpIsRefusedInTheAirAndWhileKicking) {
  FixedSteps(5);
  player->DoJump();
  EXPECT_FLOAT_EQ(player->CurrentYSpeed(), settings.player.maxJumpSpeed);
  FixedSteps(3);
  // Gravity has already taken some of the jump speed, so a second jump that got through would show
  // as a different value here.
  const float rising = player->CurrentYSpeed();
  player->DoJump();  // in the air
  EXPECT_EQ(player->CurrentYSpeed(), rising);

  FixedSteps(120);  // landed
  ASSERT_TRUE(player->OnGround());
  EXPECT_EQ(player->CurrentYSpeed(), 0.0f);
  player->DoKick();
  // He has not left the ground since DoKick, so only the kick can be the reason for the refusal.
  player->DoJump();  // while kicking
  EXPECT_EQ(player->CurrentYSpeed(), 0.0f);
  EXPECT_TRUE(player->OnGround());
}

TEST_F(PlayerTest, PressingIntoAWallKeepsTheSpeedAtZeroAndANewRoundFreesIt) {
  FixedSteps(5);
  Hold(-1.0f);
  FixedSteps(150);  // ran into the left wall
  ASSERT_TRUE(player->OnLeftWall());
  // Checked after each step, because a speed that built up in one step and was cancelled in the
  // next would escape a single check at the end.
  for (int i = 0; i < 5; ++i) {
    FixedSteps(1);
    EXPECT_EQ(player->CurrentXSpeed(), 0.0f);
  }
  const float atWall = player->transform().position().x;
  EXPECT_LT(atWall, -7.5f);

  // The round ends against the wall (its hit animation runs out); the next one starts in the middle.
  world->SetGameState(State::GameOverAnimation);
  FixedSteps(60);
  world->StartGame();
  FixedSteps(30);  // the start countdown: the character is back in the middle
  EXPECT_FALSE(player->OnLeftWall()) << "the contact ended between rounds";
  FixedSteps(30);
  ASSERT_EQ(world->CurrentGameState(), State::GamePlaying);
  // The finger has been held left the whole time. A wall contact carried over into the new round
  // would keep this speed at zero in the middle of the arena.
  EXPECT_LT(player->CurrentXSpeed(), 0.0f) << "the character can run left again";
}

TEST_F(PlayerTest, ARollerMeetingHimAtTheWallCostsAHeartButDoesNotHoldHimThere) {
  FixedSteps(5);
  Hold(-1.0f);
  FixedSteps(150);
  ASSERT_TRUE(player->OnLeftWall());
  // The stick is let go and he comes to rest first, so that any later change of position comes
  // from the roller.
  Release();
  FixedSteps(10);
  const float atWall = player->transform().position().x;
  const int health = player->GetHealth();

  Spawn(Enemy::EnemyType::Roller, {0.5f, -3.45f});  // faces the middle: it rolls at him
  // The 300 steps are a limit: if the roller never reaches him, the assertion below fails and the
  // loop does not run forever.
  int steps = 0;
  while (player->GetHealth() == health && steps++ < 300) FixedSteps(1);
  ASSERT_EQ(player->GetHealth(), health - 1) << "the touch costs one heart";
  EXPECT_NEAR(player->transform().position().x, atWall, 0.05f) << "standing, he is not shoved";

  Hold(1.0f);  // away from the wall, with the roller on him
  FixedSteps(25);
  EXPECT_GT(player->transform().position().x - atWall, 1.5f) << "he walks away";
}

TEST_F(PlayerTest, HealthStopsAtZeroAndComesBackAtRoundStart) {
  player->TakeDamage(2);
  EXPECT_EQ(player->GetHealth(), settings.player.maxHealth - 2);
  // Far more damage than he has health, which must end at 0 and not below.
  player->TakeDamage(100);
  EXPECT_EQ(player->GetHealth(), 0);
  player->StartGame();
  EXPECT_EQ(player->GetHealth(), settings.player.maxHealth);
}

TEST_F(PlayerTest, NothingMovesWhileTheRoundIsNotPlaying) {
  FixedSteps(5);
  StopPlaying();
  Hold(1.0f);
  player->DoJump();
  FixedSteps(30);
  EXPECT_EQ(player->CurrentXSpeed(), 0.0f);
  EXPECT_NEAR(player->transform().position().x, kPlayerStart.x, 1e-4f);
  EXPECT_NEAR(player->transform().position().y, kPlayerStart.y, 0.05f) << "no gravity of its own between rounds";
}

// ---- The kick ---------------------------------------------------------------------------------

/// A ball resting in front of the character, and the sound effects really mixed.
class KickTest : public test::ActorFixture {
 protected:
  KickTest() {
    AudioListener::SetVolume(1.0f);
    // A constructor cannot use the ASSERT macros, which return from the function, so a device that
    // does not open is recorded as a failure and the constructor goes on.
    EXPECT_TRUE(_device.Open(AudioDevice::Options{.loopback = true}));
    auto asset = std::make_shared<AudioAsset>();
    // Every effect type gets a clip, so any effect that is triggered shows up in the counts.
    for (std::size_t i = 0; i < AudioController::kSoundEffectTypeCount; ++i)
      asset->SoundEffectDictionary[static_cast<AudioController::SoundEffectType>(i)] = {Tone(), 1.0f, {1, 1}, nullptr};
    GameObject& assets = Inactive("Assets");
    assets.AddComponent<AssetController>().SetAudioAsset(asset);
    // The asset controller goes live before the audio controller, so the sounds are there by the
    // time the latter wakes.
    assets.SetActive(true);
    GameObject& audioObject = Inactive("Audio");
    audioObject.AddComponent<AudioListener>();
    audio = &audioObject.AddComponent<AudioController>();
    audioObject.SetActive(true);

    BuildArena();
    BuildRig({0.6f, -3.0f});  // inside the kick area, in front of the character
  }
  // One second of mono sound at a constant level. It is long enough for an effect to be still
  // playing when a test counts it a step or two after it started.
  static std::shared_ptr<AudioClip> Tone() {
    std::vector<float> samples(44100, 0.25f);
    return AudioClip::Create("tone", samples, 1, 44100);
  }
  // Counts the sources playing at this moment, not the effects started so far, so it has to be
  // read before the one-second tone runs out.
  int EffectsPlaying() const {
    int n = 0;
    for (const AudioSource* s : audio->SoundEffectsAudioSourceList()) n += s->isPlaying() ? 1 : 0;
    return n;
  }

  AudioController* audio = nullptr;

 private:
  // Refers to the engine of the base fixture. As a member of the derived class it is created after
  // that base and destroyed before it, so the engine outlives it.
  AudioDevice _device{&engine()};
};

TEST_F(KickTest, BallAlreadyInsideIsLaunchedOnTheNextStepWithoutTheKickSound) {
  FixedSteps(20);
  ASSERT_FALSE(ball->IsCharged()) << "an unarmed area leaves the ball alone";
  player->DoKick();
  EXPECT_TRUE(player->GetKickObject()->ColliderEnabled());
  FixedSteps(1);
  EXPECT_TRUE(ball->IsCharged());
  EXPECT_EQ(ball->gameObject().layer(), Layer("Active Ball"));
  // The test sets up no joystick, so the launch takes its direction from where the ball lies, to
  // the right of the character.
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().magnitude(), 0.5f * settings.ball.maxChargedSpeed);
  EXPECT_GT(ball->GetComponent<Rigidbody2D>()->velocity().x, 0.0f) << "away from the character";
  EXPECT_FALSE(player->GetKickObject()->ColliderEnabled()) << "that launch disarms";
  FixedSteps(2);
  EXPECT_EQ(EffectsPlaying(), 0);
}

TEST_F(KickTest, BallComingIntoTheArmedAreaIsKickedWithTheSound) {
  Rigidbody2D& body = *ball->GetComponent<Rigidbody2D>();
  body.SetPosition({-5.0f, -3.0f});  // well away
  // The ball began inside the area, so these steps let the physics see it leave before the kick is
  // armed.
  FixedSteps(10);
  // The area is armed while empty and the ball is put in afterwards. That order is what sets this
  // case apart from the one above, where no sound is expected.
  player->DoKick();
  body.SetPosition({0.6f, -3.0f});
  FixedSteps(1);
  EXPECT_TRUE(ball->IsCharged());
  FixedSteps(1);
  EXPECT_EQ(EffectsPlaying(), 1);
}

TEST_F(KickTest, KickWithTheStickAtTheCentreChargesTheBallWithoutMovingIt) {
  GameObject& base = Inactive("Joystick");
  base.transform().SetPosition({200.0f, 200.0f, 0.0f});
  base.AddComponent<JoystickController>();
  base.SetActive(true);
  Input::InjectTouchBegin(0, {200.0f, 200.0f});
  FixedSteps(2);
  // A touch at the dead centre has to count as input, or the launch would not use the stick's
  // direction and the check on the velocity would mean nothing.
  ASSERT_TRUE(JoystickController::Instance->HasInput());

  // Hold the ball still in the area, then kick: the stick's (0, 0) is the direction.
  Rigidbody2D& body = *ball->GetComponent<Rigidbody2D>();
  player->DoKick();
  FixedSteps(1);
  EXPECT_TRUE(ball->IsCharged());
  EXPECT_EQ(body.velocity(), Vector2{}) << "a zero direction stops the ball instead of giving it a NaN";
}

TEST_F(KickTest, AKickThatMeetsNoBallDisarmsWithItsAnimation) {
  Rigidbody2D& body = *ball->GetComponent<Rigidbody2D>();
  body.SetPosition({-5.0f, -3.0f});
  FixedSteps(10);
  player->DoKick();
  // These steps outlast the kick, which is still going on after 10 steps in the standing kick
  // test.
  FixedSteps(30);
  EXPECT_FALSE(player->Kicking());
  EXPECT_FALSE(player->GetKickObject()->ColliderEnabled());
  body.SetPosition({0.6f, -3.0f});
  FixedSteps(5);
  EXPECT_FALSE(ball->IsCharged()) << "a ball wandering in later is not kicked";
}

// ---- A lost heart ------------------------------------------------------------------------------

/// The kick rig's mixed sounds, and a main camera to shake.
class LostHeartTest : public KickTest {
 protected:
  LostHeartTest() { scene().CreateObject("Main Camera").AddComponent<Camera>(); }
  // A running total, so tests compare it before and after an action.
  int LoseHeartSounds() const { return audio->SoundEffectsPlayed(AudioController::SoundEffectType::LoseHeart); }
  Color Tint() const { return player->GetComponent<SpriteRenderer>()->color(); }
};

TEST_F(LostHeartTest, OnlyAHeartReallyLostFlashesSoundsAndShakes) {
  struct Case {
    const char* name;
    // Damage beyond the hearts left still counts as one loss: 3 damage at 1 health gives one sound
    // and one flash.
    int healthBefore, damage;
    bool vibrate;
    bool lost, shakes;
  } cases[] = {
      {"a hit", 5, 1, true, true, true},
      {"a hit with vibration off", 5, 1, false, true, false},
      {"the knock-out blow", 1, 3, true, true, true},
      {"a harmless touch", 5, 0, true, false, false},
      {"a hit when none are left", 0, 1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->StartGame();
    // Brings him from full health to the row's starting value, so maxHealth must be at least 5 for
    // the damage here not to be negative. This damage can set off feedback itself, which the
    // second of frames below lets run out.
    player->TakeDamage(settings.player.maxHealth - c.healthBefore);
    Step(60, 1.0f / 60.0f);  // any earlier feedback is over
    ASSERT_FALSE(game->ShakingCamera());
    record().VibrateEnabled = c.vibrate;
    // Taken after the damage of the set-up, so that its sound is not counted.
    const int sounds = LoseHeartSounds();

    player->TakeDamage(c.damage);
    EXPECT_EQ(LoseHeartSounds() - sounds, c.lost ? 1 : 0);
    EXPECT_EQ(game->ShakingCamera(), c.shakes);
    EXPECT_EQ(Tint(), c.lost ? PlayerController::kHitFlashColor : Color::white());
    // It blinks (0.08 s tinted, 0.08 s not), then the character is back in its own colours.
    Step(1, 0.1f);
    // 0.1 s after the hit falls in the first untinted stretch, from 0.08 to 0.16 s.
    EXPECT_EQ(Tint(), Color::white());
    Step(1, 0.1f);
    // 0.2 s after the hit falls in the second tinted stretch, from 0.16 to 0.24 s, so this proves
    // a blink and not a single flash.
    EXPECT_EQ(Tint(), c.lost ? PlayerController::kHitFlashColor : Color::white());
    Step(60, 1.0f / 60.0f);
    EXPECT_EQ(Tint(), Color::white());
    EXPECT_FALSE(game->ShakingCamera());
  }
}

TEST_F(LostHeartTest, ANewRoundStartsInTheCharactersOwnColours) {
  player->TakeDamage(1);
  ASSERT_EQ(Tint(), PlayerController::kHitFlashColor);
  player->StartGame();
  EXPECT_EQ(Tint(), Color::white());
  // 0.2 s is a moment at which a flash still running would be tinted again.
  Step(1, 0.2f);
  EXPECT_EQ(Tint(), Color::white()) << "the old flash is stopped, not only covered";
}

}  // namespace
}  // namespace ka
