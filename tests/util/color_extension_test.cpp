/*
 * Checks the colour helpers: parsing hex text, writing it, building rich text tags, converting
 * channels and the table of named colours. Expected values are mostly built from 8-bit channels
 * and compared exactly, with no tolerance. The parser and the writer are also run against each
 * other, since every named colour must come back unchanged from a trip through its hex form.
 */
#include "util/color_extension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace ka {
namespace {

// Divides by 255, the same scale as the hex digits. Alpha defaults to opaque, which is what the
// forms without alpha digits must give.
Color Bytes(int r, int g, int b, int a = 255) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(ColorExtensionTest, HexToColorReadsEveryHtmlHexForm) {
  struct Case {
    std::string hex;
    Color expected;
  };
  // Text that cannot be read gives transparent black, not an error. Only 3, 4, 6 or 8 digits are
  // read, with at most one "#" in front; the short forms double each digit, so "aBc" reads as AA,
  // BB, CC.
  const Color unreadable{0, 0, 0, 0};
  const Case cases[] = {
      {"1F2428", Bytes(0x1F, 0x24, 0x28)},
      {"#1F2428", Bytes(0x1F, 0x24, 0x28)},
      {"#DBDBDBFF", Bytes(0xDB, 0xDB, 0xDB)},
      {"ff00ff80", Bytes(255, 0, 255, 128)},
      {"#aBc", Bytes(0xAA, 0xBB, 0xCC)},
      {"abcd", Bytes(0xAA, 0xBB, 0xCC, 0xDD)},
      {"zz", unreadable},
      {"", unreadable},
      {"#", unreadable},
      {"12345", unreadable},
      {"#1F24289", unreadable},
      {"#1F2428FF0", unreadable},
      {"#GG0000", unreadable},
      {"1F#2428", unreadable},   // holds a "#", so none is added, and it is not at the front
      {"##1F2428", unreadable},
      {" #1F2428", unreadable},
      {"<#5BF96FFF>", unreadable},
      {"red", unreadable},       // names are not hex
  };
  for (const auto& c : cases) EXPECT_EQ(ColorExtension::HexToColor(c.hex), c.expected) << '"' << c.hex << '"';
}

TEST(ColorExtensionTest, ColorToHexClampsAndRounds) {
  struct Case {
    Color color;
    std::string hex;
  };
  // Channels are clamped to 0..1, scaled by 255 and rounded to the nearest: 0.5 gives 127.5 and so
  // 128 (80), 0.25 gives 63.75 and so 64 (40). A NaN channel is written as 00.
  const Case cases[] = {
      {Color(1, 0, 0, 1), "FF0000FF"},
      {Color(0, 0, 0, 0), "00000000"},
      {Color(-1, 2, 0.2f, 1), "00FF33FF"},
      {Color(0.5f, 0.25f, 0.75f, 0.5f), "8040BF80"},
      {Bytes(0x5B, 0xF9, 0x6F), "5BF96FFF"},
      {Color(std::nanf(""), 1, 1, std::nanf("")), "00FFFF00"},  // a broken tween value must not break the text
  };
  for (const auto& c : cases) EXPECT_EQ(ColorExtension::ColorToHex(c.color), c.hex);

  EXPECT_EQ(ColorExtension::ColorTag(ColorExtension::Red), "<#FF0000FF>");
  EXPECT_EQ("Would you like to " + ColorExtension::ColorText(ColorExtension::HexToColor("ECE058FF"), "exit the game") + "?",
            "Would you like to <#ECE058FF>exit the game</color>?");
}

TEST(ColorExtensionTest, ChannelConversions) {
  EXPECT_EQ(ColorExtension::RGBToColor(255, 128, 0), Bytes(255, 128, 0));
  // 510 / 255 is 2 and -255 / 255 is -1; limits are applied when the colour is written as hex, not
  // here.
  EXPECT_EQ(ColorExtension::RGBToColor(510, -255, 0), Color(2, -1, 0, 1));  // not clamped
  EXPECT_EQ(ColorExtension::RGBToColor(0, 0, 255, 0.25f), Color(0, 0, 1, 0.25f));
  EXPECT_EQ(ColorExtension::WithAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.4f), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(ColorExtensionTest, NamedColors) {
  const auto table = ColorExtension::NamedColors();
  ASSERT_EQ(table.size(), 140u);
  EXPECT_EQ(table.front().name, "AliceBlue");
  EXPECT_EQ(table.back().name, "YellowGreen");

  // The set drops duplicates, so its final size of 140 shows that all names in the table differ.
  std::set<std::string_view> names;
  for (const auto& [name, color] : table) {
    names.insert(name);
    EXPECT_EQ(color.a, 1.0f) << name;
    // Every named colour survives the hex form unchanged: channels are exact 8-bit values.
    EXPECT_EQ(ColorExtension::HexToColor(ColorExtension::ColorToHex(color)), color) << name;
  }
  EXPECT_EQ(names.size(), 140u);
  EXPECT_EQ(names.count("Grey") + names.count("DarkGrey") + names.count("RebeccaPurple"), 0u);

  EXPECT_EQ(ColorExtension::Red, Color(1, 0, 0, 1));
  EXPECT_EQ(ColorExtension::LightGoldenodYellow, Bytes(250, 250, 210));
  EXPECT_EQ(ColorExtension::Gray, Bytes(128, 128, 128));
  EXPECT_EQ(ColorExtension::DarkGray, Bytes(169, 169, 169));  // lighter than Gray, as on the web
  // Green is the half-bright web colour; the full 255 channel belongs to Lime.
  EXPECT_EQ(ColorExtension::Green, Bytes(0, 128, 0));
  EXPECT_EQ(ColorExtension::Lime, Bytes(0, 255, 0));
  EXPECT_EQ(ColorExtension::Aqua, ColorExtension::Cyan);
}

}  // namespace
}  // namespace ka
