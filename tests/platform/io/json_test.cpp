/*
 * Checks the JSON layer in both directions: how values become text, how text becomes values, and
 * what is refused on the way. Expected output is compared as whole strings, so a change of
 * spacing, member order or number spelling fails here. Parse returns an optional, which the tests
 * assert on before they dereference it.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

TEST(JsonTest, FloatsAreWrittenInTheirShortestForm) {
  struct Case {
    double value;
    std::string_view text;
  };
  // The float cases widen to double on the way in: 0.2f arrives as about 0.200000003, yet must
  // print as 0.2. A double with no exact float twin, such as 1.0 / 3, keeps the digits it needs to
  // read back.
  const Case cases[] = {
      {0.2f, "0.2"},     {1.0f, "1.0"},     {0.0f, "0.0"},   {-0.35f, "-0.35"},
      {1e-7f, "1e-07"},  {0.1, "0.1"},      {1.0 / 3, "0.3333333333333333"},
      {3e38, "3e+38"},   {1e300, "1e+300"},
  };
  for (const Case& c : cases) EXPECT_EQ(Json::NumberText(c.value), c.text) << c.value;
  // JSON has no spelling for NaN, so null takes its place and the document stays parseable.
  EXPECT_EQ(Json::NumberText(std::numeric_limits<double>::quiet_NaN()), "null");
  // Every float reads back as itself.
  for (float f : {0.2f, 0.35f, 1.1f, 123456.79f, 1e-30f, 3.4028235e38f}) {
    const auto back = Json::Parse(Json::FloatText(f));
    ASSERT_TRUE(back);
    // The comparison is exact, so text one digit too short would fail. 3.4028235e38f is the
    // largest finite float.
    EXPECT_EQ(back->get<float>(), f);
  }
}

TEST(JsonTest, PrettyPrintKeepsMemberOrder) {
  OrderedJson j;
  j["Version"] = "1.0";
  j["AlphaModifier"] = 0.2f;
  j["GameOverScoreList"] = OrderedJson::array({3, 1});
  j["CrossPromotionUsedPidList"] = OrderedJson::array();
  // Pairs of a name and a value make an object, not an array. "b" stands before "a" to show that
  // members are not sorted.
  j["Nested"] = {{"b", true}, {"a", nullptr}};
  j["HashOfContents"] = "ab\"c\n";
  const std::string expected =
      "{\n"
      "    \"Version\": \"1.0\",\n"
      "    \"AlphaModifier\": 0.2,\n"
      "    \"GameOverScoreList\": [\n"
      "        3,\n"
      "        1\n"
      "    ],\n"
      "    \"CrossPromotionUsedPidList\": [],\n"
      "    \"Nested\": {\n"
      "        \"b\": true,\n"
      "        \"a\": null\n"
      "    },\n"
      "    \"HashOfContents\": \"ab\\\"c\\n\"\n"
      "}";
  EXPECT_EQ(Json::Dump(j), expected);
  // A negative indent drops line breaks and spaces altogether.
  EXPECT_EQ(Json::Dump(j, -1),
            "{\"Version\":\"1.0\",\"AlphaModifier\":0.2,\"GameOverScoreList\":[3,1],\"CrossPromotionUsedPidList\":[],"
            "\"Nested\":{\"b\":true,\"a\":null},\"HashOfContents\":\"ab\\\"c\\n\"}");
  // Read back, the text is the same and the float is the same float.
  const auto back = Json::Parse(Json::Dump(j, 2));
  ASSERT_TRUE(back);
  // The text was written with an indent of 2, but the default indent of 4 applies again here, so
  // layout is not carried through parsing.
  EXPECT_EQ(Json::Dump(*back), expected);
  EXPECT_EQ((*back)["AlphaModifier"].get<float>(), 0.2f);
}

TEST(JsonTest, BadTextGivesNothingWithAReason) {
  // In order: no value, an open object, a missing value, a trailing comma, text after the end, a
  // byte that is not UTF-8, and a cut-off literal.
  for (std::string_view bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"\xff\"", "nul"}) {
    std::string error;
    EXPECT_EQ(Json::Parse(bad, &error), std::nullopt) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // The brackets balance, so depth is the only ground for refusal; exactly kMaxDepth levels still
  // pass below.
  std::string deep(Json::kMaxDepth + 1, '[');
  deep += std::string(Json::kMaxDepth + 1, ']');
  EXPECT_EQ(Json::Parse(deep), std::nullopt);
  // Brackets inside strings are text, not nesting.
  const std::string quoted = "[\"" + std::string(1000, '[') + "\"]";
  EXPECT_TRUE(Json::Parse(quoted));
  std::string fine(Json::kMaxDepth, '[');
  fine += std::string(Json::kMaxDepth, ']');
  EXPECT_TRUE(Json::Parse(fine));
}

TEST(JsonTest, NumbersTooLargeForADoubleBecomeTheLargestOneAndNothingElseChanges) {
  struct Case {
    std::string_view text;
    std::string_view tamed;
  };
  // The rewrite works on text and touches only numbers beyond the double range, keeping their
  // sign. 1e-999 is merely tiny and -0.5e2 is ordinary, so both keep their spelling.
  const Case cases[] = {
      {R"({"a": 1e999})", R"({"a": 1.7976931348623157e308})"},
      {"[-1E+400,2e308,1e-999,-0.5e2,12]", "[-1.7976931348623157e308,1.7976931348623157e308,1e-999,-0.5e2,12]"},
      // Inside strings, escaped quotes included, a number is text.
      {R"(["1e999 \" 1e999", "\\", 1e999])", R"(["1e999 \" 1e999", "\\", 1.7976931348623157e308])"},
      {R"({"1e999": 1.7976931348623157e308})", R"({"1e999": 1.7976931348623157e308})"},
      {"[1e999", "[1.7976931348623157e308"},  // broken text stays as broken
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Json::WithoutOverflowingNumbers(c.text), c.tamed) << c.text;
  }
  // Parse alone refuses such numbers, so the rewrite has to run before it.
  EXPECT_FALSE(Json::Parse("[1e999, -1e999]"));
  const auto tamed = Json::Parse(Json::WithoutOverflowingNumbers("[1e999, -1e999]"));
  ASSERT_TRUE(tamed);
  EXPECT_EQ((*tamed)[0].get<double>(), std::numeric_limits<double>::max());
  EXPECT_EQ((*tamed)[1].get<double>(), -std::numeric_limits<double>::max());
}

TEST(JsonTest, GetChecksTypeAndRange) {
  const auto j = Json::Parse(R"({"i": 7, "big": 3000000000, "neg": -1, "f": 0.5, "b": true, "s": "x"})");
  ASSERT_TRUE(j);
  EXPECT_EQ(Json::Get<int>(*j, "i"), 7);
  // 3000000000 exceeds the int maximum of 2147483647, so the result is empty rather than wrapped;
  // the same number fits in 64 bits.
  EXPECT_EQ(Json::Get<int>(*j, "big"), std::nullopt);
  EXPECT_EQ(Json::Get<std::int64_t>(*j, "big"), 3000000000);
  EXPECT_EQ(Json::Get<std::uint32_t>(*j, "neg"), std::nullopt);
  EXPECT_EQ(Json::Get<int>(*j, "f"), std::nullopt);
  EXPECT_EQ(Json::Get<float>(*j, "f"), 0.5f);
  // Whole numbers may widen to float, but 0.5 is not cut down to an int and 7 does not count as a
  // bool.
  EXPECT_EQ(Json::Get<float>(*j, "i"), 7.0f);
  EXPECT_EQ(Json::Get<bool>(*j, "b"), true);
  EXPECT_EQ(Json::Get<bool>(*j, "i"), std::nullopt);
  EXPECT_EQ(Json::Get<std::string>(*j, "s"), "x");
  EXPECT_EQ(Json::Get<std::string>(*j, "missing"), std::nullopt);
  EXPECT_EQ(Json::Get<int>(OrderedJson::array({1}), "i"), std::nullopt);
  // Without a member name, Get converts the value itself. 1e300 is a valid double but lies past
  // the float maximum of about 3.4e38.
  EXPECT_EQ(Json::Get<float>(*Json::Parse("1e300")), std::nullopt);
}

}  // namespace
}  // namespace ka
