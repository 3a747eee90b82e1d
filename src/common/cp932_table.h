// Code page 932 as Windows converts it: the data of generated/cp932_table.cpp,
// which scripts/gen_cp932_table.py generates from Windows' own conversion
// tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tesmar::cp932 {

// Windows reads an undefined or cut-off double-byte code as this character and
// writes '?' for a character that neither the table nor a best fit covers.
inline constexpr char16_t kUnicodeDefault = 0x30FB;  // katakana middle dot
inline constexpr char kDefaultByte = '?';

inline constexpr unsigned char kFirstTrail = 0x40;
inline constexpr unsigned char kLastTrail = 0xFC;
inline constexpr std::size_t kLeadCount = 60;  // 0x81..0x9F and 0xE0..0xFC
inline constexpr std::size_t kTrailCount = kLastTrail - kFirstTrail + 1;

constexpr bool IsLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr std::size_t LeadIndex(unsigned char lead) {
  return lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
}

// The character of each single byte; 0 for lead bytes.
extern const char16_t kSingleByte[256];
// The character of each lead byte and trail byte 0x40..0xFC; kUnicodeDefault
// where the code is undefined. Other trail bytes are undefined for every lead.
extern const char16_t kDoubleByte[kLeadCount][kTrailCount];

// How a character is written where Windows does not simply take the lowest
// code that reads as it: best fits (é as e, ¥ as \) and the preferred of two
// codes of one character (the IBM extensions over their NEC-selected copies).
struct WriteChoice {
  char16_t unit;
  uint16_t code;  // below 0x100 a single byte, else lead byte and trail byte
};
extern const WriteChoice kWriteChoices[];
extern const std::size_t kWriteChoiceCount;

}  // namespace tesmar::cp932
