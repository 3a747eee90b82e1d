#include "sxf/sfc_repairs.h"

#include <cmath>
#include <limits>

#include "common/geometry.h"
#include "common/strings.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr double kMinSize = 1e-10;
constexpr double kMaxSlant = 85.0;
constexpr double kWholeTurnsFirst = 36000.0;

// An integer rule: a value outside [lo, hi] becomes `replacement`.
struct IntRange {
  int32_t lo, hi, replacement;
};

IntRange RangeOf(SxfRepair rule, const SxfTableCounts& n) {
  constexpr int32_t kAny = std::numeric_limits<int32_t>::max();
  switch (rule) {
    case SxfRepair::kLayer: return {1, n.layers, 1};
    case SxfRepair::kBlockLayer: return {0, n.layers, 0};
    case SxfRepair::kColor: return {1, n.colors, 1};
    case SxfRepair::kLtype: return {1, n.ltypes, 1};
    case SxfRepair::kWidth: return {1, n.widths, 1};
    case SxfRepair::kFont: return {1, n.fonts, 1};
    case SxfRepair::kDirection: return {1, 1, 0};
    case SxfRepair::kFlag: return {0, 0, 1};
    case SxfRepair::kMarker: return {1, 7, 3};
    case SxfRepair::kArrowKind: return {1, 11, 9};
    case SxfRepair::kArrowPresence: return {0, 2, 0};
    case SxfRepair::kOuterBoundary: return {1, kAny, 1};
    case SxfRepair::kCount: return {0, kAny, 0};
    case SxfRepair::kBasePoint: return {1, 9, 1};
    case SxfRepair::kWriting: return {2, 2, 1};
    default: return {std::numeric_limits<int32_t>::min(), kAny, 0};
  }
}

}  // namespace

SxfTableCounts TableCountsOf(const TSXFmodel& model) {
  const TSXFDataTableField& t = model.DataTable;
  return {static_cast<int32_t>(t.Layer.size()), static_cast<int32_t>(t.Color.size()),
          static_cast<int32_t>(t.Ltype.size()), static_cast<int32_t>(t.Width.size()),
          static_cast<int32_t>(t.Font.size())};
}

void RepairInt(SxfRepair rule, const SxfTableCounts& counts, int32_t& value) {
  const IntRange range = RangeOf(rule, counts);
  if (value < range.lo || value > range.hi) value = range.replacement;
}

void RepairReal(SxfRepair rule, double& value) {
  switch (rule) {
    case SxfRepair::kAngle:
      // Whole turns go first, so that a huge angle from a file costs no long loop.
      if (std::fabs(value) > kWholeTurnsFirst) value = std::fmod(value, 360.0);
      value = NormalizeAngle360(value);
      break;
    case SxfRepair::kMinSize:
      if (value < kMinSize) value = kMinSize;
      break;
    case SxfRepair::kTextSpacing:
      if (value < kMinSize) value = 0;
      break;
    case SxfRepair::kSlant:
      if (value < -kMaxSlant || value > kMaxSlant) value = 0;
      break;
    default: break;
  }
}

bool AnglesCoincide(double a, double b) {
  return IsEqualValue(a, b) || IsEqualValue(std::fabs(a - b), 360.0);
}

bool IsBlankText(std::u16string_view s) {
  for (char16_t c : s) {
    if (c > u' ' && c != u'\u3000') return false;
  }
  return true;
}

}  // namespace tesmar
