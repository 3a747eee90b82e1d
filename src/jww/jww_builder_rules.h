// Value rules shared by the builders: layer clamps, non-finite numbers, angle
// units and the common attribute.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/geometry.h"
#include "jww/jww_records.h"

namespace tesmar {

inline constexpr int32_t kJwwMaxLayer = 15;

// NaN and infinity never enter the document; they are stored as 0.
inline double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

inline double DegreesToRadians(double degrees) { return FiniteOrZero(degrees) / 180.0 * kPi; }

// Group and layer numbers outside 0..15 become 0.
inline uint16_t ClampLayer(int32_t v) {
  return static_cast<uint16_t>(v >= 0 && v <= kJwwMaxLayer ? v : 0);
}

// The common builder parameters, before any rule is applied.
struct JwwCommonArgs {
  int32_t cn;  // curve number
  int32_t lg;  // group
  int32_t ly;  // layer
  int32_t co;  // pen colour
  int32_t tp;  // pen style
  int32_t wd;  // width
  int32_t fl;  // flags
};

// The attribute from the common arguments with colour and style already checked.
inline TEntJwwAttr MakeJwwAttr(const JwwCommonArgs& a, int32_t color, int32_t style,
                               uint16_t flags) {
  TEntJwwAttr att;
  att.lGroup = static_cast<uint32_t>(a.cn);
  att.nPenStyle = static_cast<uint8_t>(style);
  att.nPenColor = static_cast<uint16_t>(color);
  att.nPenWidth = static_cast<uint16_t>(a.wd);
  att.nLayer = ClampLayer(a.ly);
  att.nGLayer = ClampLayer(a.lg);
  att.sFlg = flags;
  return att;
}

}  // namespace tesmar
