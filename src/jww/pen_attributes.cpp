#include "jww/pen_attributes.h"

namespace tesmar {

namespace {

bool IsValidPenColor(int32_t c) { return (c >= 1 && c <= 10) || (c >= 101 && c <= 356); }

bool IsValidPenStyle(int32_t s) {
  return (s >= 1 && s <= 9) || (s >= 11 && s <= 19) || (s >= 31 && s <= 62);
}

}  // namespace

void CheckPenColor(int32_t& color) {
  if (!IsValidPenColor(color)) color = kFallbackPenColor;
}

void CheckPenColorStyle(int32_t& color, int32_t& style) {
  CheckPenColor(color);
  if (!IsValidPenStyle(style)) style = kFallbackPenStyle;
}

}  // namespace tesmar
