// The default header and tables of a new drawing (DataDefaultSet).
#include <array>
#include <string>

#include "common/conversions.h"
#include "jww/jww_data.h"

namespace tesmar {

namespace {

constexpr int32_t Bits(uint32_t pattern) { return static_cast<int32_t>(pattern); }

constexpr std::array<TEntJwwColorNo, kJwwPenCount> kDefaultPens = {{
    {0xFFFFFF, 1, 0xFFFFFF, 1, 0.1},
    {0xC0C000, 1, 0xFFFF00, 8, 0.2},
    {0x000000, 1, 0x000000, 17, 0.3},
    {0x00C000, 1, 0x00FF00, 25, 0.4},
    {0x00C0C0, 1, 0x00FFFF, 34, 0.5},
    {0xC000C0, 1, 0xFF00FF, 42, 0.5},
    {0xFF0000, 2, 0xFF0000, 51, 0.5},
    {0x808000, 3, 0x808000, 59, 0.5},
    {0x8000FF, 5, 0x0000FF, 68, 0.5},
    {0xC0C0C0, 1, 0x808080, 1, 0.1},
}};

constexpr std::array<TEntJwwLineTypeNo, kJwwLineType1Count> kDefaultLineTypes1 = {{
    {Bits(0x99999999), 4, 1, 10},
    {Bits(0xC3C3C3C3), 8, 1, 10},
    {Bits(0xE7E7E7E7), 8, 1, 10},
    {Bits(0xF99FF99F), 16, 1, 10},
    {Bits(0xFFF99FFF), 32, 1, 10},
    {Bits(0xF24FF24F), 16, 1, 10},
    {Bits(0xFFF24FFF), 32, 1, 10},
    {Bits(0x22222222), 4, 1, 10},
}};

constexpr std::array<TEntJwwRandomLineNo, kJwwRandomLineCount> kDefaultRandomLines = {{
    {Bits(0xCCB2B32A), 1, 3, 1, 5},
    {Bits(0xCCB2B32A), 1, 4, 1, 10},
    {Bits(0xCCB2B32A), 2, 5, 2, 15},
    {Bits(0xCCB2B32A), 2, 6, 2, 20},
    {Bits(0xCCB2B32A), 2, 7, 2, 25},
}};

constexpr std::array<TEntJwwLineTypeNo, kJwwLineType3Count> kDefaultLineTypes3 = {{
    {Bits(0xFFF99FFF), 32, 2, 20},
    {Bits(0xFFF24FFF), 32, 2, 20},
    {Bits(0xFFFE7FFF), 32, 2, 20},
    {Bits(0xFFFE7FFF), 32, 4, 40},
}};

constexpr std::array<TEntJwwMojiType, kJwwTextTypeCount> kDefaultTextTypes = {{
    {2, 2, 0, 1},
    {2.5, 2.5, 0, 1},
    {3, 3, 0.5, 2},
    {4, 4, 0.5, 2},
    {5, 5, 0.5, 3},
    {6, 6, 1, 3},
    {7, 7, 1, 4},
    {8, 8, 1, 4},
    {9, 9, 1, 5},
    {10, 10, 1, 5},
}};

// The predefined SXF colours 0..16: name and colour (print colour = screen
// colour, except entry 0).
struct PredefinedColor {
  const char16_t* name;
  int32_t color;
};
// clang-format off
constexpr std::array<PredefinedColor, 17> kPredefinedColors = {{
    {u"Color_0", 0x000000},     {u"black", 0x000000},     {u"red", 0x0000FF},
    {u"green", 0x00FF00},       {u"blue", 0xFF0000},      {u"yellow", 0x00FFFF},
    {u"magenta", 0xFF00FF},     {u"cyan", 0xFFFF00},      {u"white", 0xFFFFFF},
    {u"deeppink", 0x8000C0},    {u"brown", 0x4080C0},     {u"orange", 0x0080FF},
    {u"lightgreen", 0x80C080},  {u"lightblue", 0xFF8000}, {u"lavender", 0xFF4080},
    {u"lightgray", 0xC0C0C0},   {u"darkgray", 0x808080},
}};
// clang-format on
constexpr int32_t kColor0PrintColor = 400;  // 0x000190, not black
constexpr int32_t kUserColor = 0xC0C0C0;

// The predefined SXF line types 0..16.
struct PredefinedLineType {
  const char16_t* name;
  uint32_t pattern;
  int32_t dotsPerRepeat;
  int32_t printPitch;
  int32_t segments;
  std::array<double, 10> pitch;
};
// clang-format off
constexpr std::array<PredefinedLineType, 17> kPredefinedLineTypes = {{
    {u"Ltype_0", 0xFFFFFFFF, 32, 10, 0, {}},
    {u"continuous", 0xFFFFFFFF, 32, 10, 0, {}},
    {u"dashed", 0xFE3FFE3F, 16, 15, 2, {6, 1.5}},
    {u"dashed spaced", 0xF00FF00F, 16, 24, 2, {6, 6}},
    {u"long dashed dotted", 0xFFFBBFFF, 32, 15, 4, {12, 1.5, 0.25, 1.5}},
    {u"long dashed double-dotted", 0xFFEEEFFF, 32, 17, 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"long dashed triplicate-dotted", 0xFFBBBBFF, 32, 19, 8,
     {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dotted", 0x10101010, 8, 7, 2, {0.25, 1.5}},
    {u"chain", 0xFFFDBFFF, 32, 19, 4, {12, 1.5, 3.5, 1.5}},
    {u"chain double dash", 0xFFF6DFFF, 32, 24, 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
    {u"dashed dotted", 0xFFE083FF, 32, 9, 4, {6, 1.5, 0.25, 1.5}},
    {u"double-dashed dotted", 0xFC7FF11F, 32, 17, 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
    {u"dashed double-dotted", 0xFF8421FF, 32, 11, 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed double-dotted", 0xF8FF888F, 32, 19, 8,
     {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"dashed triplicate-dotted", 0xFE10843F, 32, 13, 8,
     {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"double-dashed triplicate-dotted", 0xF9FF249F, 32, 20, 10,
     {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
    {u"undefined", 0xFFFFFFFF, 32, 10, 0, {}},
}};
// clang-format on
// Entries 17..32: a dashed placeholder until the mapping fills them.
constexpr PredefinedLineType kUserLineType = {nullptr, 0xC3C3C3C3, 8, 48, 2, {6, 6}};

void SetDefaultHeader(TEntJwwHeader& h) {
  const int32_t n1 = h.n1;
  const int32_t n2 = h.n2;
  h = TEntJwwHeader{};
  h.n1 = n1;
  h.n2 = n2;
  h.jwID = u"JwwData.";
  h.jwVer = 600;
  h.lnSunpou1 = 2001112;
  h.lnSunpou2 = 5;
  h.lnSunpou3 = 50150030;
  h.lnSunpou4 = 10000000;
  h.lnSunpou5 = 4100;
  h.nMaxDrawWid = -300;
  h.bSenHaba100 = true;
  h.nMaxDrawWidBak = 100;
  h.dPrtBairitsu = 1;
  h.dMemoriHyoujiMin = 15;
  h.dMemoriX = 5;
  h.dMemoriY = 5;
  h.dKageLevel = 1.5;
  h.dKageIdo = 36;
  h.dTenkuuZuEnkoR = 100;
  h.dBairitsu = 1;
  h.dHanniBairitsu = 1;
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = 1;
    h.nZoomJumpGLay[i] = -1;
  }
  h.nMojiBG = 1;
  for (int i = 0; i < 10; ++i) h.adFukusenSuuchi[i] = 50.0 * (i + 1);
  h.nColorPrint = 1;
  h.nLayJunPrint = 1;
  h.nColJunPrint = 1;
  h.nPrtDpi = 1;
  h.dEye_H_Ichi_1 = -4500;
  h.dEye_H_Ichi_2 = -4500;
  h.dEye_H_Ichi_3 = -4500;
  h.dEye_Z_Ichi_1 = 2000;
  h.dEye_Y_Ichi_1 = 1000000;
  h.dEye_Z_Ichi_2 = 1000000;
  h.dEye_Y_Ichi_2 = 1000000;
  h.dEye_V_Ichi_3 = 35.2643896827547;
  h.nSolidNinniColor = 10;
  h.SolidColor = 0xC0C0C0;
  h.dMojiSizeX = 3;
  h.dMojiSizeY = 3;
  h.dMojiKankaku = 0.5;
  h.nMojiColor = 2;
  h.nMojiShu = 3;
  h.adMojiKijunZureX0 = -1;
  h.adMojiKijunZureY0 = -1;
  h.adMojiKijunZureY2 = 1;
}

std::vector<TEntJwwLayerGroup> DefaultLayerGroups() {
  std::vector<TEntJwwLayerGroup> groups(kJwwLayerGroupCount);
  for (int g = 0; g < kJwwLayerGroupCount; ++g) {
    groups[g].anGLay = g == 0 ? 3 : 2;
    groups[g].adScale = 1;
  }
  return groups;
}

std::vector<TEntJwwLayer> DefaultLayers() {
  std::vector<TEntJwwLayer> layers(kJwwLayerCount);
  for (int i = 0; i < kJwwLayerCount; ++i) layers[i].aanLay = i % 16 == 0 ? 3 : 2;
  return layers;
}

std::vector<TEntJwwColorExNo> DefaultSxfColors() {
  std::vector<TEntJwwColorExNo> colors(kJwwSxfColorCount);
  for (int k = 0; k < kJwwSxfColorCount; ++k) {
    TEntJwwColorExNo& c = colors[k];
    const bool predefined = k < static_cast<int>(kPredefinedColors.size());
    c.astrUDColorName = predefined ? kPredefinedColors[k].name : u"Color_" + IntToText(k);
    c.aPenColor = predefined ? kPredefinedColors[k].color : kUserColor;
    c.aPrtPenColor = k == 0 ? kColor0PrintColor : c.aPenColor;
    c.anPenWidth = 18;
    c.anPrtPenWidth = 18;
    c.adPrtTenHankei = 0.18;
  }
  return colors;
}

std::vector<TEntJwwLineTypeExNo> DefaultSxfLineTypes() {
  std::vector<TEntJwwLineTypeExNo> types(kJwwSxfLineTypeCount);
  for (int k = 0; k < kJwwSxfLineTypeCount; ++k) {
    const bool predefined = k < static_cast<int>(kPredefinedLineTypes.size());
    const PredefinedLineType& source = predefined ? kPredefinedLineTypes[k] : kUserLineType;
    TEntJwwLineTypeExNo& t = types[k];
    t.astrUDLTypeName = predefined ? source.name : u"LType_" + IntToText(k);
    t.alLType = Bits(source.pattern);
    t.anTokushuSenUintDot = source.dotsPerRepeat;
    t.anTokushuSenPich = 1;
    t.anPrtTokushuSenPich = source.printPitch;
    t.anUDLTypeSegment = source.segments;
    t.aadUDLTypePitch = source.pitch;
  }
  return types;
}

}  // namespace

void TJwwData::DataDefaultSet() {
  SetDefaultHeader(Enthd);
  EntLgrp = DefaultLayerGroups();
  EntLay = DefaultLayers();
  EntCol.assign(kDefaultPens.begin(), kDefaultPens.end());
  EntLtp1.assign(kDefaultLineTypes1.begin(), kDefaultLineTypes1.end());
  EntLtp2.assign(kDefaultRandomLines.begin(), kDefaultRandomLines.end());
  EntLtp3.assign(kDefaultLineTypes3.begin(), kDefaultLineTypes3.end());
  EntColS = DefaultSxfColors();
  EntLtpS = DefaultSxfLineTypes();
  EntMoj.assign(kDefaultTextTypes.begin(), kDefaultTextTypes.end());
}

}  // namespace tesmar
