// Filling the JWW block definitions, split over two threads when there are
// many features.
//
// Each definition's features go into that definition's own lists, and what
// the mapping of one definition reads is the model, the settings and the
// block look-ups, none of which it changes; the fill spacing it uses (Hatch1ds)
// each definition with fills sets for itself. The one thing handed on from
// definition to definition is the pair of curve numbers (CrvNo1 counts up,
// CrvNo2 down). So the later definitions are mapped beside the earlier ones
// with the numbers started afresh, and once the earlier part is done their
// curve numbers are moved on by where it ended. Every nonzero curve number in
// the document is one of the two counters', so the result is the document
// the mapping on one thread gives, byte for byte.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "common/run_beside.h"
#include "converter/mapping.h"

namespace tesmar {

namespace {

using Definitions = std::vector<std::pair<int32_t, int32_t>>;

// Calls f on every attribute a definition's members carry, the parts of
// dimensions included.
template <class F>
void ForEachMemberAttr(TEntJwwBlockDef& def, F f) {
  for (auto& e : def.mLine) f(e.att);
  for (auto& e : def.mEnko) f(e.att);
  for (auto& e : def.mTen) f(e.att);
  for (auto& e : def.mMoji) f(e.att);
  for (auto& e : def.mSolid) f(e.att);
  for (auto& e : def.mBlock) f(e.att);
  for (auto& e : def.mSunpo) {
    for (TEntJwwAttr* att : {&e.att, &e.Sen.att, &e.Moji.att, &e.Ho1.att, &e.Ho2.att, &e.Te1.att,
                             &e.Te2.att, &e.Kt1.att, &e.Kt2.att})
      f(*att);
  }
}

// A curve number (or counter) of a later part that started at (1, -1), as it
// is when the part goes on from where an earlier part left the counters
// (next1, next2). The downward count is held at the lowest number, as
// AnnotationGroup holds it.
int32_t ContinuedUp(int32_t next1, int32_t laterValue) {
  return static_cast<int32_t>(static_cast<int64_t>(laterValue) + next1 - 1);
}

int32_t ContinuedDown(int32_t next2, int32_t laterValue) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::max(kLowest, static_cast<int64_t>(laterValue) + next2 + 1));
}

void ContinueCurveNumbers(TEntJwwBlockDef& def, int32_t next1, int32_t next2) {
  ForEachMemberAttr(def, [&](TEntJwwAttr& att) {
    const auto cn = static_cast<int32_t>(att.lGroup);
    if (cn > 0) att.lGroup = static_cast<uint32_t>(ContinuedUp(next1, cn));
    if (cn < 0) att.lGroup = static_cast<uint32_t>(ContinuedDown(next2, cn));
  });
}

}  // namespace

void TMapping::AddBlockContents() {
  const Definitions defs = DefinitionsToFill();
  const std::size_t later = TwoThreadSplit(defs);
  if (later == defs.size()) {
    StartClothoidPrefetch();
    for (const auto& [sb, jb] : defs) proc1_AddData(sb, jb);
    return;
  }
  FillInTwo(defs, later);
  // Both threads were busy until now: the prefetch serves the drawing's own features.
  StartClothoidPrefetch(MainDrawingIndex());
}

Definitions TMapping::DefinitionsToFill() const {
  Definitions defs;
  int32_t jb = 0;
  for (int32_t i = 0; i < MainDrawingIndex(); ++i) {
    if (!IsConvertedBlockDef(i) || IsExplodedBlockDef(i)) continue;
    defs.emplace_back(i, jb);
    ++jb;
  }
  return defs;
}

std::size_t TMapping::TwoThreadSplit(const Definitions& defs) const {
  std::size_t total = 0;
  for (const auto& [sb, jb] : defs) total += sxf_.EntBlkDef[sb].eNo.size();
  if (defs.size() < 2 || total < minFeaturesForTwoThreads) return defs.size();
  // About half of the features on each side.
  std::size_t k = 0, before = 0;
  while (k + 1 < defs.size() && 2 * before < total)
    before += sxf_.EntBlkDef[defs[k++].first].eNo.size();
  return std::max<std::size_t>(k, 1);
}

void TMapping::FillInTwo(const Definitions& defs, std::size_t later) {
  // The placements of both parts look definitions up by name.
  jww_.IndexBlockDefinitions();
  TSXFmodel laterHatchWork;
  TMapping laterPart(set_, sxf_, jww_, ExpBlk, ExpBlkNum, ExpBlkIdx);
  laterPart.hatchWork_ = &laterHatchWork;
  laterPart.Hatch1ds = Hatch1ds;  // each definition with fills sets its own spacing
  laterPart.CrvNo1 = 1;
  laterPart.CrvNo2 = -1;
  RunBeside(
      [&] {
        for (std::size_t i = 0; i < later; ++i) proc1_AddData(defs[i].first, defs[i].second);
      },
      [&] {
        for (std::size_t i = later; i < defs.size(); ++i)
          laterPart.proc1_AddData(defs[i].first, defs[i].second);
      });
  if (CrvNo1 != 1 || CrvNo2 != -1) {
    const auto continueNumbers = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) {
        const auto jb = static_cast<std::size_t>(defs[i].second);
        if (jb < jww_.EntBlockDef.size())
          ContinueCurveNumbers(jww_.EntBlockDef[jb], CrvNo1, CrvNo2);
      }
    };
    const std::size_t middle = later + (defs.size() - later) / 2;
    RunBeside([&] { continueNumbers(later, middle); },
              [&] { continueNumbers(middle, defs.size()); });
  }
  CrvNo1 = ContinuedUp(CrvNo1, laterPart.CrvNo1);
  CrvNo2 = ContinuedDown(CrvNo2, laterPart.CrvNo2);
  Hatch1ds = laterPart.Hatch1ds;
}

}  // namespace tesmar
