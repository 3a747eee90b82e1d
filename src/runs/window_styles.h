// The window styles offered by the launcher: the plain system look "Windows",
// the widget styles the system has, and a few named palettes on top of one of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar::runs {

inline constexpr std::u16string_view kSystemStyle = u"Windows";

// A named palette: a base widget style with colours (0xRRGGBB) of its own.
struct NamedPalette {
  std::u16string_view name;
  std::u16string_view baseStyle;
  uint32_t window;
  uint32_t windowText;
  uint32_t base;
  uint32_t alternateBase;
  uint32_t button;
  uint32_t highlight;
  uint32_t link;
};

std::span<const NamedPalette> NamedPalettes();
// The palette of that name, or nullptr.
const NamedPalette* FindNamedPalette(std::u16string_view name);

// "Windows" first, then the system's styles (without a second "Windows", in
// any letter case), then the palettes whose base style the system has.
std::vector<std::u16string> StyleNames(const std::vector<std::u16string>& systemStyles);

// The saved name when it is offered, otherwise "Windows".
std::u16string ResolveStyleName(std::u16string_view saved,
                                const std::vector<std::u16string>& offered);

}  // namespace tesmar::runs
