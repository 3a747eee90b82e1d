// The predefined colours, line types and widths every model starts with.
#include <array>
#include <initializer_list>

#include "common/geometry.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

// One colour of the predefined table: its name and its red, green and blue parts, each 0..255 in
// the entries below.
struct PredefinedColor {
  const char16_t* nam;
  int32_t r, g, b;
};

// Position fixes the code: entry i is colour code i + 1, so black is code 1, the colour a kColor
// repair falls back to.
constexpr std::array<PredefinedColor, kPredefinedColors> kColors = {{
    {u"black", 0, 0, 0},
    {u"red", 255, 0, 0},
    {u"green", 0, 255, 0},
    {u"blue", 0, 0, 255},
    {u"yellow", 255, 255, 0},
    {u"magenta", 255, 0, 255},
    {u"cyan", 0, 255, 255},
    {u"white", 255, 255, 255},
    {u"deeppink", 192, 0, 128},
    {u"brown", 192, 128, 64},
    {u"orange", 255, 128, 0},
    {u"lightgreen", 128, 192, 128},
    {u"lightblue", 0, 128, 255},
    {u"lavender", 128, 64, 255},
    {u"lightgray", 192, 192, 192},
    {u"darkgray", 128, 128, 128},
}};

struct PredefinedLtype {
  const char16_t* nam;
  std::initializer_list<double> pit;
};

// Patterns in mm: drawn, blank, drawn, ...; the last entry is a reserved slot.
const std::array<PredefinedLtype, kPredefinedLtypes> kLtypes = {{
    {u"continuous", {}},
    {u"dashed", {6, 1.5}},
    {u"dashed spaced", {6, 6}},
    {u"long dashed dotted", {12, 1.5, 0.25, 1.5}},
    {u"long dashed double-dotted", {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"long dashed triplicate-dotted", {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dotted", {0.25, 1.5}},
    {u"chain", {12, 1.5, 3.5, 1.5}},
    {u"chain double dash", {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {u"dashed dotted", {6, 1.5, 0.25, 1.5}},
    {u"double-dashed dotted", {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {u"dashed double-dotted", {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed double-dotted", {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dashed triplicate-dotted", {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed triplicate-dotted", {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"\uFF08\u4E88\u5099\uFF09", {}},  // "（予備）"
}};

// Line widths in mm. Width code i + 1 is entry i, so the fallback code 1 of a kWidth repair gives
// 0.13 and code 10 gives 0.01.
constexpr std::array<double, kPredefinedWidths> kWidths = {0.13, 0.18, 0.25, 0.35, 0.5,
                                                           0.7,  1.0,  1.4,  2.0,  0.01};

}  // namespace

// clear() comes first, so a second call replaces the table rather than appending to it.
void TSXFmodel::DataInitColor() {
  auto& colors = DataTable.Color;
  colors.clear();
  for (const PredefinedColor& c : kColors) {
    TSXFDataColorField entry;
    entry.nam = c.nam;
    entry.val = RGBValue(c.r, c.g, c.b);
    // The parts are read back out of val as its lowest, second and third byte; val 33023, for
    // instance, gives r 255, g 128 and b 0.
    entry.r = entry.val % 256;
    entry.g = (entry.val / 256) % 256;
    entry.b = (entry.val / 65536) % 256;
    colors.push_back(std::move(entry));
  }
}

void TSXFmodel::DataInitLtype() {
  auto& ltypes = DataTable.Ltype;
  ltypes.clear();
  for (const PredefinedLtype& l : kLtypes) {
    TSXFDataLtypeField entry;
    entry.nam = l.nam;
    // seg is the number of pattern entries: 0 for continuous and the reserved slot, 4 for dashed
    // dotted, 10 for double-dashed triplicate-dotted, the longest.
    entry.seg = static_cast<int32_t>(l.pit.size());
    int i = 0;
    // Entries go to pit from index 0 in the order drawn, blank, drawn, ...; slots past seg are
    // left as the new entry holds them.
    for (double p : l.pit) entry.pit[i++] = p;
    ltypes.push_back(std::move(entry));
  }
}

void TSXFmodel::DataInitWidth() {
  auto& widths = DataTable.Width;
  widths.clear();
  for (double w : kWidths) widths.push_back({w, false});
}

}  // namespace tesmar
