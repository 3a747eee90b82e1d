/*
 * Lists the window styles a launcher can offer and checks a saved choice against them. The offered
 * styles are the fixed system style, the styles the system reports, and three fixed palettes, each
 * tied to a base style.
 */
#include "runs/window_styles.h"

#include <algorithm>
#include <array>

#include "common/strings.h"

namespace tesmar::runs {

namespace {

constexpr std::array<NamedPalette, 3> kPalettes = {{
    {u"Fusion Dark", u"Fusion", 0x353535, 0xEEEEEE, 0x252525, 0x353535, 0x454545, 0x2A82DA,
     0x6CB4FF},
    {u"Fusion Slate", u"Fusion", 0x3B4252, 0xE5E9F0, 0x2E3440, 0x434C5E, 0x4C566A, 0x88C0D0,
     0x8FBCBB},
    {u"Fusion Sand", u"Fusion", 0xEFE6D2, 0x3A3024, 0xFBF7EE, 0xF3ECDD, 0xE4D8BE, 0xB5651D,
     0x1D5FB5},
}};

// Letter case is ignored by comparing the StrUpper forms; StyleNames uses this for the system's
// style names.
bool SameName(std::u16string_view a, std::u16string_view b) { return StrUpper(a) == StrUpper(b); }

bool Contains(const std::vector<std::u16string>& names, std::u16string_view name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::u16string& n) { return SameName(n, name); });
}

}  // namespace

std::span<const NamedPalette> NamedPalettes() { return kPalettes; }

const NamedPalette* FindNamedPalette(std::u16string_view name) {
  // Names are compared exactly here, unlike the case-insensitive checks in StyleNames.
  for (const NamedPalette& p : kPalettes)
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<std::u16string> StyleNames(const std::vector<std::u16string>& systemStyles) {
  std::vector<std::u16string> names{std::u16string(kSystemStyle)};
  // Example: system styles windowsvista, Windows and Fusion give Windows, windowsvista, Fusion,
  // then all three Fusion palettes. The system's Windows is skipped because it repeats the first
  // entry.
  for (const std::u16string& style : systemStyles)
    if (!Contains(names, style)) names.push_back(style);
  for (const NamedPalette& p : kPalettes)
    if (Contains(systemStyles, p.baseStyle)) names.emplace_back(p.name);
  return names;
}

std::u16string ResolveStyleName(std::u16string_view saved,
                                const std::vector<std::u16string>& offered) {
  // The match is exact, so a saved name that differs only in letter case falls back to Windows.
  const bool known = std::find(offered.begin(), offered.end(), saved) != offered.end();
  return std::u16string(known ? saved : kSystemStyle);
}

}  // namespace tesmar::runs
