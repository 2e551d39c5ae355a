/*
 * Renders the icon and banner PNGs in memory. For each game, Bake rasterises the SVG once at icon
 * size, encodes that surface as the icon, then scales the same surface into the banner, where
 * later drawing covers earlier drawing. Encoding goes through an SDL stream that appends to a
 * string, so no temporary file is needed. Surfaces and fonts sit in owning pointers and are
 * released on early returns too; the fonts are closed when Bake returns, which must happen before
 * SDL_ttf is shut down.
 */
#include "art_baker.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>
#include <string_view>

#include "ad_service.h"
#include "platform/math/color.h"

namespace ka::adservice {

namespace {

struct SurfaceDeleter { void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); } };
struct FontDeleter { void operator()(TTF_Font* f) const { TTF_CloseFont(f); } };
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

// An SDL_RWops that appends what is written to a string (IMG_SavePNG_RW writes through it).
SDL_RWops* StringWriter(std::string* out) {
  // The stream borrows the string, which must stay alive until the stream is closed.
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size()); };
  // Writing only appends, so the position is always the end. A zero offset from the current
  // position or the end reports the size, which is how SDL_RWtell asks; other requests fail with
  // -1.
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    const auto size = static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL2 expects the number of objects back, not bytes: size 4 and count 10 append 40 bytes and
  // return 10.
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int { SDL_FreeRW(ctx); return 0; };
  return rw;
}

std::optional<std::string> EncodePng(SDL_Surface* surface) {
  std::string png;
  SDL_RWops* rw = StringWriter(&png);
  // The final 1 hands the stream over to be closed by the call, which frees it through the close
  // callback; the string stays here.
  if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) return std::nullopt;
  return png;
}

Surface LoadSvg(const std::string& path, int width, int height) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  Surface raw{IMG_LoadSizedSVG_RW(rw, width, height)};
  // The sized SVG loader does not close its stream, so it is closed here before the result is
  // tested, on success and failure alike.
  SDL_RWclose(rw);
  if (!raw) return nullptr;
  // Conversion gives the icon a known 32-bit layout with alpha, whatever the loader produced.
  return Surface{SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0)};
}

// "#RRGGBB", as the catalogue checked it.
SDL_Color ParseColor(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  const ka::Color c = ka::Color::FromHex(hex).value_or(ka::Color::black());
  return SDL_Color{ka::Color::ToByte(c.r), ka::Color::ToByte(c.g), ka::Color::ToByte(c.b), 255};
}

void Fill(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
  SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& text, SDL_Color color, int x, int y) {
  // A null font is the normal case of baking without text, so drawing is skipped and not treated
  // as an error.
  if (!font) return;
  Surface t{TTF_RenderUTF8_Blended(font, text.c_str(), color)};
  if (!t) return;
  SDL_Rect at{x, y, t->w, t->h};
  SDL_BlitSurface(t.get(), nullptr, target, &at);
}

std::optional<std::string> MakeBanner(const CatalogueGame& game, SDL_Surface* icon, TTF_Font* big, TTF_Font* small) {
  Surface s{SDL_CreateRGBSurfaceWithFormat(0, ArtBaker::kBannerWidth, ArtBaker::kBannerHeight, 32, SDL_PIXELFORMAT_RGBA32)};
  if (!s) return std::nullopt;
  const SDL_Color bg = ParseColor(game.color);
  // Each channel is halved with integer division: 200, 100, 51 becomes 100, 50, 25.
  const SDL_Color dark{static_cast<Uint8>(bg.r / 2), static_cast<Uint8>(bg.g / 2), static_cast<Uint8>(bg.b / 2), 255};
  Fill(s.get(), {0, 0, ArtBaker::kBannerWidth, ArtBaker::kBannerHeight}, bg);
  Fill(s.get(), {0, ArtBaker::kBannerHeight - 4, ArtBaker::kBannerWidth, 4}, dark);
  // The icon starts at 4 and is 42 high, so it ends at 46, exactly where the dark strip begins (50
  // - 4).
  SDL_Rect iconAt{4, 4, 42, 42};
  // Blending lets the banner's background show through the transparent parts of the icon.
  SDL_SetSurfaceBlendMode(icon, SDL_BLENDMODE_BLEND);
  SDL_BlitScaled(icon, nullptr, s.get(), &iconAt);
  DrawText(s.get(), big, game.name, SDL_Color{255, 255, 255, 255}, 54, 4);
  DrawText(s.get(), small, "Free on your store - tap to play", SDL_Color{230, 230, 230, 255}, 54, 28);
  // Painted after the name and the tagline, so text that runs under the button is covered; the
  // button's own label has to follow.
  Fill(s.get(), {252, 11, 62, 28}, SDL_Color{255, 210, 63, 255});
  DrawText(s.get(), small, "PLAY", SDL_Color{30, 30, 30, 255}, 268, 18);
  return EncodePng(s.get());
}

}  // namespace

std::optional<std::map<std::string, std::string>> ArtBaker::Bake(const GameCatalogue& catalogue,
                                                                const std::string& artDir,
                                                                const std::string& fontPath,
                                                                std::string& error) {
  Font big, small;
  // TTF_Init runs only if the library is not up yet. If it fails, or a font does not open, the
  // pointers stay null and DrawText does nothing.
  if (!fontPath.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
    big.reset(TTF_OpenFont(fontPath.c_str(), 16));
    small.reset(TTF_OpenFont(fontPath.c_str(), 11));
  }
  std::map<std::string, std::string> pictures;
  for (const CatalogueGame& game : catalogue.games()) {
    const std::string svg = artDir + "/" + game.art + ".svg";
    Surface icon = LoadSvg(svg, kIconSize, kIconSize);
    if (!icon) {
      error = "cannot rasterise " + svg + ": " + IMG_GetError();
      return std::nullopt;
    }
    auto iconPng = EncodePng(icon.get());
    auto bannerPng = MakeBanner(game, icon.get(), big.get(), small.get());
    // One failed picture abandons the whole set, so a returned map has an icon and a banner for
    // each game.
    if (!iconPng || !bannerPng) {
      error = "cannot encode the pictures of " + game.art + ": " + IMG_GetError();
      return std::nullopt;
    }
    // The keys depend on the art name alone: if two games share one, the later game's pictures
    // replace the earlier ones.
    pictures[AdService::IconPath(game)] = std::move(*iconPng);
    pictures[AdService::BannerPath(game)] = std::move(*bannerPng);
  }
  return pictures;
}

}  // namespace ka::adservice
