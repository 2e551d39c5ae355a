/*
 * Pins down the constant vectors and the component helpers of the 2D and 3D vector extensions.
 * Whole vectors are compared, so a helper that disturbs a component it should keep fails just like
 * one that writes the wrong value.
 */
#include <gtest/gtest.h>

#include "util/vector2_extension.h"
#include "util/vector3_extension.h"

namespace ka {
namespace {

TEST(VectorExtensionTest, Constants) {
  EXPECT_EQ(Vector2Extension::down, Vector2(0, -1));
  EXPECT_EQ(Vector2Extension::left, Vector2(-1, 0));
  EXPECT_EQ(Vector2Extension::half, Vector2(0.5f, 0.5f));
  EXPECT_EQ(Vector2Extension::one, Vector2(1, 1));
  EXPECT_EQ(Vector3Extension::back, Vector3(0, 0, -1));
  EXPECT_EQ(Vector3Extension::forward, Vector3(0, 0, 1));
  EXPECT_EQ(Vector3Extension::left, Vector3(-1, 0, 0));
  EXPECT_EQ(Vector3Extension::down, Vector3(0, -1, 0));
}

TEST(VectorExtensionTest, ComponentReplacementKeepsTheOthersAndTheArgumentOrder) {
  // The components differ from each other and from the replacement values, so a swapped component
  // cannot match by accident.
  const Vector2 v2{1, 2};
  EXPECT_EQ(Vector2Extension::NewX(v2, 9), Vector2(9, 2));
  EXPECT_EQ(Vector2Extension::NewY(v2, 9), Vector2(1, 9));
  EXPECT_EQ(Vector2Extension::ToVector3(v2), Vector3(1, 2, 0));

  const Vector3 v3{1, 2, 3};
  EXPECT_EQ(Vector3Extension::ToVector2(v3), Vector2(1, 2));
  EXPECT_EQ(Vector3Extension::NewX(v3, 7), Vector3(7, 2, 3));
  EXPECT_EQ(Vector3Extension::NewY(v3, 7), Vector3(1, 7, 3));
  EXPECT_EQ(Vector3Extension::NewZ(v3, 7), Vector3(1, 2, 7));
  EXPECT_EQ(Vector3Extension::NewXY(v3, 7, 8), Vector3(7, 8, 3));
  // The two replaced components are not adjacent here: 8 must land in z while y stays 2.
  EXPECT_EQ(Vector3Extension::NewXZ(v3, 7, 8), Vector3(7, 2, 8));
  EXPECT_EQ(Vector3Extension::NewYZ(v3, 7, 8), Vector3(1, 7, 8));
}

}  // namespace
}  // namespace ka
