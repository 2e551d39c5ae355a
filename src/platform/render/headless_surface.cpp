// HeadlessSurface: software rendering into memory.
#include "platform/render/headless_surface.h"

#include <SDL.h>

#include <string>

#include "platform/log/log.h"
#include "platform/render/screen.h"

namespace ka {

std::unique_ptr<HeadlessSurface> HeadlessSurface::Create(int width, int height) {
  // Bounded before SDL allocates: at four bytes a pixel, 16384 x 16384 already takes 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    Log::Error("RENDER: [headless] bad surface size " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot call it. From here on the unique_ptr
  // owns the half-built object, and an early return lets the destructor free whatever exists.
  std::unique_ptr<HeadlessSurface> h(new HeadlessSurface());
  h->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!h->_surface) {
    Log::Error(std::string("RENDER: [headless] SDL_CreateRGBSurfaceWithFormat failed: ") + SDL_GetError());
    return nullptr;
  }
  h->_sdl = SDL_CreateSoftwareRenderer(h->_surface);
  if (!h->_sdl) {
    Log::Error(std::string("RENDER: [headless] SDL_CreateSoftwareRenderer failed: ") + SDL_GetError());
    return nullptr;
  }
  h->_renderer = std::make_unique<SdlRenderer>(h->_sdl, /*presents=*/false);
  // The shared state changes only after every step has succeeded, so a failed Create leaves the
  // current renderer and the Screen size as they were.
  Renderer::SetCurrent(h->_renderer.get());
  Screen::SetSize(width, height);
  return h;
}

HeadlessSurface::~HeadlessSurface() {
  _renderer.reset();  // textures go before their renderer
  // The software renderer draws into the surface, so it must go first.
  if (_sdl) SDL_DestroyRenderer(_sdl);
  if (_surface) SDL_FreeSurface(_surface);
}

PixelSize HeadlessSurface::size() const {
  return _surface ? PixelSize{_surface->w, _surface->h} : PixelSize{};
}

}  // namespace ka
