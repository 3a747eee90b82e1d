// Entity records of the SXF model, the block definitions and composite curves
// that hold them, and the working records of the hatch explosion.
//
// Conventions shared by every record here:
// - lengths in millimetres, angles in degrees (normalised into [0, 360) by the
//   reader, slant excepted), attribute codes 1-based into the tables;
// - a list's count is the size of its vector: eNoN is eNo.size(), eArcN is
//   eArc.size(), vn is vp.size() and so on;
// - `num` (and `hnm`) are parameters the file writes; the reader keeps
//   px.size() == py.size() == num and iid.size() == num.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/geometry.h"

namespace tesmar {

// Entity type codes (`etp`), also the order of the lists in a block definition.
enum SxfEntityType : int32_t {
  kEtpTen = 1,
  kEtpLine = 2,
  kEtpPolyline = 3,
  kEtpCircle = 4,
  kEtpArc = 5,
  kEtpEllipse = 6,
  kEtpElliArc = 7,
  kEtpText = 8,
  kEtpSpline = 9,
  kEtpClothoid = 10,
  kEtpBlock = 11,
  kEtpSymbol = 12,
  kEtpDimLinear = 13,
  kEtpDimCurve = 14,
  kEtpDimAngle = 15,
  kEtpDimRadius = 16,
  kEtpDimDiameter = 17,
  kEtpLeader = 18,
  kEtpBalloon = 19,
  kEtpHatch0 = 20,
  kEtpHatch1 = 21,
  kEtpHatch2 = 22,
  kEtpHatch3 = 23,
};
inline constexpr int kSxfEntityTypeCount = 23;

// Place of one entity in the file order of its block definition or curve.
struct TSXFDataEntField {
  int32_t etp = 0;  // entity type code
  int32_t eno = 0;  // 0-based index into the list of that type
};

struct TSXFDataTenField {
  int32_t lay = 0, col = 0;
  double px = 0, py = 0;
  int32_t cod = 0;  // marker code 1..7
  double ang = 0;
  double scl = 0;
};

struct TSXFDataLineField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
};

struct TSXFDataPolylineField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  int32_t num = 0;  // vertex count, at least 2
  std::vector<double> px, py;
};

struct TSXFDataCircleField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double px = 0, py = 0;
  double rad = 0;
};

struct TSXFDataArcField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double px = 0, py = 0;
  double rad = 0;
  int32_t dir = 0;  // 0 counter-clockwise from san to ean, 1 clockwise
  double san = 0, ean = 0;
};

struct TSXFDataEllipseField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double px = 0, py = 0;
  double xrd = 0, yrd = 0;  // radii along the ellipse's own axes
  double ran = 0;           // rotation of its x axis
};

struct TSXFDataElliArcField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double px = 0, py = 0;
  double xrd = 0, yrd = 0;
  int32_t dir = 0;
  double ran = 0;
  double san = 0, ean = 0;
};

struct TSXFDataTextField {
  int32_t lay = 0, col = 0;
  int32_t fon = 0;  // font code
  std::u16string str;
  double px = 0, py = 0;
  double txh = 0, txw = 0;  // character height and width
  double spc = 0;           // spacing between characters
  double ang = 0;
  double sla = 0;   // slant, -85..85
  int32_t bpt = 0;  // reference point 1..9 (bottom left .. top right)
  int32_t dir = 0;  // 1 horizontal, 2 vertical writing
};

struct TSXFDataSplineField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  int32_t opc = 0;  // 0 open, 1 closed
  int32_t num = 0;  // control points, at least 2
  std::vector<double> px, py;
};

struct TSXFDataClothoidField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double px = 0, py = 0;
  double par = 0;   // clothoid parameter
  int32_t dir = 0;  // 1 mirrors the curve
  double ang = 0;
  double sln = 0, eln = 0;  // start and end length along the curve
};

// Placement of a block definition, named by `nam` (not resolved by the reader).
struct TSXFDataBlockField {
  int32_t lay = 0;  // 0 allowed here
  std::u16string nam;
  double px = 0, py = 0;
  double ang = 0;
  double scx = 0, scy = 0;
};

struct TSXFDataSymbolField {
  int32_t lay = 0;
  int32_t cof = 0;  // colour flag
  int32_t col = 0;
  std::u16string nam;
  double px = 0, py = 0;
  double ang = 0;
  double scl = 0;
};

