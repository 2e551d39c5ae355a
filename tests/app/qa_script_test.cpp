/*
 * Covers scripted input in two layers: the parser, which turns lines of JSON into timed actions or
 * an error naming the line, and the runner, which plays those actions on a small UI. The fixture's
 * Play ticks a new runner before each frame, so the input it injects reaches buttons, fields and
 * key watchers in that same frame. Results are read from click and key counters, from the widgets,
 * and from the runner's error. Each Play starts script time at 0 again, while the scene and its
 * counters carry on from one Play to the next within a test.
 */
#include "app/qa_script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/event_interfaces.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "testkit/ui_fixture.h"
#include "ui/ui_controller.h"

namespace ka {
namespace {

using Type = QAScript::ActionType;

// Fails the test with the parser's message but returns an empty list instead of stopping, so a
// caller that indexes the result has to check its size first. A script that does not parse would
// play as one with no actions.
std::vector<QAScript::Action> MustParse(const std::string& text) {
  std::string error;
  auto actions = QAScript::Parse(text, error);
  EXPECT_TRUE(actions) << error;
  return actions.value_or(std::vector<QAScript::Action>{});
}

// The eleven input lines give nine actions, as the empty line and the one of spaces yield none.
// The first line also starts with a UTF-8 byte order mark and ends in CRLF, and the last has no
// line end; none of this may disturb the parsing.
TEST(QAScript, ParsesEveryAction) {
  const auto a = MustParse(
      "\xEF\xBB\xBF{\"at\": 1.5, \"tap\": \"Main Menu/Play Button\"}\r\n"
      "\n"
      "   \n"
      "{\"tap_point\": [640, 360], \"at\": 1.5}\n"
      "{\"at\": 2, \"key\": \"Escape\"}\n"
      "{\"at\": 2, \"key_down\": \"right\"}\n"
      "{\"at\": 3, \"key_up\": \"Right\"}\n"
      "{\"at\": 4, \"drag\": {\"from\": [100, 600], \"to\": [180, 600], \"seconds\": 0.5}}\n"
      "{\"at\": 5, \"screenshot\": \"shot.png\"}\n"
      "{\"at\": 6, \"expect_screen\": \"GameOver\"}\n"
      "{\"at\": 7, \"text\": \"1990 \\u00e9\"}");
  // Stops the test on a wrong count, since the checks below index up to a[8].
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[0].type, Type::Tap);
  EXPECT_EQ(a[0].text, "Main Menu/Play Button");
  EXPECT_DOUBLE_EQ(a[0].at, 1.5);
  EXPECT_EQ(a[1].type, Type::TapPoint);
  EXPECT_EQ(a[1].line, 4);  // blank lines count
  // The parser keeps points as written, counted from the top of the window; the runner does the
  // flip to screen coordinates.
  EXPECT_EQ(a[1].point, Vector2(640, 360));
  EXPECT_EQ(a[2].type, Type::Key);
  EXPECT_EQ(a[2].key, Input::KeyCode::Escape);
  EXPECT_EQ(a[3].type, Type::KeyDown);
  // The script says "right" in lower case here and "Right" on the next line: key names ignore
  // case.
  EXPECT_EQ(a[3].key, Input::KeyCode::RightArrow);
  EXPECT_EQ(a[4].type, Type::KeyUp);
  EXPECT_EQ(a[5].type, Type::Drag);
  // A drag keeps its start in the field a tap_point uses, and only its end in `to`.
  EXPECT_EQ(a[5].point, Vector2(100, 600));
  EXPECT_EQ(a[5].to, Vector2(180, 600));
  EXPECT_DOUBLE_EQ(a[5].seconds, 0.5);
  EXPECT_EQ(a[6].type, Type::Screenshot);
  EXPECT_EQ(a[6].text, "shot.png");
  EXPECT_EQ(a[7].type, Type::ExpectScreen);
  EXPECT_EQ(a[7].text, "GameOver");
  EXPECT_EQ(a[8].type, Type::Text);
  EXPECT_EQ(a[8].text, "1990 \xC3\xA9");
  // An empty script is valid: the result holds an empty list, which is not the same as no result.
  EXPECT_TRUE(MustParse("").empty());
}

TEST(QAScript, MalformedLinesAreRefusedNamingTheLine) {
  const char* bad[] = {
      "{\"at\": 1, \"tap\": \"A\"",                 // not JSON
      "[1, 2]",
      "{\"tap\": \"A\"}",                           // no time
      "{\"at\": -1, \"tap\": \"A\"}",
      "{\"at\": \"1\", \"tap\": \"A\"}",
      "{\"at\": 1e999, \"tap\": \"A\"}",
      "{\"at\": 1}",                                // no action
      "{\"at\": 1, \"tap\": \"A\", \"key\": \"K\"}",  // two
      "{\"at\": 1, \"tapp\": \"A\"}",
      "{\"at\": 1, \"tap\": \"\"}",
      "{\"at\": 1, \"tap\": \"Menu//Play\"}",
      "{\"at\": 1, \"tap\": 3}",
      "{\"at\": 1, \"tap_point\": [1]}",
      "{\"at\": 1, \"tap_point\": [1, \"2\"]}",
      "{\"at\": 1, \"tap_point\": [-1, 0]}",
      "{\"at\": 1, \"key\": \"Hyper\"}",
      "{\"at\": 1, \"key\": \"F13\"}",
      "{\"at\": 1, \"key_up\": 27}",
      "{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 1]}}",
      "{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"seconds\": -1}}",
      "{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"seconds\": 1, \"ease\": 2}}",
      "{\"at\": 1, \"screenshot\": \"shot.jpg\"}",
      "{\"at\": 1, \"expect_screen\": \"GameOvr\"}",
      "{\"at\": 1, \"text\": \"\"}",
      "{\"at\": 1, \"text\": 1990}",
      "{\"at\": 1, \"text\": \"19\\n90\"}",  // Return is a key
      "{\"at\": 1, \"text\": \"\\u0008\"}",
      "{\"at\": 0.5, \"key\": \"K\"}",               // before line 1's time
  };
  for (const char* line : bad) {
    std::string error;
    EXPECT_FALSE(QAScript::Parse(std::string("{\"at\": 1, \"key\": \"K\"}\n") + line, error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << line << " -> " << error;
  }
  std::string error;
  // The digits are all typeable; it is the length of 1025 that is refused, so one text action has
  // an upper limit.
  EXPECT_FALSE(QAScript::Parse("{\"at\": 1, \"text\": \"" + std::string(1025, '7') + "\"}", error));
  // No line was read, so this error carries no line number.
  EXPECT_FALSE(QAScript::Load("/nonexistent/play.qa", error));
  EXPECT_EQ(error, "cannot be read");
}

TEST(QAScript, RelativeScreenshotsAreTakenFromTheScriptsFolder) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ka_qa_load_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "qa");
  std::ofstream(dir / "qa" / "play.jsonl") << "{\"at\": 1, \"screenshot\": \"shots/menu.png\"}\n"
                                              "{\"at\": 2, \"screenshot\": \"/tmp/abs.png\"}\n";
  std::string error;
  const auto actions = QAScript::Load((dir / "qa" / "play.jsonl").string(), error);
  // Removed before the checks, so a failing ASSERT cannot leave the folder behind. The paths below
  // are compared as text and need no files on disk.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(actions) << error;
  // A relative path is joined to the folder of the script, not to the working directory; an
  // absolute one stays as it is.
  EXPECT_EQ((*actions)[0].text, (dir / "qa" / "shots" / "menu.png").string());
  EXPECT_EQ((*actions)[1].text, "/tmp/abs.png");
}

// A name has to match as a whole, in either case. An unknown name gives KeyCode::None, so "F01" is
// not read as F1, nor "Kk" as K.
TEST(QAScript, KeyNamesAsSdlWritesThem) {
  const struct {
    const char* name;
    Input::KeyCode key;
  } cases[] = {
      {"Escape", Input::KeyCode::Escape}, {"space", Input::KeyCode::Space},   {"Left", Input::KeyCode::LeftArrow},
      {"Up", Input::KeyCode::UpArrow},    {"K", Input::KeyCode::K},           {"k", Input::KeyCode::K},
      {"7", Input::KeyCode::Alpha7},      {"F3", Input::KeyCode::F3},         {"F12", Input::KeyCode::F12},
      {"Return", Input::KeyCode::Return}, {"Left Shift", Input::KeyCode::LeftShift},
      {"F0", Input::KeyCode::None},       {"F01", Input::KeyCode::None},      {"Kk", Input::KeyCode::None},
      {"", Input::KeyCode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(QAScript::KeyFromName(c.name), c.key) << c.name;
}

// Counts what the frame sees of one key.
class KeyWatcher : public Component {
 public:
  explicit KeyWatcher(Input::KeyCode key) : _key(key) {}
  void Update() override {
    // The getters' answers add 0 or 1, so each counter is a number of frames: `downs` and `ups`
    // grow on the frame of the change, `held` on each frame the key is down.
    downs += Input::GetKeyDown(_key);
    ups += Input::GetKeyUp(_key);
    held += Input::GetKey(_key);
  }
  int downs = 0, ups = 0, held = 0;

 private:
  Input::KeyCode _key;
};

// Keeps where the press was, how many moves followed and where the finger lifted. `begin` takes
// pressPosition because the pointer may already have moved by the time a drag is recognised, and
// `ended` is a flag of its own because a position alone cannot show that the end was reached.
class DragWatcher : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override { begin = e.pressPosition; }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData& e) override { end = e.position; ended = true; }
  Vector2 begin{}, end{};
  int drags = 0;
  bool ended = false;
};

class QAScriptRunnerTest : public test::UITestKit {
 protected:
  QAScriptRunnerTest() : canvas(MakeCanvas("UI Canvas")) {}

