// Small numeric rules of the mapping: rounding to JWW integers and the
// finiteness test that keeps NaN and infinity out of the document.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace tesmar {

// Nearest integer, halves to even; NaN gives 0 and the result is held in the
// 32-bit range.
inline int32_t RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  const double r = std::nearbyint(v);  // the default rounding mode rounds halves to even
  if (r <= kLow) return std::numeric_limits<int32_t>::min();
  if (r >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace tesmar
