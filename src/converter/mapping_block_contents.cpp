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
// what the definitions before it used (TJwwData::ContinueBlockCurveNumbers).
// Every nonzero curve number in the document is one of the two counters', so
// the result is the document the mapping on one thread gives, byte for byte.
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "common/run_beside.h"
#include "converter/mapping.h"
#include "jww/jww_curve_numbers.h"

namespace tesmar {

namespace {

using Definitions = std::vector<std::pair<int32_t, int32_t>>;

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
  TMapping back(set_, sxf_, jww_, ExpBlk, ExpBlkNum, ExpBlkIdx);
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
    next1 = ContinuedCurveNumberUp(next1, used[k].first + 1);
    next2 = ContinuedCurveNumberDown(next2, -1 - used[k].second);
  }
  CrvNo1 = next1;
  CrvNo2 = next2;
  const auto continueNumbers = [&](std::size_t begin, std::size_t stop) {
    for (std::size_t k = begin; k < stop; ++k) {
      if (from[k] != std::pair<int32_t, int32_t>{1, -1})
        jww_.ContinueBlockCurveNumbers(defs[k].second, from[k].first, from[k].second);
    }
  };
  const std::size_t middle = defs.size() / 2;
  RunBeside([&] { continueNumbers(0, middle); }, [&] { continueNumbers(middle, defs.size()); });
}

}  // namespace tesmar
