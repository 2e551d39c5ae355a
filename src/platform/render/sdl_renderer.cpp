// SdlRenderer: draw calls, texture and font caches on SDL2, SDL2_image and SDL2_ttf.
#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/io/files.h"
#include "platform/log/log.h"
#include "platform/render/font_folder.h"
#include "platform/math/mathf.h"
#include "platform/render/picture_check.h"
#include "platform/render/sdl_picture.h"

namespace ka {

namespace {

/// An SDL stream that appends everything written to it to `out` (closing it frees only the stream).
std::string& SinkOf(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

SDL_RWops* PngSink(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(SinkOf(ctx).size()); };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(SinkOf(ctx).size());
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;  // appends only
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    SinkOf(ctx).append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

// The game's one family, shipped with it (FontFolder()): a rounded display face, Medium for body
// text and Bold for titles and buttons.
constexpr const char* kFamily = "Quicksand";
constexpr const char* kRegularFont = "Quicksand-Medium.ttf";
constexpr const char* kBoldFont = "Quicksand-Bold.ttf";
constexpr int kMaxTextureSide = kMaxPictureSide;

bool EndsWithSvg(std::string_view path) {
  if (path.size() < 4) return false;
  auto ext = path.substr(path.size() - 4);
  return (ext[0] == '.') && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 'v' && (ext[3] | 0x20) == 'g';
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
  const std::optional<std::string> text = Files::ReadAllText(path);
  if (!text) return false;
  out.assign(text->begin(), text->end());
  return true;
}

SDL_Color ToSdl(Color c) {
  return SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// A texture in the screen's byte order. SDL_image hands pictures over as RGBA bytes; a texture
// kept in that order costs a per-pixel conversion in every blit of the software renderer (a full-
// screen picture took milliseconds a frame), so red and blue swap once here, in place.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (surface->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(surface))
    return SDL_CreateTextureFromSurface(renderer, surface);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) std::swap(row[4 * x], row[4 * x + 2]);
  }
  SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h, 32, surface->pitch,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (!argb) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, argb);
  SDL_FreeSurface(argb);
  return texture;
}

// An SVG's source with its root tag's viewport narrowed to the part (x, y, w, h) of its own size,
// so the rasteriser draws only that part, at the same place and scale as in the whole picture.
// Empty when the root tag is not one this can rewrite exactly (other units, a different aspect,
// an alignment of its own); the caller then rasterises the whole picture.
std::string CroppedSvg(const std::vector<std::uint8_t>& bytes, PixelSize natural, float x, float y, float w, float h) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::optional<SvgRootTag> root = ReadSvgRootTag(text);
  if (!root || !root->complete || root->close <= root->open + 4 || !std::isspace(static_cast<unsigned char>(text[root->open + 4])))
    return {};
  const std::size_t open = root->open, close = root->close;
  std::string kept;
  float width = 0, height = 0;
  std::array<float, 4> box{0, 0, 0, 0};
  bool hasBox = false;
  for (const SvgRootTag::Attribute& a : root->attributes) {
    if (a.name == "width" || a.name == "height") {
      float& out = a.name == "width" ? width : height;
      std::string_view v = a.value;
      while (!v.empty() && (std::isspace(static_cast<unsigned char>(v.front())) || v.front() == ',')) v.remove_prefix(1);
      const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
      const std::string_view rest = v.substr(static_cast<std::size_t>(p - v.data()));
      if (ec != std::errc{} || (!rest.empty() && rest != "px")) return {};
    } else if (a.name == "viewBox") {
      if (root->ViewBox(box) != 4 || box[2] <= 0 || box[3] <= 0) return {};
      hasBox = true;
    } else if (a.name == "preserveAspectRatio") {
      return {};
    } else {
      kept.append(" ").append(a.text);
    }
  }
  if (std::fabs(width - static_cast<float>(natural.width)) > 0.01f ||
      std::fabs(height - static_cast<float>(natural.height)) > 0.01f)
    return {};
  if (!hasBox) box = {0, 0, width, height};
  const float sx = box[2] / width, sy = box[3] / height;
  if (std::fabs(sx - sy) > 1e-4f * std::max(sx, sy)) return {};
  char viewport[256];
  std::snprintf(viewport, sizeof viewport, " width=\"%.6g\" height=\"%.6g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                w, h, box[0] + x * sx, box[1] + y * sy, w * sx, h * sy);
  std::string out;
  out.reserve(bytes.size() + 64);
  out.append(text.substr(0, open + 4)).append(kept).append(viewport).append(text.substr(close));
  return out;
}

constexpr std::uint32_t kSlotBits = 20;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;

}  // namespace

// ---- Life ----------------------------------------------------------------------------------------

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool presents) : _renderer(renderer), _presents(presents) {
  SDL_RendererInfo info{};
  _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (TTF_Init() == 0) {
    _ttfStarted = true;
  } else {
    Log::Error(std::string("RENDER: [fonts] TTF_Init failed: ") + TTF_GetError());
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
  _fonts.clear();
  if (_inLayer) EndLayer();
  for (auto& e : _textures) DestroyTextures(e);
  for (SolidBlock& b : _solids) SDL_DestroyTexture(b.texture);
  if (_ttfStarted) TTF_Quit();
  if (Renderer::Current() == this) Renderer::SetCurrent(nullptr);
}

// ---- Frame ---------------------------------------------------------------------------------------

PixelSize SdlRenderer::ScreenSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {w, h};
}

