// The construction with exploded partial drawings: every partial drawing that
// the sheet places with equal scales is drawn straight into the drawing,
// transformed by its placement, on layer groups of its own that carry its name
// and the reciprocal of its scale. The SXF layers each part uses are packed,
// in the order its features first use them, into the free layers of its range.
#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

#include "common/strings.h"
#include "converter/mapping.h"
#include "sxf/sxf_record_fields.h"

namespace tesmar {

namespace {

constexpr int32_t kTopLevel = -1;
constexpr int32_t kStateHidden = 0;
constexpr int32_t kStateShown = 2;
constexpr int32_t kStateWrite = 3;
constexpr int32_t kLayersPerGroup = 16;
constexpr int32_t kNoLayer = 0;

using LayerReader = int32_t (*)(const TSXFDataBlockDefField&, int32_t eno);

template <int Etp>
int32_t RecordLayer(const TSXFDataBlockDefField& def, int32_t eno) {
  const auto& list = EntityList<Etp>(def);
  return eno >= 0 && eno < static_cast<int32_t>(list.size()) ? list[eno].lay : kNoLayer;
}

// The SXF layer of an element by its type; null for the types without one
// (externally defined symbols and hatches, tile fills).
constexpr std::array<LayerReader, kSxfEntityTypeCount + 1> kLayerReaders = {
    nullptr,
    RecordLayer<kEtpTen>,         RecordLayer<kEtpLine>,        RecordLayer<kEtpPolyline>,
    RecordLayer<kEtpCircle>,      RecordLayer<kEtpArc>,         RecordLayer<kEtpEllipse>,
    RecordLayer<kEtpElliArc>,     RecordLayer<kEtpText>,        RecordLayer<kEtpSpline>,
    RecordLayer<kEtpClothoid>,    RecordLayer<kEtpBlock>,       nullptr,
    RecordLayer<kEtpDimLinear>,   RecordLayer<kEtpDimCurve>,    RecordLayer<kEtpDimAngle>,
    RecordLayer<kEtpDimRadius>,   RecordLayer<kEtpDimDiameter>, RecordLayer<kEtpLeader>,
    RecordLayer<kEtpBalloon>,     nullptr,                      RecordLayer<kEtpHatch1>,
    RecordLayer<kEtpHatch2>,      nullptr,
};

bool IsBlockWithLayerKind(int32_t flg) { return flg >= 1 && flg <= 3; }

}  // namespace

// One run of the placing rule: a range of absolute JWW layers, the table entry
// whose tlay it fills, and whether the range is full. Each SXF layer is looked
// at once per run, since a second look would find the same answer.
struct TMapping::LayerPlacing {
  int32_t lo = 0;
  int32_t hi = 0;
  TExpBlockField* entry = nullptr;
  bool full = false;
  std::vector<bool> seen;  // by SXF layer code
};

int32_t TMapping::ElementLayer(const TSXFDataBlockDefField& def,
                               const TSXFDataEntField& ent) const {
  if (ent.etp < 0 || ent.etp > kSxfEntityTypeCount) return kNoLayer;
  const LayerReader read = kLayerReaders[ent.etp];
  if (read == nullptr) return kNoLayer;
  if (ent.etp == kEtpHatch1 && set_.cb4 == 0) return kNoLayer;
  if (ent.etp == kEtpHatch2 && set_.ch3) return kNoLayer;
  return std::max(read(def, ent.eno), kNoLayer);  // a placement without a layer has none
}

void TMapping::PlaceLayer(int32_t n, LayerPlacing& run) {
  const auto& layers = sxf_.DataTable.Layer;
  if (n < 1 || n > static_cast<int32_t>(layers.size()) || run.full) return;
  if (run.seen.size() <= static_cast<size_t>(n)) run.seen.resize(layers.size() + 1);
  if (run.seen[n]) return;
  run.seen[n] = true;
  const TSXFDataLayerField& sxfLayer = layers[n - 1];
  const int32_t hi = std::min<int32_t>(run.hi, static_cast<int32_t>(jww_.EntLay.size()) - 1);
  int32_t free = -1;
  for (int32_t l = std::max(run.lo, 0); l <= hi && free < 0; ++l) {
    const std::u16string& name = jww_.EntLay[l].aStrLayName;
    if (name == sxfLayer.nam) return;  // the layer already has its place
    if (name.empty()) free = l;
  }
  if (free < 0) return;
  jww_.EntLay[free].aStrLayName = sxfLayer.nam;
  if (sxfLayer.dsp == 0 && free < run.hi) jww_.EntLay[free].aanLay = kStateHidden;
  run.entry->tlay[n - 1] = free;
  if (free == run.hi) run.full = true;  // later layers keep hi from the default
}

void TMapping::PlaceLayersOf(int32_t sb, LayerPlacing& run) {
  if (sb < 0 || sb >= static_cast<int32_t>(sxf_.EntBlkDef.size())) return;
  const TSXFDataBlockDefField& def = sxf_.EntBlkDef[sb];
  for (const TSXFDataEntField& ent : def.eNo) {
    if (run.full) return;
    const int32_t n = ElementLayer(def, ent);
    if (n != kNoLayer) PlaceLayer(n, run);
  }
}

// The first block definition (not the drawing) of each name, upper-cased.
std::unordered_map<std::u16string, int32_t> TMapping::FirstDefinitionByUpperName() const {
  std::unordered_map<std::u16string, int32_t> byName;
  for (int32_t k = 0; k < MainDrawingIndex(); ++k)
    byName.try_emplace(StrUpper(sxf_.EntBlkDef[k].nam), k);
  return byName;
}

// Block definitions placed in the drawing without a layer lend their layers to
// the drawing's range; only this one level of nesting is followed.
void TMapping::PlaceLayersOfLayerlessPlacements(LayerPlacing& run) {
  const int32_t main = MainDrawingIndex();
  if (main < 0) return;
  const TSXFDataBlockDefField& drawing = sxf_.EntBlkDef[main];
  std::unordered_map<std::u16string, int32_t> byName;
  bool indexed = false;
  for (const TSXFDataEntField& ent : drawing.eNo) {
    if (run.full) return;
    if (ent.etp != kEtpBlock || ent.eno < 0 || ent.eno >= static_cast<int32_t>(drawing.eBlk.size()))
      continue;
    const TSXFDataBlockField& placement = drawing.eBlk[ent.eno];
    if (placement.lay != kNoLayer) continue;
    if (!indexed) byName = FirstDefinitionByUpperName(), indexed = true;
    const auto found = byName.find(StrUpper(placement.nam));
    if (found == byName.end()) continue;
    const int32_t k = found->second;
    if (IsExplodedBlockDef(k) || !IsBlockWithLayerKind(sxf_.EntBlkDef[k].flg)) continue;
    PlaceLayersOf(k, run);
  }
}

void TMapping::proc2_ResetLayer() {
  const int32_t used = std::min(ExpBlkNum, static_cast<int32_t>(ExpBlk.size()));
  if (used < 1) return;
  LayerPlacing drawing{ExpBlk[0].lay1, ExpBlk[0].lay2, &ExpBlk[0], /*full=*/false, {}};
  PlaceLayersOf(MainDrawingIndex(), drawing);
  PlaceLayersOfLayerlessPlacements(drawing);
  for (int32_t e = 1; e < used; ++e) {
    TExpBlockField& entry = ExpBlk[e];
    NamePartialDrawingGroups(entry);
    LayerPlacing part{entry.lay1, entry.lay2, &entry, /*full=*/false, {}};
    PlaceLayersOf(entry.DefNo, part);
  }
}

void TMapping::NamePartialDrawingGroups(const TExpBlockField& entry) {
  const int32_t first = entry.lay1 / kLayersPerGroup;
  const int32_t last = std::min<int32_t>(entry.lay2 / kLayersPerGroup,
                                         static_cast<int32_t>(jww_.EntLgrp.size()) - 1);
  for (int32_t g = std::max(first, 0); g <= last; ++g) {
    jww_.EntLgrp[g].adScale = 1.0 / entry.scl;
    jww_.EntLgrp[g].aStrGLayName = entry.nam;
  }
}

// Every layer shown and nameless, the last layer of each group written to.
void TMapping::ResetLayersForPartialDrawings() {
  for (size_t l = 0; l < jww_.EntLay.size(); ++l) {
    TEntJwwLayer& layer = jww_.EntLay[l];
    layer.aanLay = l % kLayersPerGroup == kLayersPerGroup - 1 ? kStateWrite : kStateShown;
    layer.aStrLayName.clear();
  }
}

void TMapping::proc2_AddData(int32_t e, int32_t sb) {
  const int32_t used = std::min(ExpBlkNum, static_cast<int32_t>(ExpBlk.size()));
  if (e < 1 || e >= used || sb < 0 || sb >= static_cast<int32_t>(sxf_.EntBlkDef.size())) return;
  proc1_GetHatch1distance(sb);
  const double fillScale = ExpBlk[e].scl;
  for (const TSXFDataEntField& ent : sxf_.EntBlkDef[sb].eNo)
    MapEntity(kTopLevel, sb, ent, fillScale);
}

bool TMapping::Proc2(const std::filesystem::path& dst) {
  BuildDocument2();
  return WriteDocument(dst);
}

void TMapping::BuildDocument2() {
  Hatch1ds = 1.0;
  jww_.DataDefaultSet();
  SetMemoAndSheetSize();
  SetLayerGroups();
  ResetLayersForPartialDrawings();
  SetPenColors();
  SetUserLineTypes();
  proc1_BlockDef();
  proc2_ResetLayer();
  ExpBlkIdx = 0;
  CrvNo1 = 1;
  CrvNo2 = -1;
  AddBlockContents();
  proc1_AddData(MainDrawingIndex(), kTopLevel);
  const int32_t used = std::min(ExpBlkNum, static_cast<int32_t>(ExpBlk.size()));
  for (int32_t e = 1; e < used; ++e) {
    ExpBlkIdx = e;
    const int32_t def = ExpBlk[e].DefNo;
    if (def >= 0 && def < MainDrawingIndex() && !sxf_.EntBlkDef[def].eNo.empty())
      proc2_AddData(e, def);
  }
  ExpBlkIdx = 0;
  ChargeAll();
  // Each partial drawing drawn in place takes one of its placements.
  const uint64_t drawn = static_cast<uint64_t>(std::max(used - 1, 0));
  const uint64_t placements = explodedPlacements_.load();
  leftOut.Add(LeftOutKind::kPartialDrawingPlacement, placements > drawn ? placements - drawn : 0);
}

}  // namespace tesmar
