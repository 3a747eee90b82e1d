/*
 * Plane geometry on doubles: angle normalization, rotation about a centre, segment and polygon
 * tests and text-box reference points. MakeSegmentFrame computes a segment's length and the cosine
 * and sine of minus its direction once. PointOnSegment, LineIntersection and PointOnEdge then test
 * points in that frame, where the segment runs along +x from its start. The text-box functions
 * share BoxOffset's grid of nine points.
 */
#include "common/geometry.h"

#include <cmath>

namespace tesmar {

namespace {

constexpr double kAngleSnap = 1e-10;
constexpr double kVerticalTolerance = 1e-10;
constexpr double kTinyVector = 1e-14;
constexpr double kOnEdgeTolerance = 1e-10;
constexpr double kStraightAngleTolerance = 1e-10;  // degrees
constexpr double kFullTurnTolerance = 1e-4;        // degrees
constexpr double kRadToDeg = 180.0 / kPi;

// Offset of a text box's named point from its bottom-left corner.
void BoxOffset(int code, double w, double h, double& dx, double& dy) {
  // Code 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, so dx = w and dy = h/2, the middle-right
  // point. A code outside 0..8 falls back to bottom-left.
  if (code < 0 || code > 8) code = 0;
  dx = w * (code % 3) / 2.0;
  dy = h * (code / 3) / 2.0;
}

}  // namespace

bool IsEqualValue(double a, double b) { return std::fabs(a - b) <= kEqualTolerance; }

bool IsEqualPoint(double x1, double y1, double x2, double y2) {
  return IsEqualValue(x1, x2) && IsEqualValue(y1, y2);
}

double NormalizeAngle360(double a) {
  // NaN or infinity gives 0. Otherwise -370 goes through fmod to -10 and then through the loop to
  // 350.
  if (!std::isfinite(a)) return 0.0;
  // fmod removes whole turns exactly, as the subtractions would, without
  // looping a million times for a large angle from a file.
  if (std::fabs(a) >= 360.0) a = std::fmod(a, 360.0);
  while (a < 0.0) a += 360.0;
  while (a >= 360.0) a -= 360.0;
  if (a <= kAngleSnap || 360.0 - a <= kAngleSnap) return 0.0;
  return a;
}

double VectorAngle(double dx, double dy) {
  if (std::fabs(dx) < kTinyVector && std::fabs(dy) < kTinyVector) return 0.0;
  double t = std::atan2(dy, dx);
  // atan2 gives (-pi, pi], and a negative result moves up a full turn. A tiny negative result can
  // round to exactly 2*pi, which the next line folds to 0.
  if (t < 0.0) t += 2.0 * kPi;
  if (t >= 2.0 * kPi) t = 0.0;
  return t;
}

double RotateXBy(double x, double y, double cx, double cy, double c, double s) {
  return cx + c * (x - cx) - s * (y - cy);
}

double RotateYBy(double x, double y, double cx, double cy, double c, double s) {
  return cy + s * (x - cx) + c * (y - cy);
}

double RotateX(double x, double y, double cx, double cy, double t) {
  return RotateXBy(x, y, cx, cy, std::cos(t), std::sin(t));
}

double RotateY(double x, double y, double cx, double cy, double t) {
  return RotateYBy(x, y, cx, cy, std::cos(t), std::sin(t));
}

void RotatePointRad(double x, double y, double cx, double cy, double t, double& ox, double& oy) {
  const double c = std::cos(t), s = std::sin(t);
  const double nx = RotateXBy(x, y, cx, cy, c, s);
  const double ny = RotateYBy(x, y, cx, cy, c, s);
  ox = nx;
  oy = ny;
}

void RotatePointDeg(double x, double y, double cx, double cy, double a, double& ox, double& oy) {
  RotatePointRad(x, y, cx, cy, a * kPi / 180.0, ox, oy);
}

double PointDistance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

void EllipsePoint(double cx, double cy, double a, double ratio, double tilt, double t, double& x,
                  double& y) {
  double ex = 0.0;
  double ey = 0.0;
  RotatePointRad(a * std::cos(t), a * ratio * std::sin(t), 0.0, 0.0, tilt, ex, ey);
  x = ex + cx;
  y = ey + cy;
}

// Red takes the lowest place: (1, 2, 3) gives 1 + 512 + 196608 = 197121.
int32_t RGBValue(int32_t r, int32_t g, int32_t b) { return r + g * 256 + b * 65536; }

SegmentFrame MakeSegmentFrame(double x1, double y1, double x2, double y2) {
  const double back = -VectorAngle(x2 - x1, y2 - y1);
  return SegmentFrame{x1, y1, x2, y2, PointDistance(x1, y1, x2, y2), std::cos(back),
                      std::sin(back)};
}

bool PointOnSegment(const SegmentFrame& segment, double px, double py, double& dist) {
  const double x = px - segment.x1, y = py - segment.y1;
  // lx is the distance along the segment from its start, and dist is the offset across it,
  // positive to the left of its direction. For (0,0)-(2,0) and point (1,1), lx = 1 and dist = 1.
  const double lx = RotateXBy(x, y, 0.0, 0.0, segment.cosBack, segment.sinBack);
  dist = RotateYBy(x, y, 0.0, 0.0, segment.cosBack, segment.sinBack);
  return lx >= -kEqualTolerance && lx <= segment.len + kEqualTolerance;
}

bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2,
                    double& dist) {
  return PointOnSegment(MakeSegmentFrame(x1, y1, x2, y2), px, py, dist);
}

