// Character sets: Shift-JIS (code page 932) and UTF-8 to UTF-16 text and back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tesmar {

// Invalid byte sequences decode to U+FFFD.
std::u16string DecodeShiftJis(std::string_view bytes);
std::u16string DecodeUtf8(std::string_view bytes);

// Encodes as code page 932 does on Windows: best-fit mappings for the usual
// look-alikes (U+2212 minus, U+301C wave dash, ...) and '?' for anything unmapped.
std::string EncodeShiftJis(std::u16string_view text);
std::string EncodeUtf8(std::u16string_view text);

// Paths from and to drawing texts (UTF-8 on this platform).
std::filesystem::path PathFromText(std::u16string_view text);
std::u16string TextFromPath(const std::filesystem::path& path);

}  // namespace tesmar
