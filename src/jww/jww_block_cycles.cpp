// Cycles of block definitions: a depth-first walk over "definition inserts
// definition" drops each insertion that leads back to a definition still being
// walked. What is left has no cycle. The walk starts from the definitions that
// the drawing inserts, in drawing order, so that a cycle is cut where it first
// returns as seen from the drawing; the other definitions follow in order.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "jww/jww_data.h"

namespace tesmar {

namespace {

constexpr int32_t kDroppedEntry = -1;  // EntType of an order entry to remove

enum class Walk : uint8_t { kNotSeen, kOnPath, kDone };

class CycleBreaker {
 public:
  explicit CycleBreaker(TJwwData& d)
      : d_(d), defs_(d.EntBlockDef), state_(d.EntBlockDef.size()) {
    for (size_t i = 0; i < defs_.size(); ++i)
      byNumber_.emplace(defs_[i].nNumber, static_cast<int32_t>(i));
  }

  int32_t Run() {
    for (const TEntJwwNo& entry : d_.EntNo) {
      const int32_t root = InsertedDefinition(d_.EntBlock, entry);
      if (root >= 0 && state_[root] == Walk::kNotSeen) WalkFrom(root);
    }
    for (size_t root = 0; root < defs_.size(); ++root)
      if (state_[root] == Walk::kNotSeen) WalkFrom(static_cast<int32_t>(root));
    if (dropped_ == 0) return 0;
    for (TEntJwwBlockDef& def : defs_)
      std::erase_if(def.mNo, [](const TEntJwwNo& e) { return e.EntType == kDroppedEntry; });
    return dropped_;
  }

 private:
  struct Frame {
    int32_t def;
    size_t member;  // next position in its mNo
  };

  // Without recursion: nesting can be as deep as the number of definitions.
  void WalkFrom(int32_t root) {
    std::vector<Frame> path{{root, 0}};
    state_[root] = Walk::kOnPath;
    while (!path.empty()) {
      Frame& f = path.back();
      TEntJwwBlockDef& def = defs_[f.def];
      // A definition that inserts nothing cannot lead on.
      if (f.member == def.mNo.size() || def.mBlock.empty()) {
        state_[f.def] = Walk::kDone;
        path.pop_back();
        continue;
      }
      TEntJwwNo& entry = def.mNo[f.member++];
      const int32_t next = InsertedDefinition(def.mBlock, entry);
      if (next < 0) continue;
      if (state_[next] == Walk::kOnPath) {
        entry.EntType = kDroppedEntry;
        ++dropped_;
      } else if (state_[next] == Walk::kNotSeen) {
        state_[next] = Walk::kOnPath;
        path.push_back({next, 0});
      }
    }
  }

  // The definition that an order entry inserts, or -1.
  int32_t InsertedDefinition(const std::vector<TEntJwwBlock>& inserts,
                             const TEntJwwNo& entry) const {
    if (entry.EntType != kJwwBlockInsert || entry.EntNo < 0 ||
        static_cast<size_t>(entry.EntNo) >= inserts.size())
      return -1;
    const auto found = byNumber_.find(inserts[entry.EntNo].nNumber);
    return found == byNumber_.end() ? -1 : found->second;
  }

  const TJwwData& d_;
  std::vector<TEntJwwBlockDef>& defs_;
  std::vector<Walk> state_;
  std::unordered_map<uint32_t, int32_t> byNumber_;  // the first definition with each number
  int32_t dropped_ = 0;
};

}  // namespace

int32_t TJwwData::BreakBlockCycles() { return CycleBreaker(*this).Run(); }

}  // namespace tesmar
