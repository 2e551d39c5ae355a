#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/content_size_fitter.h"
#include "testkit/ui_fixture.h"

namespace ka {
namespace {

// Without a renderer, text is measured with DejaVu Sans' average proportions: 0.55 of the font
// size per character, lines 1.17 of it apart. Size 20 gives 11 units a character, 23.4 a line.
class TextTest : public test::UITestKit {
 protected:
  TextTest() : canvas(MakeCanvas()) {}
  Text& MakeText(const std::string& s, Vector2 size) {
    RectTransform& rt = MakeRect(canvas, "Text", size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetFontSize(20);
    t.SetText(s);
    return t;
  }
  static std::vector<std::string> Lines(const Text& t) {
    std::vector<std::string> out;
    for (const auto& line : t.LaidOut().lines) {
      std::string s;
      for (const auto& run : line.runs) s += run.text;
      out.push_back(s);
    }
    return out;
  }
  GameObject& canvas;
};

TEST_F(TextTest, WrapsBetweenWordsAndBreaksWordsLongerThanTheLine) {
  Text& t = MakeText("one two three", {100, 100});  // 9 characters fit a line
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"one two ", "three"}));
  t.SetText("abcdefghijklmnop");
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"abcdefghi", "jklmnop"}));
  t.SetText("line\n\nbreaks");
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"line", "", "breaks"}));
  t.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
  t.SetText("one two three");
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"one two three"}));
}

TEST_F(TextTest, AWordIsNotSplitWhereItsColourChanges) {
  Text& t = MakeText("get 12 <#FFD700FF>coins</color>!", {100, 100});  // "get 12 " then "coins!"
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"get 12 ", "coins!"}));
  const auto laid = t.LaidOut();
  ASSERT_EQ(laid.lines[1].runs.size(), 2u);
  EXPECT_TRUE(laid.lines[1].runs[0].hasColor);
  EXPECT_FALSE(laid.lines[1].runs[1].hasColor);
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRect) {
  struct Case {
    TextAnchor anchor;
    float x;    // left of the line, from the rect's centre
    float top;  // top of the line
  };
  // A 200 x 100 rect around its centre; "abcd" is 44 wide, the line 23.4 high.
  const Case cases[] = {
      {TextAnchor::UpperLeft, -100, 50},         {TextAnchor::UpperCenter, -22, 50},
      {TextAnchor::UpperRight, 100 - 44, 50},    {TextAnchor::MiddleLeft, -100, 11.7f},
      {TextAnchor::LowerRight, 100 - 44, -50 + 23.4f},
  };
  Text& t = MakeText("abcd", {200, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    t.SetAlignment(c.anchor);
    const auto laid = t.LaidOut();
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_NEAR(laid.lines[0].runs[0].x, c.x, 1e-3f);
    // The run's top sits on the line's top (one size: its ascent is the line's).
    EXPECT_NEAR(laid.lines[0].runs[0].top, c.top, 1e-3f);
  }
}

TEST_F(TextTest, PreferredSizeFollowsTheMarkupAndTruncationDropsLinesThatDoNotFit) {
  Text& t = MakeText("<size=10>ab</size>cd", {300, 20});
  EXPECT_NEAR(t.preferredWidth(), 2 * 5.5f + 2 * 11.0f, 1e-3f);
  EXPECT_NEAR(t.preferredHeight(), 23.4f, 1e-3f);

  t.SetText("a\nb\nc");
  t.gameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(t.rectTransform()->rect().height, 3 * 23.4f, 1e-3f);

  t.gameObject().GetComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::Unconstrained);
  t.rectTransform()->SetSizeDelta({300, 50});
  t.SetVerticalOverflow(Text::VerticalWrapMode::Truncate);
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextTest, ATextLaidOutAgainMatchesAFreshTextWithTheSameContent) {
  // Every texts' layout lands in storage a longer or shorter one used before: nothing of the
  // old lines or runs may show through.
  const char* texts[] = {
      "one two three four five six seven",
      "12",
      "<#FFD700FF>gold</color> and\n<size=10>small</size>\tend",
      "",
      "abcdefghijklmnopqrstuvwxyz",
      "a\nb\nc\nd",
      "  lead and trail  ",
  };
  Text& kept = MakeText("", {100, 200});
  auto describe = [](const Text::Layout& l) {
    std::string out = std::to_string(l.width) + "x" + std::to_string(l.height);
    for (const Text::Line& line : l.lines) {
      out += "\n[" + std::to_string(line.width) + "," + std::to_string(line.height) + "]";
      for (const Text::LineRun& r : line.runs)
        out += " {" + r.text + "|" + std::to_string(r.x) + "," + std::to_string(r.top) + "," + std::to_string(r.width) +
               "," + std::to_string(r.pixelSize) + (r.bold ? ",b" : "") + (r.hasColor ? ",c" : "") + "}";
    }
    return out;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const char* text : texts) {
      kept.SetText(text);
      Text& fresh = MakeText(text, {100, 200});
      EXPECT_EQ(describe(kept.LaidOut()), describe(fresh.LaidOut())) << text;
      EXPECT_EQ(kept.preferredWidth(), fresh.preferredWidth()) << text;
      fresh.gameObject().SetActive(false);
    }
  }
}

}  // namespace
}  // namespace ka