  // The position is an offset from the parent's centre, with y upwards. The listener holds
  // `clicks` by reference, so the counter has to outlive the last Play; several buttons may share
  // one.
  Button& AddButton(GameObject& parent, const std::string& name, Vector2 position, int& clicks) {
    RectTransform& rt = MakeRect(parent, name, {200, 80}, position);
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    b.onClick().AddListener([&clicks] { ++clicks; });
    return b;
  }
  // As large as the window but without an Image of its own, so one menu lying over another does
  // not cover the buttons below.
  GameObject& Menu(const std::string& name) { return MakeRect(canvas, name, {1280, 720}).gameObject(); }

  /// Plays the script from time 0 for `seconds`, a tick before every frame; false once it failed.
  bool Play(const std::string& text, double seconds, QAScriptRunner::Hooks hooks = {}) {
    // Replaces the runner of an earlier Play along with its error and progress. It stays alive
    // after Play returns, so that a test can still ask for error() and finished().
    runner = std::make_unique<QAScriptRunner>(MustParse(text), std::move(hooks));
    const float dt = 1.0f / 60.0f;
    for (double t = 0.0; t < seconds; t += dt) {
      // The tick comes before the step so that the coming frame sees its input. On failure Play
      // returns without running that frame.
      if (!runner->Tick(t)) return false;
      Step(1, dt);
    }
    return true;
  }

