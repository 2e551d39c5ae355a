#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ka {
namespace {

// One span as "text|#rrggbbaa|b|size" (colour "-" for the text's own, b "b" or "-").
std::string Describe(const RichTextSpan& s) {
  std::string c = "-";
  if (s.hasColor) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", Color::ToByte(s.color.r), Color::ToByte(s.color.g),
                  Color::ToByte(s.color.b), Color::ToByte(s.color.a));
    c = buf;
  }
  char size[16];
  std::snprintf(size, sizeof size, "%g", s.size);
  return s.text + "|" + c + "|" + (s.bold ? "b" : "-") + "|" + size;
}

std::vector<std::string> Spans(const std::string& text) {
  std::vector<std::string> out;
  for (const RichTextSpan& s : RichText::Parse(text, 10.0f, false)) out.push_back(Describe(s));
  return out;
}

TEST(RichTextTest, ParsesTheMarkupTheGameWrites) {
  struct Case {
    const char* text;
    std::vector<std::string> spans;
  };
  const Case cases[] = {
      {"plain", {"plain|-|-|10"}},
      {"Would you like to <#F95B5BFF>exit the game</color>?",
       {"Would you like to |-|-|10", "exit the game|#f95b5bff|-|10", "?|-|-|10"}},
      {"<b>FPS: 60</b> ok", {"FPS: 60|-|b|10", " ok|-|-|10"}},
      {"a<size=4.5>small</size>b", {"a|-|-|10", "small|-|-|4.5", "b|-|-|10"}},
      // Left open: runs to the end.
      {"<#C3C3C3FF><size=4.5>OS: Linux\nCPU", {"OS: Linux\nCPU|#c3c3c3ff|-|4.5"}},
      {"<b>bold to the end", {"bold to the end|-|b|10"}},
      // Nesting: the inner colour ends, the outer one carries on.
      {"<#FF0000FF>r<#00FF00FF>g</color>r</color>", {"r|#ff0000ff|-|10", "g|#00ff00ff|-|10", "r|#ff0000ff|-|10"}},
      // Short and long hex forms, and the color= form.
      {"<#F00>x", {"x|#ff0000ff|-|10"}}, {"<#0F08>x", {"x|#00ff0088|-|10"}},
      {"<color=#00FF00>x</color>", {"x|#00ff00ff|-|10"}},
      // Relative sizes.
      {"<size=50%>x", {"x|-|-|5"}}, {"<size=+2>x", {"x|-|-|12"}}, {"<size=1.5em>x", {"x|-|-|15"}},
      // Not tags of ours: shown as written.
      {"1 < 2 > 0", {"1 < 2 > 0|-|-|10"}}, {"<i>x</i>", {"<i>x</i>|-|-|10"}}, {"<#12345>x", {"<#12345>x|-|-|10"}},
      {"<size=big>x", {"<size=big>x|-|-|10"}}, {"<b", {"<b|-|-|10"}}, {"a<<b>c", {"a<|-|-|10", "c|-|b|10"}},
      // A stray closing tag is taken and shows nothing.
      {"x</color>y</b>", {"xy|-|-|10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Spans(c.text), c.spans);
  }
}

TEST(RichTextTest, WithoutMarkupTagsAreText) {
  const auto spans = RichText::Parse("<b>x</b>", 10.0f, true, false);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "<b>x</b>");
  EXPECT_TRUE(spans[0].bold);
  EXPECT_EQ(RichText::StripTags("Get <#FFD700FF>50 coins</color>!"), "Get 50 coins!");
}

TEST(RichTextTest, ParsingIntoKeptSpansGivesWhatAFreshParseGives) {
  // Longer and shorter texts in turn, so kept spans are reused, added and dropped.
  const char* texts[] = {
      "<#FF0000FF>a long red run of text</color> then <b>bold</b> and <size=5>small</size>",
      "12",
      "<b>x</b>",
      "<#FF0000FF>r<#00FF00FF>g</color>r</color> plain <b>b</b> <size=+2>big</size> tail",
      "",
      "no tags but long enough to need its own storage",
  };
  std::vector<RichTextSpan> kept;
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* text : texts) {
      for (const bool markup : {true, false}) {
        RichText::Parse(text, 10.0f, false, markup, kept);
        std::vector<std::string> got, fresh;
        for (const RichTextSpan& s : kept) got.push_back(Describe(s));
        for (const RichTextSpan& s : RichText::Parse(text, 10.0f, false, markup)) fresh.push_back(Describe(s));
        EXPECT_EQ(got, fresh) << text << (markup ? "" : " (no markup)");
      }
    }
  }
}

}  // namespace
}  // namespace ka
