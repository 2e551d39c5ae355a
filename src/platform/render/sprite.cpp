// Sprite: picture assets, cached for the run.
#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>

#include "platform/io/assets.h"
#include "platform/io/files.h"
#include "platform/log/log.h"
#include "platform/render/picture_check.h"

namespace ka {

namespace {

// Checks picture data, keeps the resulting sprites in one cache for the run, and turns a sprite
// and a wanted pixel size into a texture and source rectangle. Load and both Create functions put
// sprites into that cache, which owns them, and return plain pointers into it. Texture picks the
// renderer call by where the picture comes from, then maps the sprite's rectangle into whatever
// texture size comes back. PictureSize steadies the size asked for while a drawing is being
// scaled.
std::string& ArtDirSetting() {
  static std::string dir;  // empty: the content folder's art/
  return dir;
}

std::map<std::string, std::unique_ptr<Sprite>>& Cache() {
  static std::map<std::string, std::unique_ptr<Sprite>> cache;
  return cache;
}

// Gives for example "ball.svg|100.000000|0.500000,0.500000". Settings that agree to six decimals
// share one entry.
std::string Key(std::string_view name, float ppu, Vector2 pivot) {
  return std::string(name) + "|" + std::to_string(ppu) + "|" + std::to_string(pivot.x) + "," + std::to_string(pivot.y);
}

bool IsSvgName(std::string_view n) {
  return n.size() >= 4 && (n.substr(n.size() - 4) == ".svg" || n.substr(n.size() - 4) == ".SVG");
}

}  // namespace

// Empty bytes become a null pointer, which is how Texture tells a file picture from one in memory.
// A pixelsPerUnit of zero or less becomes 100, so worldSize never divides by zero.
Sprite::Sprite(std::string name, std::string path, std::vector<std::uint8_t> bytes, PixelSize imageSize, Rect rect,
               Vector2 pivot, float pixelsPerUnit)
    : _name(std::move(name)),
      _path(std::move(path)),
      _bytes(bytes.empty() ? nullptr : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))),
      _imageSize(imageSize),
      _rect(rect),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      _isSvg(IsSvgName(_path)) {}

// Affects only later lookups: a sprite already cached under a name is still returned from the
// earlier folder until UnloadAll.
void Sprite::SetArtDirectory(std::string directory) { ArtDirSetting() = std::move(directory); }
std::string Sprite::ArtDirectory() { return ArtDirSetting().empty() ? Assets::Path("art") : ArtDirSetting(); }
void Sprite::UnloadAll() { Cache().clear(); }

Sprite* Sprite::Load(std::string_view name, float pixelsPerUnit, Vector2 pivot) {
  const std::string key = Key(name, pixelsPerUnit, pivot);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  const std::string path = (!name.empty() && name.front() == '/') ? std::string(name) : ArtDirectory() + "/" + std::string(name);
  const std::optional<std::string> file = Files::ReadAllText(path);
  // Failures are not cached, so the next Load of this name reads the file again.
  if (!file) {
    Log::Error("RENDER: [" + path + "] Failed to open sprite");
    return nullptr;
  }
  // Checked here for its size; the renderer keeps the bytes it draws from (read when first drawn).
  std::string why;
  const PixelSize size =
      CheckPicture({reinterpret_cast<const std::uint8_t*>(file->data()), file->size()}, kMaxPictureSide, &why);
  if (size.width <= 0) {
    Log::Error("RENDER: [" + path + "] Refused picture: " + why);
    return nullptr;
  }
  auto sprite = std::make_unique<Sprite>(std::string(name), path, std::vector<std::uint8_t>{}, size,
                                         Rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)},
                                         pivot, pixelsPerUnit);
  Sprite* p = sprite.get();
  cache.emplace(key, std::move(sprite));
  return p;
}

Sprite* Sprite::Create(std::string key, std::vector<std::uint8_t> bytes, float pixelsPerUnit, Vector2 pivot) {
  std::string why;
  const PixelSize size = CheckPicture(bytes, kMaxPictureSide, &why);
  if (size.width <= 0) {
    Log::Error("RENDER: [" + key + "] Refused picture bytes: " + why);
    return nullptr;
  }
  // The prefix keeps in-memory pictures apart from files Load cached under the same name.
  const std::string cacheKey = "mem:" + Key(key, pixelsPerUnit, pivot);
  auto sprite = std::make_unique<Sprite>(key, std::string{}, std::move(bytes), size,
                                         Rect{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)},
                                         pivot, pixelsPerUnit);
  Sprite* p = sprite.get();
  // Unlike Load, this replaces an existing entry and destroys its sprite, so pointers from an
  // earlier call with the same key end here.
  Cache()[cacheKey] = std::move(sprite);
  return p;
}

