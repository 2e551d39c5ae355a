// Base64: the standard alphabet with '=' padding (OpenSSL's block coder).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ka {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  /// The decoded bytes, or nullopt for text that is not standard Base64. White space anywhere is
  /// ignored, as line-wrapped Base64 has it.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace ka
