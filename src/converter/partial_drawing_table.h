// The partial-drawing table: which partial drawings of the sheet are exploded
// into the drawing itself, where each is placed, and which JWW layers it owns.
// Entry 0 stands for the main drawing; entries 1.. for the exploded drawings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tesmar {

inline constexpr int kMaxExpBlocks = 16;
inline constexpr int kSxfLayerCodes = 256;

struct TExpBlockField {
  int32_t DefNo = -1;  // SXF block definition that is exploded (-1 in entry 0)
  std::u16string nam;  // its name
  int32_t BlkIdx = -1;  // position of its placement in the main drawing's eNo
  int32_t BlkNo = -1;   // index of that placement in the main drawing's eBlk
  double px = 0.0;      // placement point
  double py = 0.0;
  double ang = 0.0;  // placement rotation, degrees
  double scl = 1.0;  // placement scale (its scx)
  int32_t lay1 = 0;  // first JWW layer index (group * 16 + layer) of the entry's range
  int32_t lay2 = 0;  // last one
  // JWW layer index for SXF layer code n at [n - 1]; starts as lay2 everywhere.
  std::array<int32_t, kSxfLayerCodes> tlay{};
};

}  // namespace tesmar
