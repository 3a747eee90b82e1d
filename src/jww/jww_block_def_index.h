// Look-ups over the block definitions: the split of a name into base and
// "@@SFIG" suffix, and an index of the bases and numbers in use, so that
// naming, finding and numbering a definition do not scan every definition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jww/jww_records.h"

namespace tesmar {

// Where the suffix of a block name begins: the first "@@SFIG" in any letter
// case; the name's length when there is none.
size_t BlockNameSuffixStart(std::u16string_view name);

inline std::u16string_view BlockNameBase(std::u16string_view name) {
  return name.substr(0, BlockNameSuffixStart(name));
}

// The first definition of each name base and the largest definition number.
// The document adds each definition once, as AddBlkDef appends it (the
// builders never remove, rename or renumber one), so the index is complete
// whenever the definitions are and a look-up only reads it: threads may look
// up at once while no definition is added.
class BlockDefIndex {
 public:
  // Takes in definition `index`, the one just appended to the list.
  void Add(const TEntJwwBlockDef& def, int32_t index);
  void Clear();

  // Index of the first definition with this base, -1 when none.
  int32_t Find(std::u16string_view base) const;
  // The largest nNumber; meaningful only when some definition exists.
  uint32_t LargestNumber() const { return largestNumber_; }

  // Where the search for a free numbered name of this base goes on: every
  // number below it was taken when last searched, and stays taken.
  int64_t& NumberSearchStart(std::u16string_view base);

 private:
  std::unordered_map<std::u16string, int32_t> firstByBase_;
  std::unordered_map<std::u16string, int64_t> numberSearchStart_;
  uint32_t largestNumber_ = 0;
  std::size_t indexed_ = 0;
};

}  // namespace tesmar