struct TSXFDataDimLinearField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  int32_t fl1 = 0;
  double h1x0 = 0, h1y0 = 0, h1x1 = 0, h1y1 = 0, h1x2 = 0, h1y2 = 0;
  int32_t fl2 = 0;
  double h2x0 = 0, h2y0 = 0, h2x1 = 0, h2y1 = 0, h2x2 = 0, h2y2 = 0;
  int32_t ar1c = 0, ar1d = 0;
  double ar1x = 0, ar1y = 0, ar1r = 0;
  int32_t ar2c = 0, ar2d = 0;
  double ar2x = 0, ar2y = 0, ar2r = 0;
  int32_t fl3 = 0;
  int32_t fon = 0;
  std::u16string str;
  double tx = 0, ty = 0;
  double txh = 0, txw = 0;
  double spc = 0;
  double ang = 0;
  double sla = 0;
  int32_t bpt = 0;
  int32_t dir = 0;
};

// Curve (arc length) and angular dimensions.
struct TSXFDataDimCurveField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double sx = 0, sy = 0;    // centre of the dimension arc
  double srd = 0;           // its radius
  double ssa = 0, sea = 0;  // its start and end angle
  int32_t fl1 = 0;
  double h1x0 = 0, h1y0 = 0, h1x1 = 0, h1y1 = 0, h1x2 = 0, h1y2 = 0;
  int32_t fl2 = 0;
  double h2x0 = 0, h2y0 = 0, h2x1 = 0, h2y1 = 0, h2x2 = 0, h2y2 = 0;
  int32_t ar1c = 0, ar1d = 0;
  double ar1x = 0, ar1y = 0, ar1r = 0;
  int32_t ar2c = 0, ar2d = 0;
  double ar2x = 0, ar2y = 0, ar2r = 0;
  int32_t fl3 = 0;
  int32_t fon = 0;
  std::u16string str;
  double tx = 0, ty = 0;
  double txh = 0, txw = 0;
  double spc = 0;
  double ang = 0;
  double sla = 0;
  int32_t bpt = 0;
  int32_t dir = 0;
};

struct TSXFDataDimRadiusField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  int32_t arc = 0, ard = 0;
  double arx = 0, ary = 0, arr = 0;
  int32_t flg = 0;
  int32_t fon = 0;
  std::u16string str;
  double tx = 0, ty = 0;
  double txh = 0, txw = 0;
  double spc = 0;
  double ang = 0;
  double sla = 0;
  int32_t bpt = 0;
  int32_t dir = 0;
};

struct TSXFDataDimDiameterField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  double sx1 = 0, sy1 = 0, sx2 = 0, sy2 = 0;
  int32_t ar1c = 0, ar1d = 0;
  double ar1x = 0, ar1y = 0, ar1r = 0;
  int32_t ar2c = 0, ar2d = 0;
  double ar2x = 0, ar2y = 0, ar2r = 0;
  int32_t flg = 0;
  int32_t fon = 0;
  std::u16string str;
  double tx = 0, ty = 0;
  double txh = 0, txw = 0;
  double spc = 0;
  double ang = 0;
  double sla = 0;
  int32_t bpt = 0;
  int32_t dir = 0;
};

struct TSXFDataLeaderField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  int32_t num = 0;
  std::vector<double> px, py;
  int32_t arc = 0;
  double arr = 0;
  int32_t flg = 0;
  int32_t fon = 0;
  std::u16string str;
  double tx = 0, ty = 0;
  double txh = 0, txw = 0;
  double spc = 0;
  double ang = 0;
  double sla = 0;
  int32_t bpt = 0;
  int32_t dir = 0;
};

struct TSXFDataBalloonField {
  int32_t lay = 0, col = 0, ltp = 0, wid = 0;
  int32_t num = 0;
  std::vector<double> px, py;
  double cx = 0, cy = 0;  // centre of the balloon circle
  double rad = 0;
  int32_t arc = 0;
  double arr = 0;
  int32_t flg = 0;
  int32_t fon = 0;
  std::u16string str;
  double tx = 0, ty = 0;
  double txh = 0, txw = 0;
  double spc = 0;
  double ang = 0;
  double sla = 0;
  int32_t bpt = 0;
  int32_t dir = 0;
};

