// Character sets: Shift-JIS (code page 932) and UTF-8 to UTF-16 text and back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesmar {

// Code page 932 exactly as Windows converts it, from Windows' own tables
// (cp932_table.h): 0x80 reads as U+0080, 0xA0 as U+F8F0, 0xFD..0xFF as
// U+F8F1..U+F8F3; an undefined double-byte code as U+30FB. Writing uses
// Windows' best fits (U+00E9 as 'e', U+00A5 as 0x5C) and '?' for every other
// character without a code, invisible ones such as U+200B included (none is
// dropped); a surrogate pair is one character, so one '?'.
std::u16string DecodeShiftJis(std::string_view bytes);
// The same written to `out`, which has room for bytes.size() units (no
// character takes more units than bytes); returns the units written.
std::size_t DecodeShiftJisTo(std::string_view bytes, char16_t* out);
// countDefaulted: add the characters written as '?' to the count below.
std::string EncodeShiftJis(std::u16string_view text, bool countDefaulted = true);
// How many characters EncodeShiftJis has written as '?' for want of a code
// in this process so far (a '?' of the text itself not counted): a run takes
// the difference across its writing.
uint64_t ShiftJisCharactersDefaulted();

// Invalid byte sequences decode to U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);
std::string EncodeUtf8(std::u16string_view text);

// Paths from and to drawing texts (UTF-8 names on Linux, UTF-16 on Windows;
// implemented with the other path names in command_line_linux.cpp and
// command_line_windows.cpp).
std::filesystem::path PathFromText(std::u16string_view text);
std::u16string TextFromPath(const std::filesystem::path& path);

}  // namespace tesmar
