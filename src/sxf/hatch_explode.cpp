// The hatch explosion: the model's composite curves flattened into boundary
// polygons of a workspace, the base point of a sweep, and the sweep itself
// (hatch_sweep.h) into the workspace's segments.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/geometry.h"
#include "sxf/curve_flatten.h"
#include "sxf/hatch_sweep.h"
#include "sxf/hatch_work.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr int kMinArcPieces = 8;
constexpr double kArcStepDegrees = 1.0;
constexpr double kLineLengthFactor = 200.0;  // lines reach this many box sizes either way

template <class Record>
const Record* MemberAt(const std::vector<Record>& list, int eno) {
  return eno >= 0 && eno < static_cast<int>(list.size()) ? &list[eno] : nullptr;
}

// The points of one member of a composite curve, in order.
void MemberPoints(const TSXFDataCurveDefField& curve, const TSXFDataEntField& member, int splSep,
                  int cloSep, std::vector<double>& xs, std::vector<double>& ys) {
  xs.clear();
  ys.clear();
  switch (member.etp) {
    case kEtpPolyline:
      if (const auto* r = MemberAt(curve.ePln, member.eno)) {
        const std::size_t n = std::min({static_cast<std::size_t>(std::max(r->num, 0)),
                                        r->px.size(), r->py.size()});
        xs.assign(r->px.begin(), r->px.begin() + n);
        ys.assign(r->py.begin(), r->py.begin() + n);
      }
      break;
    case kEtpArc:
      if (const auto* r = MemberAt(curve.eArc, member.eno))
        ExplodeArc(kMinArcPieces, *r, kArcStepDegrees, xs, ys);
      break;
    case kEtpElliArc:
      if (const auto* r = MemberAt(curve.eEla, member.eno))
        ExplodeElliArc(kMinArcPieces, *r, kArcStepDegrees, xs, ys);
      break;
    case kEtpSpline:
      if (const auto* r = MemberAt(curve.eSpl, member.eno)) ExplodeSpline(splSep, *r, xs, ys);
      break;
    case kEtpClothoid:
      if (const auto* r = MemberAt(curve.eClo, member.eno)) ExplodeClothoid(cloSep, *r, xs, ys);
      break;
    default:
      break;  // composite curves hold no other kinds
  }
}

}  // namespace

void THatchWork::ExplodeHatchSub0() { wBrd.clear(); }

void THatchWork::ExplodeHatchSub4() { wHal.clear(); }

void THatchWork::ExplodeHatchSub1(int idx, double x, double y) {
  if (idx < 0 || idx >= static_cast<int>(wBrd.size())) return;
  std::vector<T2DPoint>& vp = wBrd[idx].vp;
  if (!vp.empty() && IsEqualPoint(x, y, vp.back().x, vp.back().y)) return;
  if (idx == 0) {
    const bool first = vp.empty();
    wBrdx1 = first ? x : std::min(wBrdx1, x);
    wBrdy1 = first ? y : std::min(wBrdy1, y);
    wBrdx2 = first ? x : std::max(wBrdx2, x);
    wBrdy2 = first ? y : std::max(wBrdy2, y);
  }
  vp.push_back({x, y});
}

void THatchWork::ExplodeHatchSub2() {
  const bool hasBox = !wBrd.empty() && wBrd[0].vp.size() > 1;
  wBrdcx = hasBox ? (wBrdx1 + wBrdx2) / 2 : 0.0;
  wBrdcy = hasBox ? (wBrdy1 + wBrdy2) / 2 : 0.0;
}

void THatchWork::ExplodeHatchMakeBorder(const TSXFmodel& model, int idx, int sc, int splSep,
                                        int cloSep) {
  if (sc < 0 || sc >= static_cast<int>(model.EntCrvDef.size())) return;
  if (idx < 0 || idx >= static_cast<int>(wBrd.size())) return;
  ExplodeHatchAddBorder(idx, model.ExplodeHatchCurvePoints(sc, splSep, cloSep));
}

std::vector<T2DPoint> TSXFmodel::ExplodeHatchCurvePoints(int sc, int splSep, int cloSep) const {
  std::vector<T2DPoint> points;
  if (sc < 0 || sc >= static_cast<int>(EntCrvDef.size())) return points;
  const TSXFDataCurveDefField& curve = EntCrvDef[sc];
  std::vector<double> xs, ys;
  for (const TSXFDataEntField& member : curve.eNo) {
    MemberPoints(curve, member, splSep, cloSep, xs, ys);
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) points.push_back({xs[i], ys[i]});
  }
  return points;
}

void THatchWork::ExplodeHatchAddBorder(int idx, const std::vector<T2DPoint>& points) {
  if (idx < 0 || idx >= static_cast<int>(wBrd.size())) return;
  for (const T2DPoint& p : points) ExplodeHatchSub1(idx, p.x, p.y);
  std::vector<T2DPoint>& vp = wBrd[idx].vp;
  if (vp.size() > 1 && !IsEqualPoint(vp.back().x, vp.back().y, vp.front().x, vp.front().y))
    ExplodeHatchSub1(idx, vp.front().x, vp.front().y);
}

void THatchWork::ExplodeHatchPoint(double ox, double oy, double cx, double cy, double ang,
                                   double d, double& x, double& y) {
  double u = 0.0, v = 0.0;
  RotatePointRad(cx, cy, ox, oy, -ang, u, v);
  const double k = (v - oy) / d;
  // With no usable spacing the point stays level with the origin line.
  const double s = std::isfinite(k) ? std::trunc(k) * d : 0.0;
  RotatePointRad(u, oy + s, ox, oy, ang, x, y);
}

HatchSweepOutcome THatchWork::ExplodeHatch(double x0, double y0, double ang, double d) {
  const double len =
      (std::fabs(wBrdx2 - wBrdx1) + std::fabs(wBrdy2 - wBrdy1)) * kLineLengthFactor;
  return HatchSweep(HatchSweepMethod::kFast, wBrd, x0, y0, ang, d, len, wHal);
}

bool THatchWork::ExplodeHatchSub3(double ox, double oy, double xe, double ye, double xs, double ys,
                                 double ang) {
  return HatchLineSegments(wBrd, {ox, oy, xe, ye, xs, ys}, ang, wHal);
}

}  // namespace tesmar
