// Pictures come from the network (promoted games' icons): any bytes must either read as a picture
// with a sane size or be refused, both by our header reader and by the texture loader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/headless_surface.h"
#include "platform/render/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::unique_ptr<ka::HeadlessSurface> surface = [] {
    ka::Log::SetEcho(false);
    return ka::HeadlessSurface::Create(64, 64);
  }();
  const std::span<const std::uint8_t> bytes(data, size);
  const ka::PixelSize header = ka::ReadImageSize(bytes);
  if (header.width < 0 || header.height < 0 || (header.width == 0) != (header.height == 0)) std::abort();

  if (ka::Sprite* s = ka::Sprite::Create("fuzz", std::vector<std::uint8_t>(data, data + size))) {
    if (s->rect().width <= 0.0f || s->rect().height <= 0.0f) std::abort();
  }
  ka::Sprite::UnloadAll();

  // Only PNG goes to the decoder: that is what the network hands us.
  static constexpr std::uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
  if (surface && size >= 8 && std::equal(kPng, kPng + 4, data)) {
    ka::SdlRenderer& r = surface->renderer();
    const ka::TextureHandle t = r.LoadTextureFromMemory(bytes, "fuzz");
    const ka::PixelSize s = r.TextureSize(t);
    if (t != ka::kNoTexture && (s.width <= 0 || s.height <= 0)) std::abort();
    r.ReleaseTexture(t);
  }
  return 0;
}
