// The flattening thins clothoids from estimated points and evaluates the rule
// only where a point is kept or an estimate cannot settle a comparison. The
// result must be the one of evaluating every point, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "clothoid_point_by_point.h"
#include "common/geometry.h"
#include "sxf/clothoid_thinning.h"
#include "sxf/curve_flatten.h"
#include "sxf/unit_func_curve.h"

namespace tesmar {
namespace {

constexpr double kTurnTolerance = 0.5;  // degrees, as the flattening uses

// Every length evaluated by ClothoidPoint, placed, repeats dropped, thinned.
testing::PointList EveryPointThinned(int n, const TSXFDataClothoidField& rec) {
  return testing::ClothoidPointByPoint(n, rec, kTurnTolerance, ClothoidPoint);
}

std::vector<std::pair<double, double>> Flattened(int n, const TSXFDataClothoidField& rec) {
  std::vector<double> X, Y;
  const int count = ExplodeClothoid(n, rec, X, Y);
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < count; ++i) points.emplace_back(X[i], Y[i]);
  return points;
}

TSXFDataClothoidField Clothoid(double px, double py, double par, double ang, double sln,
                               double eln, int32_t dir) {
  return {.px = px, .py = py, .par = par, .dir = dir, .ang = ang, .sln = sln, .eln = eln};
}

std::string Describe(int n, const TSXFDataClothoidField& r) {
  return "n " + std::to_string(n) + " at (" + std::to_string(r.px) + ", " + std::to_string(r.py) +
         ") par " + std::to_string(r.par) + " ang " + std::to_string(r.ang) + " from " +
         std::to_string(r.sln) + " to " + std::to_string(r.eln) + " dir " + std::to_string(r.dir);
}

// Random clothoids on both sides of the series' reach (c = 2), gentle and
// tight, backwards, mirrored, far from the origin, with few and many pieces.
TEST(ClothoidThinning, SameBitsAsEvaluatingEveryPoint) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int pieces[] = {2, 3, 7, 50, 300, 1000};
  int cases = 0, thinned = 0;
  for (int k = 0; k < 3000; ++k) {
    const double par = std::pow(10.0, -2.0 + 6.0 * unit(random)) * (unit(random) < 0.1 ? -1 : 1);
    const double reach = 2.4 * std::sqrt(kPi) * std::fabs(par) * unit(random);
    const double sln = reach * (2.0 * unit(random) - 1.0);
    const double eln = unit(random) < 0.05 ? sln : reach * (2.0 * unit(random) - 1.0);
    const double offset = std::pow(10.0, 7.0 * unit(random)) * (unit(random) < 0.5 ? -1 : 1);
    const auto rec = Clothoid(offset * unit(random), offset, par, 360.0 * unit(random), sln, eln,
                              unit(random) < 0.5 ? 0 : 1);
    const int n = pieces[k % std::size(pieces)];
    const auto expected = EveryPointThinned(n, rec);
    const auto actual = Flattened(n, rec);
    ASSERT_EQ(actual.size(), expected.size()) << Describe(n, rec);
    for (std::size_t i = 0; i < actual.size(); ++i) {
      ASSERT_EQ(actual[i], expected[i]) << Describe(n, rec) << " point " << i;
    }
    ++cases;
    std::vector<double> X, Y;
    const Matrix3 place = MatrixProduct(RotationMatrix(rec.ang), TranslationMatrix(rec.px, rec.py));
    std::vector<double> lengths(n + 1);
    double len = sln;
    for (double& l : lengths) l = std::exchange(len, len + (eln - sln) / n);
    thinned += ThinClothoid(rec, place, lengths, kTurnTolerance, X, Y);
  }
  // Most of them took the estimated path; the rest were evaluated point by point.
  EXPECT_GT(thinned, cases / 2);
  EXPECT_LT(thinned, cases);
}

// Shapes at the limits of the comparisons: points that repeat (length 0),
// a straight start where every direction is within the tolerance, and a
// parameter so large that the curve is straight to the last digit.
TEST(ClothoidThinning, DegenerateShapesMatch) {
  const struct {
    const char* name;
    TSXFDataClothoidField rec;
    int n;
  } cases[] = {
      {"zero length", Clothoid(5, 5, 60, 0, 10, 10, 0), 300},
      {"tiny length", Clothoid(5, 5, 60, 0, 10, 10 + 1e-13, 0), 300},
      {"nearly straight", Clothoid(0, 0, 1e6, 45, 0, 10, 0), 300},
      {"through the origin of the curve", Clothoid(1, 2, 30, 10, -20, 20, 1), 301},
      {"one piece", Clothoid(0, 0, 60, 0, 0, 45, 0), 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Flattened(c.n, c.rec), EveryPointThinned(c.n, c.rec)) << c.name;
  }
}

}  // namespace
}  // namespace tesmar
