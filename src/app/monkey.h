// Monkey: `kickarena --monkey` plays the whole game like a person mashing the screen, through the
// input layer only: taps on whatever a finger would hit (buttons, toggles, drop-downs, input
// fields), drags over sliders and scroll views, the back key where the platform has one, typing
// into the focused field, and rounds with random steering, jumps and kicks. It chooses what to
// press by reading the UI tree (the controls that are active, interactable, on screen and on top
// at their centre, as the event system's own ray cast sees it), never by calling a handler.
//
// As it goes it checks what the game shows, and fails the run on the first of:
//   - a screen with no way out for 20 s of input (no button, back key or round moved it on;
//     dialogs opened and closed over it do not count);
//   - a card drawn that is not on the screen stack, or the stack's top not drawn (a screen's card
//     is its animator's content: screens are never switched off, only moved out or shrunk to
//     nothing, so the card is drawn exactly when that rect covers pixels of the window);
//   - a round in a state that no screen holds (left running under the menus, or a game screen
//     with a round that neither plays nor ends);
//   - an error in the log.
//
// Two halves, as with the demo: MonkeyWatch judges a snapshot of the screens after each frame
// (MonkeyLook) and knows nothing of the engine, so each fault can be shown on a hand-made one;
// Monkey reads the running game into that snapshot and does the mashing.
//
// Sections: the snapshot · the watch · the driver.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/touch_points.h"
#include "core/world_controller.h"
#include "platform/input/input.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "ui/ui_controller.h"

namespace ka {

class GameObject;

// ---- The snapshot ------------------------------------------------------------------------------

/// The screens and the round after a frame, as the monkey sees them.
struct MonkeyLook {
  using UIType = UIController::UIType;
  using RoundState = WorldController::GameStateType;
  static constexpr int kScreens = static_cast<int>(UIType::Info) + 1;

  std::vector<UIType> stack;    // bottom first, as UIController keeps it
  bool drawn[kScreens] = {};    // whose card is on screen, by UIType
  RoundState round = RoundState::GameNotPlaying;
  bool adShowing = false;       // a full-screen ad covers the game (its time is the ad's)
  std::string loggedError;      // the first error logged since the last look

  bool Drawn(UIType screen) const { return drawn[static_cast<int>(screen)]; }
  UIType Top() const { return stack.empty() ? UIType::Display : stack.back(); }
};

// ---- The watch ---------------------------------------------------------------------------------

class MonkeyWatch {
 public:
  /// Input time a screen may hold the monkey without a way out.
  static constexpr float kNoWayOutAfter = 20.0f;
  /// How long the drawn cards may disagree with the stack (a card sliding in or out).
  static constexpr float kSettleTime = 0.6f;
  /// How long the game screen may hold a round that neither plays nor ends (the countdowns are
  /// a few seconds).
  static constexpr float kRoundStallAfter = 12.0f;

  /// Judges the frame just run (`dt` seconds of it); the fault it shows, or nothing.
  std::optional<std::string> See(const MonkeyLook& look, float dt);

  /// The longest a place of the stack has held the monkey so far (it presses the back key more
  /// often the longer it is held).
  float LongestHeld() const;

  /// "Display > MainMenu > Options".
  static std::string StackText(const std::vector<UIController::UIType>& stack);

 private:
  struct Place {
    UIController::UIType screen;
    float held = 0.0f;  // input time it has held the monkey here
  };
  std::vector<Place> _places;  // one per stack entry
  float _disagree = 0.0f;      // how long drawn and stack have disagreed
  float _roundAlone = 0.0f;    // how long a round has run with no screen of its own
  float _roundStalled = 0.0f;
  WorldController::GameStateType _lastRound = WorldController::GameStateType::GameNotPlaying;
};

// ---- The driver --------------------------------------------------------------------------------

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  /// Queues this frame's input. Call once before each frame with its delta.
  void Tick(float dt);
  /// Checks what the frame left; false once the run has failed (see failure()).
  bool FrameDone(float dt);

  bool failed() const { return !_failure.empty(); }
  /// What went wrong, with the screen stack, the round's state and the last ten inputs.
  const std::string& failure() const { return _failure; }
  /// "monkey: N inputs, screens visited: <list>, rounds: R, stuck: 0|1".
  std::string Summary() const;

  int Inputs() const { return _inputs; }
  int Rounds() const { return _rounds; }
  /// The screens that have been active, by UIType.
  const std::vector<bool>& Visited() const { return _visited; }

 private:
  /// A control the monkey may work, and how.
  struct Target {
    enum class Kind { Tap, Type, Slide, Scroll } kind;
    GameObject* object;
    Rect rect;     // screen pixels
    Vector2 tap;   // where a finger lands on it
    bool horizontal = true;
    bool vertical = false;
  };
  struct DragPlan {
    int finger = -1;
    Vector2 from, to;
    float seconds = 0.0f, elapsed = 0.0f;
  };

  MonkeyLook Look();
  void Act();
  void PlayRound();
  void WorkAd();
  void Collect(std::vector<Target>& out) const;
  void Work(const Target& target);
  void Tap(Vector2 screenPoint, const std::string& what);
  void StartDrag(Vector2 from, Vector2 to, float seconds, const std::string& what);
  void MoveDrag(float dt);
  void PressKey(Input::KeyCode key, const std::string& what);
  void HoldSteer(int steer);
  void TypeInto(const GameObject& field);
  void Note(const std::string& input);
  bool BackKeyOnPlatform() const;
  bool Refused(const GameObject& object) const;
  void Fail(const std::string& why);
  float Random01();
  int RandomInt(int below);

  MonkeyWatch _watch;
  OwnRandom _random;
  std::uint64_t _logListener = 0;
  std::string _loggedError;
  double _time = 0.0;
  float _nextInputAt = 1.0f;  // a look at the screen before the first press
  int _inputs = 0;
  int _rounds = 0;
  WorldController::GameStateType _lastRound = WorldController::GameStateType::GameNotPlaying;
  std::vector<bool> _visited;
  std::vector<const GameObject*> _tried;  // controls worked since the stack last changed
  std::optional<DragPlan> _drag;
  const GameObject* _typingInto = nullptr;  // a field tapped, to type into next
  int _steer = 0;
  float _steerLeft = 0.0f;
  float _adTime = 0.0f;
  std::deque<std::string> _lastInputs;
  std::string _failure;
  std::vector<std::string> _links;   // links the game asked to open (a browser is not started)
};

}  // namespace ka
