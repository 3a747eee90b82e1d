#include "sxf/unit_func_curve.h"

#include <algorithm>
#include <cmath>

#include "common/geometry.h"

namespace tesmar {

namespace {

constexpr int kSimpsonIntervals = 100;

}  // namespace

void BezierPoint(double t, double x0, double x1, double x2, double x3, double y0, double y1,
                 double y2, double y3, double& x, double& y) {
  const double u = 1.0 - t;
  const double b0 = u * u * u;
  const double b1 = 3.0 * t * u * u;
  const double b2 = 3.0 * t * t * u;
  const double b3 = t * t * t;
  x = b0 * x0 + b1 * x1 + b2 * x2 + b3 * x3;
  y = b0 * y0 + b1 * y1 + b2 * y2 + b3 * y3;
}

void FresnelCS(double t, double& c, double& s) {
  const double phase = kPi * t * t / 2.0;
  c = std::cos(phase);
  s = std::sin(phase);
}

// With u = sqrt(pi) a t the integrands cos(u^2 / 2a^2) and sin(u^2 / 2a^2)
// become the Fresnel integrands of t, integrated from 0 to len / (sqrt(pi) a).
//
// The samples at t = i h are not each taken with a sine and cosine: the phase
// grows by pi h^2 (2i + 1) / 2 from one sample to the next, so the next sample
// is this one turned by that growth, and the growth itself turns by pi h^2.
// The samples 0 .. 99 form kRuns runs of that recurrence, each starting from
// exact values; the runs are independent, so they are stepped side by side and
// the processor works on all of them at once. Rounding stays within a few
// units in the last place. The last sample, at the upper end, is taken exactly.
void ClothoidPoint(double a, double len, double& x, double& y) {
  constexpr int kRuns = 4;
  constexpr int kRunLength = kSimpsonIntervals / kRuns;
  static_assert(kRuns * kRunLength == kSimpsonIntervals && kRunLength % 2 == 1,
                "runs alternate between starting on an even and an odd sample");
  const double f = std::sqrt(kPi) * a;
  const double upper = len / f;
  const double h = upper / kSimpsonIntervals;
  const double growthStep = kPi * h * h;
  const double stepC = std::cos(growthStep), stepS = std::sin(growthStep);
  // Run k at its step j: its sample, the turn to its next sample, and
  // Simpson's weight of the sample (4 on odd samples, 2 on even ones; the
  // sample 0 is weighted 2 and the surplus taken off at the end).
  double c[kRuns], s[kRuns], growthC[kRuns], growthS[kRuns], weight[kRuns];
  for (int k = 0; k < kRuns; ++k) {
    const int first = k * kRunLength;
    FresnelCS(first * h, c[k], s[k]);
    const double growth = growthStep * (2 * first + 1) / 2.0;
    growthC[k] = std::cos(growth);
    growthS[k] = std::sin(growth);
    weight[k] = first % 2 == 1 ? 4.0 : 2.0;
  }
  double sumC = -1.0, sumS = 0.0;  // F(0) = (1, 0) is weighted 1
  for (int j = 0; j < kRunLength; ++j) {
    for (int k = 0; k < kRuns; ++k) {
      sumC += weight[k] * c[k];
      sumS += weight[k] * s[k];
      weight[k] = 6.0 - weight[k];
      const double nextC = c[k] * growthC[k] - s[k] * growthS[k];
      s[k] = c[k] * growthS[k] + s[k] * growthC[k];
      c[k] = nextC;
      const double nextGrowthC = growthC[k] * stepC - growthS[k] * stepS;
      growthS[k] = growthC[k] * stepS + growthS[k] * stepC;
      growthC[k] = nextGrowthC;
    }
  }
  double lastC = 0.0, lastS = 0.0;
  FresnelCS(upper, lastC, lastS);
  sumC += lastC;
  sumS += lastS;
  x = f * h / 3.0 * sumC;
  y = f * h / 3.0 * sumS;
}

// Simpson's rule samples the integrands of t in [0, c], c = |len| / (sqrt(pi) |a|),
// every h = c / N (N intervals). Their phase pi t^2 / 2 grows by about pi c h =
// pi c^2 / N over the last interval. While that stays below pi (at least two
// samples per turn of the phase) the samples follow the integrands; beyond it
// they alias, and the sum is noise as large as |len| itself, whereas the whole
// clothoid stays within sqrt(pi) |a| of its origin. So c^2 < N, that is
// |len| < sqrt(pi N) |a|. Just inside the bound the end point is still off by
// about a fifth of sqrt(pi) |a|; at half the bound's c, by 1.5e-4 of it.
bool ClothoidPointResolves(double a, double len) {
  static const double kResolvedLengthPerParameter = std::sqrt(kPi * kSimpsonIntervals);
  return std::fabs(len) < kResolvedLengthPerParameter * std::fabs(a);
}

// Directions are measured from the anchor, the last point where the polyline
// turned, so a slow curve still breaks once it has turned by tol in total.
void SimplifyByAngle(int& n, std::vector<double>& X, std::vector<double>& Y, double tol) {
  const int count = std::min<long long>({static_cast<long long>(n),
                                         static_cast<long long>(X.size()),
                                         static_cast<long long>(Y.size())});
  if (count <= 1) {
    n = std::max(count, 0);
    return;
  }
  double anchorX = X[0], anchorY = Y[0];
  bool hasReference = false;
  double reference = 0.0;
  int kept = 1;
  for (int i = 1; i < count; ++i) {
    const double px = X[i], py = Y[i];
    if (IsEqualPoint(px, py, anchorX, anchorY)) continue;
    const double d = VectorAngle(px - anchorX, py - anchorY) * 180.0 / kPi;
    if (!hasReference) {
      X[kept] = px;
      Y[kept] = py;
      ++kept;
      reference = d;
      hasReference = true;
      continue;
    }
    double delta = d - reference;
    if (delta < 0.0) delta += 360.0;
    if (tol <= delta && delta <= 360.0 - tol) {
      X[kept] = px;
      Y[kept] = py;
      ++kept;
      anchorX = px;
      anchorY = py;
      hasReference = false;
    } else {
      X[kept - 1] = px;
      Y[kept - 1] = py;
    }
  }
  n = kept;
}

Matrix3 RotationMatrix(double degrees) {
  const double t = degrees * kPi / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  return Matrix3{{{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 1.0}}};
}

Matrix3 TranslationMatrix(double tx, double ty) {
  return Matrix3{{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {tx, ty, 1.0}}};
}

Matrix3 MatrixProduct(const Matrix3& a, const Matrix3& b) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

void TransformPoint(const Matrix3& t, double x, double y, double& ox, double& oy) {
  ox = x * t.m[0][0] + y * t.m[1][0] + t.m[2][0];
  oy = x * t.m[0][1] + y * t.m[1][1] + t.m[2][1];
}

}  // namespace tesmar
