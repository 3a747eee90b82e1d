// Texts between the shared logic (UTF-16 in std::u16string) and the Win32
// API (UTF-16 in wchar_t): the same code units, another type.
#pragma once

#include <string>
#include <string_view>

namespace tesmar::launcher_windows {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows keeps UTF-16 in wchar_t");

inline std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace tesmar::launcher_windows
