#include "sxf/hatch_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/geometry.h"
#include "sxf/hatch_sweep_fast.h"

namespace tesmar {

namespace {

constexpr double kQuarterTurn = kPi / 2.0;

bool Finite(const T2DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

constexpr double kBeyondFactor = 1e-6;
constexpr double kAxisSnap = 1e-15;

// Where the boundaries lie across the lines (v = the coordinate across them).
struct Across {
  double lo = 0, hi = 0;
  bool finite = true;
};

Across ExtentAcross(const std::vector<TSXFBorderField>& polygons, double c, double s) {
  Across a;
  bool any = false;
  for (const TSXFBorderField& polygon : polygons) {
    for (const T2DPoint& p : polygon.vp) {
      if (!Finite(p)) a.finite = false;
      const double v = -s * p.x + c * p.y;
      a.lo = any ? std::min(a.lo, v) : v;
      a.hi = any ? std::max(a.hi, v) : v;
      any = true;
    }
  }
  return a;
}

HatchSweepOutcome SweepAllowed(const Across& across, double x0, double y0, double ang, double d,
                               double len) {
  if (!std::isfinite(d)) return HatchSweepOutcome::kNotFinite;
  if (IsEqualValue(d, 0.0)) return HatchSweepOutcome::kZeroSpacing;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(ang) || !std::isfinite(len) ||
      !across.finite)
    return HatchSweepOutcome::kNotFinite;
  return (across.hi - across.lo) / std::fabs(d) <= kMaxHatchLines ? HatchSweepOutcome::kSwept
                                                                   : HatchSweepOutcome::kOverLimit;
}

// A hole that repeats the outer boundary point for point, to the bit, holds
// every point the outer boundary holds, so the inside test fails everywhere
// and no line keeps a segment: a fill that lists its own boundary among its
// holes is empty, and sweeping it would cost a whole sweep for nothing.
bool AreaIsEmpty(const std::vector<TSXFBorderField>& polygons) {
  if (polygons.empty()) return true;
  const std::vector<T2DPoint>& outer = polygons[0].vp;
  return std::any_of(polygons.begin() + 1, polygons.end(), [&](const TSXFBorderField& hole) {
    return std::equal(outer.begin(), outer.end(), hole.vp.begin(), hole.vp.end(),
                      [](const T2DPoint& a, const T2DPoint& b) { return SameBits(a, b); });
  });
}

}  // namespace

THatchLine MakeHatchLine(double ox, double oy, double ang, double len) {
  // The ends lie len either way along the direction. Taken as they are, the
  // cosine of 90 degrees and the sine of 180 (about 1e-16, not 0) would tilt
  // a line along an axis by more than the intersection tolerance at the far
  // end of a long line, so crossings at corners on the line were missed.
  double c = std::cos(ang), s = std::sin(ang);
  if (std::fabs(c) < kAxisSnap) c = 0.0;
  if (std::fabs(s) < kAxisSnap) s = 0.0;
  THatchLine line;
  line.ox = ox;
  line.oy = oy;
  line.xe = ox + len * c;
  line.ye = oy + len * s;
  line.xs = ox - len * c;
  line.ys = oy - len * s;
  return line;
}

HatchAngle::HatchAngle(double radians)
    : cosAng(std::cos(radians)),
      sinAng(std::sin(radians)),
      cosBack(std::cos(-radians)),
      sinBack(std::sin(-radians)) {}

HatchLineFrame::HatchLineFrame(const THatchLine& line)
    : line(line), segment(MakeSegmentFrame(line.xe, line.ye, line.xs, line.ys)) {}

double HatchCrossingPosition(const THatchLine& line, const HatchAngle& angle, double x, double y) {
  return RotateXBy(x, y, line.ox, line.oy, angle.cosBack, angle.sinBack);
}

T2DPoint HatchLinePoint(const THatchLine& line, const HatchAngle& angle, double t) {
  return {RotateXBy(t, line.oy, line.ox, line.oy, angle.cosAng, angle.sinAng),
          RotateYBy(t, line.oy, line.ox, line.oy, angle.cosAng, angle.sinAng)};
}

void HatchCollectCrossing(const HatchLineFrame& line, const HatchAngle& angle,
                          const SegmentFrame& edge, std::vector<double>& positions) {
  double x = 0.0, y = 0.0;
  if (LineIntersection(line.segment, edge, x, y) != 1) return;
  const double t = HatchCrossingPosition(line.line, angle, x, y);
  // A position that overflowed would make the sort order depend on the edge order.
  if (std::isfinite(t)) positions.push_back(t);
}

bool HatchInsideArea(const std::vector<TSXFBorderField>& polygons, const T2DPoint& m) {
  if (polygons.empty() || !PointInPolygon(polygons[0].vp, m.x, m.y)) return false;
  for (std::size_t k = 1; k < polygons.size(); ++k)
    if (PointInPolygon(polygons[k].vp, m.x, m.y)) return false;
  return true;
}

bool HatchSegmentOnEdge(const T2DPoint& p, const T2DPoint& q, const SegmentFrame& edge) {
  double dp = 0.0, dq = 0.0;
  return PointOnSegment(edge, p.x, p.y, dp) && IsEqualValue(dp, 0.0) &&
         PointOnSegment(edge, q.x, q.y, dq) && IsEqualValue(dq, 0.0);
}

bool HatchOnSomeEdge(const std::vector<TSXFBorderField>& polygons, const T2DPoint& p,
                     const T2DPoint& q) {
  for (const TSXFBorderField& polygon : polygons)
    for (std::size_t k = 1; k < polygon.vp.size(); ++k)
      if (HatchSegmentOnEdge(p, q, MakeSegmentFrame(polygon.vp[k - 1].x, polygon.vp[k - 1].y,
                                                    polygon.vp[k].x, polygon.vp[k].y)))
        return true;
  return false;
}

bool HatchKeepReference(const std::vector<TSXFBorderField>& polygons, const T2DPoint& m,
                        const T2DPoint& p, const T2DPoint& q) {
  return HatchInsideArea(polygons, m) && !HatchOnSomeEdge(polygons, p, q);
}

bool HatchLineSegments(const std::vector<TSXFBorderField>& polygons, const THatchLine& line,
                       double ang, std::vector<TSXFHatchLineField>& out) {
  const HatchAngle angle(ang);
  const HatchLineFrame frame(line);
  std::vector<double> positions;
  for (const TSXFBorderField& polygon : polygons) {
    for (std::size_t k = 1; k < polygon.vp.size(); ++k) {
      const T2DPoint& a = polygon.vp[k - 1];
      const T2DPoint& b = polygon.vp[k];
      HatchCollectCrossing(frame, angle, MakeSegmentFrame(a.x, a.y, b.x, b.y), positions);
    }
  }
  if (positions.size() < 2) return false;
  std::sort(positions.begin(), positions.end());
  HatchAppendPairs(line, angle, positions, out, [&](const T2DPoint& m, const T2DPoint& p,
                                                  const T2DPoint& q) {
    return HatchKeepReference(polygons, m, p, q);
  });
  return true;
}

HatchSweepOutcome HatchSweep(HatchSweepMethod method, const std::vector<TSXFBorderField>& polygons,
                             double x0, double y0, double ang, double d, double len,
                             std::vector<TSXFHatchLineField>& out) {
  out.clear();
  if (AreaIsEmpty(polygons)) return HatchSweepOutcome::kSwept;
  const double c = std::cos(ang), s = std::sin(ang);
  const Across across = ExtentAcross(polygons, c, s);
  const HatchSweepOutcome allowed = SweepAllowed(across, x0, y0, ang, d, len);
  if (allowed != HatchSweepOutcome::kSwept) return allowed;
  // A line clear of every boundary keeps no segment, though an edge of almost
  // no length may still count a crossing on it (see hatch_sweep_fast.cpp):
  // the sweep ends there instead of running on.
  const double slack = kBeyondFactor * (1.0 + std::fabs(x0) + std::fabs(y0) + std::fabs(len) +
                                        std::fabs(across.lo) + std::fabs(across.hi));
  auto beyond = [&](double ox, double oy) {
    const double v = -s * ox + c * oy;
    return v < across.lo - slack || v > across.hi + slack;
  };
  FastHatchSweeper fast(polygons, ang, len, x0, y0, method == HatchSweepMethod::kFast);
  auto handle = [&](const THatchLine& line) {
    return method == HatchSweepMethod::kFast ? fast.Line(line, out)
                                             : HatchLineSegments(polygons, line, ang, out);
  };
  // Each side: the origin moves by d at a right angle to the lines, until a
  // line meets the boundaries fewer than twice. The bound and the stop on an
  // origin that no longer moves hold against spacings lost in rounding.
  const double sides[] = {ang + kQuarterTurn, ang - kQuarterTurn};
  const long long maxLines = static_cast<long long>(kMaxHatchLines) + 2;
  auto overLimits = [&] {
    return out.size() > kMaxHatchSegments || fast.Work() > kMaxHatchSweepWork;
  };
  for (int side = 0; side < 2; ++side) {
    fast.BeginPass(side == 0 ? (d > 0 ? 1 : -1) : (d > 0 ? -1 : 1));
    if (side == 0) handle(MakeHatchLine(x0, y0, ang, len));
    const double stepX = d * std::cos(sides[side]), stepY = d * std::sin(sides[side]);
    double ox = x0, oy = y0;
    for (long long n = 0; n < maxLines; ++n) {
      const double nx = ox + stepX, ny = oy + stepY;
      if (nx == ox && ny == oy) break;
      ox = nx;
      oy = ny;
      if (beyond(ox, oy) || !handle(MakeHatchLine(ox, oy, ang, len))) break;
      if (overLimits()) break;
    }
    if (overLimits()) {
      out.clear();
      return HatchSweepOutcome::kOverLimit;
    }
  }
  return HatchSweepOutcome::kSwept;
}

}  // namespace tesmar
