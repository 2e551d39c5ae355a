// Sprite: a picture and how it sits in the world — an image file in assets/art (SVG or PNG) or
// image bytes in memory, the part of it to show, its pivot and how many of its pixels make one
// world unit. Sprites are assets: Load caches them for the run and hands out the same pointer, which
// components hold as a plain non-owning pointer.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/renderer.h"

namespace ka {

class Sprite {
 public:
  /// The sprite of `name` in the art folder ("ball.svg"), cached by name and settings; nullptr and
  /// a log line when the file is missing or does not pass CheckPicture.
  static Sprite* Load(std::string_view name, float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f});
  /// A sprite over image bytes (a downloaded PNG); nullptr when they do not pass CheckPicture.
  static Sprite* Create(std::string key, std::vector<std::uint8_t> bytes, float pixelsPerUnit = 100.0f,
                        Vector2 pivot = {0.5f, 0.5f});
  /// A sprite showing `rect` (pixels from the bottom-left of the picture) of `source`'s picture.
  static Sprite* Create(const Sprite& source, Rect rect, Vector2 pivot = {0.5f, 0.5f});

  /// Where Load looks: the content folder's art/ (Assets::Path("art")) unless set.
  static void SetArtDirectory(std::string directory);
  static std::string ArtDirectory();
  /// Forgets every cached sprite (end of a test). Pointers handed out before become invalid.
  static void UnloadAll();

  const std::string& name() const { return _name; }
  /// The part of the picture shown, in its pixels from the bottom-left.
  Rect rect() const { return _rect; }
  /// Normalised within the rect, (0, 0) bottom-left.
  Vector2 pivot() const { return _pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  /// Size in world units (rect / pixels per unit).
  Vector2 worldSize() const { return _rect.size() / _pixelsPerUnit; }
  /// Pixel size of the whole picture.
  PixelSize imageSize() const { return _imageSize; }

  /// The picture as a texture, rasterised so that the rect covers at least `needed` pixels (`exact`:
  /// that many, rounded, so it is copied unscaled at that size), and the rect's place in that
  /// texture (top-left origin, as TexturedQuad takes it).
  TextureHandle Texture(Renderer& renderer, Vector2 needed, Rect& source, bool exact = false) const;

  Sprite(std::string name, std::string path, std::vector<std::uint8_t> bytes, PixelSize imageSize, Rect rect,
         Vector2 pivot, float pixelsPerUnit);

 private:
  std::string _name;
  std::string _path;                 // file picture
  std::shared_ptr<const std::vector<std::uint8_t>> _bytes;  // in-memory picture
  PixelSize _imageSize;
  Rect _rect;
  Vector2 _pivot;
  float _pixelsPerUnit;
  bool _isSvg = false;
};

/// The size a drawing asks its picture for. A size that changes from frame to frame (a scale
/// animation) keeps the picture it had, drawn scaled; once the size holds for a frame, the picture
/// is rasterised for it, once. The first picture is for the larger of the size drawn and `atRest`,
/// the size the drawing has when nothing scales it (a screen that pops in from nothing gets its
/// final-size picture at once).
class PictureSize {
 public:
  /// The size to ask Sprite::Texture for, exactly.
  Vector2 For(const Sprite* sprite, Vector2 drawn, Vector2 atRest);

 private:
  const Sprite* _sprite = nullptr;
  Vector2 _last{};
  Vector2 _held{};
};

}  // namespace ka
