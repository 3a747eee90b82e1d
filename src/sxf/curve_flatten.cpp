#include "sxf/curve_flatten.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "common/geometry.h"
#include "sxf/clothoid_thinning.h"
#include "sxf/unit_func_curve.h"

namespace tesmar {

namespace {

constexpr double kMinRadius = 1e-10;
constexpr double kMinArcStep = 0.001;         // degrees
constexpr double kClothoidTurnTolerance = 0.5;  // degrees
constexpr double kDegToRad = kPi / 180.0;

bool AllFinite(const std::vector<double>& v, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(v[i])) return false;
  }
  return true;
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Trims the outputs to count, or empties them when a point is not finite
// (huge but finite inputs can still overflow).
int Finish(int count, std::vector<double>& X, std::vector<double>& Y) {
  X.resize(count);
  Y.resize(count);
  if (AllFinite(X, X.size()) && AllFinite(Y, Y.size())) return count;
  X.clear();
  Y.clear();
  return 0;
}

void AppendUnlessRepeated(double x, double y, std::vector<double>& X, std::vector<double>& Y) {
  if (!X.empty() && IsEqualPoint(x, y, X.back(), Y.back())) return;
  X.push_back(x);
  Y.push_back(y);
}

std::size_t UsableControlPoints(const TSXFDataSplineField& rec) {
  const std::size_t declared = rec.num > 0 ? static_cast<std::size_t>(rec.num) : 0;
  return std::min({declared, rec.px.size(), rec.py.size()});
}

int SplinePiecesPerSegment(int n, std::size_t segments) {
  const std::size_t budget = static_cast<std::size_t>(kMaxSplinePoints - 1) / segments;
  return static_cast<int>(std::min(static_cast<std::size_t>(n), std::max<std::size_t>(budget, 2)));
}

void ExplodeBezierSegment(int pieces, const double* px, const double* py, std::vector<double>& X,
                          std::vector<double>& Y) {
  const double dt = 1.0 / pieces;
  double t = 0.0;
  for (int i = 0; i <= pieces; ++i) {
    double x = 0.0, y = 0.0;
    BezierPoint(t, px[0], px[1], px[2], px[3], py[0], py[1], py[2], py[3], x, y);
    AppendUnlessRepeated(x, y, X, Y);
    t += dt;  // repeated addition, so the last t may miss 1 by a rounding step
  }
}

// Signed sweep in degrees, counter-clockwise positive. Equal angles mean a
// full turn in the arc's own sense; a clockwise full turn would otherwise
// collapse to a zero sweep and divide zero by zero below.
double ArcSweep(double san, double ean, int dir) {
  if (IsEqualValue(san, ean)) return dir == 1 ? -360.0 : 360.0;
  double sweep = ean - san;
  if (sweep < 0.0) sweep += 360.0;
  if (dir == 1) sweep = -(360.0 - sweep);
  if (IsEqualValue(sweep, 0.0)) return dir == 1 ? -360.0 : 360.0;
  return sweep;
}

int ArcPieces(int n, double sweep, double step) {
  if (!(step >= kMinArcStep)) step = kMinArcStep;  // also catches NaN
  const double span = std::fabs(sweep);
  if (span <= step) step = span;
  const double byStep = std::min(std::nearbyint(span / step), static_cast<double>(kMaxArcPieces));
  return std::min(std::max(static_cast<int>(byStep), n), kMaxArcPieces);
}

struct EllipseFrame {
  double cx, cy, a, ratio, tilt;  // tilt in radians
};

int ExplodeEllipticSweep(int n, const EllipseFrame& e, double san, double ean, int dir,
                         double step, std::vector<double>& X, std::vector<double>& Y) {
  const double sweep = ArcSweep(san, ean, dir);
  const int pieces = ArcPieces(n, sweep, step);
  const double dtheta = sweep * kDegToRad / pieces;
  X.resize(pieces + 1);
  Y.resize(pieces + 1);
  double theta = san * kDegToRad;
  for (int k = 0; k <= pieces; ++k) {
    EllipsePoint(e.cx, e.cy, e.a, e.ratio, e.tilt, theta, X[k], Y[k]);
    theta += dtheta;
  }
  return Finish(pieces + 1, X, Y);
}

// A parameter so small against the lengths that the points would be noise
// (parameter 0, and the 1e-10 the reader makes of it, among them) draws
// nothing: such a clothoid winds into a point of size |par| anyway.
bool ClothoidIsUsable(const TSXFDataClothoidField& rec) {
  if (!AllFinite({rec.px, rec.py, rec.par, rec.ang, rec.sln, rec.eln})) return false;
  return ClothoidPointResolves(rec.par, std::max(std::fabs(rec.sln), std::fabs(rec.eln)));
}

// The n + 1 lengths from sln to eln, by repeated addition of the step.
std::vector<double> ClothoidLengths(int n, const TSXFDataClothoidField& rec) {
  std::vector<double> lengths(n + 1);
  const double step = (rec.eln - rec.sln) / n;
  double len = rec.sln;
  for (double& l : lengths) {
    l = len;
    len += step;
  }
  return lengths;
}

// Every length evaluated by the rule, repeats dropped, then thinned.
int ExplodeClothoidEveryPoint(const TSXFDataClothoidField& rec, const Matrix3& place,
                              const std::vector<double>& lengths, std::vector<double>& X,
                              std::vector<double>& Y) {
  X.clear();
  Y.clear();
  X.reserve(lengths.size());
  Y.reserve(lengths.size());
  for (double len : lengths) {
    double lx = 0.0, ly = 0.0, x = 0.0, y = 0.0;
    ClothoidPoint(rec.par, len, lx, ly);
    if (rec.dir == 1) ly = -ly;
    TransformPoint(place, lx, ly, x, y);
    AppendUnlessRepeated(x, y, X, Y);
  }
  int count = static_cast<int>(X.size());
  if (Finish(count, X, Y) == 0) return 0;
  SimplifyByAngle(count, X, Y, kClothoidTurnTolerance);
  return Finish(count, X, Y);
}

}  // namespace