void SdlRenderer::BeginFrame(Color clear) {
  if (_inLayer) EndLayer();
  ++_frame;
  _clips.clear();
  SDL_RenderSetClipRect(_renderer, nullptr);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::CaptureIfPending() {
  if (_pendingShot.empty()) return;
  std::string path = std::move(_pendingShot);
  _pendingShot.clear();
  _presents = false;  // read the back buffer as the headless path does
  SaveScreenshot(path);
  _presents = true;
}

void SdlRenderer::EndFrame() {
  if (!_clips.empty()) {
    Log::Warning("RENDER: clip rectangles left pushed at the end of the frame");
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
  }
  if (_presents) CaptureIfPending();
  SDL_RenderPresent(_renderer);
  TrimTextCache();
}

bool SdlRenderer::ReadPixels(PixelBuffer& out) {
  const PixelSize s = ScreenSize();
  out.width = s.width;
  out.height = s.height;
  out.rgba.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4, 0);
  if (s.width <= 0 || s.height <= 0) return false;
  SDL_RenderSetClipRect(_renderer, nullptr);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), s.width * 4) != 0) {
    Log::Error(std::string("RENDER: [read-back] ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  if (_presents) {
    _pendingShot = path;
    return true;
  }
  auto failed = [&](const std::string& why) {
    Log::Error("RENDER: [" + path + "] Failed to write screenshot: " + why);
    if (_failedShots++ == 0) _firstShotError = path + ": " + why;
    return false;
  };
  PixelBuffer image;
  if (!ReadPixels(image)) return failed("the frame cannot be read back");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return failed(SDL_GetError());
  // Encoded in memory, then written as every whole file is: SDL's own file writer loses the error
  // of a full disk at close, and a torn picture would pass for a good one.
  std::string png;
  const bool encoded = IMG_SavePNG_RW(surface, PngSink(png), 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) return failed(IMG_GetError());
  if (!Files::WriteAllText(path, png)) return failed("the file cannot be written (see the FILEIO line)");
  return true;
}

// ---- Draw calls ----------------------------------------------------------------------------------

bool SdlRenderer::Clipped() const {
  return !_clips.empty() && (_clips.back().w <= 0 || _clips.back().h <= 0);
}

bool SdlRenderer::Place(const TexturedQuad& q, const TextureEntry& entry, Placed& out) const {
  const PixelSize ts = entry.size;
  if (ts.width <= 0 || ts.height <= 0) return false;
  float w = q.dest.size.x, h = q.dest.size.y;
  float px = q.dest.pivot.x, py = q.dest.pivot.y;
  bool flipX = q.flipX, flipY = q.flipY;
  // A negative size mirrors the quad about its pivot.
  if (w < 0) { w = -w; flipX = !flipX; px = 1.0f - px; }
  if (h < 0) { h = -h; flipY = !flipY; py = 1.0f - py; }
  if (w <= 0.0f || h <= 0.0f) return false;
  const int screenH = ScreenSize().height;
  out.dest = SDL_FRect{q.dest.position.x - px * w, static_cast<float>(screenH) - (q.dest.position.y + (1.0f - py) * h), w, h};
  out.source = SDL_Rect{0, 0, ts.width, ts.height};
  if (q.source.width > 0 && q.source.height > 0) {
    out.source = SDL_Rect{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                          static_cast<int>(std::lround(q.source.width)), static_cast<int>(std::lround(q.source.height))};
  }
  out.tint = ToSdl(q.tint);
  out.angle = -q.dest.rotation;  // SDL turns clockwise on a y-down screen
  out.turned = std::fabs(std::remainder(out.angle, 360.0)) > 1e-4;
  out.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  out.center = SDL_FPoint{px * w, (1.0f - py) * h};
  return true;
}

void SdlRenderer::DrawTexture(const TexturedQuad& q) {
  if (Clipped() || q.tint.a <= 0.0f) return;
  auto* entry = const_cast<TextureEntry*>(Entry(q.texture));
  Placed p;
  if (!entry || !Place(q, *entry, p)) return;
  // Mirrored pictures rasterised in part are rare (none in the game): they take SDL's own path.
  if (!p.turned && _software && (p.flip == 0 || !entry->picture)) {
    CopySoftware(*entry, p.source, p.dest, p.tint, p.flip, q.opaque);
    return;
  }
  SDL_Texture* tex = Get(q.texture);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, p.tint.r, p.tint.g, p.tint.b);
  SDL_SetTextureAlphaMod(tex, p.tint.a);
  if (q.opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  if (!p.turned && p.flip == 0) {
    SDL_RenderCopyF(_renderer, tex, &p.source, &p.dest);
  } else {
    SDL_RenderCopyExF(_renderer, tex, &p.source, &p.dest, p.turned ? p.angle : 0.0, &p.center,
                      static_cast<SDL_RendererFlip>(p.flip));
  }
  if (q.opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::Plain(const TexturedQuad& q, PlainCopy& out) {
  const TextureEntry* entry = Entry(q.texture);
  Placed p;
  if (Clipped() || q.tint.a <= 0.0f || !entry || !Place(q, *entry, p)) return false;
  out.texture = Get(q.texture);
  out.source = p.source;
  out.dest = p.dest;
  out.angle = p.turned ? p.angle : 0.0;
  out.center = p.center;
  out.flip = p.flip;
  out.tint = p.tint;
  return out.texture != nullptr;
}

// The software renderer stretches a quad that reaches past the screen's edge into a temporary
// surface of the quad's whole size before blitting it, every frame: a background larger than the
// screen cost megabytes and milliseconds a frame. So the quad is cut to the screen here, in whole
// pixels as the renderer rounds them, and a texture within a pixel of the quad's size is copied
// unscaled, which is the fast blit.
void SdlRenderer::CopySoftware(TextureEntry& entry, SDL_Rect src, const SDL_FRect& dst, SDL_Color tint, int flip,
                               bool opaque) {
  // Edges to the nearest pixel, so a quad of a whole number of pixels keeps that width wherever it is.
  const int left = static_cast<int>(std::lround(dst.x)), top = static_cast<int>(std::lround(dst.y));
  SDL_Rect d{left, top, static_cast<int>(std::lround(dst.x + dst.w)) - left, static_cast<int>(std::lround(dst.y + dst.h)) - top};
  if (d.w <= 0 || d.h <= 0 || src.w <= 0 || src.h <= 0) return;
  SDL_Texture* mirrored = nullptr;
  if (flip != 0) {
    // The same part of the mirrored copy, which then is cut and copied as an unmirrored picture.
    mirrored = Flipped(entry, flip);
    if (!mirrored) return;
    if (flip & SDL_FLIP_HORIZONTAL) src.x = entry.size.width - src.x - src.w;
    if (flip & SDL_FLIP_VERTICAL) src.y = entry.size.height - src.y - src.h;
  }
  // A picture rasterised for this size can come out a pixel or two larger (sizes round up).
  const int slack = std::max(d.w, d.h) >= 200 ? 2 : 1;
  if (d.w != src.w || d.h != src.h) {
    if (std::abs(d.w - src.w) <= slack && std::abs(d.h - src.h) <= slack) {
      d.x -= (src.w - d.w) / 2;
      d.y -= (src.h - d.h) / 2;
      d.w = src.w;
      d.h = src.h;
    }
  }
  // A picture rasterised only in part needs its visible part known, so it is cut in either case.
  if (d.w != src.w || d.h != src.h || entry.picture) {
    const PixelSize screen = ScreenSize();
    const int x0 = std::max(d.x, 0), y0 = std::max(d.y, 0);
    const int x1 = std::min(d.x + d.w, screen.width), y1 = std::min(d.y + d.h, screen.height);
    if (x0 >= x1 || y0 >= y1) return;
    if (x0 != d.x || y0 != d.y || x1 != d.x + d.w || y1 != d.y + d.h) {
      const double kx = static_cast<double>(src.w) / d.w, ky = static_cast<double>(src.h) / d.h;
      auto texel = [](int origin, int extent, double at) {
        return std::clamp(origin + static_cast<int>(std::lround(at)), origin, origin + extent);
      };
      const int sx0 = texel(src.x, src.w, (x0 - d.x) * kx), sx1 = texel(src.x, src.w, (x1 - d.x) * kx);
      const int sy0 = texel(src.y, src.h, (y0 - d.y) * ky), sy1 = texel(src.y, src.h, (y1 - d.y) * ky);
      if (sx1 <= sx0 || sy1 <= sy0) return;
      src = SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0};
      d = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  if (entry.picture) {
    if (!Covers(entry, src)) {
      // What is on screen now and a margin around it, so a small camera move needs no new raster.
      const PixelSize screen = ScreenSize();
      const int margin = std::max(screen.width, screen.height) / 16;
      SDL_Rect part{std::max(0, src.x - margin), std::max(0, src.y - margin), 0, 0};
      part.w = std::min(entry.size.width, src.x + src.w + margin) - part.x;
      part.h = std::min(entry.size.height, src.y + src.h + margin) - part.y;
      if (!RasterisePart(entry, part)) return;
    }
    src.x -= entry.region.x;
    src.y -= entry.region.y;
  }
  SDL_Texture* texture = mirrored ? mirrored : entry.texture;
  if (!texture) return;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(_renderer, texture, &src, &d);
  if (opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderer::Flipped(TextureEntry& entry, int flip) {
  SDL_Texture*& copy = entry.flipped[static_cast<std::size_t>(flip - 1)];
  if (copy || !entry.texture) return copy;
  Uint32 format = 0;
  int w = 0, h = 0;
  SDL_QueryTexture(entry.texture, &format, nullptr, &w, &h);
  copy = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  if (!copy || SDL_SetRenderTarget(_renderer, copy) != 0) {
    Log::Error(std::string("RENDER: [picture] Failed to mirror a picture: ") + SDL_GetError());
    if (copy) SDL_DestroyTexture(copy);
    copy = nullptr;
    return nullptr;
  }
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(entry.texture, 255);
  SDL_RenderCopyEx(_renderer, entry.texture, nullptr, nullptr, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(_renderer, previous);
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  return copy;
}

SDL_Texture* SdlRenderer::Solid(int width, int height, SDL_Color color) {
  const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
  for (SolidBlock& b : _solids) {
    if (b.width == width && b.height == height && b.rgb == rgb) {
      b.lastUsed = _frame;
      return b.texture;
    }
  }
  // One screen-sized block per colour serves every rectangle of it, growing or not; few are alive
  // at once (a dimmed screen, a panel or two), and those not drawn for a while go.
  std::erase_if(_solids, [&](const SolidBlock& b) {
    if (b.lastUsed + 120 >= _frame) return false;
    SDL_DestroyTexture(b.texture);
    return true;
  });
  SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  if (!texture || SDL_SetRenderTarget(_renderer, texture) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, 255);
  SDL_RenderClear(_renderer);
  SDL_SetRenderTarget(_renderer, previous);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  _solids.push_back({width, height, rgb, texture, _frame});
  return texture;
}

void SdlRenderer::DestroyTextures(TextureEntry& entry) {
  if (entry.texture) SDL_DestroyTexture(entry.texture);
  entry.texture = nullptr;
  for (SDL_Texture*& f : entry.flipped) {
    if (f) SDL_DestroyTexture(f);
    f = nullptr;
  }
}

bool SdlRenderer::Covers(const TextureEntry& entry, const SDL_Rect& part) {
  const SDL_Rect& r = entry.region;
  return entry.texture && part.x >= r.x && part.y >= r.y && part.x + part.w <= r.x + r.w && part.y + part.h <= r.y + r.h;
}

bool SdlRenderer::RasterisePart(TextureEntry& entry, SDL_Rect part) {
  const FileEntry& file = *entry.picture;
  const bool whole = part.x == 0 && part.y == 0 && part.w == entry.size.width && part.h == entry.size.height;
  std::string cropped;
  if (!whole) {
    // The scale a whole rasterisation at this size would use, so the parts line up with it.
    const float k = std::min(static_cast<float>(entry.size.width) / static_cast<float>(file.natural.width),
                             static_cast<float>(entry.size.height) / static_cast<float>(file.natural.height));
    cropped = CroppedSvg(file.bytes, file.natural, part.x / k, part.y / k, part.w / k, part.h / k);
  }
  if (cropped.empty()) part = SDL_Rect{0, 0, entry.size.width, entry.size.height};
  std::string why;
  ++_rasterisations;
  const auto* text = reinterpret_cast<const std::uint8_t*>(cropped.data());
  SDL_Surface* surface = DecodePicture(cropped.empty() ? std::span<const std::uint8_t>(file.bytes)
                                                       : std::span<const std::uint8_t>(text, cropped.size()),
                                       kMaxTextureSide, why, part.w, part.h);
  SDL_Texture* texture = surface ? TextureFromSurface(_renderer, surface) : nullptr;
  if (surface && !texture) why = SDL_GetError();
  if (surface) {
    part.w = std::min(part.w, surface->w);
    part.h = std::min(part.h, surface->h);
    SDL_FreeSurface(surface);
  }
  if (!texture) {
    Log::Error("RENDER: [picture] Failed to rasterise part of an SVG: " + why);
    entry.picture = entry.texture ? entry.picture : nullptr;  // one that never drew is not tried every frame
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  DestroyTextures(entry);
  entry.texture = texture;
  entry.region = part;
  return true;
}

void SdlRenderer::DrawRect(const ColoredQuad& q) {
  if (Clipped() || q.color.a <= 0.0f) return;
  const SDL_Color c = ToSdl(q.color);
  if (std::fabs(std::remainder(q.dest.rotation, 360.0f)) <= 1e-4f) {
    float w = std::fabs(q.dest.size.x), h = std::fabs(q.dest.size.y);
    const auto corners = q.dest.Corners();
    float minX = corners[0].x, maxY = corners[0].y;
    for (const auto& p : corners) {
      minX = std::min(minX, p.x);
      maxY = std::max(maxY, p.y);
    }
    const SDL_FRect r{minX, static_cast<float>(ScreenSize().height) - maxY, w, h};
    if (_software && c.a < 255 && w * h >= 4096.0f) {
      // SDL blends a translucent fill pixel by pixel in general code (a dimmed screen took 2 ms);
      // a block of the colour copied with its alpha takes the fast two-pixels-at-once blitter.
      const PixelSize screen = ScreenSize();
      const int left = std::max(0, static_cast<int>(std::lround(r.x))), top = std::max(0, static_cast<int>(std::lround(r.y)));
      const SDL_Rect d{left, top, std::min(screen.width, static_cast<int>(std::lround(r.x + r.w))) - left,
                       std::min(screen.height, static_cast<int>(std::lround(r.y + r.h))) - top};
      if (d.w <= 0 || d.h <= 0) return;
      if (SDL_Texture* block = Solid(screen.width, screen.height, c)) {
        SDL_SetTextureAlphaMod(block, c.a);
        const SDL_Rect src{0, 0, d.w, d.h};
        SDL_RenderCopy(_renderer, block, &src, &d);
        return;
      }
    }
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    // Blending an opaque colour gives the colour itself, at the cost of a read per pixel.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(_renderer, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return;
  }
  const auto corners = q.dest.Corners();
  _polyScreen.assign(corners.begin(), corners.end());
  _polyUv.assign(4, Vector2{});
  _polyIndices.assign({0, 1, 2, 0, 2, 3});
  Geometry(nullptr, _polyScreen, _polyUv, q.color, _polyIndices);
}

void SdlRenderer::Geometry(SDL_Texture* texture, const std::vector<Vector2>& screen, const std::vector<Vector2>& uv,
                           Color color, const std::vector<int>& indices) {
  const float screenH = static_cast<float>(ScreenSize().height);
  const SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex>& verts = _vertices;
  verts.resize(screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    verts[i].position = SDL_FPoint{screen[i].x, screenH - screen[i].y};
    verts[i].color = c;
    verts[i].tex_coord = SDL_FPoint{uv[i].x, uv[i].y};
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(_renderer, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::DrawFilled(const FilledQuad& f) {
  const float amount = Mathf::Clamp01(f.fillAmount);
  if (Clipped() || amount <= 0.0f || f.quad.tint.a <= 0.0f) return;
  PixelSize ts{1, 1};
  SDL_Texture* tex = nullptr;
  if (f.quad.texture != kNoTexture) {
    tex = Get(f.quad.texture, &ts);
    if (!tex) return;
  }
  // Source rect in normalised texture coordinates (v down).
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (tex && f.quad.source.width > 0 && f.quad.source.height > 0) {
    u0 = f.quad.source.x / static_cast<float>(ts.width);
    v0 = f.quad.source.y / static_cast<float>(ts.height);
    u1 = (f.quad.source.x + f.quad.source.width) / static_cast<float>(ts.width);
    v1 = (f.quad.source.y + f.quad.source.height) / static_cast<float>(ts.height);
  }
  if (f.quad.flipX) std::swap(u0, u1);
  if (f.quad.flipY) std::swap(v0, v1);

  // The fill's outline in the quad's own unit square, (0, 0) its bottom-left.
  std::vector<Vector2>& local = _polyUv;  // reused, overwritten with texture coordinates below
  local.clear();
  _polyIndices.clear();
  using M = FilledQuad::FillMethod;
  if (f.fillMethod == M::Horizontal || f.fillMethod == M::Vertical) {
    float a0 = 0.0f, a1 = amount;
    if (f.fillOrigin == 1) { a0 = 1.0f - amount; a1 = 1.0f; }
    if (f.fillMethod == M::Horizontal) local = {{a0, 0}, {a1, 0}, {a1, 1}, {a0, 1}};
    else local = {{0, a0}, {1, a0}, {1, a1}, {0, a1}};
    _polyIndices = {0, 1, 2, 0, 2, 3};
  } else {
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kStart[std::clamp(f.fillOrigin, 0, 3)];
    const float sweep = amount * 360.0f * (f.fillClockwise ? -1.0f : 1.0f);
    // The sweep's start and end, and the square's corners in between, in sweep order.
    std::array<float, 12> angles{};
    std::size_t n = 0;
    angles[n++] = start;
    for (float corner = 45.0f; corner < 360.0f; corner += 90.0f) {
      for (float k : {corner - 720.0f, corner - 360.0f, corner, corner + 360.0f}) {
        const float t = (k - start) / sweep;
        if (t > 1e-6f && t < 1.0f - 1e-6f && n + 1 < angles.size()) angles[n++] = k;
      }
    }
    std::sort(angles.begin() + 1, angles.begin() + static_cast<std::ptrdiff_t>(n),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles[n++] = start + sweep;
    local.push_back({0.5f, 0.5f});
    for (std::size_t i = 0; i < n; ++i) {
      const float r = angles[i] * Mathf::Deg2Rad;
      const float cx = std::cos(r), cy = std::sin(r);
      const float t = 0.5f / std::max(std::fabs(cx), std::fabs(cy));
      local.push_back({0.5f + cx * t, 0.5f + cy * t});
    }
    for (int i = 1; i + 1 < static_cast<int>(local.size()); ++i) {
      _polyIndices.push_back(0);
      _polyIndices.push_back(i);
      _polyIndices.push_back(i + 1);
    }
  }
  const auto c = f.quad.dest.Corners();  // bl, br, tr, tl
  _polyScreen.resize(local.size());
  for (std::size_t i = 0; i < local.size(); ++i) {
    const Vector2 p = local[i];
    _polyScreen[i] = c[0] + (c[1] - c[0]) * p.x + (c[3] - c[0]) * p.y;
    local[i] = Vector2{u0 + (u1 - u0) * p.x, v1 + (v0 - v1) * p.y};
  }
  Geometry(tex, _polyScreen, local, f.quad.tint, _polyIndices);
}

TexturedQuad SdlRenderer::TextQuad(const TextRun& run) {
  TexturedQuad q;
  if (run.text.empty() || run.color.a <= 0.0f || run.scale == 0.0f) return q;
  const TextureHandle tex = TextTexture(run.font, run.text);
  const PixelSize s = TextureSize(tex);
  if (s.width <= 0 || s.height <= 0) return q;
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  q.texture = tex;
  q.tint = run.color;
  q.dest.position = run.pivot;
  q.dest.size = {w * run.scale, h * run.scale};
  // The pivot's place in the run's box (bottom-left origin), so scale and turn happen about it.
  q.dest.pivot = {(run.pivot.x - run.position.x) / w, (run.pivot.y - (run.position.y - h)) / h};
  q.dest.rotation = run.rotation;
  return q;
}

void SdlRenderer::DrawText(const TextRun& run) {
  if (Clipped()) return;
  const TexturedQuad q = TextQuad(run);
  if (q.texture != kNoTexture) DrawTexture(q);
}

void SdlRenderer::PushClipRect(const Rect& rect) {
  const int screenH = ScreenSize().height;
  const int x0 = static_cast<int>(std::floor(rect.xMin()));
  const int x1 = static_cast<int>(std::ceil(rect.xMax()));
  const int y0 = screenH - static_cast<int>(std::ceil(rect.yMax()));
  const int y1 = screenH - static_cast<int>(std::floor(rect.yMin()));
  ClipRect r{x0, y0, x1 - x0, y1 - y0};
  if (!_clips.empty()) {
    const ClipRect& p = _clips.back();
    const int ax = std::max(r.x, p.x), ay = std::max(r.y, p.y);
    const int bx = std::min(r.x + r.w, p.x + p.w), by = std::min(r.y + r.h, p.y + p.h);
    r = ClipRect{ax, ay, std::max(0, bx - ax), std::max(0, by - ay)};
  }
  r.w = std::max(0, r.w);
  r.h = std::max(0, r.h);
  _clips.push_back(r);
  const SDL_Rect sr{r.x, r.y, r.w, r.h};
  SDL_RenderSetClipRect(_renderer, &sr);
}

void SdlRenderer::PopClipRect() {
  if (_clips.empty()) {
    Log::Warning("RENDER: PopClipRect without a pushed clip rectangle");
    return;
  }
  _clips.pop_back();
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
  } else {
    const ClipRect& r = _clips.back();
    const SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(_renderer, &sr);
  }
}

// ---- Layers --------------------------------------------------------------------------------------

TextureHandle SdlRenderer::BeginLayer(TextureHandle layer, Color clear) {
  if (_inLayer) EndLayer();
  const PixelSize screen = ScreenSize();
  if (screen.width <= 0 || screen.height <= 0 || !SDL_RenderTargetSupported(_renderer)) return kNoTexture;
  const TextureEntry* e = Entry(layer);
  if (e && (e->picture || e->size != screen)) {
    ReleaseTexture(layer);
    e = nullptr;
  }
  if (!e) {
    // In the screen's own format, so copying the layer is a plain copy of its rows.
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (window) format = SDL_GetWindowPixelFormat(window);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BITSPERPIXEL(format) != 32) format = SDL_PIXELFORMAT_ARGB8888;
    layer = Adopt(SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, screen.width, screen.height));
    e = Entry(layer);
  }
  if (!e || SDL_SetRenderTarget(_renderer, e->texture) != 0) {
    if (!_layerFailed) Log::Error(std::string("RENDER: [layer] Failed to draw into a layer: ") + SDL_GetError());
    _layerFailed = true;
    return kNoTexture;
  }
  _inLayer = true;
  _screenClips.swap(_clips);  // SDL keeps the screen's clip rectangle itself while a target is set
  _clips.clear();
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
  return layer;
}

void SdlRenderer::EndLayer() {
  if (!_inLayer) return;
  _inLayer = false;
  SDL_SetRenderTarget(_renderer, nullptr);
  _clips.swap(_screenClips);
  _screenClips.clear();
}

// ---- Textures ------------------------------------------------------------------------------------

TextureHandle SdlRenderer::Adopt(SDL_Texture* texture, const FileEntry* picture, PixelSize size) {
  if (!texture && !picture) return kNoTexture;
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_textures.size());
    _textures.emplace_back();
  }
  TextureEntry& e = _textures[slot];
  e.texture = texture;
  e.picture = picture;
  e.region = SDL_Rect{0, 0, 0, 0};
  if (texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    e.size = {w, h};
  } else {
    e.size = size;
  }
  e.generation = (e.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
  if (e.generation == 0) e.generation = 1;
  return (e.generation << kSlotBits) | (slot + 1);
}

const SdlRenderer::TextureEntry* SdlRenderer::Entry(TextureHandle handle) const {
  if (handle == kNoTexture) return nullptr;
  const std::uint32_t slot = (handle & kSlotMask) - 1;
  if (slot >= _textures.size()) return nullptr;
  const TextureEntry& e = _textures[slot];
  if ((!e.texture && !e.picture) || e.generation != (handle >> kSlotBits)) return nullptr;
  return &e;
}

SDL_Texture* SdlRenderer::Get(TextureHandle handle, PixelSize* size) {
  auto* e = const_cast<TextureEntry*>(Entry(handle));
  if (!e) return nullptr;
  // A draw that needs the whole picture (turned, mirrored, filled) gets it all rasterised.
  if (e->picture && !Covers(*e, SDL_Rect{0, 0, e->size.width, e->size.height}) &&
      !RasterisePart(*e, SDL_Rect{0, 0, e->size.width, e->size.height}))
    return nullptr;
  if (size) *size = e->size;
  return e->texture;
}

PixelSize SdlRenderer::TextureSize(TextureHandle texture) const {
  const TextureEntry* e = Entry(texture);
  return e ? e->size : PixelSize{};
}

void SdlRenderer::ReleaseTexture(TextureHandle texture) {
  if (!Entry(texture)) return;
  const std::uint32_t slot = (texture & kSlotMask) - 1;
  DestroyTextures(_textures[slot]);
  _textures[slot].picture = nullptr;
  _freeSlots.push_back(slot);
  for (auto& [path, file] : _files)
    std::erase_if(file.sizes, [&](const auto& p) { return p.second == texture; });
  std::erase_if(_texts, [&](const auto& kv) { return kv.second.texture == texture; });
}

std::size_t SdlRenderer::textureCount() const { return _textures.size() - _freeSlots.size(); }

int SdlRenderer::SizeStep(int pixels) {
  // Round up to an eighth of the power of two below: at most 12.5 % larger than asked.
  if (pixels <= 16) return 16;
  int p = 1;
  while (p * 2 <= pixels) p <<= 1;
  const int step = std::max(1, p / 8);
  return std::min(kMaxTextureSide, (pixels + step - 1) / step * step);
}

SdlRenderer::FileEntry& SdlRenderer::File(std::string_view path) {
  auto it = _files.find(path);
  if (it != _files.end()) return it->second;
  FileEntry& e = _files[std::string(path)];
  e.svg = EndsWithSvg(path);
  if (!ReadFile(std::string(path), e.bytes)) {
    Log::Error("RENDER: [" + std::string(path) + "] Failed to open image file");
    return e;
  }
  std::string why;
  e.natural = CheckPicture(e.bytes, kMaxTextureSide, &why);
  if (e.natural.width > 0 && e.svg) {
    // The header gives the size; rasterising at the natural size only to learn it costs more than
    // a hundred milliseconds of start-up for the arena's background alone.
    e.loaded = true;
    return e;
  }
  SDL_Surface* surface = e.natural.width > 0 ? DecodePicture(e.bytes, kMaxTextureSide, why) : nullptr;
  if (!surface) {
    Log::Error("RENDER: [" + std::string(path) + "] Failed to read image: " + why);
    e.natural = {};
    e.bytes.clear();
    return e;
  }
  e.natural = {surface->w, surface->h};
  e.loaded = true;
  // A PNG has one size; keep its texture and drop the bytes.
  const TextureHandle t = Adopt(TextureFromSurface(_renderer, surface));
  if (t != kNoTexture) e.sizes.push_back({e.natural, t});
  e.bytes.clear();
  e.bytes.shrink_to_fit();
  SDL_FreeSurface(surface);
  return e;
}

PixelSize SdlRenderer::ImageSize(std::string_view path) { return File(path).natural; }

TextureHandle SdlRenderer::LoadTexture(std::string_view path, int width, int height) {
  FileEntry& e = File(path);
  if (!e.loaded) return kNoTexture;
  if (!e.svg) return e.sizes.empty() ? kNoTexture : e.sizes.front().second;
  return LoadSvg(path, e, width, height, false);
}

TextureHandle SdlRenderer::LoadTextureExact(std::string_view path, int width, int height) {
  FileEntry& e = File(path);
  if (!e.loaded) return kNoTexture;
  if (!e.svg) return e.sizes.empty() ? kNoTexture : e.sizes.front().second;
  return LoadSvg(path, e, width, height, true);
}

TextureHandle SdlRenderer::LoadSvg(std::string_view path, FileEntry& e, int width, int height, bool exactly) {
  // The SVG's size for the request, in proportion; unless asked exactly, any size up to the cache
  // step of its longer side will do.
  const float nw = static_cast<float>(std::max(1, e.natural.width));
  const float nh = static_cast<float>(std::max(1, e.natural.height));
  const bool wide = nw >= nh;
  float scale = 1.0f;
  if (exactly && (wide ? width : height) > 0) {
    scale = static_cast<float>(wide ? width : height) / (wide ? nw : nh);  // the other side is rounded
  } else if (width > 0 || height > 0) {
    scale = std::max(width / nw, height / nh);
  }
  const float longSide = (wide ? nw : nh) * scale;
  const int asked = std::max(1, static_cast<int>(exactly ? std::lround(longSide) : std::ceil(longSide - 1e-3f)));
  const int longStep = SizeStep(asked);
  auto sized = [&](int longSide) {
    const float s = static_cast<float>(longSide) / (wide ? nw : nh);
    return PixelSize{std::clamp(static_cast<int>(std::lround(nw * s)), 1, kMaxTextureSide),
                     std::clamp(static_cast<int>(std::lround(nh * s)), 1, kMaxTextureSide)};
  };
  // Any size from the one asked for up to its step will do; the smallest is the sharpest.
  const PixelSize exact = sized(std::min(asked, kMaxTextureSide));
  const PixelSize step = sized(longStep);
  TextureHandle best = kNoTexture;
  int bestLong = 0;
  const int shortest = wide ? exact.width : exact.height;
  const int longest = exactly ? shortest : longStep;
  for (const auto& [size, tex] : e.sizes) {
    const int l = wide ? size.width : size.height;
    if (l >= shortest && l <= longest && (best == kNoTexture || l < bestLong)) {
      best = tex;
      bestLong = l;
    }
  }
  if (best != kNoTexture) return best;
  // The first size of a picture is the one asked for, so a picture that keeps its size on screen
  // is copied pixel for pixel; later sizes (a picture that grows or shrinks) go in steps, so they
  // are not rasterised again every frame.
  const PixelSize want = e.sizes.empty() || exactly ? exact : step;
  const PixelSize screen = ScreenSize();
  if (_software && (want.width > screen.width || want.height > screen.height)) {
    // Larger than the screen: only what shows is rasterised, when it is first drawn.
    const TextureHandle t = Adopt(nullptr, &e, want);
    if (t != kNoTexture) e.sizes.push_back({want, t});
    return t;
  }
  std::string why;
  ++_rasterisations;
  // Asked exactly, the longer side decides: the rasteriser fits the picture into both sides, and a
  // shorter side rounded down would narrow the longer one.
  SDL_Surface* surface = DecodePicture(e.bytes, kMaxTextureSide, why, exactly && !wide ? 0 : want.width,
                                       exactly && wide ? 0 : want.height);
  if (!surface) {
    Log::Error("RENDER: [" + std::string(path) + "] Failed to rasterise SVG: " + why);
    if (e.sizes.empty()) e.loaded = false;  // a picture that never drew: not tried again every frame
    return kNoTexture;
  }
  const TextureHandle t = Adopt(TextureFromSurface(_renderer, surface));
  SDL_FreeSurface(surface);
  if (t != kNoTexture) e.sizes.push_back({want, t});
  return t;
}

TextureHandle SdlRenderer::LoadTextureFromMemory(std::span<const std::uint8_t> bytes, std::string_view key) {
  std::string cacheKey = "mem:" + std::string(key);
  auto it = _files.find(cacheKey);
  if (it != _files.end() && !it->second.sizes.empty()) return it->second.sizes.front().second;
  if (bytes.empty()) return kNoTexture;
  std::string why;
  SDL_Surface* surface = DecodePicture(bytes, kMaxTextureSide, why);
  if (!surface) {
    Log::Error("RENDER: [" + std::string(key) + "] Failed to read image bytes: " + why);
    return kNoTexture;
  }
  FileEntry& e = _files[cacheKey];
  e.loaded = true;
  e.natural = {surface->w, surface->h};
  const TextureHandle t = Adopt(TextureFromSurface(_renderer, surface));
  SDL_FreeSurface(surface);
  if (t != kNoTexture) e.sizes.push_back({e.natural, t});
  return t;
}

// ---- Text ----------------------------------------------------------------------------------------

TTF_Font* SdlRenderer::Font(const FontStyle& style) {
  if (!_ttfStarted) return nullptr;
  const int px = std::clamp(static_cast<int>(std::lround(style.size)), 1, 512);
  const int key = px * 2 + (style.bold ? 1 : 0);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  if (style.family != kFamily && !style.family.empty()) {
    static bool warned = false;
    if (!warned) Log::Warning("RENDER: [fonts] unknown family '" + style.family + "', using " + kFamily);
    warned = true;
  }
  const std::string path = FontFolder() + "/" + (style.bold ? kBoldFont : kRegularFont);
  TTF_Font* font = TTF_OpenFont(path.c_str(), px);
  if (!font) {
    static bool reported = false;  // once, not once per size
    if (!reported) Log::Error("RENDER: [fonts] cannot open " + path + ": " + TTF_GetError());
    reported = true;
  }
  _fonts[key] = font;
  return font;
}

Vector2 SdlRenderer::MeasureText(const FontStyle& font, std::string_view text) {
  TTF_Font* f = Font(font);
  if (!f) return {};
  if (text.empty()) return {0.0f, static_cast<float>(TTF_FontHeight(f))};
  _textKey.assign(text);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, _textKey.c_str(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

FontMetrics SdlRenderer::Metrics(const FontStyle& font) {
  TTF_Font* f = Font(font);
  if (!f) return {};
  return {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
          static_cast<float>(TTF_FontLineSkip(f))};
}

TextureHandle SdlRenderer::TextTexture(const FontStyle& style, std::string_view text) {
  const int px = std::clamp(static_cast<int>(std::lround(style.size)), 1, 512);
  _textKey.clear();
  _textKey.append(std::to_string(px)).append(style.bold ? "b|" : "r|").append(text);
  auto it = _texts.find(_textKey);
  if (it != _texts.end()) {
    it->second.lastUsed = _frame;
    return it->second.texture;
  }
  TTF_Font* f = Font(style);
  if (!f) return kNoTexture;
  const std::string key = _textKey;
  const std::string line(text);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
  TextureHandle t = kNoTexture;
  if (surface) {
    t = Adopt(TextureFromSurface(_renderer, surface));
    SDL_FreeSurface(surface);
  } else {
    Log::Error(std::string("RENDER: [fonts] Failed to render text: ") + TTF_GetError());
  }
  _texts[key] = TextEntry{t, _frame};
  return t;
}

void SdlRenderer::TrimTextCache() {
  if (_texts.size() <= kTextCacheLimit) return;
  // Drop what was not drawn in the last few frames; text that changes every frame (a counter)
  // otherwise piles up.
  for (auto it = _texts.begin(); it != _texts.end();) {
    if (it->second.lastUsed + 2 < _frame) {
      const TextureHandle t = it->second.texture;
      it = _texts.erase(it);
      if (Get(t)) {
        const std::uint32_t slot = (t & kSlotMask) - 1;
        DestroyTextures(_textures[slot]);
        _freeSlots.push_back(slot);
      }
    } else {
      ++it;
    }
  }
}

}  // namespace ka
