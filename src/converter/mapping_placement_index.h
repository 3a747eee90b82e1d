// Where each block name is placed, so that the placement scale of a block
// definition is found without searching every later definition again for
// each definition converted (which is quadratic in the number of definitions).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "sxf/sxf_model.h"

namespace tesmar {

class PlacementIndex {
 public:
  explicit PlacementIndex(const std::vector<TSXFDataBlockDefField>& defs);

  // The placement that proc1_GetFigScale takes for definition sb of kind flg
  // named `name` (upper-cased): the first placement of that name in the first
  // definition after sb that has one while a partial-drawing kind is in force.
  // The kind in force is flg for the definition right after sb and the kind of
  // the previous definition for the later ones. Null when there is none.
  const TSXFDataBlockField* FindScaledPlacement(int32_t flg, int32_t sb,
                                                const std::u16string& name) const;

 private:
  struct Hit {
    int32_t def;        // block definition that places the name
    int32_t placement;  // its first placement of the name, in eBlk
  };
  struct Hits {
    std::vector<Hit> all;                // every definition that places the name
    std::vector<Hit> afterPartialKind;   // those whose previous definition is a partial drawing
  };

  const std::vector<TSXFDataBlockDefField>& defs_;
  std::unordered_map<std::u16string, Hits> byName_;
};

}  // namespace tesmar
