/*
 * Checks how Color turns float channels into bytes and hex text into colors.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ka {
namespace {

TEST(ColorTest, ToByteClampsRoundsAndSurvivesNaN) {
  EXPECT_EQ(Color::ToByte(0.0f), 0);
  EXPECT_EQ(Color::ToByte(1.0f), 255);
  // 0.5 * 255 is 127.5, which rounds up instead of being cut to 127.
  EXPECT_EQ(Color::ToByte(0.5f), 128);
  EXPECT_EQ(Color::ToByte(-3.0f), 0);
  EXPECT_EQ(Color::ToByte(7.0f), 255);
  EXPECT_EQ(Color::ToByte(std::nanf("")), 0);
}

TEST(ColorTest, FromHexReadsRgbRgbaRrggbbAndRrggbbaaAndNothingElse) {
  EXPECT_EQ(Color::FromHex("1F2428"), Color::FromBytes(0x1F, 0x24, 0x28));
  EXPECT_EQ(Color::FromHex("ff00ff80"), Color::FromBytes(255, 0, 255, 128));
  // In the short forms each digit is doubled, so a becomes AA; a fourth digit is alpha.
  EXPECT_EQ(Color::FromHex("aBc"), Color::FromBytes(0xAA, 0xBB, 0xCC));
  EXPECT_EQ(Color::FromHex("abcd"), Color::FromBytes(0xAA, 0xBB, 0xCC, 0xDD));
  for (const char* bad : {"", "#abc", "12345", "1F24289", "GG0000", "1F 428", "1F2428FF0"})
    EXPECT_FALSE(Color::FromHex(bad)) << '"' << bad << '"';
}

}  // namespace
}  // namespace ka
