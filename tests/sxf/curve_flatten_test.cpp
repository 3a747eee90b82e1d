#include "sxf/curve_flatten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "sfc_test_support.h"
#include "sxf/unit_func_curve.h"

namespace tesmar {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Clothoid coordinates from their power series, independent of the Simpson
// rule under test: x = sum (-1)^k L^(4k+1) / ((4k+1) (2k)! (2a^2)^(2k)), and
// y likewise with odd powers.
void ClothoidBySeries(double a, double len, double& x, double& y) {
  const double q = len * len / (2.0 * a * a);  // the turning angle at len
  double term = len;                           // L q^j / j!
  x = 0.0;
  y = 0.0;
  for (int j = 0; j < 40; ++j) {
    const double sign = (j / 2) % 2 == 0 ? 1.0 : -1.0;
    if (j % 2 == 0) {
      x += sign * term / (2 * j + 1);
    } else {
      y += sign * term / (2 * j + 1);
    }
    term *= q / (j + 1);
  }
}

// ---- Curve maths ---------------------------------------------------------

TEST(BezierPoint, EndsAndMiddle) {
  struct Case {
    double t, x, y;
  } cases[] = {{0, 0, 1}, {1, 6, 4}, {0.5, (0 + 3 * 2 + 3 * 4 + 6) / 8.0, (1 + 3 * 5 + 3 * 5 + 4) / 8.0}};
  for (const auto& c : cases) {
    double x = 0, y = 0;
    BezierPoint(c.t, 0, 2, 4, 6, 1, 5, 5, 4, x, y);
    EXPECT_NEAR(x, c.x, 1e-12) << "t=" << c.t;
    EXPECT_NEAR(y, c.y, 1e-12) << "t=" << c.t;
  }
}

TEST(FresnelCS, IntegrandsAtZeroAndOne) {
  double c = 0, s = 0;
  FresnelCS(0, c, s);
  EXPECT_DOUBLE_EQ(c, 1);
  EXPECT_DOUBLE_EQ(s, 0);
  FresnelCS(1, c, s);  // pi/2
  EXPECT_NEAR(c, 0, 1e-15);
  EXPECT_DOUBLE_EQ(s, 1);
}

TEST(ClothoidPoint, AgreesWithPowerSeries) {
  struct Case {
    double a, len;
  } cases[] = {{100, 100}, {100, -100}, {50, 80}, {1, 2}, {-100, 100}, {100, 0}};
  for (const auto& c : cases) {
    double x = 0, y = 0, sx = 0, sy = 0;
    ClothoidPoint(c.a, c.len, x, y);
    ClothoidBySeries(c.a, c.len, sx, sy);
    EXPECT_NEAR(x, sx, 1e-6 * (1 + std::fabs(c.len))) << "a=" << c.a << " len=" << c.len;
    EXPECT_NEAR(y, sy, 1e-6 * (1 + std::fabs(c.len))) << "a=" << c.a << " len=" << c.len;
  }
  double x = 0, y = 0;
  ClothoidPoint(100, 100, x, y);
  EXPECT_NEAR(x, 97.5, 0.1);
  EXPECT_NEAR(y, 16.4, 0.1);
}

struct Polyline {
  std::vector<double> x, y;
};

TEST(SimplifyByAngle, KeepsTurningPointsOnly) {
  struct Case {
    const char* name;
    Polyline in, out;
  } cases[] = {
      {"straight run keeps its ends", {{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}, {{0, 4}, {0, 4}}},
      {"repeated points are skipped", {{0, 0, 1, 1, 2}, {0, 0, 0, 0, 0}}, {{0, 2}, {0, 0}}},
      // The turn is measured from the anchor: (2,1) seen from (0,0) turns
      // 26.6 degrees, so it is kept and becomes the next anchor.
      {"corner", {{0, 1, 2, 2, 2}, {0, 0, 0, 1, 2}}, {{0, 2, 2, 2}, {0, 0, 1, 2}}},
      {"right turn", {{0, 1, 2, 3}, {0, 1, 2, 2}}, {{0, 2, 3}, {0, 2, 2}}},
      // Directions 0.06 and 359.97 degrees differ by less than the tolerance
      // across the zero direction.
      {"jitter across zero", {{0, 10, 20}, {0, 0.01, -0.01}}, {{0, 20}, {0, -0.01}}},
      {"single point", {{5}, {6}}, {{5}, {6}}},
  };
  for (const auto& c : cases) {
    Polyline p = c.in;
    int n = static_cast<int>(p.x.size());
    SimplifyByAngle(n, p.x, p.y, 0.5);
    ASSERT_EQ(n, static_cast<int>(c.out.x.size())) << c.name;
    for (int i = 0; i < n; ++i) {
      EXPECT_DOUBLE_EQ(p.x[i], c.out.x[i]) << c.name << " #" << i;
      EXPECT_DOUBLE_EQ(p.y[i], c.out.y[i]) << c.name << " #" << i;
    }
  }
}

TEST(SimplifyByAngle, CountBeyondTheVectorsIsClamped) {
  std::vector<double> x{0, 1, 1}, y{0, 0, 1};
  int n = 1000;
  SimplifyByAngle(n, x, y, 0.5);
  EXPECT_EQ(n, 3);
  n = -4;
  SimplifyByAngle(n, x, y, 0.5);
  EXPECT_EQ(n, 0);
}

TEST(PlaneTransforms, RotationThenTranslation) {
  const Matrix3 rotate = RotationMatrix(90);
  const Matrix3 shift = TranslationMatrix(10, 20);
  double x = 0, y = 0;
  TransformPoint(MatrixProduct(rotate, shift), 1, 0, x, y);
  EXPECT_NEAR(x, 10, 1e-12);
  EXPECT_NEAR(y, 21, 1e-12);
  TransformPoint(MatrixProduct(shift, rotate), 1, 0, x, y);  // (11, 20) turned
  EXPECT_NEAR(x, -20, 1e-12);
  EXPECT_NEAR(y, 11, 1e-12);
}

// ---- Splines ---------------------------------------------------------------

TSXFDataSplineField Spline(std::vector<double> px, std::vector<double> py) {
  TSXFDataSplineField rec;
  rec.num = static_cast<int32_t>(px.size());
  rec.px = std::move(px);
  rec.py = std::move(py);
  return rec;
}

TEST(ExplodeSpline, PointCounts) {
  const std::vector<double> x7{0, 1, 2, 3, 4, 5, 6}, y7{0, 2, 2, 0, -2, -2, 0};
  struct Case {
    const char* name;
    int n;
    TSXFDataSplineField rec;
    int count;
  } cases[] = {
      {"one segment", 7, Spline({0, 1, 2, 3}, {0, 2, 2, 0}), 8},
      {"trailing points ignored", 7, Spline({0, 1, 2, 3, 9, 9}, {0, 2, 2, 0, 9, 9}), 8},
      {"joint written once", 2, Spline(x7, y7), 5},
      {"coincident control points", 7, Spline({1, 1, 1, 1}, {2, 2, 2, 2}), 1},
      {"too few control points", 7, Spline({0, 1, 2}, {0, 1, 0}), 0},
      {"fewer than 2 pieces", 1, Spline({0, 1, 2, 3}, {0, 2, 2, 0}), 0},
      {"not finite", 7, Spline({0, kNaN, 2, 3}, {0, 2, 2, 0}), 0},
      {"infinite", 7, Spline({0, 1, 2, 3}, {0, 2, kInf, 0}), 0},
  };
  for (const auto& c : cases) {
    std::vector<double> X{99}, Y{99};
    const int count = ExplodeSpline(c.n, c.rec, X, Y);
    ASSERT_EQ(count, c.count) << c.name;
    ASSERT_EQ(X.size(), static_cast<size_t>(count)) << c.name;
    ASSERT_EQ(Y.size(), static_cast<size_t>(count)) << c.name;
    if (count == 0) continue;
    EXPECT_DOUBLE_EQ(X[0], c.rec.px[0]) << c.name;
    EXPECT_DOUBLE_EQ(Y[0], c.rec.py[0]) << c.name;
    // A Bezier curve stays inside the box of its control points; the segments
    // here end on the last used control point.
    const size_t last = (c.rec.px.size() - 1) / 3 * 3;
    EXPECT_NEAR(X.back(), c.rec.px[last], 1e-12) << c.name;
    EXPECT_NEAR(Y.back(), c.rec.py[last], 1e-12) << c.name;
    const auto [xmin, xmax] = std::minmax_element(c.rec.px.begin(), c.rec.px.begin() + last + 1);
    const auto [ymin, ymax] = std::minmax_element(c.rec.py.begin(), c.rec.py.begin() + last + 1);
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(X[i] >= *xmin - 1e-12 && X[i] <= *xmax + 1e-12) << c.name << " #" << i;
      EXPECT_TRUE(Y[i] >= *ymin - 1e-12 && Y[i] <= *ymax + 1e-12) << c.name << " #" << i;
    }
  }
}

TEST(ExplodeSpline, SegmentsShareTheirJoint) {
  std::vector<double> X, Y;
  ASSERT_EQ(ExplodeSpline(2, Spline({0, 1, 2, 3, 4, 5, 6}, {0, 2, 2, 0, -2, -2, 0}), X, Y), 5);
  const double expectX[] = {0, 1.5, 3, 4.5, 6}, expectY[] = {0, 1.5, 0, -1.5, 0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(X[i], expectX[i], 1e-12) << i;
    EXPECT_NEAR(Y[i], expectY[i], 1e-12) << i;
  }
}

TEST(ExplodeSpline, CountFieldLargerThanThePointListsIsNotTrusted) {
  TSXFDataSplineField rec = Spline({0, 1, 2, 3}, {0, 2, 2, 0});
  rec.num = 1'000'000;
  std::vector<double> X, Y;
  EXPECT_EQ(ExplodeSpline(7, rec, X, Y), 8);
}

TEST(ExplodeSpline, HugePieceCountIsBounded) {
  std::vector<double> px(3001), py(3001);  // 1000 segments
  for (size_t i = 0; i < px.size(); ++i) {
    px[i] = static_cast<double>(i);
    py[i] = (i % 3 == 0) ? 0.0 : 1.0;
  }
  std::vector<double> X, Y;
  const int count = ExplodeSpline(INT_MAX, Spline(px, py), X, Y);
  EXPECT_GT(count, 1000 * 1000);
  EXPECT_LE(count, kMaxSplinePoints);
  EXPECT_NEAR(X.back(), 3000, 1e-9);
  EXPECT_NEAR(Y.back(), 0, 1e-9);
}

// ---- Clothoids -------------------------------------------------------------

TSXFDataClothoidField Clothoid(double px, double py, double par, int dir, double ang, double sln,
                               double eln) {
  TSXFDataClothoidField rec;
  rec.px = px;
  rec.py = py;
  rec.par = par;
  rec.dir = dir;
  rec.ang = ang;
  rec.sln = sln;
  rec.eln = eln;
  return rec;
}

TEST(ExplodeClothoid, EndsArePlacedTurnedAndMirrored) {
  double ex = 0, ey = 0;  // end of the unit clothoid a = 100, L = 100
  ClothoidBySeries(100, 100, ex, ey);
  struct Case {
    const char* name;
    TSXFDataClothoidField rec;
    double x0, y0, x1, y1;
  } cases[] = {
      {"plain", Clothoid(0, 0, 100, 0, 0, 0, 100), 0, 0, ex, ey},
      {"mirrored", Clothoid(0, 0, 100, 1, 0, 0, 100), 0, 0, ex, -ey},
      {"turned and moved", Clothoid(10, 20, 100, 0, 90, 0, 100), 10, 20, 10 - ey, 20 + ex},
      {"backwards from the origin", Clothoid(0, 0, 100, 0, 0, -100, 0), -ex, -ey, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<double> X, Y;
    const int count = ExplodeClothoid(300, c.rec, X, Y);
    ASSERT_GE(count, 2) << c.name;
    ASSERT_LE(count, 301) << c.name;
    ASSERT_EQ(X.size(), static_cast<size_t>(count)) << c.name;
    EXPECT_NEAR(X.front(), c.x0, 1e-6) << c.name;
    EXPECT_NEAR(Y.front(), c.y0, 1e-6) << c.name;
    EXPECT_NEAR(X.back(), c.x1, 1e-6) << c.name;
    EXPECT_NEAR(Y.back(), c.y1, 1e-6) << c.name;
  }
}

TEST(ExplodeClothoid, ThinnedWhereTheCurveIsStraight) {
  // a = 100 over length 100 turns the tangent by 0.5 rad. Seen from the
  // origin the curve's chord turns a third as fast as its tangent, so the
  // first straight run lasts until length 22.9, where the chord has turned
  // half a degree; each later run covers at least half a degree of turning.
  std::vector<double> X, Y;
  const int count = ExplodeClothoid(300, Clothoid(0, 0, 100, 0, 0, 0, 100), X, Y);
  EXPECT_LT(count, 2 * 58);
  EXPECT_GT(count, 28);
  EXPECT_GT(X[1], 22);
  EXPECT_LT(X[1], 23);
  for (int i = 1; i < count; ++i) EXPECT_GT(X[i], X[i - 1]) << i;  // no point goes back
}

TEST(ExplodeClothoid, DegenerateAndUnsoundRecordsGiveNothingOrOnePoint) {
  struct Case {
    const char* name;
    int n;
    TSXFDataClothoidField rec;
    int count;
  } cases[] = {
      {"zero length", 300, Clothoid(5, 6, 100, 0, 30, 0, 0), 1},
      {"fewer than 2 pieces", 1, Clothoid(0, 0, 100, 0, 0, 0, 100), 0},
      {"parameter 0", 300, Clothoid(0, 0, 0, 0, 0, 0, 100), 0},
      {"parameter 0 and zero length", 300, Clothoid(0, 0, 0, 0, 0, 0, 0), 0},
      {"parameter too small to evaluate", 300, Clothoid(0, 0, 1e-300, 0, 0, 0, 100), 0},
      {"not finite", 300, Clothoid(kNaN, 0, 100, 0, 0, 0, 100), 0},
      {"infinite length", 300, Clothoid(0, 0, 100, 0, 0, 0, kInf), 0},
      {"lengths overflow", 300, Clothoid(0, 0, 100, 0, 0, -1.7e308, 1.7e308), 0},
  };
  for (const auto& c : cases) {
    std::vector<double> X{99}, Y{99};
    const int count = ExplodeClothoid(c.n, c.rec, X, Y);
    EXPECT_EQ(count, c.count) << c.name;
    ASSERT_EQ(X.size(), static_cast<size_t>(count)) << c.name;
    ASSERT_EQ(Y.size(), static_cast<size_t>(count)) << c.name;
    for (int i = 0; i < count; ++i) {
      EXPECT_DOUBLE_EQ(X[i], c.rec.px) << c.name;
      EXPECT_DOUBLE_EQ(Y[i], c.rec.py) << c.name;
    }
  }
}

// The parameter below which ClothoidPoint's samples no longer resolve the
// curve over lengths up to len: len / sqrt(100 pi).
double ResolutionBound(double len) { return len / std::sqrt(kPi * 100); }

// The unit clothoid's point by Simpson's rule with many intervals.
void ClothoidReference(double a, double len, double& x, double& y) {
  constexpr int kIntervals = 200'000;
  const double h = len / kIntervals;
  double sc = 0, ss = 0;
  for (int i = 0; i <= kIntervals; ++i) {
    const double u = i * h;
    const double w = (i == 0 || i == kIntervals) ? 1 : (i % 2 == 1 ? 4 : 2);
    sc += w * std::cos(u * u / (2 * a * a));
    ss += w * std::sin(u * u / (2 * a * a));
  }
  x = h / 3 * sc;
  y = h / 3 * ss;
}

TEST(ExplodeClothoid, ParameterTooSmallForItsLengthsGivesNothing) {
  const double bound = ResolutionBound(100);  // about 5.64
  struct Case {
    const char* name;
    TSXFDataClothoidField rec;
    bool drawn;
  } cases[] = {
      {"parameter 0 as the reader repairs it", Clothoid(210, 148.5, 1e-10, 0, 0, 0, 100), false},
      {"repaired, mirrored and backwards", Clothoid(210, 148.5, 1e-10, 1, 30, -100, 0), false},
      {"negative parameter near 0", Clothoid(0, 0, -1e-6, 0, 0, 0, 100), false},
      {"just below the bound", Clothoid(0, 0, bound * (1 - 1e-9), 0, 0, 0, 100), false},
      {"just below the bound, backwards", Clothoid(0, 0, bound * (1 - 1e-9), 0, 0, -100, 10), false},
      {"just above the bound", Clothoid(0, 0, bound * (1 + 1e-9), 0, 0, 0, 100), true},
      {"just above the bound, backwards", Clothoid(0, 0, bound * (1 + 1e-9), 0, 0, -100, 10), true},
      {"just above the bound, negative", Clothoid(0, 0, -bound * (1 + 1e-9), 1, 0, 0, 100), true},
      {"repaired parameter, zero length", Clothoid(3, 4, 1e-10, 0, 0, 0, 0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> X, Y;
    const int count = ExplodeClothoid(300, c.rec, X, Y);
    ASSERT_EQ(X.size(), static_cast<size_t>(count));
    if (!c.drawn) {
      EXPECT_EQ(count, 0);
      continue;
    }
    ASSERT_GE(count, 1);
    // A clothoid never leaves the circle of radius sqrt(pi) |par| about its
    // origin; noise from unresolved samples does.
    const double reach = std::sqrt(kPi) * std::fabs(c.rec.par);
    for (int i = 0; i < count; ++i)
      EXPECT_LE(std::hypot(X[i] - c.rec.px, Y[i] - c.rec.py), reach) << i;
  }
}

TEST(ExplodeClothoid, ParameterZeroInTheFileDrawsNothing) {
  auto model = testing::ModelWithOpenBlock();
  model->LoadSFC_SetDataSub2(
      1, u"clothoid_feature('1','1','1','1','210','148.5','0','0','0','0','100')");
  ASSERT_EQ(model->EntBlkDef[0].eClo.size(), 1u);
  const TSXFDataClothoidField& rec = model->EntBlkDef[0].eClo[0];
  EXPECT_EQ(rec.par, 1e-10);  // the reader's repair
  std::vector<double> X, Y;
  EXPECT_EQ(ExplodeClothoid(300, rec, X, Y), 0);
}

TEST(ExplodeClothoid, JustAboveTheBoundFollowsTheCurveRoughly) {
  // At the resolution limit Simpson's rule is rough but no longer noise: the
  // end point is within a quarter of sqrt(pi) a of the true one.
  const double a = ResolutionBound(100) * (1 + 1e-9);
  std::vector<double> X, Y;
  const int count = ExplodeClothoid(300, Clothoid(0, 0, a, 0, 0, 0, 100), X, Y);
  ASSERT_GE(count, 10);
  double ex = 0, ey = 0;
  ClothoidReference(a, 100, ex, ey);
  EXPECT_LE(std::hypot(X.back() - ex, Y.back() - ey), 0.25 * std::sqrt(kPi) * a);
}

TEST(ExplodeClothoid, HugePieceCountIsBounded) {
  std::vector<double> X, Y;
  const int count = ExplodeClothoid(INT_MAX, Clothoid(0, 0, 100, 0, 0, 0, 100), X, Y);
  EXPECT_GT(count, 2);
  EXPECT_LE(count, kMaxClothoidPieces + 1);
}

// ---- Arcs and elliptic arcs ----------------------------------------------

TSXFDataArcField Arc(double rad, int dir, double san, double ean) {
  TSXFDataArcField rec;
  rec.px = 3;
  rec.py = -4;
  rec.rad = rad;
  rec.dir = dir;
  rec.san = san;
  rec.ean = ean;
  return rec;
}

TEST(ExplodeArc, PieceCountsAndEnds) {
  struct Case {
    const char* name;
    int n;
    TSXFDataArcField rec;
    double step;
    int count;
    double endAngle;  // degrees, where the last point lies
  } cases[] = {
      {"full circle by step", 2, Arc(5, 0, 30, 30), 10, 37, 30},
      {"minimum pieces win", 8, Arc(5, 0, 0, 90), 45, 9, 90},
      {"step raised to 0.001", 2, Arc(5, 0, 10, 11), 0.0001, 1001, 11},
      {"capped at 3600 pieces", 2, Arc(5, 0, 0, 360 - 1e-9), 0.01, 3601, 0},
      {"step wider than the arc", 2, Arc(5, 0, 0, 3), 90, 3, 3},
      {"clockwise the long way", 2, Arc(5, 1, 0, 90), 10, 28, 90},
      {"counter-clockwise past zero", 2, Arc(5, 0, 350, 20), 10, 4, 20},
      {"halves round to even", 2, Arc(5, 0, 0, 5), 2, 3, 5},  // 2.5 -> 2
      {"not-a-number step", 2, Arc(5, 0, 0, 90), kNaN, 3601, 90},
      {"huge minimum", INT_MAX, Arc(5, 0, 0, 90), 1, 3601, 90},
  };
  for (const auto& c : cases) {
    std::vector<double> X, Y;
    const int count = ExplodeArc(c.n, c.rec, c.step, X, Y);
    ASSERT_EQ(count, c.count) << c.name;
    ASSERT_EQ(X.size(), static_cast<size_t>(count)) << c.name;
    const double s = c.rec.san * kPi / 180, e = c.endAngle * kPi / 180;
    EXPECT_NEAR(X.front(), 3 + 5 * std::cos(s), 1e-9) << c.name;
    EXPECT_NEAR(Y.front(), -4 + 5 * std::sin(s), 1e-9) << c.name;
    EXPECT_NEAR(X.back(), 3 + 5 * std::cos(e), 1e-9) << c.name;
    EXPECT_NEAR(Y.back(), -4 + 5 * std::sin(e), 1e-9) << c.name;
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(std::hypot(X[i] - 3, Y[i] + 4), 5, 1e-9) << c.name << " #" << i;
    }
  }
}

// Equal angles with the clockwise flag are a full turn too; the plain rule
// would give a zero sweep and a 0/0 piece count.
TEST(ExplodeArc, ClockwiseFullCircleRunsClockwise) {
  std::vector<double> X, Y;
  ASSERT_EQ(ExplodeArc(2, Arc(5, 1, 0, 0), 10, X, Y), 37);
  EXPECT_NEAR(X[1], 3 + 5 * std::cos(-10 * kPi / 180), 1e-9);
  EXPECT_NEAR(Y[1], -4 + 5 * std::sin(-10 * kPi / 180), 1e-9);
  EXPECT_NEAR(X.back(), X.front(), 1e-9);
  EXPECT_NEAR(Y.back(), Y.front(), 1e-9);
}

TEST(ExplodeArc, DegenerateOrUnsoundRecordsGiveNothing) {
  TSXFDataArcField nanCentre = Arc(5, 0, 0, 90);
  nanCentre.px = kNaN;
  TSXFDataArcField farAway = Arc(1e308, 0, 0, 90);
  farAway.px = 1e308;
  struct Case {
    const char* name;
    TSXFDataArcField rec;
  } cases[] = {
      {"tiny radius", Arc(1e-11, 0, 0, 90)}, {"negative radius", Arc(-5, 0, 0, 90)},
      {"radius NaN", Arc(kNaN, 0, 0, 90)},   {"radius infinite", Arc(kInf, 0, 0, 90)},
      {"angle NaN", Arc(5, 0, kNaN, 90)},    {"centre NaN", nanCentre},
      {"points overflow", farAway},
  };
  for (const auto& c : cases) {
    std::vector<double> X{1}, Y{1};
    EXPECT_EQ(ExplodeArc(8, c.rec, 1, X, Y), 0) << c.name;
    EXPECT_TRUE(X.empty() && Y.empty()) << c.name;
  }
}

TSXFDataElliArcField ElliArc(double xrd, double yrd, double ran, double san, double ean) {
  TSXFDataElliArcField rec;
  rec.px = 1;
  rec.py = 2;
  rec.xrd = xrd;
  rec.yrd = yrd;
  rec.ran = ran;
  rec.san = san;
  rec.ean = ean;
  return rec;
}

TEST(ExplodeElliArc, ParameterAnglesInTheTiltedFrame) {
  std::vector<double> X, Y;
  ASSERT_EQ(ExplodeElliArc(2, ElliArc(10, 5, 90, 0, 90), 45, X, Y), 3);
  EXPECT_NEAR(X[0], 1, 1e-9);  // (10, 0) turned a quarter
  EXPECT_NEAR(Y[0], 12, 1e-9);
  EXPECT_NEAR(X[2], -4, 1e-9);  // (0, 5) turned a quarter
  EXPECT_NEAR(Y[2], 2, 1e-9);

  ASSERT_EQ(ExplodeElliArc(8, ElliArc(10, 5, 30, 45, 45), 1, X, Y), 361);
  const double t = 30 * kPi / 180;
  for (size_t i = 0; i < X.size(); ++i) {
    const double dx = X[i] - 1, dy = Y[i] - 2;
    const double u = dx * std::cos(t) + dy * std::sin(t), v = -dx * std::sin(t) + dy * std::cos(t);
    EXPECT_NEAR(u * u / 100 + v * v / 25, 1, 1e-9) << i;
  }
}

TEST(ExplodeElliArc, DegenerateOrUnsoundRecordsGiveNothing) {
  struct Case {
    const char* name;
    TSXFDataElliArcField rec;
  } cases[] = {
      {"flat", ElliArc(10, 1e-11, 0, 0, 90)},     {"no width", ElliArc(1e-11, 10, 0, 0, 90)},
      {"radius NaN", ElliArc(kNaN, 5, 0, 0, 90)}, {"radius infinite", ElliArc(10, kInf, 0, 0, 90)},
      {"tilt NaN", ElliArc(10, 5, kNaN, 0, 90)},  {"angle infinite", ElliArc(10, 5, 0, kInf, 90)},
  };
  for (const auto& c : cases) {
    std::vector<double> X{1}, Y{1};
    EXPECT_EQ(ExplodeElliArc(8, c.rec, 1, X, Y), 0) << c.name;
    EXPECT_TRUE(X.empty() && Y.empty()) << c.name;
  }
}

}  // namespace
}  // namespace tesmar
