// SdlWindow: window, renderer choice and frame pacing.
#include "platform/render/sdl_window.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/log/log.h"
#include "platform/render/screen.h"

namespace ka {

// Brings SDL up, opens a window with a renderer and holds frames to a target rate. SdlVideo::Start
// must succeed before SdlWindow::Open, and its object must outlive the window, because its
// destructor shuts SDL down. Open makes the new renderer current and passes the drawable size to
// Screen, which HandleEvent keeps up to date afterwards. PaceFrame relies on the vsync flag and
// refresh rate that Open recorded.
std::unique_ptr<SdlVideo> SdlVideo::Start(bool headless, std::string& error) {
  // Must come before SDL_Init, which reads the variable; the final 0 leaves a driver already set
  // in the environment alone.
  if (headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("DEVICE: game controllers unavailable: ") + SDL_GetError());
  return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_Quit(); }

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options) {
  // Held by unique_ptr from the start, so each early return below runs the destructor, which skips
  // whatever was not created.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->_window) {
    Log::Error(std::string("RENDER: [window] SDL_CreateWindow failed: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  w->_sdl = SDL_CreateRenderer(w->_window, -1, flags);
  if (!w->_sdl) {
    Log::Warning(std::string("RENDER: [window] no accelerated renderer (") + SDL_GetError() + "), using software");
    w->_sdl = SDL_CreateRenderer(w->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!w->_sdl) {
    Log::Error(std::string("RENDER: [window] SDL_CreateRenderer failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(w->_sdl, &info);
  // Read back from the renderer actually made: vsync can be refused, and the software fallback
  // does not ask for it.
  w->_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  w->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(w->_window), &mode) == 0) w->_refreshRate = mode.refresh_rate;
  float ddpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->_window), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
  Log::Info(std::string("RENDER: [window] renderer ") + (info.name ? info.name : "?") + (w->_vsync ? ", vsync" : ", no vsync"));
  w->_renderer = std::make_unique<SdlRenderer>(w->_sdl, /*presents=*/true);
  Renderer::SetCurrent(w->_renderer.get());
  const PixelSize s = w->drawableSize();
  Screen::SetSize(s.width, s.height);
  return w;
}

SdlWindow::~SdlWindow() {
  // The SdlRenderer draws through _sdl without owning it, so it goes first, then _sdl, then the
  // window _sdl draws to.
  _renderer.reset();
  if (_sdl) SDL_DestroyRenderer(_sdl);
  if (_window) SDL_DestroyWindow(_window);
}

PixelSize SdlWindow::drawableSize() const {
  int w = 0, h = 0;
  if (_sdl) SDL_GetRendererOutputSize(_sdl, &w, &h);
  return {w, h};
}

PixelSize SdlWindow::windowSize() const {
  int w = 0, h = 0;
  if (_window) SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

bool SdlWindow::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(_window)) return false;
  if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED && event.window.event != SDL_WINDOWEVENT_RESIZED) return false;
  const PixelSize s = drawableSize();
  // With no drawable area, Screen keeps its last usable size.
  if (s.width <= 0 || s.height <= 0) return false;
  Screen::SetSize(s.width, s.height);
  return true;
}

void SdlWindow::PaceFrame(int targetFrameRate) {
  if (targetFrameRate <= 0) return;
  // On a 60 Hz display with vsync, a target of 60 returns here, while 30 goes on to wait below.
  if (_vsync && _refreshRate > 0 && targetFrameRate >= _refreshRate) return;
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  const std::uint64_t period = freq / static_cast<std::uint64_t>(targetFrameRate);
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Being late by up to one period keeps the schedule. With a deadline of 100 and a period of 16,
  // arriving at 110 waits until 116, but arriving at 120 restarts from there and waits until 136.
  if (_deadline == 0 || now > _deadline + period) _deadline = now;  // first frame, or fell behind: no catch-up burst
  _deadline += period;
  // Sleep while more than 2 ms remain (the scheduler may oversleep by about a millisecond)...
  const std::uint64_t margin = freq / 500;
  while (now + margin < _deadline) {
    // With 10 ms left this sleeps 8; with 2.5 ms left it rounds down to 0. The loop condition
    // keeps the unsigned subtraction from wrapping.
    const std::uint64_t ms = (_deadline - now - margin) * 1000 / freq;
    if (ms == 0) break;  // under a millisecond to spare: a 1 ms sleep could overshoot the margin
    SDL_Delay(static_cast<Uint32>(ms));
    now = SDL_GetPerformanceCounter();
  }
  // ...then wait out the rest precisely.
  while (now < _deadline) now = SDL_GetPerformanceCounter();
}

}  // namespace ka
