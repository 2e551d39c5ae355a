// SdlInput: SDL events into Input's queue.
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/input/input.h"

namespace ka {
namespace {

// What the translation of events needs to remember: the two sizes that scale coordinates, the
// fingers now down, and three flags that together decide whether the app is paused.
struct SdlState {
  int pixelWidth = 1280, pixelHeight = 720;
  int windowWidth = 1280, windowHeight = 720;
  std::vector<std::pair<SDL_FingerID, int>> fingers;  // SDL finger -> our small id
  bool focused = true;
  bool minimised = false;
  bool background = false;
};

SdlState& S() {
  static SdlState state;
  return state;
}

// Physical keys, so W A S D sit where the player's hand expects them whatever the layout.
Input::KeyCode MapScancode(SDL_Scancode sc) {
  using K = Input::KeyCode;
  // SDL numbers the letters in a row and so does KeyCode, so an offset is enough: SDL_SCANCODE_D
  // is 3 past A and gives D. Reordering either run in KeyCode would break this.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<K>(static_cast<int>(K::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<K>(static_cast<int>(K::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<K>(static_cast<int>(K::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    // SDL places 0 after 9 while KeyCode starts with Alpha0, so 0 cannot join the range above.
    case SDL_SCANCODE_0: return K::Alpha0;
    case SDL_SCANCODE_ESCAPE: return K::Escape;
    case SDL_SCANCODE_AC_BACK: return K::Escape;  // the phone's back key
    case SDL_SCANCODE_RETURN: return K::Return;
    case SDL_SCANCODE_KP_ENTER: return K::Return;
    case SDL_SCANCODE_BACKSPACE: return K::Backspace;
    case SDL_SCANCODE_TAB: return K::Tab;
    case SDL_SCANCODE_SPACE: return K::Space;
    case SDL_SCANCODE_DELETE: return K::Delete;
    case SDL_SCANCODE_UP: return K::UpArrow;
    case SDL_SCANCODE_DOWN: return K::DownArrow;
    case SDL_SCANCODE_LEFT: return K::LeftArrow;
    case SDL_SCANCODE_RIGHT: return K::RightArrow;
    case SDL_SCANCODE_LSHIFT: return K::LeftShift;
    case SDL_SCANCODE_RSHIFT: return K::RightShift;
    case SDL_SCANCODE_LCTRL: return K::LeftControl;
    case SDL_SCANCODE_RCTRL: return K::RightControl;
    case SDL_SCANCODE_LALT: return K::LeftAlt;
    case SDL_SCANCODE_RALT: return K::RightAlt;
    default: return K::None;
  }
}

int MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // HandleEvent drops the extra buttons on this -1.
    default: return -1;
  }
}

// Window coordinates (y down) to screen pixels (y up).
Vector2 FromWindow(int x, int y) {
  const SdlState& s = S();
  const float sx = s.windowWidth > 0 ? float(s.pixelWidth) / float(s.windowWidth) : 1.0f;
  const float sy = s.windowHeight > 0 ? float(s.pixelHeight) / float(s.windowHeight) : 1.0f;
  // Scales to pixels, then flips y. With a 1280x720 window drawn at 2560x1440, (100, 50) becomes
  // (200, 1439 - 100) = (200, 1339).
  return {float(x) * sx, float(s.pixelHeight - 1) - float(y) * sy};
}

// Normalised finger coordinates (0..1, y down) to screen pixels (y up).
Vector2 FromNormalised(float x, float y) {
  const SdlState& s = S();
  // Scales by size - 1 so that both ends land on real pixels: at height 720, y = 0 gives 719 and y
  // = 1 gives 0.
  return {x * float(s.pixelWidth - 1), (1.0f - y) * float(s.pixelHeight - 1)};
}

int FingerId(SDL_FingerID sdl) {
  for (const auto& [k, v] : S().fingers)
    if (k == sdl) return v;
  return -1;
}

// Gives the finger the lowest id that neither Input nor the finger list uses. The list is needed
// as well because, with multi-touch off, a finger can be down here while Input ignores it and
// holds no touch. A finger that lands while the mouse drives touch 0 gets 1.
int AddFinger(SDL_FingerID sdl) {
  auto& fingers = S().fingers;
  int id = 0;
  // An id lifted in this frame stays taken until the frame has reported the lift.
  while (Input::FingerIdInUse(id) ||
         std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; }))
    ++id;
  fingers.emplace_back(sdl, id);
  return id;
}

void RemoveFinger(SDL_FingerID sdl) {
  std::erase_if(S().fingers, [sdl](const auto& f) { return f.first == sdl; });
}

