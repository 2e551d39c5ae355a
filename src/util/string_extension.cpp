#include "util/string_extension.h"

#include <cstddef>
#include <cstdint>

namespace ka {
namespace {

constexpr char32_t kNotACharacter = 0xFFFFFFFF;

struct Utf8Char {
  char32_t code;     // kNotACharacter for a byte that does not start a valid sequence
  std::size_t size;  // bytes taken, at least 1
};

// Decodes the character at `i`; rejects overlong forms, surrogates and code points past U+10FFFF.
Utf8Char DecodeAt(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) return {b0, 1};
  std::size_t size = 0;
  char32_t code = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    size = 2, code = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    size = 3, code = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    size = 4, code = b0 & 0x07, min = 0x10000;
  } else {
    return {kNotACharacter, 1};
  }
  if (i + size > s.size()) return {kNotACharacter, 1};
  for (std::size_t k = 1; k < size; ++k) {
    const std::uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return {kNotACharacter, 1};
    code = (code << 6) | (b & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {kNotACharacter, 1};
  return {code, size};
}

bool IsWhiteSpace(char32_t c) {
  switch (c) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x0020: case 0x0085: case 0x00A0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Copies `str` with every run of white space replaced by `replacement`.
std::string ReplaceWhiteSpaceRuns(std::string_view str, std::string_view replacement) {
  std::string out;
  out.reserve(str.size());
  bool inRun = false;
  for (std::size_t i = 0; i < str.size();) {
    const Utf8Char c = DecodeAt(str, i);
    if (IsWhiteSpace(c.code)) {
      if (!inRun) out.append(replacement);
      inRun = true;
    } else {
      out.append(str.substr(i, c.size));
      inRun = false;
    }
    i += c.size;
  }
  return out;
}

}  // namespace

std::string StringExtension::RemoveWhiteSpaces(std::string_view str) { return ReplaceWhiteSpaceRuns(str, ""); }

std::string StringExtension::RemoveSpecialCharacters(std::string_view str) {
  // These are ASCII bytes, which never occur inside a multi-byte UTF-8 sequence.
  std::string out;
  out.reserve(str.size());
  for (const char c : str) {
    if (c != '\n' && c != '\r' && c != '\t') out.push_back(c);
  }
  return out;
}

std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view str) {
  return ReplaceWhiteSpaceRuns(str, " ");
}

// A UTF-8 needle found in UTF-8 text always starts on a character boundary, so byte positions
// stand in for character positions here; position 0 is the same in both.
std::string StringExtension::RemoveEverythingAfterFirst(std::string_view str, std::string_view input) {
  const std::size_t p = str.find(input);
  if (p == 0 || p == std::string_view::npos) return std::string(str);
  return std::string(str.substr(0, p + input.size()));
}

std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view str, std::string_view input) {
  const std::size_t p = str.find(input);
  if (p == 0 || p == std::string_view::npos) return std::string(str);
  return std::string(str.substr(p + input.size()));
}

std::string StringExtension::RemoveEverythingAfterLast(std::string_view str, std::string_view input) {
  if (input.empty()) return std::string(str);  // an empty separator cuts nothing, as with the first
  const std::size_t q = str.rfind(input);
  if (q == 0 || q == std::string_view::npos) return std::string(str);
  return std::string(str.substr(0, q + input.size()));
}

std::string StringExtension::RemoveEverythingBeforeLast(std::string_view str, std::string_view input) {
  if (input.empty()) return std::string(str);  // an empty separator cuts nothing, as with the first
  const std::size_t q = str.rfind(input);
  if (q == 0 || q == std::string_view::npos) return std::string(str);
  return std::string(str.substr(q + input.size()));
}

std::string StringExtension::TruncateAfterIndex(std::string_view str, int index) {
  const long long keep = static_cast<long long>(index) + 1;  // no overflow at the int maximum
  if (keep <= 0) return {};
  std::size_t bytes = 0;
  for (long long n = 0; n < keep; ++n) {
    if (bytes >= str.size()) return std::string(str);  // index + 1 is not below the length
    bytes += DecodeAt(str, bytes).size;
  }
  if (bytes >= str.size()) return std::string(str);
  return std::string(str.substr(0, bytes));
}

std::string StringExtension::Reverse(std::string_view str) {
  std::string out(str.size(), '\0');
  std::size_t end = str.size();
  for (std::size_t i = 0; i < str.size();) {
    const std::size_t size = DecodeAt(str, i).size;
    end -= size;
    str.copy(out.data() + end, size, i);
    i += size;
  }
  return out;
}

}  // namespace ka
