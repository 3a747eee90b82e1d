#include "sxf/clothoid_thinning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/geometry.h"

namespace tesmar {

namespace {

// Beyond c = |len| / (sqrt(pi) |a|) = 2 the series cancels too much and
// Simpson's rule drifts too far from the integral for the bound to settle
// the comparisons; such clothoids are evaluated point by point.
constexpr double kMaxSeriesArgument = 2.0;
// Estimates worth making: the bound is below this share of the piece length.
constexpr double kMaxRadiusPerPiece = 0.01;
// Largest coordinate the estimates are trusted with; far beyond any drawing.
constexpr double kMaxCoordinate = 1e100;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The Fresnel integrals by their power series, in powers of Q = q^2 with
// q = pi c^2 / 2:  C(c) = c sum_m even[m] Q^m,  S(c) = c q sum_m odd[m] Q^m,
// even[m] = (-1)^m / ((2m)! (4m + 1)),  odd[m] = (-1)^m / ((2m + 1)! (4m + 3)).
constexpr int kMaxPairs = 32;  // terms up to q^63: plenty for c <= 2

struct FresnelCoefficients {
  std::array<double, kMaxPairs> even{}, odd{};
};

constexpr FresnelCoefficients kFresnel = [] {
  FresnelCoefficients f;
  double factorial = 1.0;  // n!
  for (int n = 0; n < 2 * kMaxPairs; ++n) {
    if (n > 0) factorial *= n;
    const double sign = (n / 2) % 2 == 0 ? 1.0 : -1.0;
    const double coefficient = sign / (factorial * (2 * n + 1));
    (n % 2 == 0 ? f.even : f.odd)[n / 2] = coefficient;
  }
  return f;
}();

// How many pairs of terms leave a remainder below 1e-18 c for every c up to
// reach: the terms q^n / n! fall below that once n > 2q.
int PairsFor(double reach) {
  const double q = kPi * reach * reach / 2.0;
  double term = 1.0;  // q^n / n!
  int n = 0;
  while (n < 2 * kMaxPairs - 1 && (term > 1e-18 || n <= 2.0 * q)) term *= q / ++n;
  return std::min(kMaxPairs, n / 2 + 1);
}

double Horner(const std::array<double, kMaxPairs>& a, int pairs, double x) {
  double r = a[pairs - 1];
  for (int m = pairs - 2; m >= 0; --m) r = r * x + a[m];
  return r;
}

void FresnelSeries(double c, int pairs, double& fc, double& fs) {
  const double q = kPi * c * c / 2.0;
  const double Q = q * q;
  fc = c * Horner(kFresnel.even, pairs, Q);
  fs = c * q * Horner(kFresnel.odd, pairs, Q);
}

// How far, in units of sqrt(pi) |a|, ClothoidPoint's result may lie from the
// series at c, per coordinate: Simpson's error over 100 intervals,
// |c| h^4 max|f''''| / 180 with |f''''| <= 3 pi^2 + 6 pi^3 t^2 + pi^4 t^4 for
// f(t) = exp(i pi t^2 / 2); the rounding of the series, which sums terms up to
// |c| e^q in size; and, generously, the rounding of ClothoidPoint's recurrence.
double EstimateBound(double c) {
  c = std::fabs(c);
  const double c2 = c * c;
  const double h = c / 100.0;
  const double fourth = 3.0 * kPi * kPi + 6.0 * kPi * kPi * kPi * c2 + std::pow(kPi, 4) * c2 * c2;
  const double simpson = c * h * h * h * h * fourth / 180.0;
  const double q = kPi * c2 / 2.0;
  const double series = 400.0 * kEpsilon * c * std::exp(q);
  const double recurrence = 1e-12 * (c + 1.0) * (q + 1.0);
  return simpson + series + recurrence;
}

struct PlacedPoint {
  double x = 0.0, y = 0.0;
};

// The clothoid's points by length index: exact ones evaluated once on demand,
// estimates for the rest, each estimate within `radius` (Euclidean) of the
// exact point.
class ClothoidPoints {
 public:
  ClothoidPoints(const TSXFDataClothoidField& rec, const Matrix3& place,
                 const std::vector<double>& lengths)
      : rec_(rec), place_(place), lengths_(lengths), scale_(std::sqrt(kPi) * rec.par),
        estimates_(lengths.size()), exact_(lengths.size()), known_(lengths.size(), false) {}

