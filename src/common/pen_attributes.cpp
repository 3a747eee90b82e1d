#include "common/pen_attributes.h"

namespace tesmar {

namespace {

int32_t fallbackPenColor = 1;
int32_t fallbackPenStyle = 1;

bool IsValidPenColor(int32_t c) { return (c >= 1 && c <= 10) || (c >= 101 && c <= 356); }

bool IsValidPenStyle(int32_t s) {
  return (s >= 1 && s <= 9) || (s >= 11 && s <= 19) || (s >= 31 && s <= 62);
}

}  // namespace

int32_t FallbackPenColor() { return fallbackPenColor; }
int32_t FallbackPenStyle() { return fallbackPenStyle; }

void InitGraAtt() {
  fallbackPenColor = 1;
  fallbackPenStyle = 1;
}

void CheckPenColor(int32_t& color) {
  if (!IsValidPenColor(color)) color = fallbackPenColor;
}

void CheckPenColorStyle(int32_t& color, int32_t& style) {
  CheckPenColor(color);
  if (!IsValidPenStyle(style)) style = fallbackPenStyle;
}

}  // namespace tesmar