// Hatch boundaries (`oid`, `iid`) are 1-based composite-curve numbers.
struct TSXFDataHatch0Field {
  int32_t lay = 0;
  std::u16string nam;
  int32_t oid = 0;
  int32_t num = 0;
  std::vector<int32_t> iid;
};

struct TSXFDataHatch1Field {
  int32_t lay = 0, col = 0;
  int32_t oid = 0;
  int32_t num = 0;
  std::vector<int32_t> iid;
};

inline constexpr int kHatchPatternSlots = 4;

struct TSXFDataHatch2Field {
  int32_t lay = 0;
  int32_t hnm = 0;  // patterns in use, 1..4; only the first hnm slots carry one
  std::array<int32_t, kHatchPatternSlots> col{}, ltp{}, wid{};
  std::array<double, kHatchPatternSlots> px{}, py{};
  std::array<double, kHatchPatternSlots> spc{};
  std::array<double, kHatchPatternSlots> ang{};
  int32_t oid = 0;
  int32_t num = 0;
  std::vector<int32_t> iid;
};

struct TSXFDataHatch3Field {
  int32_t lay = 0;
  std::u16string nam;
  int32_t col = 0;
  double px = 0, py = 0;
  double v1s = 0, v1a = 0;
  double v2s = 0, v2a = 0;
  double scx = 0, scy = 0;
  double ang = 0;
  int32_t oid = 0;
  int32_t num = 0;
  std::vector<int32_t> iid;
};

// One block definition: all its entities in file order (eNo) and one list per
// entity type, in the order of the type codes.
struct TSXFDataBlockDefField {
  std::u16string nam;
  int32_t flg = 0;  // 1..4 a block definition of the file, 0 the drawing sheet
  std::vector<TSXFDataEntField> eNo;
  std::vector<TSXFDataTenField> eTen;
  std::vector<TSXFDataLineField> eLin;
  std::vector<TSXFDataPolylineField> ePln;
  std::vector<TSXFDataCircleField> eCrc;
  std::vector<TSXFDataArcField> eArc;
  std::vector<TSXFDataEllipseField> eEll;
  std::vector<TSXFDataElliArcField> eEla;
  std::vector<TSXFDataTextField> eTxt;
  std::vector<TSXFDataSplineField> eSpl;
  std::vector<TSXFDataClothoidField> eClo;
  std::vector<TSXFDataBlockField> eBlk;
  std::vector<TSXFDataSymbolField> eSym;
  std::vector<TSXFDataDimLinearField> eDln;
  std::vector<TSXFDataDimCurveField> eDcv;
  std::vector<TSXFDataDimCurveField> eDan;
  std::vector<TSXFDataDimRadiusField> eDra;
  std::vector<TSXFDataDimDiameterField> eDdi;
  std::vector<TSXFDataLeaderField> eLdr;
  std::vector<TSXFDataBalloonField> eBal;
  std::vector<TSXFDataHatch0Field> eHa0;
  std::vector<TSXFDataHatch1Field> eHa1;
  std::vector<TSXFDataHatch2Field> eHa2;
  std::vector<TSXFDataHatch3Field> eHa3;
};

// The entity types a composite curve takes as its members.
constexpr bool IsCurveMemberType(int32_t etp) {
  return etp == kEtpPolyline || etp == kEtpArc || etp == kEtpElliArc || etp == kEtpSpline ||
         etp == kEtpClothoid;
}

// A composite curve; its members are polylines, arcs, elliptic arcs, splines
// and clothoids only. Curve number n (1-based) is EntCrvDef[n - 1].
struct TSXFDataCurveDefField {
  int32_t col = 0, ltp = 0, wid = 0;
  int32_t dsp = 0;  // 1 visible
  std::vector<TSXFDataEntField> eNo;
  std::vector<TSXFDataPolylineField> ePln;
  std::vector<TSXFDataArcField> eArc;
  std::vector<TSXFDataElliArcField> eEla;
  std::vector<TSXFDataSplineField> eSpl;
  std::vector<TSXFDataClothoidField> eClo;
};

// Working records of the hatch explosion.
struct TSXFBorderField {
  std::vector<T2DPoint> vp;  // vertex count vn is vp.size()
};

struct TSXFHatchLineField {
  T2DPoint p1, p2;
};

}  // namespace tesmar
