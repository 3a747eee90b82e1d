// The pieces every annotation is built from. An annotation (dimension, leader,
// balloon) becomes a group of JWW entities that share one negative curve
// number, so that JWW treats them as one figure; its lines, arcs and arrows
// carry the flag value 2 and its text the flags of its kind.
#pragma once

#include <cstdint>
#include <string>

#include "converter/mapping.h"

namespace tesmar {

enum class AnnotationKind { kLinear, kCurve, kAngular, kRadius, kDiameter, kLeader, kBalloon };

// Which end of a dimension line (or which arrow of a dimension arc).
enum class DimEnd { kFirst, kSecond };

// Text flags of an annotation's text by kind, 4 more for vertical writing (dir 2).
int32_t AnnotationTextFlags(AnnotationKind kind, int32_t dir);

// Direction in degrees, [0, 360), from P towards Q.
double DirectionDeg(double px, double py, double qx, double qy);

// Arrow at one end of a straight dimension line (x1, y1)-(x2, y2) with its
// presence value (1, or 2 and more). A radius dimension's arrow follows the
// rule of the second end.
double LineArrowDirection(DimEnd end, int32_t presence, double x1, double y1, double x2,
                          double y2);

// Arrow of a dimension arc centred on (cx, cy) at (ax, ay): across the radius,
// turned one way or the other by the end and the presence value.
double ArcArrowDirection(DimEnd end, int32_t presence, double cx, double cy, double ax,
                         double ay);

// Whether a dimension becomes one JWW dimension entity: the setting is on, the
// text is present (textPresent non-zero), not blank and a plain number.
bool DimensionEntityChosen(bool setting, int32_t textPresent, const std::u16string& str);

// Text type of an annotation's text: slanted from 5 degrees on.
int32_t AnnotationTextType(double sla);

// The entities of one annotation: its block, its curve number and its pen.
class AnnotationGroup {
 public:
  // Takes the next group number from CrvNo2 and lowers it.
  AnnotationGroup(TMapping& mapping, int32_t jb, int32_t lay, int32_t col, int32_t ltp,
                  int32_t wid);

  void Line(double x1, double y1, double x2, double y2);
  // A full circle when fullCircle, else counter-clockwise from sa to ea.
  void Arc(double cx, double cy, double r, double sa, double ea, bool fullCircle);
  // A JWW point with the SXF arrow kind as its code; direction in degrees.
  void Arrow(int32_t kind, double x, double y, double direction, double scale);

  // The text block of a dimension, leader or balloon record as a plain text.
  template <class Rec>
  void Text(AnnotationKind kind, const Rec& r) {
    mapping_.proc1_AddDataSubText(jb_, cn_, pen_.lg, pen_.ly, pen_.color, r.bpt, /*width=*/0,
                                  AnnotationTextFlags(kind, r.dir), r.fon, r.dir,
                                  AnnotationTextType(r.sla), r.tx, r.ty, r.txh, r.txw, r.spc,
                                  r.ang, r.str);
  }

  // One JWW dimension entity from the line (x1, y1)-(x2, y2) and the record's text.
  template <class Rec>
  void Sunpo(AnnotationKind kind, const Rec& r, double x1, double y1, double x2, double y2) {
    mapping_.proc1_AddDataSubSunpo(jb_, {.cn = cn_,
                                         .pen = pen_,
                                         .bpt = r.bpt,
                                         .lineflags = kPieceFlags,
                                         .textflags = AnnotationTextFlags(kind, r.dir),
                                         .fon = r.fon,
                                         .dir = r.dir,
                                         .mojishu = AnnotationTextType(r.sla),
                                         .x1 = x1,
                                         .y1 = y1,
                                         .x2 = x2,
                                         .y2 = y2,
                                         .tx = r.tx,
                                         .ty = r.ty,
                                         .txh = r.txh,
                                         .txw = r.txw,
                                         .spc = r.spc,
                                         .ang = r.ang,
                                         .str = r.str});
  }

  // A line from the arrow position (ax, ay) to the end (ex, ey) when an arrow is
  // drawn there and lies apart from the end; the end then moves to the arrow.
  void ProlongToArrow(int32_t presence, double ax, double ay, double& ex, double& ey);

  static constexpr int32_t kPieceFlags = 2;

 private:
  TMapping& mapping_;
  int32_t jb_;
  int32_t cn_;
  TMappedPen pen_;
};

}  // namespace tesmar
