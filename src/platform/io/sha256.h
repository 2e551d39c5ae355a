// Sha256: SHA-256 digests (OpenSSL), as the save file's content hash writes them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ka {

class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  static Digest Hash(std::string_view bytes);
  /// The digest as 64 lower-case hexadecimal digits.
  static std::string Hex(std::string_view bytes);
};

}  // namespace ka
