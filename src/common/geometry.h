// Numbers, angles, points, lines and text boxes shared by the reader, the
// mapping and the JWW document. Angles are degrees unless a name says radians.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

namespace tesmar {

struct T2DPoint {
  double x = 0.0;
  double y = 0.0;
};

inline constexpr double kEqualTolerance = 1e-12;
inline constexpr double kPi = 3.14159265358979323846;

bool IsEqualValue(double a, double b);

// Equal to the bit, so that -0 and +0 (which turn differently) stay apart.
inline bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
inline bool SameBits(const T2DPoint& a, const T2DPoint& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y);
}
bool IsEqualPoint(double x1, double y1, double x2, double y2);

// Brings an angle in degrees into [0, 360); within 1e-10 of 0 or 360 gives 0.
double NormalizeAngle360(double a);

// Direction of (dx, dy) in radians in [0, 2*pi); 0 for a vector shorter than 1e-14 per axis.
double VectorAngle(double dx, double dy);

double RotateX(double x, double y, double cx, double cy, double t);
// RotateX and RotateY for an angle given by its cosine c and sine s.
double RotateXBy(double x, double y, double cx, double cy, double c, double s);
double RotateYBy(double x, double y, double cx, double cy, double c, double s);
double RotateY(double x, double y, double cx, double cy, double t);
void RotatePointRad(double x, double y, double cx, double cy, double t, double& ox, double& oy);
void RotatePointDeg(double x, double y, double cx, double cy, double a, double& ox, double& oy);
double PointDistance(double x1, double y1, double x2, double y2);

// Point at parameter t (radians) of an ellipse with semi-axes a and a*ratio,
// its own x axis turned by tilt radians, centred on (cx, cy).
void EllipsePoint(double cx, double cy, double a, double ratio, double tilt, double t, double& x,
                  double& y);

int32_t RGBValue(int32_t r, int32_t g, int32_t b);

// True when the point projects onto the segment (with 1e-12 slack at both ends);
// dist is its signed distance from the segment's line.
bool PointOnSegment(double px, double py, double x1, double y1, double x2, double y2,
                    double& dist);

// 0: no intersection point, 1: the point lies on both segments, 2: it does not.
int LineIntersection(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4, double& x, double& y);

// A segment with what PointOnSegment derives from it (its length and the
// turn that lays it along the x axis), computed once for many tests against
// the same segment. The tests below give the same bits as the ones above.
struct SegmentFrame {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  double len = 0.0;
  double cosBack = 1.0, sinBack = 0.0;  // cosine and sine of minus its direction
};
SegmentFrame MakeSegmentFrame(double x1, double y1, double x2, double y2);
bool PointOnSegment(const SegmentFrame& segment, double px, double py, double& dist);
int LineIntersection(const SegmentFrame& first, const SegmentFrame& second, double& x, double& y);

// Signed angle in degrees that the edge a-b subtends at (px, py); an edge seen
// at 180 degrees within 1e-10 counts 0.
double SubtendedAngle(double px, double py, const T2DPoint& a, const T2DPoint& b);
// Whether an angle sum is a full turn either way round, within 1e-4 degrees.
bool IsFullTurn(double degrees);
// False when the point lies on an edge (collinear within 1e-10 and between its
// ends); otherwise true when the edges (the closing edge included) subtend a
// total angle of 360 degrees either way round, within 1e-4. An edge seen at
// 180 degrees within 1e-10 counts 0.
bool PointInPolygon(std::span<const T2DPoint> polygon, double px, double py);
// Whether (px, py) lies on the edge a-b as PointInPolygon judges it: within
// 1e-10 of the edge and between its ends. PointInPolygon is false for a point
// on any of its edges.
bool PointOnEdge(double px, double py, const T2DPoint& a, const T2DPoint& b);
bool PointOnEdge(const SegmentFrame& edge, double px, double py);

// Text boxes: codes 0..8 name the reference points bottom-left, bottom-centre,
// bottom-right, middle-left, ..., top-right; any other code means 0.
void TextBoxOrigin(int code, double x, double y, double w, double h, double ang, double& ox,
                   double& oy);
void TextBoxPoint(int from, int to, double x, double y, double w, double h, double ang,
                  double& ox, double& oy);

}  // namespace tesmar
