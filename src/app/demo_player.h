// Demo player: `kickarena --demo` plays rounds by itself, one after another, like a decent new
// player. It only ever acts through the input layer — held arrow keys to run, Space to jump, K to
// kick, touches on the screens' buttons — exactly as a person at the keyboard would; it reads the
// world (where the player, ball, enemies, bombs and stars are, which screen is up) to decide.
//
// Two halves: DemoBrain decides from a snapshot of the round (DemoView) and knows nothing of the
// engine, so its choices can be tested on a hand-made world; DemoPlayer reads the running game into
// that snapshot each frame, turns the brain's intent into key presses, and taps through the
// screens between rounds.
//
// Sections: the snapshot · the brain · the driver. (Tapping UI objects: app/touch_points.h.)
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/touch_points.h"
#include "platform/input/input.h"
#include "platform/math/vector2.h"
#include "ui/ui_controller.h"

namespace ka {

class Bomb;
class Button;
class Enemy;
class GameObject;
class Star;

// ---- The snapshot ------------------------------------------------------------------------------

/// The arena and the character's reach, in world units.
struct DemoGeometry {
  float floorTop = -3.9f;
  float ceilingBottom = 4.4f;
  float wallInnerX = 8.3f;
  float ballRadius = 0.35f;
  float ballGravity = 0.45f * 9.81f;  // downwards, m/s²
  float ballBounciness = 0.8f;
  float kickSpeed = 11.0f;
  float runSpeed = 6.5f;
  float jumpHeight = 2.1f;          // how far a jump lifts the feet
  float standHeight = 0.69f;        // the character's centre above the floor when standing
  Vector2 feetOffset{0.0f, -0.85f};  // the kick's anchor, from the character's centre
  Vector2 kickMin{-0.25f, 0.15f};    // the kick area around the anchor, facing right
  Vector2 kickMax{1.05f, 1.8f};
};

/// One round as the demo sees it.
struct DemoView {
  struct Thing {
    Vector2 position;
    Vector2 velocity;
  };
  bool playing = false;  // the round takes input (WorldController::GamePlaying)
  Vector2 player;
  float playerSpeedX = 0.0f;
  bool onGround = true;
  bool facingLeft = false;
  bool kicking = false;
  Vector2 ball;
  Vector2 ballVelocity;
  bool ballCharged = false;
  bool ballFloats = false;  // gravity off (the first tutorial steps hold it in the air)
  std::vector<Thing> enemies;  // living ones only
  std::vector<Thing> bombs;
  std::vector<Thing> stars;
};

/// What the hands do this frame.
struct DemoIntent {
  int steer = 0;  // -1 left, 0 none, +1 right
  bool jump = false;
  bool kick = false;
};

// ---- The brain ---------------------------------------------------------------------------------

/// How human the demo plays: the defaults are a decent beginner's; zeros react at once and never
/// fumble.
struct DemoSkill {
  float minReaction = 0.12f;  // seconds between looks at the arena
  float maxReaction = 0.28f;
  float aimError = 0.12f;     // radians, at most, on each shot
  float missChance = 0.12f;   // a kick that should come and does not
  float dodgeChance = 0.6f;   // reacting to an enemy or bomb about to hit
};

class DemoBrain {
 public:
  using Skill = DemoSkill;

  explicit DemoBrain(DemoGeometry geometry = {}, std::uint64_t seed = 1, Skill skill = {});

  /// The hands for this frame; `dt` in seconds of game time.
  DemoIntent Decide(const DemoView& view, float dt);
  /// Forgets the plan (a new round, a screen over the round).
  void Reset();

  /// Where the character is heading, and what it aims at (read-outs for tests).
  float GoalX() const { return _goalX; }
  std::optional<Vector2> Target() const { return _target; }

  /// Where the kick would launch a ball at `ball` from a character whose feet are at `feet`: the
  /// launch always points from the feet to the ball.
  static Vector2 LaunchDirection(Vector2 feet, Vector2 ball);
  /// Whether a ball centred at `ball` touches the kick area of a character at `player`.
  bool InKickArea(Vector2 player, bool facingLeft, Vector2 ball) const;
  /// Where the ball will be after `t` seconds, bouncing off the arena (`floats`: without gravity).
  Vector2 PredictBall(Vector2 position, Vector2 velocity, float t, bool floats = false) const;

  const DemoGeometry& geometry() const { return _geometry; }

