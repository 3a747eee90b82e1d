// Filling the JWW block definitions, on two threads when there are many
// features.
//
// Each definition's features go into that definition's own lists, and what
// the mapping of one definition reads is the model, the settings and the
// block look-ups, none of which it changes; the fill spacing it uses (Hatch1ds)
// each definition with fills sets for itself. The one thing handed on from
// definition to definition is the pair of curve numbers (CrvNo1 counts up,
// CrvNo2 down). So every definition is mapped with the numbers started afresh,
// one thread taking definitions from the front and the other from the back
// until they meet, whichever is quicker doing more; what each definition used
// is noted, and afterwards each definition's curve numbers are moved on by
// what the definitions before it used. Every nonzero curve number in the
// document is one of the two counters', so the result is the document the
// mapping on one thread gives, byte for byte.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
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

// A curve number (or counter) of a definition mapped with the numbers started
// at (1, -1), as it is when the numbers go on from (next1, next2) instead. The
// downward count is held at the lowest number, as AnnotationGroup holds it.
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
  if (!FillsOnTwoThreads(defs)) {
    for (const auto& [sb, jb] : defs) proc1_AddData(sb, jb);
    return;
  }
  FillFromBothEnds(defs);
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

bool TMapping::FillsOnTwoThreads(const Definitions& defs) const {
  std::size_t total = 0;
  for (const auto& [sb, jb] : defs) total += sxf_.EntBlkDef[sb].eNo.size();
  return defs.size() >= 2 && total >= minFeaturesForTwoThreads;
}

void TMapping::FillFromBothEnds(const Definitions& defs) {
  // The placements of both threads look definitions up by name.
  jww_.IndexBlockDefinitions();
  TSXFmodel backHatchWork;
  TMapping back(set_, sxf_, jww_, ExpBlk, ExpBlkNum, ExpBlkIdx);
  back.hatchWork_ = &backHatchWork;
  back.Hatch1ds = Hatch1ds;
  back.budget_ = budget_;
  // The curve numbers each definition used: (counted up, counted down).
  std::vector<std::pair<int32_t, int32_t>> used(defs.size());
  std::mutex taking;
  std::size_t front = 0, end = defs.size();  // definitions [front, end) are not taken yet
  const auto fill = [&](TMapping& m, bool fromFront) {
    while (true) {
      std::size_t k;
      {
        const std::lock_guard<std::mutex> lock(taking);
        if (front == end) return;
        k = fromFront ? front++ : --end;
      }
      m.CrvNo1 = 1;
      m.CrvNo2 = -1;
      try {
        m.proc1_AddData(defs[k].first, defs[k].second);
      } catch (...) {
        // The conversion fails: the other thread takes no further definition.
        const std::lock_guard<std::mutex> lock(taking);
        end = front;
        throw;
      }
      used[k] = {m.CrvNo1 - 1, -1 - m.CrvNo2};
    }
  };
  const int32_t start1 = CrvNo1, start2 = CrvNo2;
  RunBeside([&] { fill(*this, true); }, [&] { fill(back, false); });
  back.ChargeAll();
  Hatch1ds = back.Hatch1ds;
  leftOut.AddAll(back.leftOut);
  explodedPlacements_ += back.explodedPlacements_.load();
  ContinueCurveNumbersOf(defs, used, start1, start2);
}

void TMapping::ContinueCurveNumbersOf(const Definitions& defs,
                                      const std::vector<std::pair<int32_t, int32_t>>& used,
                                      int32_t next1, int32_t next2) {
  // Where each definition's numbers go on from.
  std::vector<std::pair<int32_t, int32_t>> from(defs.size());
  for (std::size_t k = 0; k < defs.size(); ++k) {
    from[k] = {next1, next2};
    next1 = ContinuedUp(next1, used[k].first + 1);
    next2 = ContinuedDown(next2, -1 - used[k].second);
  }
  CrvNo1 = next1;
  CrvNo2 = next2;
  const auto continueNumbers = [&](std::size_t begin, std::size_t stop) {
    for (std::size_t k = begin; k < stop; ++k) {
      const auto jb = static_cast<std::size_t>(defs[k].second);
      if (from[k] != std::pair<int32_t, int32_t>{1, -1} && jb < jww_.EntBlockDef.size())
        ContinueCurveNumbers(jww_.EntBlockDef[jb], from[k].first, from[k].second);
    }
  };
  const std::size_t middle = defs.size() / 2;
  RunBeside([&] { continueNumbers(0, middle); }, [&] { continueNumbers(middle, defs.size()); });
}

}  // namespace tesmar
