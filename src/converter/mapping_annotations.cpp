// Dimensions, leaders and balloons. Each becomes one group of JWW entities
// (mapping_annotation_group.h). Linear, radius and diameter dimensions with a
// plain number as text may instead become one JWW dimension entity, joined to
// the arrows or extension lines by short lines where the SXF dimension line
// stops short of them.
#include <algorithm>
#include <cmath>

#include "common/geometry.h"
#include "converter/mapping.h"
#include "converter/mapping_annotation_group.h"

namespace tesmar {

namespace {

constexpr double kFullTurn = 360.0;
// Moves the end of an angular dimension's arc off its start, so that equal
// angles do not draw a full circle.
constexpr double kAngleNudge = 1e-10;
constexpr int32_t kShown = 1;  // text and extension-line flags

struct Segment {
  double x1, y1, x2, y2;
};

bool IsFullTurn(double sa, double ea) {
  return IsEqualValue(ea, sa) || IsEqualValue(std::fabs(ea - sa), kFullTurn);
}

// Where a dimension without an arrow at `end` meets the extension line there,
// the dimension line is prolonged by a separate line; parallel lines leave it.
void ProlongToExtension(AnnotationGroup& g, DimEnd end, const Segment& ext, Segment& dim) {
  double& ex = end == DimEnd::kFirst ? dim.x1 : dim.x2;
  double& ey = end == DimEnd::kFirst ? dim.y1 : dim.y2;
  double px = 0.0;
  double py = 0.0;
  if (LineIntersection(dim.x1, dim.y1, dim.x2, dim.y2, ext.x1, ext.y1, ext.x2, ext.y2, px, py) <=
      0)
    return;
  if (IsEqualPoint(px, py, ex, ey)) return;
  g.Line(ex, ey, px, py);
  ex = px;
  ey = py;
}

// Both ends of a linear dimension moved to their arrows or extension lines.
Segment ProlongLinearEnds(AnnotationGroup& g, const TSXFDataDimLinearField& r) {
  Segment dim{r.sx1, r.sy1, r.sx2, r.sy2};
  if (r.ar1d > 0)
    g.ProlongToArrow(r.ar1d, r.ar1x, r.ar1y, dim.x1, dim.y1);
  else if (r.ar1d == 0 && r.fl1 == kShown)
    ProlongToExtension(g, DimEnd::kFirst, {r.h1x1, r.h1y1, r.h1x2, r.h1y2}, dim);
  if (r.ar2d > 0)
    g.ProlongToArrow(r.ar2d, r.ar2x, r.ar2y, dim.x2, dim.y2);
  else if (r.ar2d == 0 && r.fl2 == kShown)
    ProlongToExtension(g, DimEnd::kSecond, {r.h2x1, r.h2y1, r.h2x2, r.h2y2}, dim);
  return dim;
}

// Extension lines of linear, curve and angular dimensions; the points h1x0,
// h1y0, h2x0, h2y0 are not drawn.
template <class Rec>
void AddExtensionLines(AnnotationGroup& g, const Rec& r) {
  if (r.fl1 == kShown) g.Line(r.h1x1, r.h1y1, r.h1x2, r.h1y2);
  if (r.fl2 == kShown) g.Line(r.h2x1, r.h2y1, r.h2x2, r.h2y2);
}

// The two arrows of a linear or diameter dimension, directed by the record's own ends.
template <class Rec>
void AddLineArrows(AnnotationGroup& g, const Rec& r) {
  if (r.ar1d > 0)
    g.Arrow(r.ar1c, r.ar1x, r.ar1y,
            LineArrowDirection(DimEnd::kFirst, r.ar1d, r.sx1, r.sy1, r.sx2, r.sy2), r.ar1r);
  if (r.ar2d > 0)
    g.Arrow(r.ar2c, r.ar2x, r.ar2y,
            LineArrowDirection(DimEnd::kSecond, r.ar2d, r.sx1, r.sy1, r.sx2, r.sy2), r.ar2r);
}

void AddArcArrows(AnnotationGroup& g, const TSXFDataDimCurveField& r) {
  if (r.ar1d > 0)
    g.Arrow(r.ar1c, r.ar1x, r.ar1y, ArcArrowDirection(DimEnd::kFirst, r.ar1d, r.sx, r.sy, r.ar1x,
                                                      r.ar1y),
            r.ar1r);
  if (r.ar2d > 0)
    g.Arrow(r.ar2c, r.ar2x, r.ar2y, ArcArrowDirection(DimEnd::kSecond, r.ar2d, r.sx, r.sy,
                                                      r.ar2x, r.ar2y),
            r.ar2r);
}

// The vertex count the file gave, but never more than the vertices held.
template <class Rec>
size_t HeldVertices(const Rec& r) {
  return std::min({static_cast<size_t>(std::max(r.num, 0)), r.px.size(), r.py.size()});
}

// The arrow on the first vertex, pointing there from the second, and the lines
// from vertex to vertex.
template <class Rec>
void AddLeaderLines(AnnotationGroup& g, const Rec& r, size_t n) {
  g.Arrow(r.arc, r.px[0], r.py[0], DirectionDeg(r.px[1], r.py[1], r.px[0], r.py[0]), r.arr);
  for (size_t i = 1; i < n; ++i) g.Line(r.px[i - 1], r.py[i - 1], r.px[i], r.py[i]);
}

}  // namespace

void TMapping::proc1_AddDataDimLinear(int32_t jb, const TSXFDataDimLinearField& rec) {
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  if (DimensionEntityChosen(set_.ch5, rec.fl3, rec.str)) {
    const Segment dim = ProlongLinearEnds(g, rec);
    g.Sunpo(AnnotationKind::kLinear, rec, dim.x1, dim.y1, dim.x2, dim.y2);
  } else {
    g.Line(rec.sx1, rec.sy1, rec.sx2, rec.sy2);
    if (rec.fl3 == kShown) g.Text(AnnotationKind::kLinear, rec);
  }
  AddExtensionLines(g, rec);
  AddLineArrows(g, rec);
}

void TMapping::proc1_AddDataDimCurve(int32_t jb, const TSXFDataDimCurveField& rec) {
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  g.Arc(rec.sx, rec.sy, rec.srd, rec.ssa, rec.sea, /*fullCircle=*/IsFullTurn(rec.ssa, rec.sea));
  if (rec.fl3 == kShown) g.Text(AnnotationKind::kCurve, rec);
  AddExtensionLines(g, rec);
  AddArcArrows(g, rec);
}

void TMapping::proc1_AddDataDimAngle(int32_t jb, const TSXFDataDimCurveField& rec) {
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  const double sea = IsFullTurn(rec.ssa, rec.sea) ? NormalizeAngle360(rec.ssa + kAngleNudge)
                                                  : rec.sea;
  g.Arc(rec.sx, rec.sy, rec.srd, rec.ssa, sea, /*fullCircle=*/false);
  if (rec.fl3 == kShown) g.Text(AnnotationKind::kAngular, rec);
  AddExtensionLines(g, rec);
  AddArcArrows(g, rec);
}

void TMapping::proc1_AddDataDimRadius(int32_t jb, const TSXFDataDimRadiusField& rec) {
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  if (DimensionEntityChosen(set_.ch6, rec.flg, rec.str)) {
    double x2 = rec.sx2;
    double y2 = rec.sy2;
    g.ProlongToArrow(rec.ard, rec.arx, rec.ary, x2, y2);
    g.Sunpo(AnnotationKind::kRadius, rec, rec.sx1, rec.sy1, x2, y2);
  } else {
    g.Line(rec.sx1, rec.sy1, rec.sx2, rec.sy2);
    if (rec.flg == kShown) g.Text(AnnotationKind::kRadius, rec);
  }
  // The one arrow points as a second end's does.
  if (rec.ard > 0)
    g.Arrow(rec.arc, rec.arx, rec.ary,
            LineArrowDirection(DimEnd::kSecond, rec.ard, rec.sx1, rec.sy1, rec.sx2, rec.sy2),
            rec.arr);
}

void TMapping::proc1_AddDataDimDiameter(int32_t jb, const TSXFDataDimDiameterField& rec) {
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  if (DimensionEntityChosen(set_.ch6, rec.flg, rec.str)) {
    Segment dim{rec.sx1, rec.sy1, rec.sx2, rec.sy2};
    g.ProlongToArrow(rec.ar1d, rec.ar1x, rec.ar1y, dim.x1, dim.y1);
    g.ProlongToArrow(rec.ar2d, rec.ar2x, rec.ar2y, dim.x2, dim.y2);
    g.Sunpo(AnnotationKind::kDiameter, rec, dim.x1, dim.y1, dim.x2, dim.y2);
  } else {
    g.Line(rec.sx1, rec.sy1, rec.sx2, rec.sy2);
    if (rec.flg == kShown) g.Text(AnnotationKind::kDiameter, rec);
  }
  AddLineArrows(g, rec);
}

void TMapping::proc1_AddDataLeader(int32_t jb, const TSXFDataLeaderField& rec) {
  const size_t n = HeldVertices(rec);
  if (n < 2) return;  // uses up no group number
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  AddLeaderLines(g, rec, n);
  if (rec.flg == kShown) g.Text(AnnotationKind::kLeader, rec);
}

void TMapping::proc1_AddDataBalloon(int32_t jb, const TSXFDataBalloonField& rec) {
  const size_t n = HeldVertices(rec);
  if (n < 2) return;  // uses up no group number
  AnnotationGroup g(*this, jb, rec.lay, rec.col, rec.ltp, rec.wid);
  AddLeaderLines(g, rec, n);
  g.Arc(rec.cx, rec.cy, rec.rad, /*sa=*/0, /*ea=*/0, /*fullCircle=*/true);
  if (rec.flg == kShown) g.Text(AnnotationKind::kBalloon, rec);
}

}  // namespace tesmar
