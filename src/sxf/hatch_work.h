// The working storage of the hatch explosion: the boundary polygons of one
// area and the segments swept across them. It belongs to whoever explodes
// hatches (each mapping, and each thread of one), never to the model, which
// it only reads for the composite curves the boundaries follow.
#pragma once

#include <vector>

#include "common/geometry.h"
#include "sxf/hatch_sweep.h"
#include "sxf/sxf_records.h"

namespace tesmar {

class TSXFmodel;

class THatchWork {
 public:
  // Angles in radians.
  std::vector<TSXFBorderField> wBrd;  // [0] outer boundary, then inner ones
  double wBrdx1 = 0, wBrdy1 = 0, wBrdx2 = 0, wBrdy2 = 0;  // outer bounding box
  double wBrdcx = 0, wBrdcy = 0;                          // its centre
  std::vector<TSXFHatchLineField> wHal;

  // Appends composite curve sc (0-based) of the model, flattened, to polygon
  // idx and closes it.
  void ExplodeHatchMakeBorder(const TSXFmodel& model, int idx, int sc, int splSep, int cloSep);
  // Adds points (a curve flattened by TSXFmodel::ExplodeHatchCurvePoints) to
  // polygon idx and closes it.
  void ExplodeHatchAddBorder(int idx, const std::vector<T2DPoint>& points);
  void ExplodeHatchSub0();                             // releases the polygons
  void ExplodeHatchSub1(int idx, double x, double y);  // appends one vertex
  void ExplodeHatchSub2();                             // centre of polygon 0's box
  void ExplodeHatchSub4();                             // empties the segments
  // Base point: on the hatch line nearest (cx, cy) on the side of the line through (ox, oy).
  static void ExplodeHatchPoint(double ox, double oy, double cx, double cy, double ang, double d,
                                double& x, double& y);
  // Fills wHal with the segments of the lines through (x0, y0) and its parallels d apart.
  HatchSweepOutcome ExplodeHatch(double x0, double y0, double ang, double d);
  // The segments of one line from (xs, ys) to (xe, ye); false when it meets
  // the boundaries fewer than twice.
  bool ExplodeHatchSub3(double ox, double oy, double xe, double ye, double xs, double ys,
                        double ang);
};

}  // namespace tesmar
