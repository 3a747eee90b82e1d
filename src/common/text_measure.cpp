#include "common/text_measure.h"

namespace tesmar {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Length in code units of the character that starts at i (2 for a surrogate pair).
std::size_t CharLength(std::u16string_view s, std::size_t i) {
  return (i + 1 < s.size() && IsHighSurrogate(s[i]) && IsLowSurrogate(s[i + 1])) ? 2 : 1;
}

}  // namespace

bool IsHalfWidthChar(char16_t c) {
  return (c >= 0x0020 && c <= 0x007E) || (c >= 0xFF61 && c <= 0xFF9F);
}

int StrWidthUnits(std::u16string_view s) {
  int width = 0;
  for (char16_t c : s) width += IsHalfWidthChar(c) ? 1 : 2;
  return width;
}

void StrCutWidth(std::u16string_view s, std::size_t start, int maxw, std::u16string& piece,
                 std::size_t& next) {
  piece.clear();
  std::size_t i = start;
  int width = 0;
  while (i < s.size()) {
    const int w = IsHalfWidthChar(s[i]) ? 1 : 2;
    if (width + w > maxw) break;
    width += w;
    piece.push_back(s[i]);
    ++i;
  }
  next = i < start ? start : i;
}

int StrCharCount(std::u16string_view s) {
  int count = 0;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) ++count;
  return count;
}

int SurrogatePart(std::u16string_view s, std::ptrdiff_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= s.size()) return -1;
  const auto u = static_cast<std::size_t>(i);
  if (IsHighSurrogate(s[u]) && u + 1 < s.size() && IsLowSurrogate(s[u + 1])) return 1;
  if (IsLowSurrogate(s[u]) && u > 0 && IsHighSurrogate(s[u - 1])) return 2;
  return 0;
}

double TextLenH(std::u16string_view s, double spc, double cw) {
  double len = 0.0;
  bool first = true;
  bool previousHalf = false;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) {
    const char16_t c = s[i];
    const bool half = IsHalfWidthChar(c);
    if (!first) len += previousHalf ? spc / 2.0 : spc;
    if (c >= 0x0020) len += half ? cw / 2.0 : cw;
    previousHalf = half;
    first = false;
  }
  return len;
}

double TextLenV(std::u16string_view s, double spc, double ch) {
  const int n = StrCharCount(s);
  return n * ch + (n - 1) * spc;
}

}  // namespace tesmar
