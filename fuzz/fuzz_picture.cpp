// Pictures come from the network (promoted games' icons, the web banner's picture): any bytes must
// either pass CheckPicture with a size within the caller's bound or be refused with a reason, and
// the decode the game then runs must end, with a picture of the checked size or with nothing.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/headless_surface.h"
#include "platform/render/picture_check.h"
#include "platform/render/sdl_picture.h"
#include "platform/render/sprite.h"

namespace {

// The icon's bound: what the game accepts from the network, and keeps each run fast.
constexpr int kMaxSide = 1024;

bool SameSize(ka::PixelSize a, ka::PixelSize b) { return a.width == b.width && a.height == b.height; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<ka::HeadlessSurface> surface = [] {
    ka::Log::SetEcho(false);
    return ka::HeadlessSurface::Create(64, 64);
  }();
  const std::span<const std::uint8_t> bytes(data, size);

  std::string why;
  const ka::PixelSize checked = ka::CheckPicture(bytes, kMaxSide, &why);
  const bool passed = checked.width > 0;
  if (passed == !why.empty()) std::abort();  // a reason exactly when refused
  if (passed && (checked.height <= 0 || checked.width > kMaxSide || checked.height > kMaxSide)) std::abort();
  // A bound only ever narrows: what passes a small bound passes a larger one, at the same size.
  if (passed && !SameSize(ka::CheckPicture(bytes, ka::kMaxPictureSide), checked)) std::abort();

  // Only PNG comes from the network; past the check it goes where the game sends it.
  static constexpr std::uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
  const bool png = size >= 8 && std::equal(kPng, kPng + 4, data);
  if (passed && png) {
    if (ka::Sprite* s = ka::Sprite::Create("fuzz", std::vector<std::uint8_t>(data, data + size))) {
      if (!SameSize(s->imageSize(), checked)) std::abort();
    }
    ka::Sprite::UnloadAll();
    if (surface) {
      ka::SdlRenderer& r = surface->renderer();
      const ka::TextureHandle t = r.LoadTextureFromMemory(bytes, "fuzz");
      if (t != ka::kNoTexture && !SameSize(r.TextureSize(t), checked)) std::abort();
      r.ReleaseTexture(t);
    }
  }

  // The reader alone, before any check: a small PNG header over bytes that may lie in every chunk
  // after it must still end in a decode or an error, never a loop (libFuzzer's -timeout sees one).
  if (png && size >= 24) {
    auto be = [&](std::size_t i) {
      return (std::uint32_t{data[i]} << 24) | (std::uint32_t{data[i + 1]} << 16) | (std::uint32_t{data[i + 2]} << 8) |
             std::uint32_t{data[i + 3]};
    };
    if (be(16) <= 256 && be(20) <= 256) {
      if (SDL_RWops* rw = ka::OpenPictureReader(bytes)) {
        SDL_FreeSurface(IMG_LoadPNG_RW(rw));
        SDL_RWclose(rw);
      }
    }
  }
  return 0;
}
