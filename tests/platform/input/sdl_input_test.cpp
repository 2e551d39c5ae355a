/*
 * Hand-built SDL events go into SdlInput::HandleEvent, Step() moves the engine on, and the checks
 * then read what Input reports for that frame. Mouse, finger, key and text input shows up in Input
 * after a step, while pause and resume reach components before HandleEvent returns. Input and
 * SdlInput keep their state in statics, so the fixture resets both around each test. Events
 * handled between two steps belong to the same frame, which is how the tests make a lift and a new
 * press coincide.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using Phase = Touch::TouchPhase;

class SdlInputTest : public test::EngineFixture {
 protected:
  SdlInputTest() : _system(engine()) {
    Input::Reset();
    SdlInput::Reset();
    // The expected positions rest on this size: row 0 becomes y 599, and a finger at x 1.0 lands
    // on 799.
    SdlInput::SetScreenSize(800, 600);
  }
  ~SdlInputTest() override {
    Input::Reset();
    SdlInput::Reset();
  }

  // SDL_Event is a union, so the coordinates must go into the member that matches the type. A
  // motion event has no single button, so the button argument is dropped for it.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                         Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = button;
      e.button.which = which;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not in pixels as for the
  // mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // The key code in keysym stays zero, so the mapping has to work from the scancode. A non-zero
  // repeat marks a press the keyboard repeats by itself.
  static SDL_Event Key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat;
    return e;
  }
  // All window changes share one event type; what happened is in the inner event field.
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  static SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

 private:
  InputSystem _system;
};

TEST_F(SdlInputTest, PositionsBecomeScreenPixelsWithYUp) {
  Input::SetSimulateMouseWithTouches(false);
  SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));  // top-left pixel
  Step();
  // SDL counts rows from the top, Input from the bottom: 600 - 1 - 0 = 599. For the last row, 600
  // - 1 - 599 = 0.
  EXPECT_EQ(Input::mousePosition(), (Vector3{0, 599, 0}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  SdlInput::HandleEvent(Mouse(SDL_MOUSEMOTION, 799, 599));  // bottom-right pixel
  Step();
  EXPECT_EQ(Input::mousePosition(), (Vector3{799, 0, 0}));

  SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 77, 1.0f, 0.0f));  // top-right corner
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // A fraction of 1.0 must end on the last column, 799, since 800 would be one past the screen.
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{799, 599}));

  // High-DPI: the window is 800x600 points over 1600x1200 pixels.
  SdlInput::SetScreenSize(1600, 1200, 800, 600);
  SdlInput::HandleEvent(Mouse(SDL_MOUSEMOTION, 400, 300));
  Step();
  // Two pixels per point: x is 400 * 2 = 800, and y is 1200 - 1 - 300 * 2 = 599.
  EXPECT_EQ(Input::mousePosition(), (Vector3{800, 599, 0}));
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input wants left 0, right 1, middle 2.
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; the finger has its own event,
// so counting the copy would report one press twice.
TEST_F(SdlInputTest, MouseButtonsMapToZeroOneTwoAndFingerCopiesAreIgnored) {
  Input::SetSimulateMouseWithTouches(false);
  SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
  SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE));
  SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_TRUE(Input::GetMouseButton(2));
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndReuseTheLowestFreeOne) {
  SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 1000001, 0.5f, 0.5f));
  SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 1000002, 0.5f, 0.5f));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

  SdlInput::HandleEvent(Finger(SDL_FINGERUP, 1000001, 0.5f, 0.5f));
  // The lift and the new press fall into one frame, so the list holds the ended touch, the one
  // still down and the new one.
  SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 1000003, 0.25f, 0.5f));
  Step();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).phase, Phase::Ended);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);  // 0 still reports its lift in this frame
  EXPECT_EQ(Input::GetTouch(2).phase, Phase::Began);
  Step();
  // An ended touch is reported for one frame, then leaves the list, and its id can be given out
  // again.
  ASSERT_EQ(Input::touchCount(), 2);
  SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 1000004, 0.5f, 0.5f));
  Step();
  // New touches go to the end of the list even with a low id, so the index and fingerId differ
  // here: the ids now run 1, 2, 0.
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);  // free again

  SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 1000003, 0.0f, 0.5f));
  Step();
  // Index 1 is finger 1000003, which kept fingerId 2 and moved up when the first touch left.
  EXPECT_EQ(Input::GetTouch(1).phase, Phase::Moved);
  EXPECT_EQ(Input::GetTouch(1).position.x, 0.0f);
}

TEST_F(SdlInputTest, KeysMapToTheGamesKeyCodes) {
  struct Case { SDL_Scancode sc; KeyCode key; };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
      {SDL_SCANCODE_W, KeyCode::W},           {SDL_SCANCODE_A, KeyCode::A},
      {SDL_SCANCODE_D, KeyCode::D},           {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_0, KeyCode::Alpha0},      {SDL_SCANCODE_1, KeyCode::Alpha1},
      {SDL_SCANCODE_9, KeyCode::Alpha9},      {SDL_SCANCODE_F3, KeyCode::F3},
      {SDL_SCANCODE_F12, KeyCode::F12},       {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_RETURN, KeyCode::Return},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return}, {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
      {SDL_SCANCODE_SPACE, KeyCode::Space},
  };
  // Escape and Return each have two scancodes. Lifting the key before the next case gives the
  // second scancode a fresh press to report, and the step between press and lift keeps the two
  // edges in separate frames.
  for (const Case& c : cases) {
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, c.sc));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetScancodeName(c.sc);
    SdlInput::HandleEvent(Key(SDL_KEYUP, c.sc));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(c.key)) << SDL_GetScancodeName(c.sc);
  }
  SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Step();
  SdlInput::HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  // If the repeat counted as a press, Space would stay held with no lift left to end it.
  SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1));  // auto-repeat after the lift
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(SdlInputTest, TextInputEventsFeedTheFramesText) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "42");
  SdlInput::HandleEvent(e);
  Step();
  EXPECT_EQ(Input::inputString(), "42");
}

// Records the callbacks in order, so a doubled or missing one shows up in the comparison.
class PauseProbe : public Component {
 public:
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

TEST_F(SdlInputTest, WindowAndAppStateRaisePauseAndResume) {
  auto& p = scene().CreateObject("P").AddComponent<PauseProbe>();
  scene().Activate();

  // Losing focus and being minimised are two signs of one pause, so a single call is expected;
  // focus, not the restore, brings the resume.
  SdlInput::HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  SdlInput::HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  SdlInput::HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));  // restored but not focused yet
  EXPECT_EQ(p.calls, (std::vector<bool>{true}));
  SdlInput::HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(p.calls, (std::vector<bool>{true, false}));

  SdlInput::HandleEvent(App(SDL_APP_WILLENTERBACKGROUND));
  SdlInput::HandleEvent(App(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_EQ(p.calls, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlInputTest, FingersDownAtPauseAreCanceledAndTheirLateLiftIgnored) {
  SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  Step();
  SdlInput::HandleEvent(App(SDL_APP_WILLENTERBACKGROUND));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Phase::Canceled);
  SdlInput::HandleEvent(App(SDL_APP_DIDENTERFOREGROUND));
  // The pause has already ended SDL finger 9, so its lift must not bring back a touch.
  SdlInput::HandleEvent(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace ka
