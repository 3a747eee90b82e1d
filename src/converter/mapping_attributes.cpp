// Attribute rules every feature mapping applies: the JWW layer of an SXF
// layer code, pen width from the width table, the background colour carried
// by a special block definition, and the dot pattern of a line type.
#include <algorithm>

#include "common/conversions.h"
#include "common/strings.h"
#include "converter/mapping.h"
#include "converter/mapping_numbers.h"

namespace tesmar {

namespace {

constexpr int32_t kLastLayerIndex = 255;  // layer F of group F
constexpr int32_t kLayersPerGroup = 16;
constexpr int32_t kPrintOnlyWidth = 18;   // 0.18 mm: JWW's own default, written as 0

constexpr char16_t kAttributeMarker[] = u"$$ATRU$$";
constexpr char16_t kBackgroundMarker[] = u"$$背景色$$";
constexpr char16_t kComponentSeparator[] = u"$$";
constexpr char16_t kBackgroundHatchName[] = u"area_control";

void SplitLayerIndex(int32_t k, int32_t& lg, int32_t& ly) {
  lg = k / kLayersPerGroup;
  ly = k % kLayersPerGroup;
}

bool Contains(std::u16string_view s, std::u16string_view sub) { return StrPos0(sub, s) >= 0; }

// The definition that carries the background colour: both markers in the
// upper-cased name and "area_control" as its first external hatch.
bool IsBackgroundColorDef(const TSXFDataBlockDefField& def) {
  const std::u16string upper = StrUpper(def.nam);
  return Contains(upper, kAttributeMarker) && Contains(upper, kBackgroundMarker) &&
         !def.eHa0.empty() && StrLower(def.eHa0.front().nam) == kBackgroundHatchName;
}

int32_t ClampColorComponent(int32_t v) { return std::clamp(v, 0, 255); }

}  // namespace

void TMapping::GetLayNo(int32_t slay, int32_t& lg, int32_t& ly) const {
  if (const TExpBlockField* entry = set_.ch4 ? PartialEntry() : nullptr) {
    // A code outside the table has no layer of its own: the range's last one.
    const bool known = slay >= 1 && slay <= kSxfLayerCodes;
    SplitLayerIndex(known ? entry->tlay[slay - 1] : entry->lay2, lg, ly);
    return;
  }
  const bool sheetOnLast = SheetOnLastLayer();
  const int32_t highest = sheetOnLast ? kLastLayerIndex - 1 : kLastLayerIndex;
  // Code 0 with the sheet on layer F would give index -1: keep it on the first layer.
  const int32_t k = std::clamp(sheetOnLast ? slay - 1 : slay, 0, highest);
  SplitLayerIndex(k, lg, ly);
}

int32_t TMapping::GetPenWidth(int32_t wid) const {
  const auto& widths = sxf_.DataTable.Width;
  if (widths.empty()) return 0;
  const bool known = wid >= 1 && wid <= static_cast<int32_t>(widths.size());
  const int32_t w = RoundHalfEven(widths[known ? wid - 1 : 0].val * 100.0);
  return w == kPrintOnlyWidth ? 0 : w;
}

TMappedPen TMapping::GetPen(int32_t lay, int32_t col, int32_t ltp, int32_t wid) const {
  TMappedPen pen;
  GetLayNo(lay, pen.lg, pen.ly);
  pen.color = GetPenColor(col);
  pen.style = GetPenStyle(ltp);
  pen.width = GetPenWidth(wid);
  return pen;
}

int32_t TMapping::GetBackColor() const {
  int32_t rgb[3] = {255, 255, 255};
  const auto found = std::find_if(sxf_.EntBlkDef.begin(), sxf_.EntBlkDef.end(),
                                  IsBackgroundColorDef);
  if (found != sxf_.EntBlkDef.end()) {
    // The name ends in "$$R_G_B"; components missing from the end stay 255.
    const std::u16string upper = StrUpper(found->nam);
    const int last = StrLastPos0(kComponentSeparator, upper);
    std::u16string_view rest = upper;
    rest.remove_prefix(static_cast<size_t>(last) + 2);
    const size_t first = rest.find(u'_');
    if (first != std::u16string_view::npos) {
      rgb[0] = StrToIntZero(rest.substr(0, first));
      const size_t second = rest.find(u'_', first + 1);
      if (second != std::u16string_view::npos) {
        rgb[1] = StrToIntZero(rest.substr(first + 1, second - first - 1));
        rgb[2] = StrToIntZero(rest.substr(second + 1));
      }
    }
  }
  return ClampColorComponent(rgb[0]) + ClampColorComponent(rgb[1]) * 256 +
         ClampColorComponent(rgb[2]) * 65536;
}

int32_t TMapping::GetLtypePattern(int32_t seg, std::span<const double> pit) {
  constexpr int kSlots = 32;
  seg = std::clamp<int32_t>(seg, 0, static_cast<int32_t>(pit.size()));
  double total = 0.0;
  for (int32_t i = 0; i < seg; ++i) total += pit[i];
  const double unit = total / kSlots;
  int32_t k = 0;  // the pitch value being consumed; even ones are dashes
  double rest = pit.empty() ? 0.0 : pit[0];
  uint32_t pattern = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    pattern <<= 1;
    if (k % 2 == 0 && rest > unit / 2) pattern |= 1u;
    rest -= unit;
    if (rest < 0) {
      ++k;
      rest = k < seg ? rest + pit[k] : 0.0;
    }
  }
  return static_cast<int32_t>(pattern);
}

}  // namespace tesmar
