// The three features that close the open block definition: a composite curve
// takes its curve members, a block definition takes all of it, the drawing
// sheet takes it as the main drawing and ends the reading.
#include <array>
#include <new>

#include "common/conversions.h"
#include "common/geometry.h"
#include "sxf/sfc_entity_records.h"

namespace tesmar {

namespace {

constexpr std::size_t kStructureGrowth = 100;

// Grows in steps rather than by one, so that appending stays amortised linear.
template <class T>
void ReserveOneMore(std::vector<T>& v) {
  if (v.size() == v.capacity()) v.reserve(v.capacity() + std::max(kStructureGrowth, v.capacity()));
}

void TrimLists(TSXFDataBlockDefField& block) {
  block.eNo.shrink_to_fit();
  ForEachEntityList(block, [](auto& list) { list.shrink_to_fit(); });
}

struct StandardSheet {
  int32_t code;
  double width, height;  // landscape, mm
};

constexpr std::array<StandardSheet, 6> kStandardSheets = {{
    {0, 1189, 841},
    {1, 841, 594},
    {2, 594, 420},
    {3, 420, 297},
    {4, 297, 210},
    {kPaperFree, 0, 0},
}};

const StandardSheet* FindStandardSheet(int32_t code) {
  for (const StandardSheet& sheet : kStandardSheets) {
    if (sheet.code == code) return &sheet;
  }
  return nullptr;
}

}  // namespace

void TSXFmodel::LoadSFC_SetDataCurveDef(int /*id*/, int k, std::u16string_view s) {
  if (EntBlkDef.empty()) return;
  SfcParamReader in(ParamsAfter(k, s));
  const SxfTableCounts counts = TableCountsOf(*this);
  TSXFDataCurveDefField curve;
  curve.col = in.Int();
  curve.ltp = in.Int();
  curve.wid = in.Int();
  curve.dsp = in.Int() != 0 ? 1 : 0;
  RepairInt(SxfRepair::kColor, counts, curve.col);
  RepairInt(SxfRepair::kLtype, counts, curve.ltp);
  RepairInt(SxfRepair::kWidth, counts, curve.wid);

  TSXFDataBlockDefField& open = EntBlkDef.back();
  // Running out of memory raises std::bad_alloc before the block is touched.
  for (const TSXFDataEntField& e : open.eNo) {
    if (IsCurveMemberType(e.etp)) curve.eNo.push_back(e);
  }
  ReserveOneMore(EntCrvDef);
  // The block is emptied next, so its member lists can move instead of being copied.
  curve.ePln = std::move(open.ePln);
  curve.eArc = std::move(open.eArc);
  curve.eEla = std::move(open.eEla);
  curve.eSpl = std::move(open.eSpl);
  curve.eClo = std::move(open.eClo);
  EntCrvDef.push_back(std::move(curve));
  if (FirstClosure == Closure::kNone) FirstClosure = Closure::kCurve;
  Data1BlockFree(static_cast<int>(EntBlkDef.size()) - 1);
}

void TSXFmodel::LoadSFC_SetDataBlockDef(int /*id*/, int k, std::u16string_view s) {
  if (EntBlkDef.empty()) return;
  SfcParamReader in(ParamsAfter(k, s));
  std::u16string name = in.Text();
  int32_t kind = in.Int();
  if (IsBlankText(name)) {
    name = u"FIG_" + IntToText(static_cast<int64_t>(EntBlkDef.size()));
    GeneratedNames.push_back(static_cast<int32_t>(EntBlkDef.size()) - 1);
  }
  if (kind < 1 || kind > 4) kind = 4;

  TSXFDataBlockDefField& open = EntBlkDef.back();
  open.nam = std::move(name);
  open.flg = kind;
  TrimLists(open);
  ReserveOneMore(EntBlkDef);
  EntBlkDef.emplace_back();
  if (FirstClosure == Closure::kNone) FirstClosure = Closure::kBlock;
}

void TSXFmodel::LoadSFC_SetDataSheet(int /*id*/, int k, std::u16string_view s) {
  if (EntBlkDef.empty()) return;
  SfcParamReader in(ParamsAfter(k, s));
  const std::u16string name = in.Text();
  const int32_t size = in.Int();
  const int32_t orientation = in.Int();
  const double width = in.Real();
  const double height = in.Real();

  PaperName = IsBlankText(name) ? std::u16string(u"DRAW_SHEET") : name;
  PaperDir = orientation != 0 ? 1 : 0;
  PaperX = width < 1e-10 ? 0 : width;
  PaperY = height < 1e-10 ? 0 : height;
  const StandardSheet* standard = FindStandardSheet(size);
  if (standard == nullptr) standard = &kStandardSheets[0];
  PaperType = standard->code;
  double standardX = standard->width;
  double standardY = standard->height;
  if (PaperDir == 0) std::swap(standardX, standardY);
  if (IsEqualValue(PaperX, 0)) PaperX = standardX;
  if (IsEqualValue(PaperY, 0)) PaperY = standardY;

  TSXFDataBlockDefField& open = EntBlkDef.back();
  open.nam = PaperName;
  open.flg = 0;
  TrimLists(open);
  EntBlkDef.shrink_to_fit();
  PaperFlag = true;
  if (FirstClosure == Closure::kNone) FirstClosure = Closure::kSheet;
}

}  // namespace tesmar
