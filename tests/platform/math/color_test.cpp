#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ka {
namespace {

TEST(ColorTest, ToByteClampsRoundsAndSurvivesNaN) {
  EXPECT_EQ(Color::ToByte(0.0f), 0);
  EXPECT_EQ(Color::ToByte(1.0f), 255);
  EXPECT_EQ(Color::ToByte(0.5f), 128);
  EXPECT_EQ(Color::ToByte(-3.0f), 0);
  EXPECT_EQ(Color::ToByte(7.0f), 255);
  EXPECT_EQ(Color::ToByte(std::nanf("")), 0);
}

}  // namespace
}  // namespace ka
