// Pictures built byte by byte: whole PNGs of one colour, and PNGs that lie about themselves the
// way a hostile server's do (chunks that run past the end, giant headers).
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ka::test {

inline std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

/// One PNG chunk: length, type, data and CRC.
inline std::string Chunk(std::string_view type, std::string_view data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::string_view part : {type, data}) {
    for (char c : part) {
      crc ^= static_cast<std::uint8_t>(c);
      for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return Be32(static_cast<std::uint32_t>(data.size())) + std::string(type) + std::string(data) + Be32(~crc);
}

inline const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);

/// An 8-bit RGBA header chunk.
inline std::string Ihdr(std::uint32_t width, std::uint32_t height) {
  return Chunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x06\x00\x00\x00", 5));
}

/// A whole PNG of one colour, its pixels in a stored (uncompressed) zlib stream; at most 64 KB of
/// pixels.
inline std::string SolidPng(int width, int height, std::array<std::uint8_t, 4> rgba) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) raw.append(reinterpret_cast<const char*>(rgba.data()), 4);
  }
  std::uint32_t a = 1, b = 0;
  for (char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  const auto n = static_cast<std::uint16_t>(raw.size());
  std::string z("\x78\x01\x01", 3);
  z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
        static_cast<char>((~n >> 8) & 0xFF)};
  z += raw + Be32((b << 16) | a);
  return kPngSignature + Ihdr(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)) + Chunk("IDAT", z) +
         Chunk("IEND", "");
}

/// The file that hung the game: the signature, a 1x1 IHDR, and a tEXt chunk that claims 64 bytes
/// but holds 2. libpng, reading nothing past the end, parsed the tEXt header again for ever.
inline const std::string k43BytePng(
    "\x89PNG\r\n\x1a\n"
    "\x00\x00\x00\x0d" "IHDR" "\x00\x00\x00\x01" "\x00\x00\x00\x01" "\x08\x06\x00\x00\x00" "\x1f\x15\xc4\x89"
    "\x00\x00\x00\x40" "tEXt" "ab",
    43);

/// A PNG whose chunks are whole but whose header claims `width` x `height` pixels it does not hold.
inline std::string GiantPng(std::uint32_t width, std::uint32_t height) {
  return kPngSignature + Ihdr(width, height) + Chunk("IDAT", std::string("\x78\x01", 2)) + Chunk("IEND", "");
}

struct HostilePicture {
  const char* name;
  std::string bytes;
  const char* why;  // part of the reason it is refused for
};

/// PNGs no decoder may be handed, each with the reason CheckPicture gives.
inline std::vector<HostilePicture> HostilePictures() {
  const std::string good = SolidPng(4, 4, {255, 0, 0, 255});
  const std::size_t idat = good.find("IDAT") - 4;
  std::string longIdat = good;
  longIdat.replace(idat, 4, Be32(1000));
  return {
      {"the 43-byte file", k43BytePng, "the tEXt chunk at byte 33 claims 64 bytes but holds 2"},
      {"IDAT longer than the file", longIdat, "the IDAT chunk at byte 33 claims 1000 bytes"},
      {"cut inside its IDAT", good.substr(0, idat + 20), "claims"},
      {"no IEND", good.substr(0, good.size() - 12), "before its IEND chunk"},
      {"16000x16000 pixels", GiantPng(16000, 16000), "16000x16000 pixels, more than"},
      {"IHDR not first", kPngSignature + Chunk("tEXt", "a") + good.substr(8), "does not start with a 13-byte IHDR"},
      {"a chunk type of no letters", kPngSignature + Ihdr(4, 4) + Be32(0) + std::string(8, '\0'), "no chunk type at byte 33"},
      {"an IHDR of no size", kPngSignature + Ihdr(0, 4) + Chunk("IEND", ""), "gives no size"},
      {"the signature alone", kPngSignature, "ends at byte 8"},
  };
}

}  // namespace ka::test
