// JWW block definitions for the SXF block definitions, and the partial-drawing
// table: partial drawings placed with equal scales are exploded into the
// drawing instead of becoming JWW blocks (setting ch4).
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "common/geometry.h"
#include "common/strings.h"
#include "converter/image_names.h"
#include "converter/mapping.h"
#include "converter/mapping_placement_index.h"

namespace tesmar {

namespace {

constexpr char16_t kAttributeMarker[] = u"$$ATRU$$";
constexpr char16_t kBackgroundMarker[] = u"$$背景色$$";

constexpr int32_t kLayersPerGroup = 16;
constexpr int32_t kMainLayersFirst = 1, kMainLayersLast = 15;       // sheet on 0/0
constexpr int32_t kMainLayersFirstF = 240, kMainLayersLastF = 254;  // sheet on F/F

// Whole groups per partial drawing for a table of n entries (index n).
constexpr std::array<int32_t, kMaxExpBlocks + 1> kGroupsPerPartialDrawing = {
    0, 0, 15, 7, 5, 3, 3, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};

bool Contains(std::u16string_view s, std::u16string_view sub) { return StrPos0(sub, s) >= 0; }

// Background colour and image definitions are attributes, not figures. The
// markers are compared as written, letter case included.
bool IsSpecialBlockName(const std::u16string& nam) {
  return IsImageBlockName(nam) ||
         (Contains(nam, kAttributeMarker) && Contains(nam, kBackgroundMarker));
}

bool IsPartialDrawingKind(int32_t flg) { return flg == 1 || flg == 2; }

// Equal scales that can be inverted: a partial drawing at scale 0 (or a scale
// that is no number) has no group scale and stays a block.
bool IsExplodableScale(const TSXFDataBlockField& placement) {
  return IsEqualValue(placement.scx, placement.scy) && std::isfinite(placement.scx) &&
         !IsEqualValue(placement.scx, 0.0);
}

TExpBlockField MainDrawingEntry(bool sheetOnLast) {
  TExpBlockField entry;
  entry.lay1 = sheetOnLast ? kMainLayersFirstF : kMainLayersFirst;
  entry.lay2 = sheetOnLast ? kMainLayersLastF : kMainLayersLast;
  entry.tlay.fill(entry.lay2);
  return entry;
}

}  // namespace

bool TMapping::IsConvertedBlockDef(int32_t i) const {
  if (i < 0 || i >= static_cast<int32_t>(sxf_.EntBlkDef.size())) return false;
  const TSXFDataBlockDefField& def = sxf_.EntBlkDef[i];
  return !def.eNo.empty() && !IsSpecialBlockName(def.nam);
}

bool TMapping::IsExplodedBlockDef(int32_t i) const {
  const int32_t used = std::min(ExpBlkNum, static_cast<int32_t>(ExpBlk.size()));
  for (int32_t e = 1; e < used; ++e)
    if (ExpBlk[e].DefNo == i) return true;
  return false;
}

void TMapping::proc1_BlockDef() {
  ExpBlkNum = 0;
  ExpBlk.clear();
  if (set_.ch4) {
    ExpBlk.assign(kMaxExpBlocks, TExpBlockField{});
    ExpBlk[0] = MainDrawingEntry(SheetOnLastLayer());
    ExpBlkNum = 1;
    AddPartialDrawings();
  }
  for (int32_t i = 0; i < MainDrawingIndex(); ++i) {
    if (!IsConvertedBlockDef(i) || IsExplodedBlockDef(i)) continue;
    const TSXFDataBlockDefField& def = sxf_.EntBlkDef[i];
    jww_.AddBlkDef(/*cn=*/0, /*lg=*/0, /*ly=*/0, /*co=*/2, /*tp=*/1, /*wd=*/0, /*fl=*/0, def.flg,
                   def.nam);
  }
  if (set_.ch4) {
    SetPartialDrawingRanges();
    CountPartialDrawingsLeftAsBlocks();
  }
}

void TMapping::CountPartialDrawingsLeftAsBlocks() {
  for (int32_t i = 0; i < MainDrawingIndex(); ++i) {
    if (IsConvertedBlockDef(i) && IsPartialDrawingKind(sxf_.EntBlkDef[i].flg) &&
        !IsExplodedBlockDef(i))
      leftOut.Add(LeftOutKind::kPartialDrawingAsBlock);
  }
}

// Gives every partial drawing an entry at its first placement in the main
// drawing whose x and y scales are equal, while the table has room.
void TMapping::AddPartialDrawings() {
  const int32_t main = MainDrawingIndex();
  if (main < 0) return;
  const TSXFDataBlockDefField& drawing = sxf_.EntBlkDef[main];
  // Position in eNo of the first such placement of each name, upper-cased.
  std::unordered_map<std::u16string, int32_t> firstPlacement;
  for (int32_t pos = 0; pos < static_cast<int32_t>(drawing.eNo.size()); ++pos) {
    const TSXFDataEntField& ent = drawing.eNo[pos];
    if (ent.etp != kEtpBlock || ent.eno < 0 ||
        ent.eno >= static_cast<int32_t>(drawing.eBlk.size()))
      continue;
    const TSXFDataBlockField& placement = drawing.eBlk[ent.eno];
    if (IsExplodableScale(placement))
      firstPlacement.try_emplace(StrUpper(placement.nam), pos);
  }
  for (int32_t i = 0; i < main && ExpBlkNum < kMaxExpBlocks; ++i) {
    const TSXFDataBlockDefField& def = sxf_.EntBlkDef[i];
    if (!IsConvertedBlockDef(i) || !IsPartialDrawingKind(def.flg)) continue;
    const auto found = firstPlacement.find(StrUpper(def.nam));
    if (found == firstPlacement.end()) continue;
    const int32_t pos = found->second;
    const int32_t blk = drawing.eNo[pos].eno;
    const TSXFDataBlockField& placement = drawing.eBlk[blk];
    TExpBlockField& entry = ExpBlk[ExpBlkNum++];
    entry.DefNo = i;
    entry.nam = def.nam;
    entry.BlkIdx = pos;
    entry.BlkNo = blk;
    entry.px = placement.px;
    entry.py = placement.py;
    entry.ang = placement.ang;
    entry.scl = placement.scx;
  }
}

// Entries 1.. share the groups the main drawing leaves free, the same number
// of whole groups each.
void TMapping::SetPartialDrawingRanges() {
  const int32_t n = std::clamp(ExpBlkNum, 0, kMaxExpBlocks);
  const int32_t groups = kGroupsPerPartialDrawing[n];
  int32_t group = SheetOnLastLayer() ? 0 : 1;
  for (int32_t e = 1; e < n; ++e, group += groups) {
    TExpBlockField& entry = ExpBlk[e];
    entry.lay1 = group * kLayersPerGroup;
    entry.lay2 = entry.lay1 + kLayersPerGroup * groups - 1;
    entry.tlay.fill(entry.lay2);
  }
}

const PlacementIndex& TMapping::Placements() const {
  if (!placements_) placements_ = std::make_shared<const PlacementIndex>(sxf_.EntBlkDef);
  return *placements_;
}

void TMapping::proc1_GetFigScale(int32_t flg, int32_t sb, const std::u16string& name, double& sx,
                                 double& sy) const {
  sx = 1.0;
  sy = 1.0;
  if (const TSXFDataBlockField* placed = Placements().FindScaledPlacement(flg, sb, name)) {
    sx = placed->scx;
    sy = placed->scy;
  }
}

}  // namespace tesmar
