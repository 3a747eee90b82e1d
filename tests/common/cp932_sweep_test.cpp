// Every byte sequence of one and two bytes and every UTF-16 unit through the
// Shift-JIS codec. The expected counts are those of Windows' own tables for
// code page 932 (counted there, not here): a fault in assembling our tables,
// such as a wrong duplicate winning or a best fit lost, changes them.
#include "common/text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace tesmar {
namespace {

constexpr char16_t kDefaultCharacter = 0x30FB;
const std::string kDefaultCharacterBytes = "\x81\x45";

bool IsLead(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

std::string Pair(int first, int second) {
  return {static_cast<char>(first), static_cast<char>(second)};
}

TEST(Cp932Sweep, EverySingleByte) {
  for (int b = 0; b < 0x100; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::u16string text = DecodeShiftJis(byte);
    ASSERT_EQ(text.size(), 1u);
    if (IsLead(b)) {
      EXPECT_EQ(text[0], kDefaultCharacter);
    } else {
      EXPECT_NE(text[0], kDefaultCharacter);
      EXPECT_EQ(EncodeShiftJis(text), byte);
    }
  }
}

TEST(Cp932Sweep, EveryTwoByteSequence) {
  int same = 0, undefined = 0, otherCode = 0;
  for (int first = 0; first < 0x100; ++first) {
    for (int second = 0; second < 0x100; ++second) {
      const std::string bytes = Pair(first, second);
      const std::u16string text = DecodeShiftJis(bytes);
      if (!IsLead(first)) {
        // Two characters, each read on its own.
        ASSERT_EQ(text, DecodeShiftJis(bytes.substr(0, 1)) + DecodeShiftJis(bytes.substr(1)))
            << first << " " << second;
        if (!IsLead(second)) {
          ASSERT_EQ(EncodeShiftJis(text), bytes) << first << " " << second;
        }
        continue;
      }
      ASSERT_EQ(text.size(), 1u) << first << " " << second;
      const std::string written = EncodeShiftJis(text);
      if (written == bytes) {
        ++same;
      } else if (text[0] == kDefaultCharacter) {
        ASSERT_EQ(written, kDefaultCharacterBytes);
        ++undefined;
      } else {
        // A duplicate: written with the code that Windows prefers for it.
        ASSERT_EQ(written.size(), 2u);
        ASSERT_EQ(DecodeShiftJis(written), text) << first << " " << second;
        ++otherCode;
      }
      if (second < 0x40 || second > 0xFC) {
        EXPECT_EQ(text[0], kDefaultCharacter) << first << " " << second;
      }
    }
  }
  EXPECT_EQ(same, 9206);
  EXPECT_EQ(undefined, 5756);
  EXPECT_EQ(otherCode, 398);
}

TEST(Cp932Sweep, EveryUtf16Unit) {
  int roundTrip = 0, bestFit = 0, questionMark = 0;
  for (int unit = 0; unit < 0x10000; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) {
      EXPECT_EQ(EncodeShiftJis(std::u16string(1, static_cast<char16_t>(unit))), "?");
      continue;
    }
    const std::u16string text(1, static_cast<char16_t>(unit));
    const std::string bytes = EncodeShiftJis(text);
    ASSERT_TRUE(bytes.size() == 1 || bytes.size() == 2) << unit;
    if (DecodeShiftJis(bytes) == text)
      ++roundTrip;
    else if (bytes == "?")
      ++questionMark;
    else
      ++bestFit;
  }
  EXPECT_EQ(roundTrip, 9402);  // '?' itself among them
  EXPECT_EQ(bestFit, 83 + 5);  // the table's, and the five look-alikes of the JIS mapping
  EXPECT_EQ(questionMark, 54003 - 5);
}

}  // namespace
}  // namespace tesmar
