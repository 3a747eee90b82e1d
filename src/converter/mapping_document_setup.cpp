// The settings part of the document: memo and sheet size from the SXF sheet,
// layer groups and layer names, the background and user-defined colours, and
// the user-defined line types.
#include <algorithm>
#include <array>
#include <span>

#include "common/geometry.h"
#include "common/text_measure.h"
#include "converter/mapping.h"
#include "converter/mapping_numbers.h"
#include "jww/jww_builder_rules.h"

namespace tesmar {

namespace {

constexpr int kMemoLineWidth = 32;  // width units per memo line, full-width counting 2
constexpr int32_t kLandscape = 1;

// Sheet size code by sheet height: the first row whose height is not exceeded.
struct SheetHeightRow {
  double maxHeight;
  int32_t nZumen;
};
// Rows are in rising order of height, so the first row that fits is the smallest one, e.g. a sheet
// height of 300 exceeds 298 but not 421 and gives code 2.
constexpr std::array<SheetHeightRow, 11> kSheetHeights = {{
    {211, 4}, {298, 3}, {421, 2}, {595, 1}, {842, 0}, {1190, 8},
    {1683, 9}, {2379, 10}, {3365, 11}, {7074, 12}, {35367, 13},
}};
// Code for any sheet taller than the last row, 35367.
constexpr int32_t kLargerSheet = 14;

constexpr int32_t kStateHidden = 0;
constexpr int32_t kStateShown = 2;
constexpr int32_t kStateWrite = 3;
constexpr int kGroups = 16;
constexpr int kLayersPerGroup = 16;
// With 16 groups of 16 layers, indices run from 0 to 255, and 255 is layer F of group F.
constexpr int32_t kLastLayerIndex = 255;

constexpr int kFirstUserColor = 17;
constexpr int kFirstUserLtype = 17;
constexpr int32_t kUserPrintWidth = 18;
constexpr double kUserPrintPointRadius = 0.3;
constexpr int32_t kUserDotsPerRepeat = 32;
constexpr double kUnusedPitch = 0.01;
constexpr int kBackgroundPen = 0;
constexpr std::array<int, 3> kThinPens = {6, 7, 8};

// A landscape sheet of paper type kPaperA0 to kPaperA4 keeps its paper type as the code, and every
// other sheet is classed by its height alone through the table.
int32_t SheetSizeCode(int32_t paperType, int32_t paperDir, double paperY) {
  if (paperType >= kPaperA0 && paperType <= kPaperA4 && paperDir == kLandscape) return paperType;
  for (const SheetHeightRow& row : kSheetHeights)
    if (paperY <= row.maxHeight) return row.nZumen;
  return kLargerSheet;
}

}  // namespace

void TMapping::SetMemoAndSheetSize() {
  // Two lines of the sheet name; what lies beyond them is dropped.
  std::u16string first, second;
  size_t next = 0;
  StrCutWidth(sxf_.PaperName, 0, kMemoLineWidth, first, next);
  // StrCutWidth reports in next where the cut stopped, so the second call picks up the text right
  // after the first line.
  StrCutWidth(sxf_.PaperName, next, kMemoLineWidth, second, next);
  jww_.Enthd.strMemo = first + u"\r\n" + second;
  jww_.Enthd.nZumen = SheetSizeCode(sxf_.PaperType, sxf_.PaperDir, sxf_.PaperY);
}

// Every group that EntLgrp holds, up to 16, is reset to shown, scale 1 and no name. Then the
// sheet's group becomes the write group: group F when the sheet lies on the last layer, otherwise
// group 0.
void TMapping::SetLayerGroups() {
  const int count = std::min<int>(kGroups, static_cast<int>(jww_.EntLgrp.size()));
  for (int g = 0; g < count; ++g) {
    TEntJwwLayerGroup& group = jww_.EntLgrp[g];
    group.anGLay = kStateShown;
    group.adScale = 1.0;
    group.aStrGLayName.clear();
  }
  const int writeGroup = SheetOnLastLayer() ? kGroups - 1 : 0;
  if (writeGroup < count) jww_.EntLgrp[writeGroup].anGLay = kStateWrite;
}

// SXF layers fill JWW layer indices in stored order and skip the index the sheet holds. They start
// at 1 when the sheet takes index 0, or at 0 when 255 is held back. Layers beyond the last free
// index are dropped.
void TMapping::SetLayerNames() {
  // The sheet keeps layer 0 of group 0 (or layer F of group F) for itself.
  const int32_t first = SheetOnLastLayer() ? 0 : 1;
  const int32_t last = std::min<int32_t>(SheetOnLastLayer() ? kLastLayerIndex - 1 : kLastLayerIndex,
                                         static_cast<int32_t>(jww_.EntLay.size()) - 1);
  int32_t index = first;
  for (const TSXFDataLayerField& sxfLayer : sxf_.DataTable.Layer) {
    if (index > last) break;
    TEntJwwLayer& layer = jww_.EntLay[index];
    // Layer 0 of each group (indices 0, 16, 32 and so on) becomes the write layer, but a layer
    // that SXF marks as not displayed is hidden instead.
    layer.aanLay = index % kLayersPerGroup == 0 ? kStateWrite : kStateShown;
    if (sxfLayer.dsp == 0) layer.aanLay = kStateHidden;
    layer.aStrLayName = sxfLayer.nam;
    ++index;
  }
}

void TMapping::SetPenColors() {
  // Pen 0 and pens 6 to 8 are set only when the table reaches pen 8.
  if (static_cast<int>(jww_.EntCol.size()) > kThinPens.back()) {
    jww_.EntCol[kBackgroundPen].aPenColor = GetBackColor();
    for (int pen : kThinPens) jww_.EntCol[pen].anPenWidth = 1;
  }
  const auto& colors = sxf_.DataTable.Color;
  const int last = std::min<int>(static_cast<int>(colors.size()),
                                 static_cast<int>(jww_.EntColS.size()) - 1);
  // User colour k comes from SXF list position k - 1 and goes into JWW slot k. The loop stops at
  // the smaller of the list size and the last slot, so 20 SXF colours fill slots 17 to 20.
  for (int k = kFirstUserColor; k <= last; ++k) {
    const TSXFDataColorField& c = colors[k - 1];
    TEntJwwColorExNo& pen = jww_.EntColS[k];
    pen.astrUDColorName = c.nam;
    pen.aPenColor = RGBValue(c.r, c.g, c.b);
    pen.aPrtPenColor = pen.aPenColor;
    pen.anPenWidth = 1;
    pen.anPrtPenWidth = kUserPrintWidth;
    pen.adPrtTenHankei = kUserPrintPointRadius;
  }
}

void TMapping::SetUserLineTypes() {
  const auto& ltypes = sxf_.DataTable.Ltype;
  const int last = std::min<int>(static_cast<int>(ltypes.size()),
                                 static_cast<int>(jww_.EntLtpS.size()) - 1);
  for (int k = kFirstUserLtype; k <= last; ++k) {
    const TSXFDataLtypeField& sxfType = ltypes[k - 1];
    TEntJwwLineTypeExNo& type = jww_.EntLtpS[k];
    // seg is clamped to the pitches actually held, so the copy and the sum below never read more
    // pitches than the SXF type gives.
    const int seg = std::clamp<int>(sxfType.seg, 0, static_cast<int>(sxfType.pit.size()));
    type.astrUDLTypeName = sxfType.nam;
    type.anTokushuSenUintDot = kUserDotsPerRepeat;
    type.anTokushuSenPich = 1;
    type.anUDLTypeSegment = seg;
    std::array<double, kLtypePitchSlots> pit{};
    std::transform(sxfType.pit.begin(), sxfType.pit.end(), pit.begin(), FiniteOrZero);
    // Slots past seg keep the filler pitch 0.01, and pitches that are not finite were already
    // turned into 0.
    type.aadUDLTypePitch.fill(kUnusedPitch);
    std::copy_n(pit.begin(), seg, type.aadUDLTypePitch.begin());
    double total = 0.0;
    for (int i = 0; i < seg; ++i) total += pit[i];
    // The print pitch is the used pitches summed and rounded half to even: 2.5 + 1.0 = 3.5 gives
    // 4, while 1.5 + 1.0 = 2.5 gives 2.
    type.anPrtTokushuSenPich = RoundHalfEven(total);
    type.alLType = GetLtypePattern(seg, pit);
  }
}

}  // namespace tesmar
