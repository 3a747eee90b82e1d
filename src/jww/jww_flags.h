// How the builders' flag argument `fl` becomes the sFlg bits of each kind.
// Some bits are switches instead of sFlg bits; they are named separately.
#pragma once

#include <array>
#include <cstdint>

namespace tesmar {

enum class JwwFlagColumn : int { kLine, kArcPoint, kText, kBlockInsert, kBlockDef, kCount };

// Row i is the fl bit 1 << i; columns as in JwwFlagColumn. 0 = no sFlg bit.
inline constexpr int kJwwFlagBitCount = 12;
inline constexpr std::array<std::array<uint16_t, static_cast<int>(JwwFlagColumn::kCount)>,
                            kJwwFlagBitCount>
    kJwwFlagTable = {{
        //  line    arc/pt  text    insert  blockdef
        {0x0020, 0x0020, 0x0000, 0x0020, 0x0020},  // 1
        {0x2000, 0x0040, 0x4010, 0x2000, 0x2000},  // 2
        {0x0800, 0x0010, 0x0020, 0x0800, 0x0800},  // 4
        {0x8000, 0x0000, 0x0040, 0x1000, 0x1000},  // 8: arc full circle, temporary point
        {0x1000, 0x0080, 0x0080, 0x0000, 0x0000},  // 16: insertion sets 0x40 in nPenStyle
        {0x0000, 0x0000, 0x0100, 0x0000, 0x0000},  // 32
        {0x0000, 0x0000, 0x0200, 0x0000, 0x0000},  // 64
        {0x0000, 0x0000, 0x0400, 0x0000, 0x0000},  // 128
        {0x0000, 0x0000, 0x1000, 0x0000, 0x0000},  // 256
        {0x0000, 0x0000, 0x8000, 0x0000, 0x0000},  // 512
        {0x0000, 0x0000, 0x2000, 0x0000, 0x0000},  // 1024
        {0x0000, 0x0000, 0x0800, 0x0000, 0x0000},  // 2048
    }};

// Switch bits of fl.
inline constexpr int32_t kFlagFullCircle = 8;      // arcs
inline constexpr int32_t kFlagTemporaryPoint = 8;  // points
inline constexpr int32_t kFlagInsertStyle = 16;    // insertions: nPenStyle |= 0x40
inline constexpr uint8_t kInsertStyleBit = 0x40;

// Dimensions: fixed bits of the record, its line and its text, and which fl bits
// reach the line (fl) and the text (fl2).
inline constexpr uint16_t kDimensionFlags = 0x2000;
inline constexpr uint16_t kDimensionTextFlags = 0x4010;
inline constexpr int32_t kDimensionLineBits = 1 | 4 | 8 | 16;
inline constexpr int32_t kDimensionTextBits = 0xFFC;  // 4 .. 2048

// The sFlg bits that the bits of fl (limited to `usable`) add in a column.
constexpr uint16_t JwwFlags(JwwFlagColumn column, int32_t fl, int32_t usable = ~0) {
  uint16_t flags = 0;
  for (int bit = 0; bit < kJwwFlagBitCount; ++bit)
    if ((fl & usable) & (1 << bit)) flags |= kJwwFlagTable[bit][static_cast<int>(column)];
  return flags;
}

}  // namespace tesmar
