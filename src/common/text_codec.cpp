#include "common/text_codec.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/cp932_table.h"

namespace tesmar {

namespace {

// Windows' table for writing, one entry per UTF-16 unit. Every defined code
// claims the character it reads as, lowest code first; the generated choices
// then add the best fits and the preferred duplicates.
using WriteTable = std::array<uint16_t, 0x10000>;

// Best fits that Windows applies to the look-alikes of the JIS mapping (wave
// dash, double vertical line, minus sign, em dash, overline) and that the
// generated table, taken from a rebuilt copy of Windows' data, lacks. Text from
// other systems carries these characters where Windows has the full-width
// forms; without them every such character would be written as '?'.
constexpr cp932::WriteChoice kLookAlikeBestFits[] = {
    {0x301C, 0x8160}, {0x2016, 0x8161}, {0x2212, 0x817C}, {0x2014, 0x815C}, {0x203E, 0x7E},
};

void FillWriteTable(WriteTable& table) {
  table.fill(static_cast<uint16_t>(cp932::kDefaultByte));
  std::vector<bool> claimed(table.size(), false);
  auto claim = [&](char16_t unit, uint16_t code) {
    if (unit == cp932::kUnicodeDefault || claimed[unit]) return;
    claimed[unit] = true;
    table[unit] = code;
  };
  for (unsigned b = 0; b < 0x100; ++b)
    if (!cp932::IsLeadByte(static_cast<unsigned char>(b))) claim(cp932::kSingleByte[b], b);
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!cp932::IsLeadByte(static_cast<unsigned char>(lead))) continue;
    const char16_t* row = cp932::kDoubleByte[cp932::LeadIndex(static_cast<unsigned char>(lead))];
    for (std::size_t t = 0; t < cp932::kTrailCount; ++t)
      claim(row[t], static_cast<uint16_t>(lead << 8 | (cp932::kFirstTrail + t)));
  }
  for (std::size_t i = 0; i < cp932::kWriteChoiceCount; ++i)
    table[cp932::kWriteChoices[i].unit] = cp932::kWriteChoices[i].code;
  for (const cp932::WriteChoice& choice : kLookAlikeBestFits) table[choice.unit] = choice.code;
}

// Filled in place, once: the table is too large for a stack temporary.
const WriteTable& ShiftJisWriteTable() {
  static WriteTable table;
  [[maybe_unused]] static const bool filled = (FillWriteTable(table), true);
  return table;
}

char16_t DoubleByteCharacter(unsigned char lead, unsigned char trail) {
  if (trail < cp932::kFirstTrail || trail > cp932::kLastTrail) return cp932::kUnicodeDefault;
  return cp932::kDoubleByte[cp932::LeadIndex(lead)][trail - cp932::kFirstTrail];
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

namespace {

// The position of the first byte beyond ASCII from `from` on, or the size;
// eight bytes at a time while none is.
std::size_t FindBeyondAscii(std::string_view bytes, std::size_t from) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  for (uint64_t word = 0; from + sizeof word <= bytes.size(); from += sizeof word) {
    std::memcpy(&word, bytes.data() + from, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (from < bytes.size() && static_cast<unsigned char>(bytes[from]) < 0x80) ++from;
  return from;
}

}  // namespace

// A lead byte takes the next byte with it whatever that byte is, as Windows
// does; a lead byte without a next byte reads as the default character. Code
// page 932 maps the ASCII range onto itself: runs of ASCII bytes, the most of
// any line, are widened as they are.
std::size_t DecodeShiftJisTo(std::string_view bytes, char16_t* out) {
  char16_t* const begin = out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (const std::size_t ascii = FindBeyondAscii(bytes, i); i < ascii; ++i)
      *out++ = static_cast<unsigned char>(bytes[i]);
    if (i == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!cp932::IsLeadByte(b)) {
      *out++ = cp932::kSingleByte[b];
    } else if (i + 1 < bytes.size()) {
      *out++ = DoubleByteCharacter(b, static_cast<unsigned char>(bytes[++i]));
    } else {
      *out++ = cp932::kUnicodeDefault;
    }
  }
  return static_cast<std::size_t>(out - begin);
}

std::u16string DecodeShiftJis(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  text.resize(DecodeShiftJisTo(bytes, text.data()));
  return text;
}

namespace {

std::atomic<uint64_t> charactersDefaulted{0};

}  // namespace

uint64_t ShiftJisCharactersDefaulted() { return charactersDefaulted.load(std::memory_order_relaxed); }

// A surrogate pair is one character without a code, so one '?'.
std::string EncodeShiftJis(std::u16string_view text, bool countDefaulted) {
  const WriteTable& table = ShiftJisWriteTable();
  std::string out;
  out.reserve(text.size() * 2);
  uint64_t defaulted = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      out.push_back(cp932::kDefaultByte);
      ++defaulted;
      ++i;
      continue;
    }
    const uint16_t code = table[unit];
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
    defaulted += code == static_cast<uint16_t>(cp932::kDefaultByte) && unit != u'?';
  }
  if (countDefaulted && defaulted != 0)
    charactersDefaulted.fetch_add(defaulted, std::memory_order_relaxed);
  return out;
}

}  // namespace tesmar
