// First-pass handlers: the attribute tables (layers, colours, line types,
// widths, fonts). Surplus declarations beyond a table's capacity are ignored.
#include <algorithm>

#include "common/conversions.h"
#include "common/geometry.h"
#include "common/strings.h"
#include "sxf/sfc_entity_records.h"
#include "sxf/sfc_params.h"

namespace tesmar {

namespace {

// Marks the first of the first `candidates` entries whose name matches,
// ignoring letter case. The predefined names are lower case already.
template <class Entry>
void MarkDeclared(std::vector<Entry>& table, std::size_t candidates, std::u16string_view name) {
  const std::u16string wanted = StrLower(name);
  const std::size_t n = std::min(candidates, table.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (table[i].nam == wanted) {
      table[i].ff = true;
      return;
    }
  }
}

// Pitch counts a line type can use: pairs of drawn and blank lengths, at most four.
std::size_t UsablePitchCount(std::size_t n) {
  if (n < 2) return 0;
  return std::min<std::size_t>(n - n % 2, 8);
}

// Widths 1..9 can be named by a width feature; the 0.01 mm entry cannot.
constexpr std::size_t kMatchableWidths = 9;
// The reserved last predefined line type is never named by a feature.
constexpr std::size_t kMatchableLtypes = kPredefinedLtypes - 1;

}  // namespace

void TSXFmodel::LoadSFC_SetDataSubLayer(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  TSXFDataLayerField layer;
  layer.nam = in.Text();
  layer.dsp = in.Int() != 0 ? 1 : 0;
  if (DataTable.Layer.size() < kMaxLayers) DataTable.Layer.push_back(std::move(layer));
}

void TSXFmodel::LoadSFC_SetDataSubColor1(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  MarkDeclared(DataTable.Color, kPredefinedColors, in.Text());
}

void TSXFmodel::LoadSFC_SetDataSubColor2(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  TSXFDataColorField color;
  color.r = in.Int();
  color.g = in.Int();
  color.b = in.Int();
  if (DataTable.Color.size() >= kMaxColors) return;
  for (int32_t* component : {&color.r, &color.g, &color.b}) {
    if (*component < 0 || *component > 255) *component = 0;
  }
  color.nam = u"SXFColor" + IntToText(static_cast<int64_t>(DataTable.Color.size()) + 1);
  color.val = RGBValue(color.r, color.g, color.b);
  color.ff = true;
  DataTable.Color.push_back(std::move(color));
}

void TSXFmodel::LoadSFC_SetDataSubLtype1(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  MarkDeclared(DataTable.Ltype, kMatchableLtypes, in.Text());
}

void TSXFmodel::LoadSFC_SetDataSubLtype2(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  TSXFDataLtypeField ltype;
  ltype.nam = in.Text();
  in.Int();  // the segment count, which the pitch list makes redundant
  const std::size_t n = UsablePitchCount(in.ListCount());
  std::vector<std::u16string_view> items;
  in.RawList(n, items);
  if (DataTable.Ltype.size() >= kMaxLtypes) return;
  ltype.seg = static_cast<int32_t>(n);
  for (std::size_t i = 0; i < std::min(n, items.size()); ++i) ltype.pit[i] = StrToFloatZero(items[i]);
  ltype.ff = true;
  DataTable.Ltype.push_back(std::move(ltype));
}

void TSXFmodel::LoadSFC_SetDataSubWidth(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  const double value = in.Real();
  auto& widths = DataTable.Width;
  const std::size_t n = std::min(kMatchableWidths, widths.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (IsEqualValue(widths[i].val, value)) {
      widths[i].ff = true;
      return;
    }
  }
  if (widths.size() < kMaxWidths) widths.push_back({value, true});
}

void TSXFmodel::LoadSFC_SetDataSubFont(int /*id*/, int k, std::u16string_view s) {
  SfcParamReader in(ParamsAfter(k, s));
  std::u16string name = in.Text();
  if (IsBlankText(name) || DataTable.Font.size() >= kMaxFonts) return;
  DataTable.Font.push_back(std::move(name));
}

}  // namespace tesmar