 private:
  struct Plan {
    float goalX = 0.0f;
    int facing = 0;          // the side the character must face for the shot (0: either)
    bool reachable = false;  // the ball comes within a standing kick
    float meetTime = 0.0f;
    Vector2 aim;             // where the shot goes: the target, or its image in a wall or the ceiling
    bool crossing = false;   // the ball lies between the character and that spot
  };

  void Look(const DemoView& view);
  std::optional<Vector2> ChooseTarget(const DemoView& view) const;
  /// Feet-to-ball offset along x that sends the ball at `target`.
  float ShotOffset(Vector2 ball, float feetY, Vector2 target) const;
  Plan PlanMeeting(const DemoView& view) const;
  bool ThreatAhead(const DemoView& view) const;
  int BombEscape(const DemoView& view) const;
  int SteerTowards(const DemoView& view, float goalX) const;
  float Random01();

  DemoGeometry _geometry;
  Skill _skill;
  OwnRandom _random;

  float _lookTimer = 0.0f;
  float _goalX = 0.0f;
  int _facing = 0;
  bool _reachable = false;
  float _meetTime = 0.0f;
  float _aimError = 0.0f;
  std::optional<Vector2> _target;
  Vector2 _aim;
  bool _crossing = false;
  float _kickCooldown = 0.0f;
  float _jumpCooldown = 0.0f;
  float _waitUnderBall = 0.0f;  // how long the ball has hung out of reach
  int _dodgeSteer = 0;
  float _dodgeTimer = 0.0f;
  bool _skipThisKick = false;   // a fumble decided at the last look
  bool _willDodge = false;
};

// ---- The driver --------------------------------------------------------------------------------

class DemoPlayer {
 public:
  explicit DemoPlayer(std::uint64_t seed = 1);
  DemoPlayer(DemoGeometry geometry, std::uint64_t seed);
  ~DemoPlayer();
  DemoPlayer(const DemoPlayer&) = delete;
  DemoPlayer& operator=(const DemoPlayer&) = delete;

  /// Looks at the game and queues this frame's input. Call once before each frame with its real
  /// delta.
  void Tick(float realDeltaTime);

  /// Reads the running round into `view` (reusing its storage); false without a round to read.
  bool ReadWorld(DemoView& view);
  /// The arena and reach as the game's tuning has them.
  static DemoGeometry GeometryFromSettings();
  /// Scores a button's name for a screen: higher is a better press to move the demo on, 0 never.
  static int ButtonPreference(UIController::UIType screen, std::string_view name, bool acceptContinue);

  const DemoBrain& brain() const { return _brain; }
  const DemoView& view() const { return _view; }
  int RoundsSeen() const { return _roundsSeen; }

 private:
  void PlayRound(float dt);
  /// True while a full-screen ad is up (the demo watches it, then taps its close button).
  bool WatchAd(float realDeltaTime);
  void Apply(const DemoIntent& intent);
  void HoldKey(Input::KeyCode key, bool& held, bool down);
  void ReleaseKeys();
  void PressOnScreen(UIController::UIType screen);
  /// The age screen: a date of birth typed in field by field, then submitted.
  void FillInAge();
  /// The active object in the UI's scene named `name` (or starting with it, `prefix`).
  static GameObject* FindActive(std::string_view name, bool prefix = false);
  bool Tap(std::string_view name, bool prefix = false);
  Button* BestButton(UIController::UIType screen);

  DemoBrain _brain;
  DemoView _view;
  std::uint64_t _rng;
  std::int64_t _tick = 0;
  bool _rightHeld = false;
  bool _leftHeld = false;
  std::int64_t _rightSince = 0;
  std::int64_t _leftSince = 0;
  bool _wasPlaying = false;
  int _roundsSeen = 0;

  UIController::UIType _screen = UIController::UIType::Display;
  float _screenTime = 0.0f;    // real seconds the current screen has been up
  float _nextPressAt = 0.0f;   // when to try a button on it
  int _pressesOnScreen = 0;
  bool _acceptContinue = false;
  int _ageStep = 0;
  float _adTime = 0.0f;        // real seconds the full-screen ad on screen has been up
  float _lastAdTap = -1.0f;
  std::vector<Button*> _buttons;  // reused by BestButton
  // Reused by ReadWorld.
  std::vector<Enemy*> _enemies;
  std::vector<Bomb*> _bombs;
  std::vector<Star*> _stars;
  int _lastState = -1;
};

}  // namespace ka
