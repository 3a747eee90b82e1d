// Cycles of block definitions: a depth-first walk over "definition inserts
// definition", in definition order and member order, drops each insertion that
// leads back to a definition still being walked. What is left has no cycle.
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
  explicit CycleBreaker(std::vector<TEntJwwBlockDef>& defs) : defs_(defs), state_(defs.size()) {
    for (size_t i = 0; i < defs.size(); ++i)
      byNumber_.emplace(defs[i].nNumber, static_cast<int32_t>(i));
  }

  int32_t Run() {
    for (size_t root = 0; root < defs_.size(); ++root)
      if (state_[root] == Walk::kNotSeen) WalkFrom(static_cast<int32_t>(root));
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
      if (f.member == def.mNo.size()) {
        state_[f.def] = Walk::kDone;
        path.pop_back();
        continue;
      }
      TEntJwwNo& entry = def.mNo[f.member++];
      const int32_t next = InsertedDefinition(def, entry);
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

  // The definition that a member entry inserts, or -1.
  int32_t InsertedDefinition(const TEntJwwBlockDef& def, const TEntJwwNo& entry) const {
    if (entry.EntType != kJwwBlockInsert || entry.EntNo < 0 ||
        static_cast<size_t>(entry.EntNo) >= def.mBlock.size())
      return -1;
    const auto found = byNumber_.find(def.mBlock[entry.EntNo].nNumber);
    return found == byNumber_.end() ? -1 : found->second;
  }

  std::vector<TEntJwwBlockDef>& defs_;
  std::vector<Walk> state_;
  std::unordered_map<uint32_t, int32_t> byNumber_;  // the first definition with each number
  int32_t dropped_ = 0;
};

}  // namespace

int32_t TJwwData::BreakBlockCycles() { return CycleBreaker(EntBlockDef).Run(); }

}  // namespace tesmar
