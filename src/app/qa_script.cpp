// QA scripts: strict parsing up front (a typo must not surface half-way through a long run), then
// input injected frame by frame.
#include "app/qa_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include <nlohmann/json.hpp>

#include "app/touch_points.h"

#include "platform/io/files.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_controller.h"

namespace ka {
namespace {

using json = nlohmann::json;
using ActionType = QAScript::ActionType;

// 65536 bytes. Checked before the line reaches the JSON parser.
constexpr std::size_t kMaxLineBytes = 64u << 10;
constexpr double kMaxCoordinate = 100000.0;  // far beyond any window; keeps floats exact enough
constexpr double kMaxDragSeconds = 3600.0;
constexpr std::size_t kMaxTextBytes = 1024;  // far more than any field of the game takes

// Ties a key of a script line to its action. The key is also the name under which LineParser looks
// up the value.
struct ActionKey {
  const char* name;
  ActionType type;
};
// A new entry also needs a case in LineParser::Value and in QAScriptRunner::Run; without one, both
// end in their "cannot run" error.
constexpr ActionKey kActionKeys[] = {
    {"tap", ActionType::Tap},         {"tap_point", ActionType::TapPoint},
    {"key", ActionType::Key},         {"key_down", ActionType::KeyDown},
    {"key_up", ActionType::KeyUp},    {"drag", ActionType::Drag},
    {"text", ActionType::Text},       {"screenshot", ActionType::Screenshot},
    {"expect_screen", ActionType::ExpectScreen},
};
// Written by hand for the error messages, so it has to be kept in step with kActionKeys.
constexpr const char* kActionList =
    "tap, tap_point, key, key_down, key_up, drag, text, screenshot or expect_screen";

// In the order of UIController::UIType.
constexpr const char* kScreenNames[] = {
    "Display", "Game",  "Privacy", "MainMenu", "Options",  "Credits",  "Shop", "Mission",
    "Pause",   "GameContinue", "GameOver", "Tutorial", "RateGame", "Confirm", "Info",
};
// This compares only the counts. Two names in the wrong order would still compile, and ScreenName,
// which indexes by enum value, would then report the wrong screen.
static_assert(std::size(kScreenNames) == static_cast<std::size_t>(UIController::UIType::Info) + 1,
              "every screen needs its name");

struct KeyName {
  const char* name;
  Input::KeyCode key;
};
// Keys that need a name of their own. Letters, digits and F1 to F12 are worked out in KeyFromName
// before this table is searched.
constexpr KeyName kKeyNames[] = {
    {"Backspace", Input::KeyCode::Backspace}, {"Tab", Input::KeyCode::Tab},
    {"Return", Input::KeyCode::Return},       {"Escape", Input::KeyCode::Escape},
    {"Space", Input::KeyCode::Space},         {"Delete", Input::KeyCode::Delete},
    {"Up", Input::KeyCode::UpArrow},          {"Down", Input::KeyCode::DownArrow},
    {"Right", Input::KeyCode::RightArrow},    {"Left", Input::KeyCode::LeftArrow},
    {"Left Shift", Input::KeyCode::LeftShift}, {"Right Shift", Input::KeyCode::RightShift},
    {"Left Ctrl", Input::KeyCode::LeftControl}, {"Right Ctrl", Input::KeyCode::RightControl},
    {"Left Alt", Input::KeyCode::LeftAlt},    {"Right Alt", Input::KeyCode::RightAlt},
    {"AC Back", Input::KeyCode::Escape},      // the phone's back key
};

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. The casts matter too: tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// %g keeps six significant digits and drops trailing zeros, so 3600.0 reads "3600" and 2.50 reads
// "2.5" in messages.
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The parts are views into `path`, so its characters must outlive them. Empty parts are kept:
// "A//B" gives "A", "" and "B", which is how the tap check finds them. Even an empty path gives
// one part, so back() on the result is valid.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Empty only when no engine is running, since the persistent scene is added in every other case.
// FindObject relies on that to tell "no game" from "no such object".
std::vector<Scene*> LoadedScenes() {
  std::vector<Scene*> scenes;
  Engine* engine = Engine::Current();
  if (!engine) return scenes;
  SceneManager& sm = engine->scenes();
  for (int i = 0; i < sm.sceneCount(); ++i) scenes.push_back(&sm.GetSceneAt(i));
  scenes.push_back(&sm.persistent());
  return scenes;
}

// Objects whose path ends with `parts` (its last entry the object's own name).
void CollectSuffixMatches(GameObject& go, const std::vector<std::string_view>& parts, std::vector<GameObject*>& out) {
  // From an object with the right name, walk up its parents while they match the parts from last
  // to first. For "Menu/Play", i goes 2, 1, 0 on Root/Menu/Play, a match. If a parent differs or
  // the root is passed first, i stays above 0.
  if (go.name() == parts.back()) {
    const GameObject* g = &go;
    std::size_t i = parts.size();
    while (g && i > 0 && g->name() == parts[i - 1]) {
      g = g->parent();
      --i;
    }
    if (i == 0) out.push_back(&go);
  }
  // Goes on below a match as well, so an object of the same name nested inside it is also found
  // and can be reported as ambiguous.
  for (int c = 0; c < go.childCount(); ++c) CollectSuffixMatches(go.GetChild(c), parts, out);
}

// ---- Parsing ---------------------------------------------------------------------------------

class LineParser {
 public:
  // Keeps a reference to the caller's error text, which must outlive the parser.
  LineParser(int line, std::string& error) : _line(line), _error(error) {}

