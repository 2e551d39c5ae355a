// HeadlessDrawing: a test's engine drawn with no display. A software surface of the chosen size
// (it becomes the current renderer and sets the screen size), and over it the render pass and the
// UI pass, or fewer. Drawing is slow, so a test that waits out animations draws only in Render();
// a test about the pixels draws every frame. When it goes, the passes go, then the surface, and no
// renderer is current. Header only: it is for test programs that link the renderer and the UI.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/headless_surface.h"
#include "platform/render/render_system.h"
#include "platform/time/engine.h"
#include "platform/ui/ui_system.h"

namespace ka::test {

struct DrawingOptions {
  int width = 1280;
  int height = 720;
  /// Which passes draw: none (the surface only, so pictures decode), the render pass, or both.
  enum class Passes { None, Render, RenderAndUI } passes = Passes::RenderAndUI;
  /// Every frame, or only inside Render().
  bool everyFrame = true;
};

class HeadlessDrawing {
 public:
  explicit HeadlessDrawing(Engine& engine, DrawingOptions options = {}) : _engine(engine), _options(options) {
    _surface = HeadlessSurface::Create(options.width, options.height);
    if (!_surface || options.passes == DrawingOptions::Passes::None) return;
    _render = std::make_unique<RenderSystem>(&engine, options.everyFrame ? &_surface->renderer() : nullptr);
    if (options.passes == DrawingOptions::Passes::RenderAndUI) _ui = std::make_unique<UISystem>(*_render);
  }
  ~HeadlessDrawing() {
    _ui.reset();
    _render.reset();
    _surface.reset();
    Renderer::SetCurrent(nullptr);
  }
  HeadlessDrawing(const HeadlessDrawing&) = delete;
  HeadlessDrawing& operator=(const HeadlessDrawing&) = delete;

  /// False when SDL could make no surface (it logged why).
  explicit operator bool() const { return _surface != nullptr; }
  HeadlessSurface& surface() { return *_surface; }
  SdlRenderer& renderer() { return _surface->renderer(); }
  RenderSystem* render() { return _render.get(); }
  int width() const { return _options.width; }
  int height() const { return _options.height; }

  /// One frame, drawn.
  void Render(float dt = 1.0f / 60.0f) {
    if (_render) _render->SetRenderer(&_surface->renderer());
    _engine.Frame(dt, dt);
    if (_render && !_options.everyFrame) _render->SetRenderer(nullptr);
  }
  /// The last frame drawn, as a PNG at `path`.
  bool Save(const std::string& path) { return _surface->renderer().SaveScreenshot(path); }
  /// The last frame drawn.
  PixelBuffer Pixels() {
    PixelBuffer image;
    EXPECT_TRUE(_surface->renderer().ReadPixels(image));
    return image;
  }

 private:
  Engine& _engine;
  DrawingOptions _options;
  std::unique_ptr<HeadlessSurface> _surface;
  std::unique_ptr<RenderSystem> _render;
  std::unique_ptr<UISystem> _ui;
};

/// Pixel (x, y) from the bottom-left, as world code thinks of the screen.
inline std::array<std::uint8_t, 4> PixelUp(const PixelBuffer& image, int x, int y) {
  return image.At(x, image.height - 1 - y);
}

inline bool Near(std::array<std::uint8_t, 4> p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

}  // namespace ka::test