int LineIntersection(const SegmentFrame& first, const SegmentFrame& second, double& x,
                     double& y) {
  const double x1 = first.x1, y1 = first.y1, x2 = first.x2, y2 = first.y2;
  const double x3 = second.x1, y3 = second.y1, x4 = second.x2, y4 = second.y2;
  const bool vertical1 = std::fabs(x1 - x2) <= kVerticalTolerance;
  const bool vertical2 = std::fabs(x3 - x4) <= kVerticalTolerance;
  if (vertical1 && vertical2) return 0;
  if (vertical1 || vertical2) {
    const double vx = vertical1 ? x1 : x3;
    const double ax = vertical1 ? x3 : x1, ay = vertical1 ? y3 : y1;
    const double bx = vertical1 ? x4 : x2, by = vertical1 ? y4 : y2;
    const double slope = (by - ay) / (bx - ax);
    x = vx;
    y = ay + slope * (vx - ax);
  } else {
    const double m1 = (y2 - y1) / (x2 - x1);
    const double m2 = (y4 - y3) / (x4 - x3);
    // Slopes equal within 1e-10 count as parallel. For (0,0)-(2,2) and (0,2)-(2,0): m1 = 1, m2 =
    // -1, c1 = 0, c2 = 2, so x = 2 / 2 = 1 and y = 1.
    if (std::fabs(m1 - m2) <= kVerticalTolerance) return 0;
    const double c1 = y1 - m1 * x1;
    const double c2 = y3 - m2 * x3;
    x = (c2 - c1) / (m1 - m2);
    y = m1 * x + c1;
  }
  double dist = 0.0;
  // The crossing is of the infinite lines. Only whether it projects within each segment decides
  // between 1 and 2; dist is not checked here.
  const bool onBoth = PointOnSegment(first, x, y, dist) && PointOnSegment(second, x, y, dist);
  return onBoth ? 1 : 2;
}

int LineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double& x, double& y) {
  return LineIntersection(MakeSegmentFrame(x1, y1, x2, y2), MakeSegmentFrame(x3, y3, x4, y4), x,
                          y);
}

bool PointOnEdge(const SegmentFrame& edge, double px, double py) {
  double dist = 0.0;
  return PointOnSegment(edge, px, py, dist) && std::fabs(dist) <= kOnEdgeTolerance;
}

bool PointOnEdge(double px, double py, const T2DPoint& a, const T2DPoint& b) {
  return PointOnEdge(MakeSegmentFrame(a.x, a.y, b.x, b.y), px, py);
}

double SubtendedAngle(double px, double py, const T2DPoint& a, const T2DPoint& b) {
  const double ax = a.x - px, ay = a.y - py;
  const double bx = b.x - px, by = b.y - py;
  const double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * kRadToDeg;
  // A straight angle means the point lies on the line between a and b, where the sign of atan2
  // rests on a near-zero cross product, so it counts 0.
  return std::fabs(std::fabs(angle) - 180.0) <= kStraightAngleTolerance ? 0.0 : angle;
}

bool IsFullTurn(double degrees) { return std::fabs(std::fabs(degrees) - 360.0) <= kFullTurnTolerance; }

bool PointInPolygon(std::span<const T2DPoint> polygon, double px, double py) {
  const size_t n = polygon.size();
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const T2DPoint& a = polygon[i];
    const T2DPoint& b = polygon[(i + 1) % n];
    if (PointOnEdge(px, py, a, b)) return false;
    sum += SubtendedAngle(px, py, a, b);
  }
  // For a unit square and its centre, each edge subtends 90 degrees, summing to 360; an outside
  // point sums to about 0. An empty polygon sums 0 and gives false.
  return IsFullTurn(sum);
}

void TextBoxOrigin(int code, double x, double y, double w, double h, double ang, double& ox,
                   double& oy) {
  double dx = 0.0;
  double dy = 0.0;
  BoxOffset(code, w, h, dx, dy);
  // (x, y) is the named point, so the corner sits at minus the offset, turned about (x, y). Code 2
  // with w = 4 and ang = 90 gives (x, y - 4).
  RotatePointDeg(x - dx, y - dy, x, y, ang, ox, oy);
}

void TextBoxPoint(int from, int to, double x, double y, double w, double h, double ang,
                  double& ox, double& oy) {
  if (from == to) {
    ox = x;
    oy = y;
    return;
  }
  double cornerX = 0.0;
  double cornerY = 0.0;
  TextBoxOrigin(from, x, y, w, h, ang, cornerX, cornerY);
  double dx = 0.0;
  double dy = 0.0;
  BoxOffset(to, w, h, dx, dy);
  double rx = 0.0;
  double ry = 0.0;
  // The target point's offset from the corner is turned by the same angle and added to the corner.
  RotatePointDeg(dx, dy, 0.0, 0.0, ang, rx, ry);
  ox = cornerX + rx;
  oy = cornerY + ry;
}

}  // namespace tesmar
