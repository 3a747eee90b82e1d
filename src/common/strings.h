// String helpers on UTF-16 drawing texts. Positions are 0-based code-unit indices.
#pragma once

#include <string>
#include <string_view>

namespace tesmar {

// First occurrence of sub in s, -1 when there is none or sub is empty.
int StrPos0(std::u16string_view sub, std::u16string_view s);
// Last occurrence; an empty sub gives the last position of s.
int StrLastPos0(std::u16string_view sub, std::u16string_view s);

std::u16string StrFrom(std::u16string_view s, int start);
std::u16string StrSub(std::u16string_view s, int start, int len);
std::u16string StrRight(std::u16string_view s, int n);
std::u16string StrCharAt(std::u16string_view s, int i);

// Linguistic case mapping (root locale); full-width Latin letters change case too.
std::u16string StrUpper(std::u16string_view s);
std::u16string StrLower(std::u16string_view s);

// Without half-width spaces, ideographic spaces and characters below U+0020.
std::u16string StrNoBlank(std::u16string_view s);
// Without characters below U+0020.
std::u16string StrNoControl(std::u16string_view s);
// Without "^m", the two characters "\n" and control characters; a non-empty
// text of which nothing is left becomes a single space.
std::u16string StrNoLineCodes(std::u16string_view s);

// Only half-width digits, '.' and ','; true for an empty text.
bool IsNumericText(std::u16string_view s);

}  // namespace tesmar
