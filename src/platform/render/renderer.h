// Renderer: what the world pass and the UI layer draw through.
//
//   1. Coordinates      screen pixels, origin at the bottom-left, y up (as Camera::WorldToScreenPoint
//                       and input positions); rotations in degrees, counter-clockwise.
//   2. Draw calls       textured quads, coloured quads, filled images, text runs, clip rectangles.
//   3. Layers           screen-sized textures that draw calls go into, composited once, copied often.
//   4. Resources        textures from SVG (rasterised at the size asked for) or PNG, fonts, caches.
//   5. Frame            begin / end, screen size, pixel read-back and screenshots.
//
// The one implementation is the SDL backend (sdl_renderer.h), used by the window and by the headless
// surface alike; this header knows nothing of SDL. Failures are reported by return value and a log
// line (a texture that cannot load gives kNoTexture and draws nothing).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace ka {

using TextureHandle = std::uint32_t;
inline constexpr TextureHandle kNoTexture = 0;

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

/// Where a quad lands: its pivot at `position`, `size` pixels wide and high, turned by `rotation`
/// about the pivot. The pivot is normalised within the quad, (0, 0) its bottom-left corner.
struct QuadPlacement {
  Vector2 position{};
  Vector2 size{};
  Vector2 pivot{0.5f, 0.5f};
  float rotation = 0.0f;

  /// Screen corners in the order bottom-left, bottom-right, top-right, top-left.
  std::array<Vector2, 4> Corners() const;
  /// A quad covering `rect` (screen pixels), unrotated.
  static QuadPlacement FromRect(const Rect& rect);
  constexpr bool operator==(const QuadPlacement&) const = default;
};

struct TexturedQuad {
  TextureHandle texture = kNoTexture;
  /// Part of the texture in its own pixels, origin at the top-left as images are stored;
  /// an empty rect (width or height 0) means the whole texture.
  Rect source{};
  QuadPlacement dest{};
  Color tint = Color::white();
  bool flipX = false;
  bool flipY = false;
  /// The picture has no transparent pixel: it is copied without blending, replacing what is under it.
  bool opaque = false;
  constexpr bool operator==(const TexturedQuad&) const = default;
};

/// An opaque colour (alpha 1) is filled without blending, replacing what is under it.
struct ColoredQuad {
  QuadPlacement dest{};
  Color color = Color::white();
};

/// An image drawn only in part: a bar that fills from one side, or a clock-hand sweep.
struct FilledQuad {
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top,
  /// 3 left (where the sweep starts).
  TexturedQuad quad{};  // texture kNoTexture: a plain coloured fill in `quad.tint`
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1, clamped
  int fillOrigin = 0;
  bool fillClockwise = true;
};

struct FontStyle {
  std::string family = "Quicksand";  // the one family we ship; bold picks its Bold face
  float size = 14.0f;                 // pixel size of the glyphs
  bool bold = false;
  constexpr bool operator==(const FontStyle&) const = default;
};

struct FontMetrics {
  float ascent = 0.0f;      // pixels above the baseline
  float descent = 0.0f;     // pixels below the baseline (positive)
  float lineHeight = 0.0f;  // baseline to baseline
};

/// One run of text in one style. The run's line box has its top-left corner at `position` (y up, so
/// the box reaches down from there). A label that is scaled or turned as a whole gives every run the
/// same `pivot` (screen pixels), `scale` and `rotation`, applied after placement.
struct TextRun {
  std::string text;  // UTF-8, one line
  FontStyle font{};
  Color color = Color::white();
  Vector2 position{};
  Vector2 pivot{};
  float scale = 1.0f;
  float rotation = 0.0f;
};

/// Pixels read back from the screen: RGBA, 8 bits each, rows from the top.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  /// The colour at pixel (x, y) counted from the top-left, as bytes; clear outside the image.
  std::array<std::uint8_t, 4> At(int x, int y) const;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// The renderer the running backend made (nullptr when none: logic-only tests).
  static Renderer* Current();
  static void SetCurrent(Renderer* renderer);

  // ---- Frame --------------------------------------------------------------------------------------
  virtual PixelSize ScreenSize() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  /// Shows the frame (the window presents; the headless surface keeps its pixels until the next
  /// BeginFrame, so read-back after EndFrame sees the frame just drawn).
  virtual void EndFrame() = 0;
  virtual bool ReadPixels(PixelBuffer& out) = 0;
  /// Writes the last drawn frame as PNG.
  virtual bool SaveScreenshot(const std::string& path) = 0;

  // ---- Draw calls ---------------------------------------------------------------------------------
  virtual void DrawTexture(const TexturedQuad& quad) = 0;
  virtual void DrawRect(const ColoredQuad& quad) = 0;
  virtual void DrawFilled(const FilledQuad& quad) = 0;
  virtual void DrawText(const TextRun& run) = 0;
  /// Clipping: each rectangle (screen pixels) narrows the one before it until popped.
  virtual void PushClipRect(const Rect& rect) = 0;
  virtual void PopClipRect() = 0;

  // ---- Layers -------------------------------------------------------------------------------------
  /// Draw calls go into `layer`, a texture of the screen's size cleared to `clear`, until EndLayer;
  /// the layer is then drawn as an opaque TexturedQuad over the screen. kNoTexture, or a layer of another
  /// screen size, makes a new one (the old one is released). Returns the layer, or kNoTexture when
  /// the backend has none: then nothing is redirected and the caller draws to the screen.
  virtual TextureHandle BeginLayer(TextureHandle layer, Color clear) {
    (void)layer;
    (void)clear;
    return kNoTexture;
  }
  virtual void EndLayer() {}

  // ---- Resources ----------------------------------------------------------------------------------
  /// A texture from an SVG or PNG file. An SVG is rasterised at `width` x `height` pixels (0 for
  /// both: its own size; one 0: kept in proportion); a PNG is loaded at its own size. Sizes are
  /// cached in steps, so a sprite that grows a little shares the texture it had.
  virtual TextureHandle LoadTexture(std::string_view path, int width = 0, int height = 0) = 0;
  /// As LoadTexture, but an SVG is rasterised at exactly that size (in proportion, its longer side
  /// rounded), so a picture drawn at that size is copied pixel for pixel. For sizes that are settled:
  /// each new one costs a rasterisation.
  virtual TextureHandle LoadTextureExact(std::string_view path, int width, int height) {
    return LoadTexture(path, width, height);
  }
  /// A texture from PNG (or SVG) bytes in memory, e.g. a downloaded picture, once they pass
  /// CheckPicture (picture_check.h); `key` names it in the cache.
  virtual TextureHandle LoadTextureFromMemory(std::span<const std::uint8_t> bytes, std::string_view key) = 0;
  virtual PixelSize TextureSize(TextureHandle texture) const = 0;
  /// Own size of an image file (an SVG's declared size), without keeping a texture.
  virtual PixelSize ImageSize(std::string_view path) = 0;
  virtual void ReleaseTexture(TextureHandle texture) = 0;

  // ---- Text ---------------------------------------------------------------------------------------
  /// Width and height in pixels of `text` in `font`, for layout.
  virtual Vector2 MeasureText(const FontStyle& font, std::string_view text) = 0;
  virtual FontMetrics Metrics(const FontStyle& font) = 0;
};

}  // namespace ka
