// Curves drawn as chains of straight pieces: polylines of composite curves,
// flattened splines and clothoids, and whole composite curves. The pieces of
// one curve share a curve number when the settings ask for one.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "converter/mapping.h"
#include "sxf/curve_flatten.h"

namespace tesmar {

namespace {

constexpr int32_t kMinSplinePoints = 4;  // one cubic segment

}  // namespace

void TMapping::AddSpline(int32_t jb, const TMappedPen& pen, const TSXFDataSplineField& rec) {
  if (rec.num < kMinSplinePoints) return;
  std::vector<double> xs;
  std::vector<double> ys;
  // The flattening bounds its own output, whatever count the settings give.
  const int m = ExplodeSpline(set_.SplSepNum, rec, xs, ys);
  const int32_t cn = TakeCurveNumber(set_.ch2);
  if (m >= 2) AddPolylinePieces(jb, cn, pen, xs, ys);
  if (set_.ch2) ++CrvNo1;
}

void TMapping::AddClothoid(int32_t jb, const TMappedPen& pen, const TSXFDataClothoidField& rec) {
  std::vector<double> xs;
  std::vector<double> ys;
  // No points for a clothoid that cannot be evaluated (parameter 0, values not finite).
  const int m = ExplodeClothoid(set_.CloSepNum, rec, xs, ys);
  const int32_t cn = TakeCurveNumber(set_.ch2);
  if (m >= 2) AddPolylinePieces(jb, cn, pen, xs, ys);
  if (set_.ch2) ++CrvNo1;
}

void TMapping::proc1_AddDataSpline(int32_t jb, const TSXFDataSplineField& rec) {
  AddSpline(jb, GetPen(rec.lay, rec.col, rec.ltp, rec.wid), rec);
}

void TMapping::proc1_AddDataClothoid(int32_t jb, const TSXFDataClothoidField& rec) {
  AddClothoid(jb, GetPen(rec.lay, rec.col, rec.ltp, rec.wid), rec);
}

void TMapping::proc1_AddDataPolylineC(int32_t jb, int32_t lay, int32_t col, int32_t ltp,
                                      int32_t wid, const TSXFDataPolylineField& rec) {
  AddPolyline(jb, GetPen(lay, col, ltp, wid), rec);
}

void TMapping::proc1_AddDataSplineC(int32_t jb, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                                    const TSXFDataSplineField& rec) {
  AddSpline(jb, GetPen(lay, col, ltp, wid), rec);
}

void TMapping::proc1_AddDataClothoidC(int32_t jb, int32_t lay, int32_t col, int32_t ltp,
                                      int32_t wid, const TSXFDataClothoidField& rec) {
  AddClothoid(jb, GetPen(lay, col, ltp, wid), rec);
}

namespace {

template <class Record>
const Record* MemberAt(const std::vector<Record>& list, int32_t eno) {
  return eno >= 0 && eno < static_cast<int32_t>(list.size()) ? &list[eno] : nullptr;
}

}  // namespace

void TMapping::proc1_AddDataCurve(int32_t sc, int32_t jb, int32_t lay) {
  if (sc < 0 || sc >= static_cast<int32_t>(sxf_.EntCrvDef.size())) return;
  const TSXFDataCurveDefField& curve = sxf_.EntCrvDef[sc];
  if (curve.dsp == 0) return;
  const int32_t col = curve.col, ltp = curve.ltp, wid = curve.wid;
  for (const TSXFDataEntField& member : curve.eNo) {
    switch (member.etp) {
      case kEtpPolyline:
        if (auto* r = MemberAt(curve.ePln, member.eno))
          proc1_AddDataPolylineC(jb, lay, col, ltp, wid, *r);
        break;
      case kEtpArc:
        if (auto* r = MemberAt(curve.eArc, member.eno))
          proc1_AddDataArcC(jb, lay, col, ltp, wid, *r);
        break;
      case kEtpElliArc:
        if (auto* r = MemberAt(curve.eEla, member.eno))
          proc1_AddDataEllipseArcC(jb, lay, col, ltp, wid, *r);
        break;
      case kEtpSpline:
        if (auto* r = MemberAt(curve.eSpl, member.eno))
          proc1_AddDataSplineC(jb, lay, col, ltp, wid, *r);
        break;
      case kEtpClothoid:
        if (auto* r = MemberAt(curve.eClo, member.eno))
          proc1_AddDataClothoidC(jb, lay, col, ltp, wid, *r);
        break;
      default:
        break;  // composite curves hold no other kinds
    }
  }
}

}  // namespace tesmar
