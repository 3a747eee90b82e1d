// Text to number and number to text, with the forgiving rules of the file formats:
// anything that is not exactly a number reads as 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tesmar {

// Optionally signed decimal integer after leading blanks, nothing behind it;
// otherwise (or out of the 32-bit range) 0.
int32_t StrToIntZero(std::u16string_view s);

// Decimal number with '.' and optional exponent; otherwise, or when not finite, 0.
double StrToFloatZero(std::u16string_view s);

std::u16string IntToText(int64_t n);

// v with exactly `digits` decimals and '.' as the decimal separator.
std::u16string FloatToFixed(int digits, double v);

// "T", "TR", "TRU", "TRUE", "1", full-width "1", a circle, "ON" and two kanji for true.
bool StrToBoolean(std::u16string_view s);

}  // namespace tesmar
