// The repair rules every entity feature applies to the values it read.
#pragma once

#include <cstdint>
#include <string_view>

#include "sxf/sxf_record_fields.h"

namespace tesmar {

class TSXFmodel;

// Table sizes that bound the attribute codes.
struct SxfTableCounts {
  int32_t layers = 0, colors = 0, ltypes = 0, widths = 0, fonts = 0;
};
SxfTableCounts TableCountsOf(const TSXFmodel& model);

void RepairInt(SxfRepair rule, const SxfTableCounts& counts, int32_t& value);
void RepairReal(SxfRepair rule, double& value);

// Start and end angles (already normalised) that give no arc: equal, or 360 apart.
bool AnglesCoincide(double a, double b);

// Empty once spaces, ideographic spaces and control characters are removed.
bool IsBlankText(std::u16string_view s);

}  // namespace tesmar
