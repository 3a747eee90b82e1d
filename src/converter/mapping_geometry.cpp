// Simple geometric features: point markers, lines, polylines, circles, arcs,
// ellipses and elliptic arcs, each handed to a shared builder with the
// attributes of its record.
#include <algorithm>

#include "converter/mapping.h"

namespace tesmar {

namespace {

// Circles and whole ellipses pass these flags with start and end angle 0.
constexpr int32_t kFullCircleFlags = 8;
constexpr int32_t kCounterClockwise = 0;

}  // namespace

// Each pair of neighbouring points becomes one line, so n points give n - 1 lines, all with the
// same curve number cn. Entries past the shorter of xs and ys are ignored, and fewer than two
// points draw nothing.
void TMapping::AddPolylinePieces(int32_t jb, int32_t cn, const TMappedPen& pen,
                                 std::span<const double> xs, std::span<const double> ys) {
  const size_t n = std::min(xs.size(), ys.size());
  for (size_t i = 1; i < n; ++i)
    proc1_AddDataSubLine(jb, cn, pen.lg, pen.ly, pen.color, pen.style, pen.width, /*flags=*/0,
                         xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

void TMapping::AddPolyline(int32_t jb, const TMappedPen& pen, const TSXFDataPolylineField& rec) {
  // The vertex count the file gave, but never more than the vertices held.
  const size_t num = std::min({static_cast<size_t>(std::max(rec.num, 0)), rec.px.size(),
                               rec.py.size()});
  // A polyline with one vertex or none draws nothing and takes no curve number.
  if (num < 2) return;
  // The number is taken once, so every piece of this polyline shares it. CrvNo1 then moves on only
  // when ch1 is set, so the next polyline gets a new number.
  const int32_t cn = TakeCurveNumber(set_.ch1);
  AddPolylinePieces(jb, cn, pen, std::span(rec.px).first(num), std::span(rec.py).first(num));
  if (set_.ch1) ++CrvNo1;
}

void TMapping::proc1_AddDataTen(int32_t jb, const TSXFDataTenField& rec) {
  int32_t lg = 0;
  int32_t ly = 0;
  // The point marker's layer is split into group and layer by hand because it carries no line type
  // or width for GetPen.
  GetLayNo(rec.lay, lg, ly);
  // SXF marker codes 1..7 are JWW point codes -1..-7.
  proc1_AddDataSubTen(jb, /*cn=*/0, lg, ly, GetPenColor(rec.col), -rec.cod, /*width=*/0,
                      /*flags=*/0, rec.px, rec.py, rec.ang, rec.scl);
}

void TMapping::proc1_AddDataLine(int32_t jb, const TSXFDataLineField& rec) {
  const TMappedPen pen = GetPen(rec.lay, rec.col, rec.ltp, rec.wid);
  proc1_AddDataSubLine(jb, /*cn=*/0, pen.lg, pen.ly, pen.color, pen.style, pen.width,
                       /*flags=*/0, rec.px1, rec.py1, rec.px2, rec.py2);
}

void TMapping::proc1_AddDataPolyline(int32_t jb, const TSXFDataPolylineField& rec) {
  AddPolyline(jb, GetPen(rec.lay, rec.col, rec.ltp, rec.wid), rec);
}

// A circle is sent as an arc with both radii equal and the full-circle flags, with no start, end
// or tilt angle.
void TMapping::proc1_AddDataCircle(int32_t jb, const TSXFDataCircleField& rec) {
  const TMappedPen pen = GetPen(rec.lay, rec.col, rec.ltp, rec.wid);
  proc1_AddDataSubArc(jb, /*cn=*/0, pen.lg, pen.ly, pen.color, pen.style, pen.width,
                      kFullCircleFlags, kCounterClockwise, rec.px, rec.py, rec.rad, rec.rad,
                      /*sa=*/0, /*ea=*/0, /*tilt=*/0);
}

void TMapping::proc1_AddDataArc(int32_t jb, const TSXFDataArcField& rec) {
  proc1_AddDataArcC(jb, rec.lay, rec.col, rec.ltp, rec.wid, rec);
}

// Pen attributes come in as arguments so that a composite curve can draw its member arcs with the
// curve's colour, line type and width rather than the member record's.
void TMapping::proc1_AddDataArcC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                                 const TSXFDataArcField& rec) {
  const TMappedPen pen = GetPen(lay, col, ltp, wid);
  proc1_AddDataSubArc(jb, /*cn=*/0, pen.lg, pen.ly, pen.color, pen.style, pen.width,
                      /*flags=*/0, rec.dir, rec.px, rec.py, rec.rad, rec.rad, rec.san, rec.ean,
                      /*tilt=*/0);
}

void TMapping::proc1_AddDataEllipse(int32_t jb, const TSXFDataEllipseField& rec) {
  const TMappedPen pen = GetPen(rec.lay, rec.col, rec.ltp, rec.wid);
  // Unlike a circle, an ellipse passes its rotation rec.ran on as the tilt.
  proc1_AddDataSubArc(jb, /*cn=*/0, pen.lg, pen.ly, pen.color, pen.style, pen.width,
                      kFullCircleFlags, kCounterClockwise, rec.px, rec.py, rec.xrd, rec.yrd,
                      /*sa=*/0, /*ea=*/0, rec.ran);
}

void TMapping::proc1_AddDataEllipseArc(int32_t jb, const TSXFDataElliArcField& rec) {
  proc1_AddDataEllipseArcC(jb, rec.lay, rec.col, rec.ltp, rec.wid, rec);
}

// Like proc1_AddDataArcC, this takes its pen attributes from the caller, as a composite curve
// needs.
void TMapping::proc1_AddDataEllipseArcC(int32_t jb, int32_t lay, int32_t col, int32_t ltp,
                                        int32_t wid, const TSXFDataElliArcField& rec) {
  const TMappedPen pen = GetPen(lay, col, ltp, wid);
  proc1_AddDataSubArc(jb, /*cn=*/0, pen.lg, pen.ly, pen.color, pen.style, pen.width,
                      /*flags=*/0, rec.dir, rec.px, rec.py, rec.xrd, rec.yrd, rec.san, rec.ean,
                      rec.ran);
}

}  // namespace tesmar
