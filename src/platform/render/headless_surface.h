// HeadlessSurface: the headless backend. SDL's software renderer over an in-memory surface, driven
// by the same SdlRenderer as the window, so what it draws is what the window would show.
#pragma once
#include <memory>

#include "platform/render/sdl_renderer.h"

struct SDL_Surface;

namespace ka {

class HeadlessSurface {
 public:
  /// A surface of `width` x `height` pixels; nullptr (and a log line) when SDL cannot make one.
  /// It becomes Renderer::Current() and sets the Screen size.
  static std::unique_ptr<HeadlessSurface> Create(int width = 1280, int height = 720);
  ~HeadlessSurface();
  HeadlessSurface(const HeadlessSurface&) = delete;
  HeadlessSurface& operator=(const HeadlessSurface&) = delete;

  SdlRenderer& renderer() { return *_renderer; }
  SDL_Renderer* sdlRenderer() const { return _sdl; }
  PixelSize size() const;

 private:
  HeadlessSurface() = default;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _sdl = nullptr;
  std::unique_ptr<SdlRenderer> _renderer;
};

}  // namespace ka
