// DecodePicture: the one way the SDL backend turns picture bytes into pixels. The bytes pass
// CheckPicture first, and the decoder reads them from memory through a reader that fails on a
// short read, so neither a lying chunk length nor a giant header reaches SDL_image unchecked.
#pragma once
#include <cstdint>
#include <span>
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace ka {

/// A read-only SDL_RWops over exactly `bytes` (not copied: they must outlive it). A read past the
/// end returns short and fills the rest of the caller's buffer with zeros. SDL_image's PNG reader
/// ignores what a read returns, and libpng, handed the unchanged buffer, parsed the previous chunk
/// header again for ever; zeros are no chunk type, so libpng stops with an error instead.
SDL_RWops* OpenPictureReader(std::span<const std::uint8_t> bytes);

/// The picture in `bytes` as a new surface (the caller frees it): a PNG at its own size, an SVG
/// rasterised at `width` x `height` (0 for both: its own size). Checked by CheckPicture against
/// `maxSide` first, and so is the size asked for; nullptr and the reason in `why` when the bytes
/// are refused or do not decode.
SDL_Surface* DecodePicture(std::span<const std::uint8_t> bytes, int maxSide, std::string& why, int width = 0,
                           int height = 0);

}  // namespace ka
