// StringExtension: cleaning and cutting UTF-8 texts. Every operation returns a new text.
// Lengths, indices and reversal count whole characters (code points), so a cut or reversed text
// is still valid UTF-8. Bytes that are not valid UTF-8 pass through, each counted as one character.
// White space is Unicode white space: tab to carriage return, U+0085, and the space, line and
// paragraph separators.
#pragma once
#include <string>
#include <string_view>

namespace ka {

class StringExtension {
 public:
  /// Every white-space character removed.
  static std::string RemoveWhiteSpaces(std::string_view str);
  /// Every "\n", "\r" and "\t" removed; nothing else is touched.
  static std::string RemoveSpecialCharacters(std::string_view str);
  /// Each run of white space (line breaks and tabs included) becomes one space.
  static std::string ConvertMultipleSpacesToSingleSpace(std::string_view str);

  /// The text up to and including the first `input`; unchanged when `input` is missing or at 0.
  static std::string RemoveEverythingAfterFirst(std::string_view str, std::string_view input);
  /// The text after the first `input`; unchanged when `input` is missing or at 0.
  static std::string RemoveEverythingBeforeFirst(std::string_view str, std::string_view input);
  /// The text up to and including the last `input`; unchanged when `input` is missing or at 0.
  static std::string RemoveEverythingAfterLast(std::string_view str, std::string_view input);
  /// The text after the last `input`; unchanged when `input` is missing or at 0.
  static std::string RemoveEverythingBeforeLast(std::string_view str, std::string_view input);

  /// Characters 0 to `index` when `index` + 1 is below the length, else the text unchanged.
  static std::string TruncateAfterIndex(std::string_view str, int index);
  /// The characters in reverse order.
  static std::string Reverse(std::string_view str);

  /// True for a missing (null) or empty text.
  static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
  static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
};

}  // namespace ka
