// DecodePicture and its reader: SDL_image over checked, in-memory bytes.
#include "platform/render/sdl_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/render/picture_check.h"

namespace ka {

namespace {

struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  // Stays within 0..size: seek refuses anything outside and read advances only by what it copied,
  // so `size - at` cannot wrap.
  std::size_t at = 0;
};

Reader& ReaderOf(SDL_RWops* rw) { return *static_cast<Reader*>(rw->hidden.unknown.data1); }

}  // namespace

SDL_RWops* OpenPictureReader(std::span<const std::uint8_t> bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // Freed by the close callback, so the stream must end with SDL_RWclose; SDL_FreeRW alone would
  // leak it.
  rw->hidden.unknown.data1 = new Reader{bytes.data(), bytes.size()};
  rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(ReaderOf(ctx).size); };
  rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
    Reader& r = ReaderOf(ctx);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(r.at)
                                                                           : static_cast<Sint64>(r.size);
    // Compares without adding first, so a huge offset cannot overflow. With 100 bytes and `at` 40,
    // RW_SEEK_CUR accepts -40 to 60; the end itself is valid, and a refused seek leaves `at`
    // unchanged.
    if (offset < -base || offset > static_cast<Sint64>(r.size) - base) return SDL_SetError("seek outside the picture");
    r.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(r.at);
  };
  rw->read = [](SDL_RWops* ctx, void* out, size_t size, size_t count) -> size_t {
    Reader& r = ReaderOf(ctx);
    // Also keeps the division by `size` below from dividing by zero.
    if (size == 0 || count > SIZE_MAX / size) return 0;
    const std::size_t wanted = size * count;
    const std::size_t got = std::min(wanted, r.size - r.at);
    if (got > 0) std::memcpy(out, r.data + r.at, got);
    if (got < wanted) std::memset(static_cast<std::uint8_t*>(out) + got, 0, wanted - got);
    r.at += got;
    // Counts whole items, though `at` moved by bytes: with 10 bytes left, 3 items of 4 copy 10,
    // zero 2 and return 2.
    return got / size;
  };
  rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* ctx) -> int {
    delete static_cast<Reader*>(ctx->hidden.unknown.data1);
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

SDL_Surface* DecodePicture(std::span<const std::uint8_t> bytes, int maxSide, std::string& why, int width, int height) {
  const PixelSize size = CheckPicture(bytes, maxSide, &why);
  if (size.width <= 0) return nullptr;
  // CheckPicture sees only the picture's own size, so the requested one needs its own limit.
  if (width > maxSide || height > maxSide) {
    why = "asked for " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
          std::to_string(maxSide) + " on a side";
    return nullptr;
  }
  SDL_RWops* rw = OpenPictureReader(bytes);
  if (!rw) {
    why = SDL_GetError();
    return nullptr;
  }
  // The decoder of the format CheckPicture found, never SDL_image's guess among all it knows.
  const bool png = bytes[0] == 0x89;
  // Only the SVG path uses the requested size; one side given as 0 follows from the other in
  // proportion.
  SDL_Surface* surface = png ? IMG_LoadPNG_RW(rw) : IMG_LoadSizedSVG_RW(rw, width, height);
  // Neither loader closes the stream, so this runs on failure too. The surface has its own pixels
  // and does not need `bytes` afterwards.
  SDL_RWclose(rw);
  if (!surface) why = IMG_GetError();
  return surface;
}

}  // namespace ka
