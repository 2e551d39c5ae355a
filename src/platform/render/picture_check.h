// CheckPicture: the gate every picture passes before it reaches the decoder, whether it came from
// the network (promoted games' icons, the web banner's picture) or from our own files.
//
// The decoder (libpng under SDL_image) trusts the bytes it is given: a chunk whose length runs past
// the end of the buffer made it read nothing, parse the stale header again and warn about the same
// chunk for ever; a small file may also claim a picture that takes gigabytes to decode. So the
// bytes are walked here first, without decoding anything.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/renderer.h"

namespace ka {

/// The largest side of a picture the renderer decodes (and of its textures).
inline constexpr int kMaxPictureSide = 4096;

/// The own size of the picture in `bytes`, or an empty size (and the reason in `why`) when it must
/// not be decoded. A PNG passes when its chunks, from the IHDR first to the IEND, each fit with
/// their length plus 12 bytes inside the buffer; an SVG when its root tag gives a size (width and
/// height, or the viewBox). Either way neither side may exceed `maxSide`.
PixelSize CheckPicture(std::span<const std::uint8_t> bytes, int maxSide, std::string* why = nullptr);

/// The root tag of an SVG's text, as the picture check and the renderer's cropping read it.
struct SvgRootTag {
  struct Attribute {
    std::string_view name;
    std::string_view value;  // without its quotes
    std::string_view text;   // name="value" as written
  };
  std::size_t open = 0;   // where "<svg" starts
  std::size_t close = 0;  // where its ">" is
  std::vector<Attribute> attributes;  // in order
  /// False when an attribute could not be read; the attributes before it are kept.
  bool complete = true;

  /// The value of the first attribute named `name`, or empty.
  std::string_view Value(std::string_view name) const;
  /// Up to four numbers of the viewBox (separated by spaces or commas) into `box`; how many.
  int ViewBox(std::array<float, 4>& box) const;
};

/// The first "<svg" tag of `text`, or nullopt when there is none (or it never closes).
std::optional<SvgRootTag> ReadSvgRootTag(std::string_view text);

}  // namespace ka
