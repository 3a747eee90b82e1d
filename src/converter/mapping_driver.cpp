// The normal construction of the JWW document and the dispatch of every SXF
// entity to the mapping of its type.
#include <array>
#include <utility>

#include "common/strings.h"
#include "converter/mapping.h"

namespace tesmar {

namespace {

constexpr int32_t kTopLevel = -1;
constexpr int32_t kScaledFillsMode = 2;  // cb4: fill spacing in millimetres on paper

using EntityMapper = void (*)(TMapping&, int32_t jb, const TSXFDataBlockDefField&, int32_t eno,
                              double figScaleY);

template <class Record>
const Record* RecordAt(const std::vector<Record>& list, int32_t eno) {
  return eno >= 0 && eno < static_cast<int32_t>(list.size()) ? &list[eno] : nullptr;
}

// The mapping of one type: the record the entry points to, with the block index.
template <auto List, auto Method>
void MapRecord(TMapping& m, int32_t jb, const TSXFDataBlockDefField& def, int32_t eno, double) {
  if (const auto* rec = RecordAt(def.*List, eno)) (m.*Method)(jb, *rec);
}

void MapSolidFill(TMapping& m, int32_t jb, const TSXFDataBlockDefField& def, int32_t eno,
                  double figScaleY) {
  if (const auto* rec = RecordAt(def.eHa1, eno)) m.proc1_AddDataHatch1(jb, eno, *rec, figScaleY);
}

using Def = TSXFDataBlockDefField;

// Indexed by the entity type code; null for the types that are not converted
// (externally defined symbols and hatches, tile fills).
constexpr std::array<EntityMapper, kSxfEntityTypeCount + 1> kEntityMappers = {
    nullptr,
    MapRecord<&Def::eTen, &TMapping::proc1_AddDataTen>,
    MapRecord<&Def::eLin, &TMapping::proc1_AddDataLine>,
    MapRecord<&Def::ePln, &TMapping::proc1_AddDataPolyline>,
    MapRecord<&Def::eCrc, &TMapping::proc1_AddDataCircle>,
    MapRecord<&Def::eArc, &TMapping::proc1_AddDataArc>,
    MapRecord<&Def::eEll, &TMapping::proc1_AddDataEllipse>,
    MapRecord<&Def::eEla, &TMapping::proc1_AddDataEllipseArc>,
    MapRecord<&Def::eTxt, &TMapping::proc1_AddDataText>,
    MapRecord<&Def::eSpl, &TMapping::proc1_AddDataSpline>,
    MapRecord<&Def::eClo, &TMapping::proc1_AddDataClothoid>,
    MapRecord<&Def::eBlk, &TMapping::proc1_AddDataBlock>,
    nullptr,  // 12 externally defined symbol
    MapRecord<&Def::eDln, &TMapping::proc1_AddDataDimLinear>,
    MapRecord<&Def::eDcv, &TMapping::proc1_AddDataDimCurve>,
    MapRecord<&Def::eDan, &TMapping::proc1_AddDataDimAngle>,
    MapRecord<&Def::eDra, &TMapping::proc1_AddDataDimRadius>,
    MapRecord<&Def::eDdi, &TMapping::proc1_AddDataDimDiameter>,
    MapRecord<&Def::eLdr, &TMapping::proc1_AddDataLeader>,
    MapRecord<&Def::eBal, &TMapping::proc1_AddDataBalloon>,
    nullptr,  // 20 externally defined hatch
    MapSolidFill,
    MapRecord<&Def::eHa2, &TMapping::proc1_AddDataHatch2>,
    nullptr,  // 23 tile pattern fill
};

}  // namespace

TMapping::TMapping(const SettingsFields& settings, const TSXFmodel& sxf, TJwwData& jww,
                   std::vector<TExpBlockField>& expBlk, int32_t& expBlkNum, int32_t& expBlkIdx)
    : set_(settings),
      sxf_(sxf),
      jww_(jww),
      ExpBlk(expBlk),
      ExpBlkNum(expBlkNum),
      ExpBlkIdx(expBlkIdx) {}

bool TMapping::Proc1(const std::filesystem::path& dst) {
  BuildDocument1();
  return WriteDocument(dst);
}

void TMapping::BuildDocument1() {
  Hatch1ds = 1.0;
  jww_.DataDefaultSet();
  SetMemoAndSheetSize();
  SetLayerGroups();
  SetLayerNames();
  SetPenColors();
  SetUserLineTypes();
  proc1_BlockDef();
  CrvNo1 = 1;
  CrvNo2 = -1;
  AddBlockContents();
  proc1_AddData(MainDrawingIndex(), kTopLevel);
  ChargeAll();
}

bool TMapping::WriteDocument(const std::filesystem::path& dst) {
  return jww_.FileOut(dst, PrepareDocumentForWriting());
}

int32_t TMapping::PrepareDocumentForWriting() {
  // A drawing whose definitions place each other.
  leftOut.Add(LeftOutKind::kBlockCycle, static_cast<uint64_t>(jww_.BreakBlockCycles()));
  jww_.MakeBlockTree();
  // Only the definitions the drawing reaches are written.
  leftOut.Add(LeftOutKind::kUnplacedDefinition,
              jww_.EntBlockDef.size() - static_cast<std::size_t>(jww_.EntBlockNum));
  // 600 writes Shift-JIS texts, 700 UTF-16 with output option 32.
  const bool unicode = set_.cb2 != 0;
  jww_.SetFileOutOption(unicode ? 32 : 0);
  return unicode ? 700 : 600;
}

void TMapping::proc1_AddData(int32_t sb, int32_t jb) {
  if (sb < 0 || sb >= static_cast<int32_t>(sxf_.EntBlkDef.size())) return;
  proc1_GetHatch1distance(sb);
  double sx = 1.0;
  double sy = 1.0;
  if (set_.cb4 == kScaledFillsMode) {
    const TSXFDataBlockDefField& def = sxf_.EntBlkDef[sb];
    proc1_GetFigScale(def.flg, sb, StrUpper(def.nam), sx, sy);
  }
  for (const TSXFDataEntField& ent : sxf_.EntBlkDef[sb].eNo) MapEntity(jb, sb, ent, sy);
  if (jb >= 0) jww_.AddBlkDefPost(jb);
}

void TMapping::MapEntity(int32_t jb, int32_t sb, const TSXFDataEntField& ent, double figScaleY) {
  if (sb < 0 || sb >= static_cast<int32_t>(sxf_.EntBlkDef.size())) return;
  if (ent.etp < 0 || ent.etp > kSxfEntityTypeCount) return;
  if (ent.etp == kEtpHatch2 && set_.ch3) return;  // user-defined hatching left out
  // The reader counts the features of the types that are not converted.
  if (const EntityMapper mapper = kEntityMappers[ent.etp]) {
    const std::size_t before = EntitiesIn(jb);
    mapper(*this, jb, sxf_.EntBlkDef[sb], ent.eno, figScaleY);
    ChargeEntities(EntitiesIn(jb) - before);
  }
}

std::size_t TMapping::EntitiesIn(int32_t jb) const {
  if (jb < 0 || jb >= jww_.EntBlockDefN()) return jww_.EntNo.size();
  return jww_.EntBlockDef[jb].mNo.size();
}

void TMapping::ChargeEntities(std::size_t made) {
  constexpr std::int64_t kBatch = 4096;
  uncharged_ += static_cast<std::int64_t>(made);
  if (uncharged_ >= kBatch) ChargeAll();
}

void TMapping::ChargeAll() {
  const std::int64_t made = std::exchange(uncharged_, 0);
  budget_->Charge(made);
}

}  // namespace tesmar
