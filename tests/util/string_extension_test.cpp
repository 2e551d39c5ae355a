/*
 * Checks the string helpers: removing and collapsing white space, cutting at a separator,
 * truncating, reversing and testing for empty text. The text is UTF-8, and the cases mix one-byte
 * and longer characters to show that the helpers work on whole characters and not on bytes. Input
 * that cannot be processed, such as a missing separator, gives the text back unchanged.
 */
#include "util/string_extension.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace ka {
namespace {

struct Case {
  std::string in;
  std::string expected;
};

TEST(StringExtensionTest, WhiteSpaceIsUnicodeWhiteSpace) {
  const Case removed[] = {
      {"ca-app-pub 123\t456\r\n789", "ca-app-pub123456789"},
      {"   ", ""},
      {"", ""},
      {"a\vb\fc", "abc"},
      {"no\u00A0break\u3000ideographic\u2028line\u2029para\u2009thin\u0085next", "nobreakideographiclineparathinnext"},
      {"\u200Bzero-width\u180Estays", "\u200Bzero-width\u180Estays"},  // not white space
      {"été à", "étéà"},
  };
  for (const auto& c : removed) EXPECT_EQ(StringExtension::RemoveWhiteSpaces(c.in), c.expected) << c.in;

  // Any run of white space becomes one plain space, whatever characters it held. Runs at the ends
  // shrink in the same way but are not trimmed off.
  const Case collapsed[] = {
      {"a  \n\t b", "a b"},
      {"  a  ", " a "},
      {"a\u00A0\u00A0b\r\nc", "a b c"},
      {"single space kept", "single space kept"},
  };
  for (const auto& c : collapsed) {
    EXPECT_EQ(StringExtension::ConvertMultipleSpacesToSingleSpace(c.in), c.expected) << c.in;
  }
}

TEST(StringExtensionTest, RemoveSpecialCharactersTakesOnlyLineBreaksAndTabs) {
  // The no-break space and the vertical tab stay here, although RemoveWhiteSpaces takes both out.
  EXPECT_EQ(StringExtension::RemoveSpecialCharacters("a\nb\r\nc\td e\u00A0f\v"), "abcd e\u00A0f\v");
}

TEST(StringExtensionTest, CutAtFirstAndLastOccurrence) {
  struct CutCase {
    std::string str;
    std::string input;
    // The separator stays with the front part and is dropped from the back part: cutting "a/b/c"
    // at the first "/" gives "a/" and "b/c".
    std::string afterFirst;
    std::string beforeFirst;
    std::string afterLast;
    std::string beforeLast;
  };
  // A match at position 0 counts as no match, and this is judged for the occurrence in use. In
  // "/a/b" the first "/" is at 0, so nothing changes, while the last is at 2 and gives "/a/" and
  // "b". An empty separator changes nothing either.
  const CutCase cases[] = {
      {"abc/def", "/", "abc/", "def", "abc/", "def"},
      {"a/b/c", "/", "a/", "b/c", "a/b/", "c"},
      {"/abc", "/", "/abc", "/abc", "/abc", "/abc"},     // at position 0: unchanged
      {"/a/b", "/", "/a/b", "/a/b", "/a/", "b"},         // first at 0, last further on
      {"abc", "/", "abc", "abc", "abc", "abc"},          // missing: unchanged
      {"abc/", "/", "abc/", "", "abc/", ""},
      {"one--two--three", "--", "one--", "two--three", "one--two--", "three"},
      {"Kick.Update () (at kick.cs:42)", ")", "Kick.Update ()", " (at kick.cs:42)", "Kick.Update () (at kick.cs:42)", ""},
      {"日本/語/です", "/", "日本/", "語/です", "日本/語/", "です"},
      {"", "/", "", "", "", ""},
      {"abc", "", "abc", "abc", "abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.str + " | " + c.input);
    EXPECT_EQ(StringExtension::RemoveEverythingAfterFirst(c.str, c.input), c.afterFirst);
    EXPECT_EQ(StringExtension::RemoveEverythingBeforeFirst(c.str, c.input), c.beforeFirst);
    EXPECT_EQ(StringExtension::RemoveEverythingAfterLast(c.str, c.input), c.afterLast);
    EXPECT_EQ(StringExtension::RemoveEverythingBeforeLast(c.str, c.input), c.beforeLast);
  }
}

TEST(StringExtensionTest, TruncateAfterIndexCountsCharacters) {
  struct TruncCase {
    std::string str;
    // Index of the last character kept, so 2 keeps three characters and any negative index keeps
    // none.
    int index;
    std::string expected;
  };
  // INT_MAX is included because the count to keep is index + 1, which would overflow an int. In
  // the emoji case, index 1 keeps two characters that take six bytes.
  const TruncCase cases[] = {
      {"abcdef", 2, "abc"},  {"abc", 2, "abc"},   {"abcd", 2, "abc"},   {"ab", 2, "ab"},
      {"", 0, ""},           {"abc", -1, ""},     {"abc", -5, ""},      {"abc", INT_MAX, "abc"},
      {"日本語です", 1, "日本"}, {"é😀ab", 1, "é😀"}, {"日本語", 2, "日本語"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StringExtension::TruncateAfterIndex(c.str, c.index), c.expected) << c.str << " @" << c.index;
  }
}

TEST(StringExtensionTest, ReverseKeepsCharactersWhole) {
  // Reversing byte by byte would tear "é" apart, so whole sequences are moved. The literal after
  // \xFF is split because a and b are hex digits and would be read as part of the escape.
  const Case cases[] = {
      {"abc", "cba"},
      {"", ""},
      {"héllo", "olléh"},
      {"a😀b€", "€b😀a"},
      {"\xFF" "ab", "ba\xFF"},          // a stray byte travels as one unit
      {"x\xE2\x82", "\x82\xE2x"},       // a cut-off sequence too, byte by byte
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtension::Reverse(c.in), c.expected) << c.in;
}

TEST(StringExtensionTest, IsNullOrEmpty) {
  // The typed variable passes a null C string; the other calls cover empty and filled text in both
  // string types.
  const char* missing = nullptr;
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(missing));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
  EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
  // A lone space counts as content, so white space is not treated as empty.
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
  EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string("a")));
}

}  // namespace
}  // namespace ka
