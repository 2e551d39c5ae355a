// QA scripts: `kickarena --script FILE` plays a run from a file, one JSON object per line, each with
// "at" (seconds of the run) and one action:
//
//   {"at": 1.5, "tap": "UI Main Menu/Content/Play Button"}
//                                                 a UI object by its path (or the end of it), or
//                                                 by its name alone when that is unique
//   {"at": 1.5, "tap_point": [640, 360]}          window pixels as a screenshot shows them
//                                                 (origin top-left, y down)
//   {"at": 2, "key": "Escape"}                    press and release (SDL key names)
//   {"at": 2, "key_down": "Right"}  {"at": 3, "key_up": "Right"}
//   {"at": 4, "drag": {"from": [100, 600], "to": [180, 600], "seconds": 0.5}}
//   {"at": 4.5, "text": "1990"}                   typed into the input field that has the focus
//                                                 (tap it first, at an earlier time)
//   {"at": 5, "screenshot": "shot.png"}           a relative path is taken from the script's folder
//   {"at": 6, "expect_screen": "GameOver"}        the active screen's UIType name
//
// Blank lines are skipped. A malformed line stops everything before the run starts (exit status
// 2); a failed check, a tap naming an object that is missing, hidden, off screen or covered, or
// text with no input field to take it, stops the run (exit status 1). Both messages name the
// line. The player drives the game through injected input only, exactly as a finger or keyboard
// would; running out of script leaves the game running.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/vector2.h"
#include "ui/ui_controller.h"

namespace ka {

class GameObject;

class QAScript {
 public:
  enum class ActionType { Tap, TapPoint, Key, KeyDown, KeyUp, Drag, Text, Screenshot, ExpectScreen };

  struct Action {
    int line = 0;  // 1-based line of the file
    double at = 0.0;
    ActionType type = ActionType::Tap;
    std::string text;  // tap: the object; text: the characters; screenshot: the file; expect_screen: the screen
    Vector2 point{};   // tap_point, drag's start (window pixels)
    Vector2 to{};      // drag's end
    double seconds = 0.0;
    Input::KeyCode key = Input::KeyCode::None;
  };

  static constexpr int kFailedStatus = 1;
  static constexpr int kMalformedStatus = 2;

  /// Parses a whole script. On the first malformed line returns nullopt and says why in `error`
  /// ("line 3: ...").
  static std::optional<std::vector<Action>> Parse(std::string_view text, std::string& error);
  /// Reads and parses a script file; an unreadable file is an error like a malformed line.
  /// Relative screenshot paths are made relative to the file's folder.
  static std::optional<std::vector<Action>> Load(const std::string& path, std::string& error);

  /// The key an SDL key name stands for ("Escape", "Space", "Left", "K", "F3", "Left Shift"; any
  /// case), or None.
  static Input::KeyCode KeyFromName(std::string_view name);
  /// Whether the text names a screen (a UIType value: "MainMenu", "GameOver", …).
  static bool IsScreenName(std::string_view name);
  /// A screen's UIType name ("MainMenu").
  static std::string ScreenName(UIController::UIType screen);
};

class QAScriptRunner {
 public:
  struct Hooks {
    /// Writes a PNG of what the player sees; false when it could not be written.
    std::function<bool(const std::string& path)> screenshot;
    /// The active screen's name; unset: read from the UI controller.
    std::function<std::string()> activeScreen;
  };

  QAScriptRunner(std::vector<QAScript::Action> actions, Hooks hooks);

  /// Carries out every action due by `time` (seconds of the run) and moves running drags on.
  /// Call once before each frame. Returns false once the run has failed.
  bool Tick(double time);

  bool failed() const { return !_error.empty(); }
  /// Why the run failed ("line 4: expected the screen GameOver, but MainMenu is active").
  const std::string& error() const { return _error; }
  /// Every action done and every drag released.
  bool finished() const { return _next >= _actions.size() && _drags.empty(); }

  /// The object a tap names: the exact path from a root of a loaded scene, else the one active
  /// object whose path ends with it. Nullptr, with the reason in `why`, when there is none or
  /// more than one.
  static GameObject* FindObject(std::string_view path, std::string& why);
  /// The active screen's name as the UI controller has it ("" without one).
  static std::string ActiveScreenName();
  /// "UI Main Menu/Content/Play Button": the object's names from its root.
  static std::string PathOf(const GameObject& object);

 private:
  struct Drag {
    int finger;
    Vector2 from, to;  // screen pixels
    double start, seconds;
  };

  bool Run(const QAScript::Action& action, double time);
  bool Fail(const QAScript::Action& action, const std::string& why);
  bool TapObject(const QAScript::Action& action);
  bool Type(const QAScript::Action& action);
  void TapAt(Vector2 screenPoint);
  void MoveDrags(double time);
  int FreeFinger() const;
  /// Window pixels (y down) to screen pixels (y up).
  static Vector2 ToScreen(Vector2 windowPixel);

  std::vector<QAScript::Action> _actions;
  Hooks _hooks;
  std::size_t _next = 0;
  std::vector<Drag> _drags;
  std::string _error;
};

}  // namespace ka