int ExplodeSpline(int n, const TSXFDataSplineField& rec, std::vector<double>& X,
                  std::vector<double>& Y) {
  X.clear();
  Y.clear();
  const std::size_t num = UsableControlPoints(rec);
  if (num < 4 || n < 2) return 0;
  if (!AllFinite(rec.px, num) || !AllFinite(rec.py, num)) return 0;
  const std::size_t segments = (num - 1) / 3;
  const int pieces = SplinePiecesPerSegment(n, segments);
  X.reserve(segments * pieces + 1);
  Y.reserve(segments * pieces + 1);
  for (std::size_t k = 0; k < segments; ++k) {
    ExplodeBezierSegment(pieces, &rec.px[3 * k], &rec.py[3 * k], X, Y);
  }
  return Finish(static_cast<int>(X.size()), X, Y);
}

int ExplodeClothoid(int n, const TSXFDataClothoidField& rec, std::vector<double>& X,
                    std::vector<double>& Y) {
  X.clear();
  Y.clear();
  if (n < 2 || !ClothoidIsUsable(rec)) return 0;
  n = std::min(n, kMaxClothoidPieces);
  const Matrix3 place = MatrixProduct(RotationMatrix(rec.ang), TranslationMatrix(rec.px, rec.py));
  const std::vector<double> lengths = ClothoidLengths(n, rec);
  if (ThinClothoid(rec, place, lengths, kClothoidTurnTolerance, X, Y)) {
    return static_cast<int>(X.size());
  }
  return ExplodeClothoidEveryPoint(rec, place, lengths, X, Y);
}

int ExplodeArc(int n, const TSXFDataArcField& rec, double step, std::vector<double>& X,
               std::vector<double>& Y) {
  X.clear();
  Y.clear();
  if (!(rec.rad >= kMinRadius) || std::isinf(rec.rad)) return 0;  // also NaN
  if (!AllFinite({rec.px, rec.py, rec.san, rec.ean})) return 0;
  const EllipseFrame circle{rec.px, rec.py, rec.rad, 1.0, 0.0};
  return ExplodeEllipticSweep(n, circle, rec.san, rec.ean, rec.dir, step, X, Y);
}

int ExplodeElliArc(int n, const TSXFDataElliArcField& rec, double step, std::vector<double>& X,
                   std::vector<double>& Y) {
  X.clear();
  Y.clear();
  if (!(rec.xrd >= kMinRadius) || !(rec.yrd >= kMinRadius)) return 0;  // also NaN
  if (std::isinf(rec.xrd) || std::isinf(rec.yrd)) return 0;
  if (!AllFinite({rec.px, rec.py, rec.ran, rec.san, rec.ean})) return 0;
  const EllipseFrame ellipse{rec.px, rec.py, rec.xrd, rec.yrd / rec.xrd, rec.ran * kDegToRad};
  return ExplodeEllipticSweep(n, ellipse, rec.san, rec.ean, rec.dir, step, X, Y);
}

}  // namespace tesmar
