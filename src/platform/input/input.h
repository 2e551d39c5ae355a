// Input: touches, mouse buttons, keys and typed text as the current frame sees them.
//
// Coordinates: screen pixels, origin at the bottom-left corner of the window, y up
// (x = 0 is the leftmost column, y = 0 the bottom row, y = height - 1 the top row).
//
// Events are queued as they arrive (from the SDL backend, or injected by tests and drivers) and
// applied in order when the frame polls input (InputSystem). A frame shows at most one edge per
// finger, mouse button and key, so a press shorter than a frame is never lost:
//   - down and up queued before the same poll: this frame reports the press (Touch Began,
//     GetMouseButtonDown, GetKeyDown) and the next frame reports the release (Ended / Up);
//   - in general, once a finger, button or key has had its edge in this frame, its later events
//     wait for the next frame (the mouse is one stream: a waiting button event holds back the
//     later mouse moves too, so positions stay in order).
// Touches ended or canceled last frame are gone at the next poll; the others become Stationary
// unless they moved.
//
// Sections: frame state (touches, mouse, keys, text) · switches · injection · lifecycle.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/touch.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace ka {

class Input {
 public:
  /// The keys the game reads. Escape is also the device's back key.
  enum class KeyCode {
    None,
    Backspace, Tab, Return, Escape, Space, Delete,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count,  // number of key codes, not a key
  };

  // ---- Frame state -------------------------------------------------------------------------

  static int touchCount();
  /// The i-th touch in the order the fingers went down; an index out of range logs an error and
  /// returns a touch with fingerId -1 and phase Canceled.
  static Touch GetTouch(int index);

  /// Button 0 left, 1 right, 2 middle; any other button reads false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Pointer position in screen pixels (z = 0).
  static Vector3 mousePosition();
  /// Wheel movement in this frame (y > 0: away from the user).
  static Vector2 mouseScrollDelta();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  /// True when any key went down in this frame.
  static bool anyKeyDown();

  /// UTF-8 text typed in this frame (characters only; Backspace and Return are read as keys).
  static const std::string& inputString();

  // ---- Switches ----------------------------------------------------------------------------

  /// When off, only one finger is tracked: fingers that go down while another is down are
  /// ignored until they are lifted. On by default.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  /// When on, the left mouse button also drives a touch (fingerId 0 when free), so a mouse drag
  /// is a touch drag. On by default in the desktop build.
  static bool simulateMouseWithTouches();
  static void SetSimulateMouseWithTouches(bool enabled);

  // ---- Injection (backends, tests, QA and demo drivers) -------------------------------------
  // Queued in call order; seen at the next poll.

  static void InjectTouchBegin(int fingerId, Vector2 position);
  static void InjectTouchMove(int fingerId, Vector2 position);
  static void InjectTouchEnd(int fingerId, Vector2 position);
  static void InjectTouchCancel(int fingerId);
  /// Pointer moved to `position`.
  static void InjectMouseMove(Vector2 position);
  /// Button went down or up at `position`.
  static void InjectMouse(int button, bool down, Vector2 position);
  static void InjectMouseScroll(Vector2 delta);
  static void InjectKey(KeyCode key, bool down);
  static void InjectKeyDown(KeyCode key) { InjectKey(key, true); }
  static void InjectKeyUp(KeyCode key) { InjectKey(key, false); }
  static void InjectText(std::string_view utf8);
  /// Cancels every touch and releases every button and key (focus lost, app paused), so
  /// nothing stays held while the game cannot see the release.
  static void InjectReleaseAll();

  /// The app went to the background (true) or came back (false). Raises the on-pause / on-resume
  /// hook of every active component at once, and releases all input on pause. Repeats of the
  /// current state do nothing.
  static void InjectApplicationPause(bool paused);
  static bool applicationPaused();

  // ---- Lifecycle ----------------------------------------------------------------------------

  /// Applies the queued events to the frame state (called by InputSystem at the frame's start).
  static void Poll();
  /// Clears all state, the queue and the switches (a fresh game, a test).
  static void Reset();
  /// Events waiting for a later poll (tests, diagnostics).
  static std::size_t queuedEvents();
  /// Whether a finger id is taken: by a touch this frame still reports, or by a queued event.
  /// Backends give a new finger the lowest id not taken.
  static bool FingerIdInUse(int fingerId);
};

using KeyCode = Input::KeyCode;

}  // namespace ka
