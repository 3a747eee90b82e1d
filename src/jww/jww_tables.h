// The settings tables of a JWW drawing: layer groups and layers, pens, line
// types, SXF colours and line types, text types. Colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tesmar {

// Layer states: 0 hidden, 2 shown, 3 the write (current) group or layer.
struct TEntJwwLayerGroup {
  int32_t anGLay = 0;
  int32_t anWriteLay = 0;  // write layer of the group, 0..15
  double adScale = 0.0;
  int32_t anGLayProtect = 0;
  std::u16string aStrGLayName;
  bool operator==(const TEntJwwLayerGroup&) const = default;
};

struct TEntJwwLayer {
  int32_t aanLay = 0;
  int32_t aanLayProtect = 0;
  std::u16string aStrLayName;
  bool operator==(const TEntJwwLayer&) const = default;
};

// Pen 1..9 (entry 0 is the background).
struct TEntJwwColorNo {
  int32_t aPenColor = 0;
  int32_t anPenWidth = 0;
  int32_t aPrtPenColor = 0;
  int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0.0;
  bool operator==(const TEntJwwColorNo&) const = default;
};

struct TEntJwwLineTypeNo {
  int32_t alLType = 0;              // 32-bit dash pattern
  int32_t anTokushuSenUintDot = 0;  // pattern bits in one repeat: 4, 8, 16 or 32
  int32_t anTokushuSenPich = 0;
  int32_t anPrtTokushuSenPich = 0;
  bool operator==(const TEntJwwLineTypeNo&) const = default;
};

struct TEntJwwRandomLineNo {
  int32_t alLType = 0;
  int32_t anRandSenWide = 0;
  int32_t anTokushuSenPich = 0;
  int32_t anPrtRandSenWide = 0;
  int32_t anPrtTokushuSenPich = 0;
  bool operator==(const TEntJwwRandomLineNo&) const = default;
};

// SXF colour k is pen colour 100 + k.
struct TEntJwwColorExNo {
  int32_t aPenColor = 0;
  int32_t anPenWidth = 0;
  std::u16string astrUDColorName;
  int32_t aPrtPenColor = 0;
  int32_t anPrtPenWidth = 0;
  double adPrtTenHankei = 0.0;
  bool operator==(const TEntJwwColorExNo&) const = default;
};

// SXF line type k is pen style 30 + k.
struct TEntJwwLineTypeExNo {
  int32_t alLType = 0;
  int32_t anTokushuSenUintDot = 0;
  int32_t anTokushuSenPich = 0;
  int32_t anPrtTokushuSenPich = 0;
  std::u16string astrUDLTypeName;
  int32_t anUDLTypeSegment = 0;              // pitch values used: 0, 2, 4, 6, 8 or 10
  std::array<double, 10> aadUDLTypePitch{};  // dash, gap, dash, ...
  bool operator==(const TEntJwwLineTypeExNo&) const = default;
};

// Text type t (1..10) is entry t - 1.
struct TEntJwwMojiType {
  double adMojiX = 0.0;
  double adMojiY = 0.0;
  double adMojiD = 0.0;
  int32_t anMojiCol = 0;
  bool operator==(const TEntJwwMojiType&) const = default;
};

// Table lengths the writer relies on (set by DataDefaultSet).
inline constexpr int kJwwLayerGroupCount = 16;
inline constexpr int kJwwLayerCount = 256;
inline constexpr int kJwwPenCount = 10;
inline constexpr int kJwwLineType1Count = 8;
inline constexpr int kJwwRandomLineCount = 5;
inline constexpr int kJwwLineType3Count = 4;
inline constexpr int kJwwSxfColorCount = 257;
inline constexpr int kJwwSxfLineTypeCount = 33;
inline constexpr int kJwwTextTypeCount = 10;

}  // namespace tesmar
