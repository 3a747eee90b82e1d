// The clothoid's points by the fast evaluation against the rule evaluated
// straightforwardly: 101 Simpson samples, each with its own sine and cosine.
// They may differ by rounding only, never by more than 1e-9 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "clothoid_point_by_point.h"
#include "common/geometry.h"
#include "sxf/curve_flatten.h"
#include "sxf/unit_func_curve.h"

namespace tesmar {
namespace {

constexpr double kMoveAllowed = 1e-9;  // mm

// Simpson's rule with 100 intervals over the Fresnel integrands, sample by sample.
void ClothoidPointStraightforward(double a, double len, double& x, double& y) {
  const double f = std::sqrt(kPi) * a;
  const double upper = len / f;
  const double h = upper / 100;
  double sumC = 0.0, sumS = 0.0;
  for (int i = 0; i <= 100; ++i) {
    double c = 0.0, s = 0.0;
    FresnelCS(i == 100 ? upper : i * h, c, s);
    const double weight = (i == 0 || i == 100) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
    sumC += weight * c;
    sumS += weight * s;
  }
  x = f * h / 3.0 * sumC;
  y = f * h / 3.0 * sumS;
}

// Turns of the tangent over a length: len^2 / (2 a^2) radians.
double Turns(double a, double len) { return len * len / (2 * a * a) / (2 * kPi); }

TEST(ClothoidPointFast, WithinRoundingOfTheStraightforwardRule) {
  struct Case {
    const char* name;
    double a, len;
  } cases[] = {
      {"origin", 100, 0},
      {"gentle", 100, 10},
      {"road transition", 60, 45},
      {"a quarter turn", 50, 50 * std::sqrt(kPi)},
      {"backwards", 80, -70},
      {"negative parameter", -80, 70},
      {"small and tight", 0.5, 8},
      {"long, several turns", 200, 3000},
      {"long, just inside the resolved length", 1000, 17700},
      {"kilometres", 5000, 20000},
  };
  for (const auto& c : cases) {
    double fx = 0, fy = 0, rx = 0, ry = 0;
    ClothoidPoint(c.a, c.len, fx, fy);
    ClothoidPointStraightforward(c.a, c.len, rx, ry);
    EXPECT_NEAR(fx, rx, kMoveAllowed) << c.name << " (" << Turns(c.a, c.len) << " turns)";
    EXPECT_NEAR(fy, ry, kMoveAllowed) << c.name << " (" << Turns(c.a, c.len) << " turns)";
  }
}

// Many clothoids over their whole resolved range, lengths up to the bound of
// ClothoidPointResolves: up to 25 turns of the tangent.
TEST(ClothoidPointFast, ManyClothoidsAlongTheirLengths) {
  const double parameters[] = {0.01, 0.3, 1, 7.5, 33, 60, 150, 420, 1000, 3000};
  double worst = 0.0, mostTurns = 0.0;
  int points = 0;
  for (double a : parameters) {
    const double reach = std::sqrt(kPi * 100) * a;
    for (int k = -200; k <= 200; ++k) {
      const double len = reach * k / 201.0;
      ASSERT_TRUE(ClothoidPointResolves(a, len));
      double fx = 0, fy = 0, rx = 0, ry = 0;
      ClothoidPoint(a, len, fx, fy);
      ClothoidPointStraightforward(a, len, rx, ry);
      worst = std::max({worst, std::fabs(fx - rx), std::fabs(fy - ry)});
      mostTurns = std::max(mostTurns, Turns(a, len));
      ++points;
    }
  }
  EXPECT_LE(worst, kMoveAllowed) << "over " << points << " points";
  EXPECT_GT(mostTurns, 20.0);  // the long ones were among them
}

// The whole flattening: the same points as the straightforward rule placed the
// same way, within the allowed move, and the same count.
TEST(ClothoidPointFast, FlattenedClothoidsMatchTheStraightforwardRule) {
  struct Case {
    double px, py, par, ang, sln, eln;
    int32_t dir;
  } cases[] = {
      {100, 200, 60, 30, 0, 45, 0},      {-5, 7, 60, 300, -45, 45, 1},
      {0, 0, 200, 0, 0, 3000, 0},        {1e4, -2e4, 1000, 123, 500, 17000, 1},
      {3, 4, 0.5, 90, -8, -1, 0},        {50, 50, 42, 359.5, 10, 700, 1},
  };
  for (const auto& c : cases) {
    TSXFDataClothoidField rec;
    rec.px = c.px;
    rec.py = c.py;
    rec.par = c.par;
    rec.dir = c.dir;
    rec.ang = c.ang;
    rec.sln = c.sln;
    rec.eln = c.eln;
    const std::string name = "par " + std::to_string(c.par) + " from " + std::to_string(c.sln) +
                             " to " + std::to_string(c.eln);
    std::vector<double> X, Y;
    const int count = ExplodeClothoid(300, rec, X, Y);
    ASSERT_GT(count, 1) << name;
    // The straightforward points at the same lengths, placed as the flattening places them.
    const testing::PointList reference =
        testing::ClothoidPointByPoint(300, rec, 0.5, ClothoidPointStraightforward);
    ASSERT_EQ(static_cast<std::size_t>(count), reference.size()) << name;
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(X[i], reference[i].first, kMoveAllowed) << name << " point " << i;
      EXPECT_NEAR(Y[i], reference[i].second, kMoveAllowed) << name << " point " << i;
    }
  }
}

}  // namespace
}  // namespace tesmar