  // Fills the estimates; false when one is not finite or too far out, or the
  // bound is too coarse against the piece length to be of use.
  bool Estimate(double pieceLength) {
    double reach = 0.0;
    for (double len : lengths_) reach = std::max(reach, std::fabs(len / scale_));
    if (!(reach <= kMaxSeriesArgument)) return false;
    const double placement = std::fabs(place_.m[2][0]) + std::fabs(place_.m[2][1]);
    // Per coordinate from the rule and the placement's rounding; doubled for
    // the Euclidean distance and for the rounding of the comparisons.
    radius_ = 4.0 * (std::fabs(scale_) * EstimateBound(reach) +
                     8.0 * kEpsilon * (placement + std::fabs(scale_) * (reach + 1.0)));
    if (!(radius_ <= kMaxRadiusPerPiece * std::fabs(pieceLength))) return false;
    const int pairs = PairsFor(reach);
    for (std::size_t i = 0; i < lengths_.size(); ++i) {
      double fc = 0.0, fs = 0.0;
      FresnelSeries(lengths_[i] / scale_, pairs, fc, fs);
      if (!Place(scale_ * fc, scale_ * fs, estimates_[i])) return false;
    }
    return true;
  }

  double radius() const { return radius_; }
  bool known(std::size_t i) const { return known_[i]; }
  const PlacedPoint& estimate(std::size_t i) const { return estimates_[i]; }

  const PlacedPoint& exact(std::size_t i) {
    if (!known_[i]) {
      double lx = 0.0, ly = 0.0;
      ClothoidPoint(rec_.par, lengths_[i], lx, ly);
      Place(lx, ly, exact_[i]);
      known_[i] = true;
    }
    return exact_[i];
  }

  // The exact point when known, the estimate otherwise, with its radius.
  const PlacedPoint& best(std::size_t i, double& radius) const {
    radius = known_[i] ? 0.0 : radius_;
    return known_[i] ? exact_[i] : estimates_[i];
  }

 private:
  bool Place(double lx, double ly, PlacedPoint& p) const {
    if (rec_.dir == 1) ly = -ly;
    TransformPoint(place_, lx, ly, p.x, p.y);
    return std::fabs(p.x) < kMaxCoordinate && std::fabs(p.y) < kMaxCoordinate;
  }

  const TSXFDataClothoidField& rec_;
  const Matrix3& place_;
  const std::vector<double>& lengths_;
  const double scale_;
  double radius_ = 0.0;
  std::vector<PlacedPoint> estimates_, exact_;
  std::vector<bool> known_;
};

enum class Settled { kYes, kNo, kOpen };

// Whether IsEqualPoint holds for the exact points, from points within ra and rb of them.
Settled EqualPoints(const PlacedPoint& a, double ra, const PlacedPoint& b, double rb) {
  if (ra == 0.0 && rb == 0.0) return IsEqualPoint(a.x, a.y, b.x, b.y) ? Settled::kYes : Settled::kNo;
  const double apart = kEqualTolerance + ra + rb;
  if (std::fabs(a.x - b.x) > apart || std::fabs(a.y - b.y) > apart) return Settled::kNo;
  return Settled::kOpen;
}

double DirectionDegrees(const PlacedPoint& from, const PlacedPoint& to) {
  return VectorAngle(to.x - from.x, to.y - from.y) * 180.0 / kPi;
}

// SimplifyByAngle's test: the direction from the anchor turned from the
// reference by at least tol either way.
bool Turned(double direction, double reference, double tol) {
  double delta = direction - reference;
  if (delta < 0.0) delta += 360.0;
  return tol <= delta && delta <= 360.0 - tol;
}

// The direction a turn is measured from: degrees as SimplifyByAngle has it,
// and its cosine and sine for the estimates.
struct Reference {
  double degrees = 0.0, cos = 1.0, sin = 0.0;
  explicit Reference(double d = 0.0)
      : degrees(d), cos(std::cos(d * kPi / 180.0)), sin(std::sin(d * kPi / 180.0)) {}
};

// Turned() for the exact point, from an estimate within `radius` of it, for a
// tolerance below 45 degrees (sinTol its sine). The angle between the
// reference and the estimate is judged by its cosine and sine, without taking
// it: it reaches tol when the cosine is negative or the sine reaches sin(tol).
// The exact point is seen from the anchor within `spread` of the estimate, and
// sin(tol + spread) <= sin(tol) + spread, sin(tol - spread) >= sin(tol) - spread.
// kOpen when the estimate is too close to the anchor or to the limit.
Settled TurnedFromEstimate(const PlacedPoint& anchor, const PlacedPoint& p, double radius,
                           const Reference& reference, double sinTol) {
  const double dx = p.x - anchor.x, dy = p.y - anchor.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (!(distance > 2.0 * radius + 1e-9)) return Settled::kOpen;
  // asin(x) <= 1.05 x for x <= 1/2; the slack covers the rounding here and
  // that of the angles in degrees.
  const double spread = 1.05 * radius / distance + 1e-10;
  const double along = dx * reference.cos + dy * reference.sin;
  const double across = std::fabs(dx * reference.sin - dy * reference.cos) / distance;
  if (along <= 0.0 || across >= sinTol + spread) return Settled::kYes;
  if (across < sinTol - spread) return Settled::kNo;
  return Settled::kOpen;
}

// AppendUnlessRepeated followed by SimplifyByAngle over the points, as point
// indices: the exact points are taken where an estimate cannot settle a step.
class LazyThinning {
 public:
  LazyThinning(ClothoidPoints& points, double tol)
      : points_(points), tol_(tol), sinTol_(std::sin(tol * kPi / 180.0)),
        estimatesDecide_(tol > 0.0 && tol < 45.0) {}