  // Collects the keys first and reads the values afterwards, so "at" and the action may stand in
  // either order. The action is complete only when this returns true; after a failure some of its
  // fields may already be set.
  bool Parse(std::string_view text, QAScript::Action& action) {
    action.line = _line;
    if (text.size() > kMaxLineBytes) return Error("is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return Error("is not valid JSON");
    if (!j.is_object()) return Error("is not a JSON object");

    const ActionKey* found = nullptr;
    bool hasAt = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "at") {
        hasAt = true;
        continue;
      }
      const auto k = std::find_if(std::begin(kActionKeys), std::end(kActionKeys),
                                  [&](const ActionKey& a) { return key == a.name; });
      // Unknown keys are refused rather than skipped, so a misspelt action or a stray extra field
      // stops the run before it starts.
      if (k == std::end(kActionKeys)) return Error("has the unknown key \"" + key + "\" (actions: " + kActionList + ")");
      if (found) return Error("has two actions, \"" + std::string(found->name) + "\" and \"" + key + "\"; one per line");
      found = &*k;
    }
    if (!hasAt) return Error("has no \"at\" (seconds of the run)");
    const json& at = j.at("at");
    // The type test has to come first, because get<double>() throws on a value that is not a
    // number.
    if (!at.is_number() || !std::isfinite(at.get<double>()) || at.get<double>() < 0.0)
      return Error("\"at\" must be a number of seconds, 0 or more");
    action.at = at.get<double>();
    if (!found) return Error(std::string("has no action (") + kActionList + ")");
    action.type = found->type;
    return Value(found->name, j.at(found->name), action);
  }

 private:
  // Returns false every time, so a check can record its message and leave in one statement.
  bool Error(const std::string& why) {
    _error = "line " + std::to_string(_line) + ": " + why;
    return false;
  }

  // Reads a point as the script writes it, with y counted down from the top. The window's size is
  // not consulted here; whether the point lies inside it is decided when the action runs.
  bool Point(const std::string& what, const json& v, Vector2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return Error(what + " must be [x, y] in window pixels");
    // Range checks are done on the doubles, before the narrowing to float.
    const double x = v[0].get<double>(), y = v[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0.0 || y < 0.0 || x > kMaxCoordinate || y > kMaxCoordinate)
      return Error(what + " must be [x, y] in window pixels, each 0 or more");
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }

