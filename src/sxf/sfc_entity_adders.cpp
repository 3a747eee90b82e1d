// Adders of the 23 entity features: table-driven repairs, then the drop rule
// and special repair of each feature, then the append.
#include <algorithm>
#include <new>

#include "common/geometry.h"
#include "sxf/sfc_entity_records.h"

namespace tesmar {

namespace {

// Every adder repairs first, so its drop test sees the repaired values.
template <class R>
void Repair(const TSXFmodel& model, R& rec) {
  RepairRecord(rec, TableCountsOf(model));
}

// A dimension, leader or balloon keeps its geometry when its text is blank;
// only the text goes, with its flag.
template <class R>
void DropBlankText(R& rec, int32_t R::*flag) {
  // The flag is reset only together with clearing the text, so a kept flag always goes with
  // non-blank text.
  if (!IsBlankText(rec.str)) return;
  rec.str.clear();
  rec.*flag = 0;
}

}  // namespace

// Returns void, so "return DropDegenerate();" in an adder both counts the drop and skips the
// append.
void TSXFmodel::DropDegenerate() { leftOut.Add(LeftOutKind::kDegenerateFeature); }

// Records the entity type and its index in its typed list, in the entity order of the last block
// definition. The handlers pass the last index as bn, so the list and the order grow in the same
// definition. A false result makes AppendEntity take the record back off its list.
bool TSXFmodel::AddDataENo(int etp, int eno) {
  if (EntBlkDef.empty()) return false;
  EntBlkDef.back().eNo.push_back({etp, eno});  // std::bad_alloc goes on to the caller
  return true;
}

// No drop rule: every point marker is kept after repair.
void TSXFmodel::AddDataTen(int bn, TSXFDataTenField rec) {
  Repair(*this, rec);
  AppendEntity<kEtpTen>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataLine(int bn, TSXFDataLineField rec) {
  Repair(*this, rec);
  // A line whose two end points are equal has no length and is dropped.
  if (IsEqualPoint(rec.px1, rec.py1, rec.px2, rec.py2)) return DropDegenerate();
  AppendEntity<kEtpLine>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataPolyline(int bn, TSXFDataPolylineField rec) {
  Repair(*this, rec);
  // A polyline needs at least two vertices. With num = 1 nothing is appended and one degenerate
  // drop is counted.
  if (rec.num < 2) return DropDegenerate();
  AppendEntity<kEtpPolyline>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataCircle(int bn, TSXFDataCircleField rec) {
  Repair(*this, rec);
  AppendEntity<kEtpCircle>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataArc(int bn, TSXFDataArcField rec) {
  Repair(*this, rec);
  // Coinciding start and end angles give no arc, so the record is dropped.
  if (AnglesCoincide(rec.san, rec.ean)) return DropDegenerate();
  AppendEntity<kEtpArc>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataEllipse(int bn, TSXFDataEllipseField rec) {
  Repair(*this, rec);
  AppendEntity<kEtpEllipse>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataElliArc(int bn, TSXFDataElliArcField rec) {
  Repair(*this, rec);
  if (AnglesCoincide(rec.san, rec.ean)) return DropDegenerate();
  AppendEntity<kEtpElliArc>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataText(int bn, TSXFDataTextField rec) {
  Repair(*this, rec);
  if (IsBlankText(rec.str)) return DropDegenerate();
  AppendEntity<kEtpText>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataSpline(int bn, TSXFDataSplineField rec) {
  Repair(*this, rec);
  if (rec.num < 2) return DropDegenerate();
  AppendEntity<kEtpSpline>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataClothoid(int bn, TSXFDataClothoidField rec) {
  Repair(*this, rec);
  // The feature is dropped when IsEqualValue holds for sln and eln.
  if (IsEqualValue(rec.sln, rec.eln)) return DropDegenerate();
  AppendEntity<kEtpClothoid>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataBlock(int bn, TSXFDataBlockField rec) {
  Repair(*this, rec);
  if (IsBlankText(rec.nam)) return DropDegenerate();
  AppendEntity<kEtpBlock>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataSymbol(int bn, TSXFDataSymbolField rec) {
  Repair(*this, rec);
  if (IsBlankText(rec.nam)) return DropDegenerate();
  AppendEntity<kEtpSymbol>(*this, bn, std::move(rec));
  leftOut.Add(LeftOutKind::kExternallyDefinedSymbol);  // read, but not converted
}

void TSXFmodel::AddDataDimLinear(int bn, TSXFDataDimLinearField rec) {
  Repair(*this, rec);
  DropBlankText(rec, &TSXFDataDimLinearField::fl3);
  AppendEntity<kEtpDimLinear>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataDimCurve(int bn, TSXFDataDimCurveField rec) {
  Repair(*this, rec);
  // Unlike the angular dimension below, a curve dimension with coinciding angles is kept, its end
  // angle set exactly to its start.
  if (AnglesCoincide(rec.ssa, rec.sea)) rec.sea = rec.ssa;
  DropBlankText(rec, &TSXFDataDimCurveField::fl3);
  AppendEntity<kEtpDimCurve>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataDimAngle(int bn, TSXFDataDimCurveField rec) {
  Repair(*this, rec);
  // An angular dimension whose angles coincide measures nothing and is dropped whole.
  if (AnglesCoincide(rec.ssa, rec.sea)) return DropDegenerate();
  DropBlankText(rec, &TSXFDataDimCurveField::fl3);
  AppendEntity<kEtpDimAngle>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataDimRadius(int bn, TSXFDataDimRadiusField rec) {
  Repair(*this, rec);
  DropBlankText(rec, &TSXFDataDimRadiusField::flg);
  AppendEntity<kEtpDimRadius>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataDimDiameter(int bn, TSXFDataDimDiameterField rec) {
  Repair(*this, rec);
  DropBlankText(rec, &TSXFDataDimDiameterField::flg);
  AppendEntity<kEtpDimDiameter>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataLeader(int bn, TSXFDataLeaderField rec) {
  Repair(*this, rec);
  if (rec.num < 2) return DropDegenerate();
  DropBlankText(rec, &TSXFDataLeaderField::flg);
  AppendEntity<kEtpLeader>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataBalloon(int bn, TSXFDataBalloonField rec) {
  Repair(*this, rec);
  if (rec.num < 2) return DropDegenerate();
  DropBlankText(rec, &TSXFDataBalloonField::flg);
  AppendEntity<kEtpBalloon>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataHatch0(int bn, TSXFDataHatch0Field rec) {
  Repair(*this, rec);
  if (IsBlankText(rec.nam)) return DropDegenerate();
  AppendEntity<kEtpHatch0>(*this, bn, std::move(rec));
  leftOut.Add(LeftOutKind::kExternallyDefinedHatch);  // read, but not converted
}

void TSXFmodel::AddDataHatch1(int bn, TSXFDataHatch1Field rec) {
  Repair(*this, rec);
  AppendEntity<kEtpHatch1>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataHatch2(int bn, TSXFDataHatch2Field rec) {
  // The counts are taken once and used for the record and for every slot below.
  const SxfTableCounts counts = TableCountsOf(*this);
  RepairRecord(rec, counts);
  // A count above the slot count becomes the slot count, and 0 or a negative count becomes 1, so
  // at least one slot is always in use.
  rec.hnm = std::clamp(rec.hnm, 1, kHatchPatternSlots);
  // RepairRecord reaches only int32_t and double members, so these per-slot arrays are repaired
  // here. All slots are repaired, including those beyond hnm.
  for (int slot = 0; slot < kHatchPatternSlots; ++slot) {
    RepairInt(SxfRepair::kColor, counts, rec.col[slot]);
    RepairInt(SxfRepair::kLtype, counts, rec.ltp[slot]);
    RepairInt(SxfRepair::kWidth, counts, rec.wid[slot]);
    RepairReal(SxfRepair::kAngle, rec.ang[slot]);
  }
  AppendEntity<kEtpHatch2>(*this, bn, std::move(rec));
}

void TSXFmodel::AddDataHatch3(int bn, TSXFDataHatch3Field rec) {
  Repair(*this, rec);
  if (IsBlankText(rec.nam)) return DropDegenerate();
  // The left-out entry is added only after the append returns; a std::bad_alloc from it leaves the
  // count as it was.
  AppendEntity<kEtpHatch3>(*this, bn, std::move(rec));
  leftOut.Add(LeftOutKind::kTilePatternFill);  // read, but not converted
}

}  // namespace tesmar