Sprite* Sprite::Create(const Sprite& source, Rect rect, Vector2 pivot) {
  auto sprite = std::make_unique<Sprite>(source._name, source._path, std::vector<std::uint8_t>{}, source._imageSize,
                                         rect, pivot, source._pixelsPerUnit);
  // Shares the source's bytes instead of copying them; they live as long as some sprite still
  // holds them, even if the source is dropped.
  sprite->_bytes = source._bytes;
  Sprite* p = sprite.get();
  const std::string key = "part:" + Key(source._name, source._pixelsPerUnit, pivot) + "|" + std::to_string(rect.x) + "," +
                          std::to_string(rect.y) + "," + std::to_string(rect.width) + "," + std::to_string(rect.height);
  Cache()[key] = std::move(sprite);
  return p;
}

TextureHandle Sprite::Texture(Renderer& renderer, Vector2 needed, Rect& source, bool exact) const {
  TextureHandle tex = kNoTexture;
  // In-memory pictures come first and ignore `needed`: they are used at whatever size the renderer
  // gives them.
  if (_bytes) {
    tex = renderer.LoadTextureFromMemory(*_bytes, _name);
  } else if (_isSvg) {
    const float sx = _rect.width > 0 ? std::fabs(needed.x) / _rect.width : 1.0f;
    const float sy = _rect.height > 0 ? std::fabs(needed.y) / _rect.height : 1.0f;
    // The larger scale covers both axes: a 100x100 rect needed at 200x50 gives 2 and 0.5, so 2.
    float s = std::max(sx, sy);
    if (exact) {
      tex = renderer.LoadTextureExact(_path, std::max(1, static_cast<int>(std::lround(_imageSize.width * s))),
                                      std::max(1, static_cast<int>(std::lround(_imageSize.height * s))));
    } else {
      // Enough pixels along both axes; a sprite stretched much more one way (a floor strip) gets
      // a texture of a few times its screen area instead of a square of its longest side.
      const float area = static_cast<float>(_imageSize.width) * static_cast<float>(_imageSize.height);
      const float rectArea = _rect.width * _rect.height;
      // The needed area is that of the rect alone, so it is scaled up to the whole picture, which
      // is what gets rasterised.
      const float neededArea = rectArea > 0.0f ? std::fabs(needed.x) * std::fabs(needed.y) * (area / rectArea) : 0.0f;
      // The square root equals twice the root of sx * sy, so it lowers s only when one scale is
      // over four times the other. A 100x100 picture needed at 1000x10 has scales 10 and 0.1; s
      // drops from 10 to 2, giving 200x200 pixels, four times the area needed.
      if (area > 0.0f && neededArea > 0.0f) s = std::max(std::min(sx, sy), std::min(s, std::sqrt(4.0f * neededArea / area)));
      tex = renderer.LoadTexture(_path, static_cast<int>(std::ceil(_imageSize.width * s)),
                                 static_cast<int>(std::ceil(_imageSize.height * s)));
    }
  } else {
    tex = renderer.LoadTexture(_path);
  }
  const PixelSize ts = renderer.TextureSize(tex);
  // On this return `source` is left as the caller passed it.
  if (ts.width <= 0 || _imageSize.width <= 0) return kNoTexture;
  // Taken from the texture's real size, which need not be the size asked for.
  const float kx = static_cast<float>(ts.width) / static_cast<float>(_imageSize.width);
  const float ky = static_cast<float>(ts.height) / static_cast<float>(_imageSize.height);
  // Flips y from bottom-left to top-left origin. In a picture 100 high, a rect at y 10 and 30 high
  // starts 60 from the top, or 120 in a texture twice the size.
  source = Rect{_rect.x * kx, (static_cast<float>(_imageSize.height) - _rect.y - _rect.height) * ky, _rect.width * kx,
                _rect.height * ky};
  return tex;
}

// Each call counts as one frame, since it compares with the call before. Holding 100 wide and then
// drawn at 110, 120 and 120, it returns 100, 100 and then 120.
Vector2 PictureSize::For(const Sprite* sprite, Vector2 drawn, Vector2 atRest) {
  // Sizes are told apart in whole pixels: a fraction of a pixel is no reason to rasterise again.
  auto whole = [](Vector2 v) { return Vector2{std::round(std::fabs(v.x)), std::round(std::fabs(v.y))}; };
  const Vector2 now{std::fabs(drawn.x), std::fabs(drawn.y)};
  // A new sprite starts afresh, and so does a held size of zero, so a drawing that began with no
  // size picks again on its next call.
  if (sprite != _sprite || _held == Vector2{}) {
    _sprite = sprite;
    _held = whole(atRest).x * whole(atRest).y > whole(now).x * whole(now).y ? Vector2{std::fabs(atRest.x), std::fabs(atRest.y)} : now;
  } else if (whole(now) == whole(_last) && whole(now) != whole(_held)) {
    _held = now;  // it holds still: this is its size now
  }
  _last = now;
  return _held;
}

}  // namespace ka
