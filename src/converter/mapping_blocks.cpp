// Block placements and image references.
#include "converter/mapping.h"

namespace tesmar {

// Converted by a later family.
void TMapping::proc1_AddDataBlock(int32_t, const TSXFDataBlockField&) {}

}  // namespace tesmar