  GameObject& canvas;
  // Null until the first Play, then the runner of the latest one.
  std::unique_ptr<QAScriptRunner> runner;
};

TEST_F(QAScriptRunnerTest, TapsAnObjectByPathOrUniqueName) {
  int play = 0, shop = 0;
  AddButton(Menu("Main Menu"), "Play Button", {0, 100}, play);
  AddButton(*canvas.Find("Main Menu"), "Shop Button", {0, -100}, shop);
  EXPECT_TRUE(Play("{\"at\": 0.1, \"tap\": \"UI Canvas/Main Menu/Play Button\"}\n"  // from the root
                   "{\"at\": 0.2, \"tap\": \"Main Menu/Play Button\"}\n"            // the end of its path
                   "{\"at\": 0.3, \"tap\": \"Shop Button\"}",                       // its name alone
                   0.5))
      << runner->error();
  // The first two lines name the same button in two ways, so it gets two of the three clicks.
  EXPECT_EQ(play, 2);
  EXPECT_EQ(shop, 1);
  EXPECT_TRUE(runner->finished());
}

TEST_F(QAScriptRunnerTest, TapsThatCannotLandFailNamingTheLine) {
  int clicks = 0;
  AddButton(Menu("Main Menu"), "Play Button", {}, clicks);
  AddButton(Menu("Pause"), "Play Button", {0, 200}, clicks);
  // The lookup also finds inactive objects: tapping the button in here is reported as "not
  // active", not as a missing name.
  GameObject& hidden = Menu("Shop");
  AddButton(hidden, "Buy Button", {}, clicks);
  hidden.SetActive(false);
  // Its centre lies 2000 px right of the middle and its half width is 100, so it starts at 1900,
  // far beyond the window's edge at 640.
  AddButton(*canvas.Find("Pause"), "Away Button", {2000, 0}, clicks);  // right of the window
  AddButton(*canvas.Find("Pause"), "Under Button", {0, -200}, clicks);
  AddButton(*canvas.Find("Pause"), "Cover", {0, -200}, clicks);       // drawn over it

  const struct {
    const char* tap;
    const char* why;
  } cases[] = {
      {"Play Button", "2 objects match"},
      {"Main Menu/Quit Button", "no object has this name or path"},
      {"Buy Button", "not active"},
      {"Away Button", "off screen"},
      {"Under Button", "covered by \"UI Canvas/Pause/Cover\""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Play("{\"at\": 0, \"key\": \"K\"}\n{\"at\": 0.1, \"tap\": \"" + std::string(c.tap) + "\"}", 0.3))
        << c.tap;
    EXPECT_EQ(runner->error().rfind("line 2: cannot tap \"" + std::string(c.tap) + "\"", 0), 0u) << runner->error();
    EXPECT_NE(runner->error().find(c.why), std::string::npos) << runner->error();
  }
  // All the buttons share this counter, so 0 also shows that the tap on the covered button did not
  // press its cover.
  EXPECT_EQ(clicks, 0);
  // The path settles which of the two is meant.
  EXPECT_TRUE(Play("{\"at\": 0, \"tap\": \"Pause/Play Button\"}", 0.2)) << runner->error();
  EXPECT_EQ(clicks, 1);
}

TEST_F(QAScriptRunnerTest, TapPointIsInWindowPixelsFromTheTop) {
  int top = 0, bottom = 0;
  AddButton(canvas, "Top", {0, 300}, top);        // centre 60 px below the window's top edge
  AddButton(canvas, "Bottom", {0, -300}, bottom);
  EXPECT_TRUE(Play("{\"at\": 0, \"tap_point\": [640, 60]}", 0.2)) << runner->error();
  EXPECT_EQ(top, 1);
  EXPECT_EQ(bottom, 0);
  // With a width of 1280 the last column is 1279, so x = 1280 is the first value outside; y is the
  // same as in the tap that landed.
  EXPECT_FALSE(Play("{\"at\": 0, \"tap_point\": [1280, 60]}", 0.2));
  EXPECT_NE(runner->error().find("outside the window (1280x720)"), std::string::npos) << runner->error();
}

TEST_F(QAScriptRunnerTest, KeysPressReleaseAndHold) {
  auto& space = scene().CreateObject("Space").AddComponent<KeyWatcher>(Input::KeyCode::Space);
  auto& right = scene().CreateObject("Right").AddComponent<KeyWatcher>(Input::KeyCode::RightArrow);
  EXPECT_TRUE(Play("{\"at\": 0.1, \"key\": \"Space\"}\n"
                   "{\"at\": 0.1, \"key_down\": \"Right\"}\n"
                   "{\"at\": 0.6, \"key_up\": \"Right\"}",
                   1.0));
  // One "key" line makes both the press and the release.
  EXPECT_EQ(space.downs, 1);
  EXPECT_EQ(space.ups, 1);
  EXPECT_EQ(right.downs, 1);
  EXPECT_EQ(right.ups, 1);
  // Right is down from 0.1 to 0.6 s, and 0.5 s at 60 frames a second is 30 frames. The margin of 1
  // allows for rounding in the summed frame times.
  EXPECT_NEAR(right.held, 30, 1);  // half a second of frames
}

TEST_F(QAScriptRunnerTest, DragMovesAFingerOverItsSeconds) {
  RectTransform& area = MakeRect(canvas, "Area", {1280, 720});
  area.gameObject().AddComponent<Image>();
  auto& drag = area.gameObject().AddComponent<DragWatcher>();
  // The drag runs from 0.5 to 1.0 s, so stopping at 0.8 s catches it on its way.
  EXPECT_TRUE(Play("{\"at\": 0.5, \"drag\": {\"from\": [100, 600], \"to\": [180, 600], \"seconds\": 0.5}}", 0.8))
      << runner->error();
  EXPECT_FALSE(runner->finished());  // the finger is still down
  EXPECT_FALSE(drag.ended);
  // A new runner plays the drag from the start again, this time past its end at 1.0 s.
  EXPECT_TRUE(Play("{\"at\": 0.5, \"drag\": {\"from\": [100, 600], \"to\": [180, 600], \"seconds\": 0.5}}", 1.2));
  EXPECT_TRUE(runner->finished());
  ASSERT_TRUE(drag.ended);
  EXPECT_EQ(drag.begin, Vector2(100, 119));  // 720 - 1 - 600: screen pixels count from the bottom
  EXPECT_EQ(drag.end, Vector2(180, 119));
  EXPECT_GT(drag.drags, 20);  // moved along frame by frame, not in one jump
}

TEST_F(QAScriptRunnerTest, ExpectScreenFailsNamingTheLine) {
  EXPECT_FALSE(Play("{\"at\": 0, \"expect_screen\": \"MainMenu\"}", 0.1));
  // Without a controller there is no active screen to name, so the message differs from the one
  // for a wrong screen.
  EXPECT_EQ(runner->error(), "line 1: expected the screen MainMenu, but there is no UI controller");

  auto& ui = scene().CreateObject("UIController").AddComponent<UIController>();
  ui.PushUI(UIController::UIType::GameOver);
  EXPECT_TRUE(Play("{\"at\": 0, \"expect_screen\": \"GameOver\"}", 0.1)) << runner->error();
  EXPECT_FALSE(Play("{\"at\": 0, \"key\": \"K\"}\n{\"at\": 0.2, \"expect_screen\": \"MainMenu\"}", 1.0));
  EXPECT_EQ(runner->error(), "line 2: expected the screen MainMenu, but GameOver is active");
  // These two are the exit statuses a caller of the game sees, so their numbers are pinned and not
  // just their names.
  EXPECT_EQ(QAScript::kFailedStatus, 1);
  EXPECT_EQ(QAScript::kMalformedStatus, 2);
  DestroyImmediate(&ui.gameObject());
}

TEST_F(QAScriptRunnerTest, TextIsTypedIntoTheFieldThatHasTheFocus) {
  RectTransform& rt = MakeRect(canvas, "Year Input Field", {300, 100});
  rt.gameObject().AddComponent<Image>();
  InputField& field = rt.gameObject().AddComponent<InputField>();
  // Makes the field refuse what is not part of a whole number, which the "x" typed below relies
  // on.
  field.SetContentType(InputField::ContentType::IntegerNumber);

  EXPECT_FALSE(Play("{\"at\": 0.1, \"text\": \"19\"}", 0.3));
  EXPECT_EQ(runner->error(), "line 1: cannot type \"19\": no input field has the focus (tap one first)");
  EXPECT_EQ(field.text(), "");

  EXPECT_TRUE(Play("{\"at\": 0.1, \"tap\": \"Year Input Field\"}\n"
                   "{\"at\": 0.2, \"text\": \"19\"}\n"
                   "{\"at\": 0.3, \"text\": \"9x0\"}\n"  // as typed: the field keeps the digits
                   "{\"at\": 0.4, \"key\": \"Return\"}",
                   0.6))
      << runner->error();
  // "19" is typed first; then "9x0" adds 9, loses the x and adds 0, which gives "1990". The second
  // text goes on after the first instead of replacing it.
  EXPECT_EQ(field.text(), "1990");
  EXPECT_FALSE(field.isFocused());  // Return ended the editing, as on a keyboard
}

TEST_F(QAScriptRunnerTest, ScreenshotsGoThroughTheHookAndOutOfScriptTheGameGoesOn) {
  std::vector<std::string> shots;
  QAScriptRunner::Hooks hooks;
  // Stands in for the game's screenshot writer. Its result tells the runner whether the file was
  // written, and false for this one path plays the part of a write that fails.
  hooks.screenshot = [&shots](const std::string& path) {
    shots.push_back(path);
    return path != "full/disk.png";
  };
  // The script ends at 0.2 s but the play goes on to 2 s: ticks after the last action succeed, and
  // the single entry in `shots` shows the action ran once. `hooks` is passed by value, so it can
  // serve the next Play too.
  EXPECT_TRUE(Play("{\"at\": 0.2, \"screenshot\": \"a.png\"}", 2.0, hooks));
  EXPECT_EQ(shots, std::vector<std::string>{"a.png"});
  EXPECT_TRUE(runner->finished());
  EXPECT_TRUE(runner->Tick(100.0));  // nothing left: the run is still fine

  EXPECT_FALSE(Play("{\"at\": 0, \"screenshot\": \"full/disk.png\"}", 0.1, hooks));
  EXPECT_EQ(runner->error(), "line 1: could not write the screenshot 'full/disk.png'");
}

}  // namespace
}  // namespace ka
