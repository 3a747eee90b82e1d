// Handlers of the 23 entity features: each reads its record from the field
// table and hands it to its adder for the open block definition.
#include <algorithm>

#include "common/conversions.h"
#include "sxf/sfc_entity_records.h"

namespace tesmar {

namespace {

int OpenBlock(const TSXFmodel& model) { return static_cast<int>(model.EntBlkDef.size()) - 1; }

// The seven items of one hatch pattern: three codes, base point, spacing, angle.
constexpr std::size_t kHatchPatternItems = 7;

void ReadHatchPattern(SfcParamReader& in, int slot, TSXFDataHatch2Field& rec,
                      std::vector<std::u16string_view>& items) {
  in.RawList(kHatchPatternItems, items);
  items.resize(kHatchPatternItems);  // missing items read as empty texts
  rec.col[slot] = StrToIntZero(items[0]);
  rec.ltp[slot] = StrToIntZero(items[1]);
  rec.wid[slot] = StrToIntZero(items[2]);
  rec.px[slot] = StrToFloatZero(items[3]);
  rec.py[slot] = StrToFloatZero(items[4]);
  rec.spc[slot] = StrToFloatZero(items[5]);
  rec.ang[slot] = StrToFloatZero(items[6]);
}

TSXFDataHatch2Field ReadHatch2(std::u16string_view params) {
  SfcParamReader in(params);
  TSXFDataHatch2Field rec;
  rec.lay = in.Int();
  const int32_t patterns = in.Int();
  rec.hnm = patterns;
  std::vector<std::u16string_view> items;
  // Lists beyond the fourth are read and passed over; once the text is used
  // up every further list would read empty, so the loop stops there.
  for (int32_t i = 0; i < patterns && !in.AtEnd(); ++i) {
    if (i < kHatchPatternSlots) {
      ReadHatchPattern(in, i, rec, items);
    } else {
      in.RawList(0, items);
    }
  }
  rec.oid = in.Int();
  rec.num = in.Count();
  in.IntList(rec.num, rec.iid);
  return rec;
}

}  // namespace

#define TESMAR_SXF_HANDLER(Feature, Record)                                          \
  void TSXFmodel::LoadSFC_SetData##Feature(int /*id*/, int k, std::u16string_view s) { \
    AddData##Feature(OpenBlock(*this), ReadRecordAfter<Record>(k, s));               \
  }

TESMAR_SXF_HANDLER(Ten, TSXFDataTenField)
TESMAR_SXF_HANDLER(Line, TSXFDataLineField)
TESMAR_SXF_HANDLER(Polyline, TSXFDataPolylineField)
TESMAR_SXF_HANDLER(Circle, TSXFDataCircleField)
TESMAR_SXF_HANDLER(Arc, TSXFDataArcField)
TESMAR_SXF_HANDLER(Ellipse, TSXFDataEllipseField)
TESMAR_SXF_HANDLER(ElliArc, TSXFDataElliArcField)
TESMAR_SXF_HANDLER(Text, TSXFDataTextField)
TESMAR_SXF_HANDLER(Spline, TSXFDataSplineField)
TESMAR_SXF_HANDLER(Clothoid, TSXFDataClothoidField)
TESMAR_SXF_HANDLER(Block, TSXFDataBlockField)
TESMAR_SXF_HANDLER(Symbol, TSXFDataSymbolField)
TESMAR_SXF_HANDLER(DimLinear, TSXFDataDimLinearField)
TESMAR_SXF_HANDLER(DimCurve, TSXFDataDimCurveField)
TESMAR_SXF_HANDLER(DimAngle, TSXFDataDimCurveField)
TESMAR_SXF_HANDLER(DimRadius, TSXFDataDimRadiusField)
TESMAR_SXF_HANDLER(DimDiameter, TSXFDataDimDiameterField)
TESMAR_SXF_HANDLER(Leader, TSXFDataLeaderField)
TESMAR_SXF_HANDLER(Balloon, TSXFDataBalloonField)
TESMAR_SXF_HANDLER(Hatch0, TSXFDataHatch0Field)
TESMAR_SXF_HANDLER(Hatch1, TSXFDataHatch1Field)
TESMAR_SXF_HANDLER(Hatch3, TSXFDataHatch3Field)

#undef TESMAR_SXF_HANDLER

void TSXFmodel::LoadSFC_SetDataHatch2(int /*id*/, int k, std::u16string_view s) {
  AddDataHatch2(OpenBlock(*this), ReadHatch2(ParamsAfter(k, s)));
}

}  // namespace tesmar
