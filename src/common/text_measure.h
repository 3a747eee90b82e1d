// Display widths and lengths of drawing texts, counted in UTF-16 code units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tesmar {

// U+0020..U+007E and the half-width katakana U+FF61..U+FF9F.
bool IsHalfWidthChar(char16_t c);

// 1 per half-width unit, 2 per any other unit.
int StrWidthUnits(std::u16string_view s);

// Takes characters from `start` while the width stays within maxw.
void StrCutWidth(std::u16string_view s, std::size_t start, int maxw, std::u16string& piece,
                 std::size_t& next);

// Characters, a surrogate pair counting once.
int StrCharCount(std::u16string_view s);

// -1 outside the text, 1 first unit of a surrogate pair, 2 second unit, 0 otherwise.
int SurrogatePart(std::u16string_view s, std::ptrdiff_t i);

double TextLenH(std::u16string_view s, double spc, double cw);
double TextLenV(std::u16string_view s, double spc, double ch);

}  // namespace tesmar
