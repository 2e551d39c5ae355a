// Url: percent-encoding for data placed in a URL's query.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace ka {

class Url {
 public:
  /// Escapes every byte but the unreserved characters A-Z a-z 0-9 - _ . ~ as %XX (upper-case
  /// hex), so Base64's '+', '/' and '=' survive a query string.
  static std::string Escape(std::string_view text);
  /// Undoes %XX escapes; with `plusIsSpace` (form encoding) '+' reads as a space. Nullopt for a
  /// '%' not followed by two hex digits.
  static std::optional<std::string> Unescape(std::string_view text, bool plusIsSpace = false);
};

}  // namespace ka