  bool Value(const std::string& name, const json& v, QAScript::Action& action) {
    switch (action.type) {
      case ActionType::Tap: {
        if (!v.is_string() || v.get<std::string>().empty()) return Error("\"tap\" must name an object: its path or its name");
        action.text = v.get<std::string>();
        // Refuses "/Play", "Menu/" and "Menu//Play", whose empty parts would have to match an
        // object without a name.
        for (std::string_view part : SplitPath(action.text))
          if (part.empty()) return Error("\"tap\" path \"" + action.text + "\" has an empty part");
        return true;
      }
      case ActionType::TapPoint:
        return Point("\"tap_point\"", v, action.point);
      case ActionType::Key:
      case ActionType::KeyDown:
      case ActionType::KeyUp: {
        if (!v.is_string()) return Error("\"" + name + "\" must be a key name such as \"Escape\" or \"Left\"");
        // Resolved to a code now, so the runner never meets an unknown key name. KeyCode::None
        // serves as the "no such key" answer.
        action.key = QAScript::KeyFromName(v.get<std::string>());
        if (action.key == Input::KeyCode::None)
          return Error("\"" + v.get<std::string>() + "\" is not a key the game reads");
        return true;
      }
      case ActionType::Drag: {
        if (!v.is_object()) return Error("\"drag\" must be {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
        for (auto it = v.begin(); it != v.end(); ++it)
          if (it.key() != "from" && it.key() != "to" && it.key() != "seconds")
            return Error("\"drag\" has the unknown key \"" + it.key() + "\" (from, to, seconds)");
        if (!v.contains("from") || !v.contains("to") || !v.contains("seconds"))
          return Error("\"drag\" needs \"from\", \"to\" and \"seconds\"");
        // The start goes into `point`, the field tap_point uses too, and the end into `to`. The ||
        // stops at the first bad point, so the error names that one.
        if (!Point("\"drag\" \"from\"", v.at("from"), action.point) || !Point("\"drag\" \"to\"", v.at("to"), action.to))
          return false;
        const json& s = v.at("seconds");
        // Zero is allowed: such a drag starts and ends within one Tick.
        if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0.0 || s.get<double>() > kMaxDragSeconds)
          return Error("\"drag\" \"seconds\" must be a number from 0 to " + Number(kMaxDragSeconds));
        action.seconds = s.get<double>();
        return true;
      }
      // The limit counts bytes, not characters, so accented letters use up more of it. The
      // unsigned cast lets bytes from 0x80 up pass, which keeps UTF-8 text usable.
      case ActionType::Text: {
        // Characters only: Return, Backspace and the like are keys ("key").
        if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>().size() > kMaxTextBytes ||
            std::any_of(v.get_ref<const std::string&>().begin(), v.get_ref<const std::string&>().end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
          return Error("\"text\" must be the characters to type: 1 to " + std::to_string(kMaxTextBytes) +
                       " bytes, no control characters (press Return and the like with \"key\")");
        action.text = v.get<std::string>();
        return true;
      }
      case ActionType::Screenshot: {
        if (!v.is_string()) return Error("\"screenshot\" must be a file name ending in .png");
        action.text = v.get<std::string>();
        const std::string& f = action.text;
        // Five is the shortest name with something before the extension: "a.png" passes, ".png"
        // does not. The size test also keeps size() - 4 from wrapping below zero.
        if (f.size() < 5 || !EqualsIgnoreCase(std::string_view(f).substr(f.size() - 4), ".png"))
          return Error("\"screenshot\" must be a file name ending in .png");
        return true;
      }
      case ActionType::ExpectScreen: {
        // Case matters here, unlike for key names, because the runner later compares this text
        // directly with what ScreenName returns.
        if (!v.is_string() || !QAScript::IsScreenName(v.get<std::string>())) {
          std::string names;
          for (const char* n : kScreenNames) names += (names.empty() ? "" : ", ") + std::string(n);
          return Error("\"expect_screen\" must be one of the screens: " + names);
        }
        action.text = v.get<std::string>();
        return true;
      }
    }
    return Error("has an action this build cannot run");
  }

  int _line;
  std::string& _error;
};

}  // namespace

// ---- QAScript --------------------------------------------------------------------------------

std::optional<std::vector<QAScript::Action>> QAScript::Parse(std::string_view text, std::string& error) {
  // An empty script, or one of blank lines only, yields an empty list and not an error.
  std::vector<Action> actions;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int line = 0;
  std::size_t pos = 0;
  // The <= gives the text after the last newline its turn. For "a\nb" (size 3) pos goes 0, 2, 4:
  // the second pass finds no newline, ends at 3, and the step past it stops the loop.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view l = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so the numbers in messages agree with a text
    // editor's.
    ++line;
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (std::all_of(l.begin(), l.end(), [](char c) { return c == ' ' || c == '\t'; })) continue;
    Action action;
    if (!LineParser(line, error).Parse(l, action)) return std::nullopt;
    // The runner stops at the first action that is not yet due, so an earlier time further down
    // would run late. Equal times are fine and run in file order.
    if (!actions.empty() && action.at < actions.back().at) {
      error = "line " + std::to_string(line) + ": \"at\" " + Number(action.at) + " comes before line " +
              std::to_string(actions.back().line) + "'s " + Number(actions.back().at) + "; keep the lines in time order";
      return std::nullopt;
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

std::optional<std::vector<QAScript::Action>> QAScript::Load(const std::string& path, std::string& error) {
  const std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  auto actions = Parse(*text, error);
  if (!actions) return actions;
  // The script and its pictures travel together, wherever it is started from.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // With the script at qa/run.txt, "a.png" becomes "qa/a.png". Absolute names stay as they are,
  // and so do relative ones when the script's path has no folder.
  for (Action& a : *actions)
    if (a.type == ActionType::Screenshot && std::filesystem::path(a.text).is_relative())
      a.text = (folder / a.text).string();
  return actions;
}

Input::KeyCode QAScript::KeyFromName(std::string_view name) {
  using K = Input::KeyCode;
  // Counts on the codes of A to Z and of Alpha0 to Alpha9 being consecutive: "c" gives A + 2, "7"
  // gives Alpha0 + 7. Any other single character falls through to the table.
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (c >= 'A' && c <= 'Z') return static_cast<K>(static_cast<int>(K::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<K>(static_cast<int>(K::Alpha0) + (c - '0'));
  }
  // Every name of two or three characters starting with F is settled here, so such a name in
  // kKeyNames would never be reached.
  if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return K::None;
      n = n * 10 + (c - '0');
    }
    // "F12" gives n = 12 and so F1 + 11. "F0", "F13" and "F05" are refused, the last by its
    // leading zero.
    if (n >= 1 && n <= 12 && name[1] != '0') return static_cast<K>(static_cast<int>(K::F1) + n - 1);
    return K::None;
  }
  for (const KeyName& k : kKeyNames)
    if (EqualsIgnoreCase(name, k.name)) return k.key;
  return K::None;
}

// A value beyond the table gives an empty string instead of reading past its end.
std::string QAScript::ScreenName(UIController::UIType screen) {
  const auto i = static_cast<std::size_t>(screen);
  return i < std::size(kScreenNames) ? kScreenNames[i] : std::string();
}

bool QAScript::IsScreenName(std::string_view name) {
  return std::any_of(std::begin(kScreenNames), std::end(kScreenNames), [&](const char* n) { return name == n; });
}

// ---- QAScriptRunner --------------------------------------------------------------------------

QAScriptRunner::QAScriptRunner(std::vector<QAScript::Action> actions, Hooks hooks)
    : _actions(std::move(actions)), _hooks(std::move(hooks)) {}

// Drags already under way move before new actions start, so a drag begun in this call gets its
// first move in a later one. True means nothing has failed, not that the script is finished. After
// a failure no further input is injected.
bool QAScriptRunner::Tick(double time) {
  if (failed()) return false;
  MoveDrags(time);
  // Runs everything due, which may be several actions after a long frame. The small tolerance
  // absorbs rounding in a summed clock: ten steps of 0.1 give 0.9999999999999999, and an action at
  // 1 should still run in that frame.
  while (_next < _actions.size() && _actions[_next].at <= time + 1e-9) {
    // _next moves on before the action runs, so no action is run twice, whatever its outcome.
    if (!Run(_actions[_next++], time)) return false;
  }
  return true;
}

bool QAScriptRunner::Fail(const QAScript::Action& action, const std::string& why) {
  _error = "line " + std::to_string(action.line) + ": " + why;
  return false;
}

bool QAScriptRunner::Run(const QAScript::Action& a, double time) {
  switch (a.type) {
    case ActionType::Tap:
      return TapObject(a);
    case ActionType::TapPoint: {
      const Vector2 p = ToScreen(a.point);
      // The message repeats the script's own coordinates, not the flipped ones, so they can be
      // found in the line.
      if (!OnScreen(p))
        return Fail(a, "tap_point [" + Number(a.point.x) + ", " + Number(a.point.y) + "] is outside the window (" +
                           std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + ")");
      TapAt(p);
      return true;
    }
    case ActionType::Key:
      Input::InjectKeyDown(a.key);
      Input::InjectKeyUp(a.key);  // seen as released in the next frame
      return true;
    // Down and up are separate actions so that the key is held for the time between their two
    // lines.
    case ActionType::KeyDown:
      Input::InjectKeyDown(a.key);
      return true;
    case ActionType::KeyUp:
      Input::InjectKeyUp(a.key);
      return true;
    case ActionType::Drag: {
      const Vector2 from = ToScreen(a.point), to = ToScreen(a.to);
      // Checking the two ends is enough: the path between them is straight and the window is a
      // rectangle.
      if (!OnScreen(from) || !OnScreen(to))
        return Fail(a, "the drag leaves the window (" + std::to_string(Screen::width()) + "x" +
                           std::to_string(Screen::height()) + ")");
      const int finger = FreeFinger();
      Input::InjectTouchBegin(finger, from);
      // The drag is timed from this tick, not from a.at, so an action picked up late still takes
      // its full duration.
      _drags.push_back({finger, from, to, time, a.seconds});
      // A drag without duration is finished at once instead of waiting for the next Tick.
      if (a.seconds <= 0.0) MoveDrags(time);
      return true;
    }
    case ActionType::Text:
      return Type(a);
    case ActionType::Screenshot:
      // Without this hook a screenshot line fails the script, whereas a missing activeScreen hook
      // falls back to the UI controller.
      if (!_hooks.screenshot) return Fail(a, "this run cannot take screenshots");
      if (!_hooks.screenshot(a.text)) return Fail(a, "could not write the screenshot '" + a.text + "'");
      return true;
    case ActionType::ExpectScreen: {
      const std::string active = _hooks.activeScreen ? _hooks.activeScreen() : ActiveScreenName();
      if (active == a.text) return true;
      return Fail(a, "expected the screen " + a.text + ", but " +
                         (active.empty() ? std::string("there is no UI controller") : active + " is active"));
    }
  }
  return Fail(a, "has an action this build cannot run");
}

// Turns a name into a point in steps that each have their own error: find the one active object,
// bring the layout up to date, take its centre, then check that the point is on screen and not
// covered.
bool QAScriptRunner::TapObject(const QAScript::Action& a) {
  std::string why;
  GameObject* go = FindObject(a.text, why);
  if (!go) return Fail(a, "cannot tap \"" + a.text + "\": " + why);

  Canvas::ForceUpdateCanvases();  // where it is now, not where the last drawn frame had it
  Vector2 point;
  // UI objects have a rectangle and are tapped at its centre. Others are projected from their
  // position through the main camera.
  if (auto* rt = dynamic_cast<RectTransform*>(&go->transform())) {
    const std::optional<Rect> rect = ScreenRectOf(*rt);
    if (!rect) return Fail(a, "cannot tap \"" + a.text + "\": it is not on a canvas");
    point = rect->center();
  } else {
    Camera* camera = Camera::main().get();
    if (!camera) return Fail(a, "cannot tap \"" + a.text + "\": there is no camera to see it");
    const Vector3 s = camera->WorldToScreenPoint(go->transform().position());
    point = {s.x, s.y};
  }
  // The message turns y back into window pixels, so it can be compared with tap_point values: in a
  // window 720 high, a screen y of 700 is shown as 19.
  if (!OnScreen(point))
    return Fail(a, "cannot tap \"" + a.text + "\": it is off screen at (" + Number(point.x) + ", " +
                       Number(Screen::height() - 1 - point.y) + ")");
  // A finger lands on whatever is drawn on top: the object, something inside it, or something
  // it sits in. Anything else would take the tap instead.
  if (GameObject* top = EventSystem::RaycastTop(point); top && !IsInside(top, go) && !IsInside(go, top))
    return Fail(a, "cannot tap \"" + a.text + "\": it is covered by \"" + PathOf(*top) + "\"");
  // Also reached when the ray cast hits nothing, as there is then nothing to take the tap from the
  // object.
  TapAt(point);
  return true;
}

bool QAScriptRunner::Type(const QAScript::Action& a) {
  // Typed as a keyboard types: into whichever field has the focus, taken in the next frame.
  const EventSystem* events = EventSystem::current();
  // Each missing link leaves `field` null, so the single test below covers no event system, no
  // selection and a selection that is not a field. `selected` is non-null whenever `field` is.
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  if (!field || !field->isFocused() || !selected->activeInHierarchy())
    return Fail(a, "cannot type \"" + a.text + "\": no input field has the focus (tap one first)");
  Input::InjectText(a.text);
  return true;
}

void QAScriptRunner::TapAt(Vector2 screenPoint) {
  // A fresh id keeps the tap apart from a drag in progress: while a drag holds finger 0, the tap
  // gets another one.
  const int finger = FreeFinger();
  // Down and up before the same poll: this frame sees the press, the next the release.
  Input::InjectTouchBegin(finger, screenPoint);
  Input::InjectTouchEnd(finger, screenPoint);
}

// Places each finger by elapsed time, not by steps per frame, so the speed does not depend on the
// frame rate. A drag of 0.5 s started at 2.0 is half way at 2.25.
void QAScriptRunner::MoveDrags(double time) {
  for (auto it = _drags.begin(); it != _drags.end();) {
    // A zero duration counts as complete, which also avoids dividing by it.
    const double t = it->seconds > 0.0 ? (time - it->start) / it->seconds : 1.0;
    if (t >= 1.0) {
      // Frames rarely fall exactly on the end time, so the finger is put on the end point before
      // it is lifted.
      Input::InjectTouchMove(it->finger, it->to);
      Input::InjectTouchEnd(it->finger, it->to);
      // erase returns the next drag, so only the other branch advances the iterator.
      it = _drags.erase(it);
    } else {
      if (t > 0.0) Input::InjectTouchMove(it->finger, Vector2::Lerp(it->from, it->to, static_cast<float>(t)));
      ++it;
    }
  }
}

// The lowest id that neither the input layer reports in use nor a drag here still holds.
int QAScriptRunner::FreeFinger() const {
  int id = 0;
  while (Input::FingerIdInUse(id) ||
         std::any_of(_drags.begin(), _drags.end(), [id](const Drag& d) { return d.finger == id; }))
    ++id;
  return id;
}

// Flips y between counting from the top and counting from the bottom. With a height of 720, row 0
// becomes 719 and row 719 becomes 0; applying it twice gives the original point back.
Vector2 QAScriptRunner::ToScreen(Vector2 windowPixel) {
  return {windowPixel.x, static_cast<float>(Screen::height() - 1) - windowPixel.y};
}

// Takes the path as given first and tries it as the tail of a longer path only if no scene has it.
// An exact match that is inactive therefore ends the search with "it is not active", even if an
// active object matches by its tail.
GameObject* QAScriptRunner::FindObject(std::string_view path, std::string& why) {
  const std::vector<Scene*> scenes = LoadedScenes();
  if (scenes.empty()) {
    why = "no game is running";
    return nullptr;
  }
  std::vector<GameObject*> candidates;
  for (Scene* s : scenes)
    if (GameObject* g = s->Find(path)) candidates.push_back(g);
  if (candidates.empty()) {
    const std::vector<std::string_view> parts = SplitPath(path);
    for (Scene* s : scenes)
      for (int r = 0; r < s->rootCount(); ++r) CollectSuffixMatches(s->GetRoot(r), parts, candidates);
  }
  std::vector<GameObject*> active;
  // Inactive objects are dropped before counting, so a hidden namesake does not make the name
  // ambiguous.
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(active),
               [](const GameObject* g) { return g->activeInHierarchy(); });
  if (active.size() == 1) return active.front();
  if (active.size() > 1) {
    why = std::to_string(active.size()) + " objects match (\"" + PathOf(*active[0]) + "\", \"" + PathOf(*active[1]) +
          "\"…); give more of its path";
  } else if (!candidates.empty()) {
    why = "it is not active";
  } else {
    why = "no object has this name or path";
  }
  return nullptr;
}

// Empty when there is no UI controller, which the expect_screen check words as its own failure.
std::string QAScriptRunner::ActiveScreenName() {
  return UIController::Instance ? QAScript::ScreenName(UIController::Instance->ActiveUI()) : std::string();
}

// Built from the object up to its root, each parent put in front, giving a path such as
// "Canvas/Menu/Play" in the form a tap line takes.
std::string QAScriptRunner::PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace ka