  std::vector<std::size_t> Run(std::size_t count) {
    kept_.assign(1, 0);
    points_.exact(0);
    for (std::size_t i = 1; i < count; ++i) {
      if (RepeatsPrevious(i)) continue;
      previous_ = i;
      Thin(i);
    }
    return kept_;
  }

 private:
  bool RepeatsPrevious(std::size_t i) {
    double ri = 0.0, rp = 0.0;
    const Settled s = EqualPoints(points_.best(i, ri), ri, points_.best(previous_, rp), rp);
    if (s != Settled::kOpen) return s == Settled::kYes;
    const PlacedPoint a = points_.exact(i);
    const PlacedPoint& b = points_.exact(previous_);
    return IsEqualPoint(a.x, a.y, b.x, b.y);
  }

  void Thin(std::size_t i) {
    const PlacedPoint& anchor = points_.exact(anchor_);
    Settled turned = Settled::kOpen;
    if (hasReference_ && !points_.known(i) && estimatesDecide_) {
      turned = TurnedFromEstimate(anchor, points_.estimate(i), points_.radius(), reference_, sinTol_);
    }
    if (turned == Settled::kOpen) {
      const PlacedPoint p = points_.exact(i);
      if (IsEqualPoint(p.x, p.y, anchor.x, anchor.y)) return;
      const double direction = DirectionDegrees(anchor, p);
      if (!hasReference_) {
        kept_.push_back(i);
        reference_ = Reference(direction);
        hasReference_ = true;
        return;
      }
      turned = Turned(direction, reference_.degrees, tol_) ? Settled::kYes : Settled::kNo;
    }
    if (turned == Settled::kYes) {
      kept_.push_back(i);
      anchor_ = i;
      hasReference_ = false;
    } else {
      kept_.back() = i;
    }
  }

  ClothoidPoints& points_;
  const double tol_, sinTol_;
  const bool estimatesDecide_;
  std::vector<std::size_t> kept_;
  std::size_t previous_ = 0, anchor_ = 0;
  bool hasReference_ = false;
  Reference reference_;
};

}  // namespace

bool ThinClothoid(const TSXFDataClothoidField& rec, const Matrix3& place,
                  const std::vector<double>& lengths, double tol, std::vector<double>& X,
                  std::vector<double>& Y) {
  X.clear();
  Y.clear();
  if (lengths.size() < 2) return false;
  ClothoidPoints points(rec, place, lengths);
  const double pieceLength = (lengths.back() - lengths.front()) / (lengths.size() - 1.0);
  if (!points.Estimate(pieceLength)) return false;
  LazyThinning thinning(points, tol);
  for (std::size_t i : thinning.Run(lengths.size())) {
    const PlacedPoint& p = points.exact(i);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      X.clear();
      Y.clear();
      return false;
    }
    X.push_back(p.x);
    Y.push_back(p.y);
  }
  return true;
}

}  // namespace tesmar
