// SdlWindow: the window backend. A resizable window with an accelerated renderer (the software one
// when no accelerated renderer exists), vsync where the display offers it, and a frame limiter
// otherwise: sleep until shortly before the deadline, then wait out the rest precisely (sleep alone
// stutters). SdlVideo starts and stops SDL itself, for the window and for headless runs.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/sdl_renderer.h"

struct SDL_Window;
union SDL_Event;

namespace ka {

/// SDL for the length of a run: video and events (a headless run's quit event is how SIGTERM and
/// SIGINT arrive), and game controllers for rumble. A headless run uses SDL's dummy video driver
/// unless SDL_VIDEODRIVER names another.
class SdlVideo {
 public:
  /// nullptr, with SDL's reason in `error`, when video cannot start.
  static std::unique_ptr<SdlVideo> Start(bool headless, std::string& error);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

 private:
  SdlVideo() = default;
};

class SdlWindow {
 public:
  struct Options {
    int width = 1280;
    int height = 720;
    std::string title = "Kick Arena";
    bool vsync = true;
  };

  /// Opens the window (SDL video must be initialised); nullptr and a log line on failure.
  /// It becomes Renderer::Current() and sets the Screen size.
  static std::unique_ptr<SdlWindow> Open(const Options& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *_renderer; }
  SDL_Window* sdlWindow() const { return _window; }
  SDL_Renderer* sdlRenderer() const { return _sdl; }
  /// Whether presenting waits for the display; false also when vsync was asked for but refused.
  bool vsync() const { return _vsync; }
  /// Whether we fell back to SDL's software renderer.
  bool software() const { return _software; }
  /// The drawable's size in pixels.
  PixelSize drawableSize() const;
  /// The window's size in SDL's coordinates (smaller than the drawable on high-DPI displays).
  PixelSize windowSize() const;

  /// Window events: a size change updates the Screen size and returns true.
  bool HandleEvent(const SDL_Event& event);

  /// Waits out the rest of this frame for `targetFrameRate` (<= 0: no pacing). With vsync on the
  /// present already waits, so this only limits rates below the display's.
  void PaceFrame(int targetFrameRate);

 private:
  SdlWindow() = default;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _sdl = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
  bool _vsync = false;
  bool _software = false;
  int _refreshRate = 0;
  std::uint64_t _deadline = 0;  // performance-counter ticks
};

}  // namespace ka
