#include "common/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tesmar {
namespace {

TEST(NormalizeAngle360, BringsAnglesIntoOneTurnAndSnapsNearZero) {
  struct Case {
    double in, out;
  } cases[] = {{-90, 270},        {720, 0},        {359.99999999999, 0}, {-1e-11, 0},
               {45.5, 45.5},      {360, 0},        {-360.5, 359.5},     {1e300, std::fmod(1e300, 360.0)},
               {NAN, 0},          {INFINITY, 0}};
  for (const auto& c : cases) EXPECT_NEAR(NormalizeAngle360(c.in), c.out, 1e-9) << c.in;
  // Whole turns come off exactly, also for angles that would take a million of them.
  EXPECT_EQ(NormalizeAngle360(720.1), 720.1 - 360.0 - 360.0);
  EXPECT_EQ(NormalizeAngle360(-1e9 + 0.5), std::fmod(-1e9 + 0.5, 360.0) + 360.0);
}

TEST(VectorAngle, QuadrantsAndTinyVectors) {
  EXPECT_DOUBLE_EQ(VectorAngle(0, -1), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(VectorAngle(1e-15, 1e-15), 0);
  EXPECT_DOUBLE_EQ(VectorAngle(-1, 0), kPi);
  EXPECT_DOUBLE_EQ(VectorAngle(1, 1), kPi / 4);
}

TEST(IsEqualValue, ToleranceIsOneEMinusTwelve) {
  EXPECT_TRUE(IsEqualValue(1, 1 + 1e-13));
  EXPECT_FALSE(IsEqualValue(1, 1.000001));
  EXPECT_TRUE(IsEqualPoint(1, 2, 1 + 1e-13, 2 - 1e-13));
  EXPECT_FALSE(IsEqualPoint(1, 2, 1, 2.001));
}

TEST(Rotation, QuarterTurnAboutCentre) {
  double x = 0, y = 0;
  RotatePointDeg(2, 1, 1, 1, 90, x, y);
  EXPECT_NEAR(x, 1, 1e-12);
  EXPECT_NEAR(y, 2, 1e-12);
  EllipsePoint(10, 20, 4, 0.5, kPi / 2, 0, x, y);  // major axis turned to vertical
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 24, 1e-12);
  EllipsePoint(0, 0, 4, 0.5, 0, kPi / 2, x, y);
  EXPECT_NEAR(y, 2, 1e-12);
}

TEST(TextBox, ReferencePoints) {
  struct Case {
    int from, to;
    double ang, x, y;
  } cases[] = {
      {4, 2, 0, 5, -2},     // centre to bottom-right
      {4, 2, 90, 2, 5},     // same box turned a quarter
      {12, 12, 0, 0, 0},    // same code: the input point
      {12, 2, 0, 10, 0},    // unknown code: the point is the bottom-left corner
      {-1, 8, 0, 10, 4},
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    TextBoxPoint(c.from, c.to, 0, 0, 10, 4, c.ang, x, y);
    EXPECT_NEAR(x, c.x, 1e-12) << c.from << "->" << c.to << " @" << c.ang;
    EXPECT_NEAR(y, c.y, 1e-12) << c.from << "->" << c.to << " @" << c.ang;
  }
  double x = 0, y = 0;
  TextBoxOrigin(4, 0, 0, 10, 4, 0, x, y);
  EXPECT_NEAR(x, -5, 1e-12);
  EXPECT_NEAR(y, -2, 1e-12);
}

TEST(LineIntersection, KindsAndPoints) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int kind;
    double x, y;
  } cases[] = {
      {0, 0, 2, 2, 0, 2, 2, 0, 1, 1, 1},        // crossing diagonals
      {0, 0, 1, 1, 3, 0, 4, -1, 2, 1.5, 1.5},   // lines meet beyond both segments
      {0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0},        // parallel
      {1, 0, 1, 5, 3, 0, 3, 5, 0, 0, 0},        // both vertical
      {1, -1, 1, 1, 0, 0, 2, 0, 1, 1, 0},       // vertical against horizontal
      {0, 0, 2, 0, 1, 1, 1, 3, 2, 1, 0},        // vertical second line, point outside it
  };
  for (const auto& c : cases) {
    double x = -99, y = -99;
    const int kind = LineIntersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, x, y);
    EXPECT_EQ(kind, c.kind) << c.x1 << "," << c.y1 << " " << c.x3 << "," << c.y3;
    if (kind != 0) {
      EXPECT_NEAR(x, c.x, 1e-12);
      EXPECT_NEAR(y, c.y, 1e-12);
    }
  }
}

TEST(PointOnSegment, SignedDistanceAndEnds) {
  double d = 0;
  EXPECT_TRUE(PointOnSegment(1, 2, 0, 0, 4, 0, d));
  EXPECT_DOUBLE_EQ(d, 2);
  EXPECT_TRUE(PointOnSegment(4, -1, 0, 0, 4, 0, d));
  EXPECT_DOUBLE_EQ(d, -1);
  EXPECT_FALSE(PointOnSegment(4.001, 0, 0, 0, 4, 0, d));
  EXPECT_FALSE(PointOnSegment(-0.001, 0, 0, 0, 4, 0, d));
}

}  // namespace
}  // namespace tesmar
