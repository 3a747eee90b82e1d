// Dimensions, leaders and balloons.
#include "converter/mapping.h"

namespace tesmar {

// Converted by a later family.
void TMapping::proc1_AddDataDimLinear(int32_t, const TSXFDataDimLinearField&) {}
// Converted by a later family.
void TMapping::proc1_AddDataDimCurve(int32_t, const TSXFDataDimCurveField&) {}
// Converted by a later family.
void TMapping::proc1_AddDataDimAngle(int32_t, const TSXFDataDimCurveField&) {}
// Converted by a later family.
void TMapping::proc1_AddDataDimRadius(int32_t, const TSXFDataDimRadiusField&) {}
// Converted by a later family.
void TMapping::proc1_AddDataDimDiameter(int32_t, const TSXFDataDimDiameterField&) {}
// Converted by a later family.
void TMapping::proc1_AddDataLeader(int32_t, const TSXFDataLeaderField&) {}
// Converted by a later family.
void TMapping::proc1_AddDataBalloon(int32_t, const TSXFDataBalloonField&) {}

}  // namespace tesmar
