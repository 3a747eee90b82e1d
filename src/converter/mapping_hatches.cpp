// Solid fills and line hatchings.
#include "converter/mapping.h"

namespace tesmar {

// Converted by a later family: the fill spacing of block definition sb.
void TMapping::proc1_GetHatch1distance(int32_t) {}
// Converted by a later family.
void TMapping::proc1_AddDataHatch1(int32_t, int32_t, const TSXFDataHatch1Field&, double) {}
// Converted by a later family.
void TMapping::proc1_AddDataHatch2(int32_t, const TSXFDataHatch2Field&) {}

}  // namespace tesmar
