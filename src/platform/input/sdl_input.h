// SdlInput: the SDL backend of Input, and the event pump. Each frame it reads every SDL event;
// it turns mouse, finger, key, text and window/app events into Input's queue, converting
// positions to screen pixels with y up (origin bottom-left).
//
// Window and app state: losing focus, being minimised (SDL_WINDOWEVENT_*) or entering the
// background (SDL_APP_WILLENTERBACKGROUND) pauses the app; gaining focus, restoring and
// SDL_APP_DIDENTERFOREGROUND resume it once nothing of those holds any more. Pause and resume
// reach the game through Input::InjectApplicationPause (Engine::ApplicationPause).
#pragma once
#include <functional>

union SDL_Event;

namespace ka {

class SdlInput {
 public:
  /// Reads every pending SDL event: hands it to `window` first (the window's own events, when
  /// there is a window), then to HandleEvent. False once SDL's quit event came (the window was
  /// closed, or SIGTERM or SIGINT arrived).
  static bool PumpEvents(const std::function<void(const SDL_Event&)>& window = {});
  /// Translates one event; returns true when it was an input or app-state event.
  static bool HandleEvent(const SDL_Event& event);

  /// Size of the drawable in pixels; the window backend calls this on creation and resize.
  /// `windowWidth`/`windowHeight` are the window's size in SDL coordinates when they differ
  /// from pixels (high-DPI); 0 means the same as the pixel size.
  static void SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth = 0,
                            int windowHeight = 0);
  static int screenWidth();
  static int screenHeight();

  /// Forgets finger ids, focus and minimise state (a fresh window, a test).
  static void Reset();
};

}  // namespace ka
