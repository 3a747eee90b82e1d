// The shared last step of every geometric entity: the partial-drawing
// transform, the shift of top-level points to the sheet centre, and the JWW
// builder of the drawing or of a block definition.
//
// Geometry that is not finite (an overflow of a huge coordinate, a curve
// evaluated at a degenerate parameter) is dropped here, so it never reaches
// the document.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "converter/mapping.h"
#include "converter/mapping_numbers.h"

namespace tesmar {

namespace {

constexpr int32_t kTopLevel = -1;
constexpr int32_t kClockwise = 1;
constexpr double kFullTurn = 360.0;

bool IsNoRotation(double ang) {
  return IsEqualValue(ang, 0.0) || IsEqualValue(std::fabs(ang), kFullTurn);
}

// Swept angle in degrees, negative for a clockwise arc; equal angles make a full turn.
double ArcSweep(int32_t dir, double sa, double ea) {
  double sweep = kFullTurn;
  if (!IsEqualValue(ea, sa)) {
    sweep = ea - sa;
    if (sweep < 0) sweep += kFullTurn;
  }
  return dir == kClockwise ? -(kFullTurn - sweep) : sweep;
}

}  // namespace

const TExpBlockField* TMapping::PartialEntry() const {
  const int32_t used = std::min(ExpBlkNum, static_cast<int32_t>(ExpBlk.size()));
  return ExpBlkIdx >= 0 && ExpBlkIdx < used ? &ExpBlk[ExpBlkIdx] : nullptr;
}

bool TMapping::PartialTransformActive(int32_t jb) const {
  return set_.ch4 && jb == kTopLevel && ExpBlkIdx > 0 && PartialEntry() != nullptr;
}

bool TMapping::Finite(std::initializer_list<double> values) {
  if (AllFinite(values)) return true;
  leftOut.Add(LeftOutKind::kNonFiniteGeometry);
  return false;
}

bool TMapping::Finite(const TPlacedText& text) {
  if (text.IsFinite()) return true;
  leftOut.Add(LeftOutKind::kNonFiniteGeometry);
  return false;
}

void TMapping::PartialTransformPoint(double& x, double& y) const {
  const TExpBlockField& e = *PartialEntry();
  if (!IsNoRotation(e.ang)) RotatePointDeg(x, y, 0.0, 0.0, e.ang, x, y);
  x = x * e.scl + e.px;
  y = y * e.scl + e.py;
}

double TMapping::PartialScale() const { return PartialEntry()->scl; }

double TMapping::PartialAngle(double a) const { return NormalizeAngle360(a + PartialEntry()->ang); }

void TMapping::SheetShift(double& x, double& y) const {
  x -= sxf_.PaperX / 2;
  y -= sxf_.PaperY / 2;
}

void TMapping::proc1_AddDataSubLine(int32_t jb, int32_t cn, int32_t lg, int32_t ly,
                                    int32_t color, int32_t style, int32_t width, int32_t flags,
                                    double x1, double y1, double x2, double y2) {
  if (IsEqualPoint(x1, y1, x2, y2)) return;
  if (jb != kTopLevel) {
    if (!Finite({x1, y1, x2, y2})) return;
    jww_.AddBlkLine(jb, cn, lg, ly, color, style, width, flags, x1, y1, x2, y2);
    return;
  }
  if (PartialTransformActive(jb)) {
    PartialTransformPoint(x1, y1);
    PartialTransformPoint(x2, y2);
  }
  SheetShift(x1, y1);
  SheetShift(x2, y2);
  if (!Finite({x1, y1, x2, y2})) return;
  jww_.AddEntLine(cn, lg, ly, color, style, width, flags, x1, y1, x2, y2);
}

void TMapping::proc1_AddDataSubTen(int32_t jb, int32_t cn, int32_t lg, int32_t ly, int32_t color,
                                   int32_t code, int32_t width, int32_t flags, double x, double y,
                                   double angle, double scale) {
  if (jb != kTopLevel) {
    if (!Finite({x, y, angle, scale})) return;
    jww_.AddBlkTen(jb, cn, lg, ly, color, code, width, flags, x, y, angle, scale);
    return;
  }
  if (PartialTransformActive(jb)) {
    PartialTransformPoint(x, y);
    angle = PartialAngle(angle);
  }
  SheetShift(x, y);
  if (!Finite({x, y, angle, scale})) return;
  jww_.AddEntTen(cn, lg, ly, color, code, width, flags, x, y, angle, scale);
}

void TMapping::proc1_AddDataSubArc(int32_t jb, int32_t cn, int32_t lg, int32_t ly, int32_t color,
                                   int32_t style, int32_t width, int32_t flags, int32_t dir,
                                   double x, double y, double r1, double r2, double sa, double ea,
                                   double tilt) {
  if (IsEqualValue(r1, 0.0) || IsEqualValue(r2, 0.0)) return;
  const double sweep = ArcSweep(dir, sa, ea);
  const double flatness = r2 / r1;
  if (jb != kTopLevel) {
    if (!Finite({x, y, r1, flatness, sa, sweep, tilt})) return;
    jww_.AddBlkArc(jb, cn, lg, ly, color, style, width, flags, x, y, r1, flatness, sa, sweep,
                   tilt);
    return;
  }
  if (PartialTransformActive(jb)) {
    PartialTransformPoint(x, y);
    r1 *= PartialScale();
    tilt = PartialAngle(tilt);  // sa is measured from the tilted axis and stays
  }
  SheetShift(x, y);
  if (!Finite({x, y, r1, flatness, sa, sweep, tilt})) return;
  jww_.AddEntArc(cn, lg, ly, color, style, width, flags, x, y, r1, flatness, sa, sweep, tilt);
}

}  // namespace tesmar