// Any one of the three flags keeps the app paused, so regaining focus while still minimised does
// not resume it. It can be called after every flag change, because Input ignores a repeated state.
void UpdatePause() {
  const SdlState& s = S();
  // With the list cleared, later motion and lift events of these fingers find no id and are
  // dropped, until the finger goes down again.
  if (s.background || !s.focused || s.minimised) S().fingers.clear();  // their touches are canceled
  Input::InjectApplicationPause(s.background || !s.focused || s.minimised);
}

bool HandleWindowEvent(const SDL_WindowEvent& w) {
  SdlState& s = S();
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: s.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: s.focused = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: case SDL_WINDOWEVENT_HIDDEN: s.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_MAXIMIZED: case SDL_WINDOWEVENT_SHOWN:
      s.minimised = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // The event carries the window size; it also serves as the pixel size when the window has no
      // renderer to ask.
      int pw = w.data1, ph = w.data2;
      if (SDL_Window* window = SDL_GetWindowFromID(w.windowID))
        if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &pw, &ph);
      SdlInput::SetScreenSize(pw, ph, w.data1, w.data2);
      return true;
    }
    // Other window events leave the pause state alone and are reported as not handled.
    default: return false;
  }
  UpdatePause();
  return true;
}

}  // namespace

// Drains SDL's queue and returns false once a quit was seen. The quit does not stop the loop, so
// the events behind it are still handled. The callback gets each event before the input code does.
bool SdlInput::PumpEvents(const std::function<void(const SDL_Event&)>& window) {
  SDL_Event e;
  bool quit = false;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit = true;
    if (window) window(e);
    HandleEvent(e);
  }
  return !quit;
}

// Returns true for the event kinds it takes care of, even when it drops the event, as with an
// unmapped key, and false for those it leaves to others.
bool SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // SDL's copy of a finger
      Input::InjectMouseMove(FromWindow(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Passed on, this copy would press the left button and, with the mouse simulation on, begin
      // a second touch for the same finger.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const int button = MapButton(e.button.button);
      if (button >= 0)
        Input::InjectMouse(button, e.type == SDL_MOUSEBUTTONDOWN, FromWindow(e.button.x, e.button.y));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // SDL reports flipped wheels with the sign reversed, so a y of -1 is turned back into 1.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::InjectMouseScroll({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
      return true;
    }
    case SDL_FINGERDOWN: {
      // A second down for a known finger would otherwise give it another id.
      if (FingerId(e.tfinger.fingerId) >= 0) return true;  // already down
      Input::InjectTouchBegin(AddFinger(e.tfinger.fingerId), FromNormalised(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      const int id = FingerId(e.tfinger.fingerId);
      if (id >= 0) Input::InjectTouchMove(id, FromNormalised(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      const int id = FingerId(e.tfinger.fingerId);
      if (id < 0) return true;
      Input::InjectTouchEnd(id, FromNormalised(e.tfinger.x, e.tfinger.y));
      // The id is freed here at once, but the queued TouchEnd keeps it taken in Input until the
      // lift has been reported.
      RemoveFinger(e.tfinger.fingerId);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // After a release of all input, a repeat from a key still held would count as a fresh press,
      // so repeats never reach Input.
      if (e.key.repeat) return true;
      const Input::KeyCode key = MapScancode(e.key.keysym.scancode);
      if (key != Input::KeyCode::None) Input::InjectKey(key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_TEXTINPUT:
      Input::InjectText(e.text.text);
      return true;
    case SDL_WINDOWEVENT:
      return HandleWindowEvent(e.window);
    case SDL_APP_WILLENTERBACKGROUND:
      S().background = true;
      UpdatePause();
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      S().background = false;
      UpdatePause();
      return true;
    default:
      return false;
  }
}

// Pixel sizes are kept at 1 or more, so size - 1 never goes negative in the conversions. A missing
// window size takes the pixel size, which makes the scale 1.
void SdlInput::SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
  SdlState& s = S();
  s.pixelWidth = std::max(1, pixelWidth);
  s.pixelHeight = std::max(1, pixelHeight);
  s.windowWidth = windowWidth > 0 ? windowWidth : s.pixelWidth;
  s.windowHeight = windowHeight > 0 ? windowHeight : s.pixelHeight;
}

int SdlInput::screenWidth() { return S().pixelWidth; }
int SdlInput::screenHeight() { return S().pixelHeight; }

// Also returns the sizes to 1280x720, so SetScreenSize has to be called again for any other size.
void SdlInput::Reset() { S() = SdlState{}; }

}  // namespace ka
