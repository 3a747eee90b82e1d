/*
 * Each upper-cased block name maps to the definitions that place it, in ascending definition
 * order, with only the first placement per definition kept, so lookups can binary-search by
 * definition index. A second list keeps the entries whose previous definition is of
 * partial-drawing kind. FindScaledPlacement checks the definition right after sb under the given
 * kind, then searches the second list.
 */
#include "converter/mapping_placement_index.h"

#include <algorithm>

#include "common/strings.h"

namespace tesmar {

namespace {

bool IsPartialDrawingKind(int32_t flg) { return flg == 1 || flg == 2; }

}  // namespace

PlacementIndex::PlacementIndex(const std::vector<TSXFDataBlockDefField>& defs) : defs_(defs) {
  for (int32_t d = 0; d < static_cast<int32_t>(defs.size()); ++d) {
    const auto& placements = defs[d].eBlk;
    for (int32_t p = 0; p < static_cast<int32_t>(placements.size()); ++p) {
      Hits& hits = byName_[StrUpper(placements[p].nam)];
      // d only grows, so each list stays sorted by def and holds each definition at most once.
      if (!hits.all.empty() && hits.all.back().def == d) continue;  // not the first in d
      hits.all.push_back({d, p});
      if (d > 0 && IsPartialDrawingKind(defs[d - 1].flg)) hits.afterPartialKind.push_back({d, p});
    }
  }
}

const TSXFDataBlockField* PlacementIndex::FindScaledPlacement(int32_t flg, int32_t sb,
                                                              const std::u16string& name) const {
  const auto found = byName_.find(name);
  if (sb < 0 || found == byName_.end()) return nullptr;
  const Hits& hits = found->second;
  const auto byDef = [](const Hit& h, int64_t def) { return h.def < def; };
  // Widened to 64 bits so that sb + 1 cannot overflow when sb is the largest int32_t.
  const int64_t next = int64_t{sb} + 1;
  const auto right = std::lower_bound(hits.all.begin(), hits.all.end(), next, byDef);
  if (right != hits.all.end() && right->def == next && IsPartialDrawingKind(flg))
    return &defs_[right->def].eBlk[right->placement];
  // Example: with sb = 3, definition 4 was checked under flg above, so this looks for the first
  // entry with def ≥ 5 among those after a partial-drawing kind.
  const auto later = std::lower_bound(hits.afterPartialKind.begin(), hits.afterPartialKind.end(),
                                      next + 1, byDef);
  if (later == hits.afterPartialKind.end()) return nullptr;
  return &defs_[later->def].eBlk[later->placement];
}

}  // namespace tesmar
