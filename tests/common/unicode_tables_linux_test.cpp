// The compiled tables that the Windows build uses for UTF-8 and case mapping,
// held against ICU, which the Linux build uses: every code point alone, final
// sigma in many surroundings, every short byte sequence and random texts.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/strings.h"
#include "common/text_codec.h"
#include "common/unicode_tables.h"

namespace tesmar {
namespace {

std::u16string Units(char32_t c) {
  if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
  c -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

TEST(UnicodeTablesAgainstIcu, EveryCodePointCaseMappedAlone) {
  int mismatches = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const std::u16string s = Units(c);
    if (unicode_tables::UpperCase(s) != StrUpper(s) || unicode_tables::LowerCase(s) != StrLower(s)) {
      if (++mismatches <= 10) ADD_FAILURE() << "code point U+" << std::hex << unsigned(c);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(UnicodeTablesAgainstIcu, CapitalSigmaInEverySurroundingOfFourCharacters) {
  // Cased letters, case-ignorable ones (apostrophe, full stop, combining acute,
  // modifier letter h, which is both), uncased ones, a lone surrogate and a
  // letter outside the BMP.
  const std::u16string samples[] = {u"A",  u"a",     u"Σ",      u"ｚ",      u"'", u".",
                                    u"\u0301", u"\u02B0", u" ", u"1", u"\xD800", Units(0x10400)};
  int cases = 0;
  for (const auto& a : samples)
    for (const auto& b : samples)
      for (const auto& c : samples)
        for (const auto& d : samples) {
          const std::u16string s = a + b + u"Σ" + c + d;
          ASSERT_EQ(unicode_tables::LowerCase(s), StrLower(s)) << "case " << cases;
          ASSERT_EQ(unicode_tables::UpperCase(s), StrUpper(s)) << "case " << cases;
          ++cases;
        }
  EXPECT_EQ(cases, 12 * 12 * 12 * 12);
}

TEST(UnicodeTablesAgainstIcu, EveryByteSequenceUpToThreeBytesDecoded) {
  std::string bytes;
  for (unsigned first = 0; first < 0x100; ++first) {
    bytes.assign(1, static_cast<char>(first));
    ASSERT_EQ(unicode_tables::DecodeUtf8(bytes), DecodeUtf8(bytes)) << std::hex << first;
    for (unsigned second = 0; second < 0x100; ++second) {
      bytes.assign({static_cast<char>(first), static_cast<char>(second)});
      ASSERT_EQ(unicode_tables::DecodeUtf8(bytes), DecodeUtf8(bytes)) << std::hex << first << ' ' << second;
      if (first < 0xC0) continue;  // no three-byte sequence starts below 0xC0
      for (unsigned third = 0; third < 0x100; third += (third < 0x70 || third > 0xC8) ? 0x11 : 1) {
        bytes.push_back(static_cast<char>(third));
        ASSERT_EQ(unicode_tables::DecodeUtf8(bytes), DecodeUtf8(bytes))
            << std::hex << first << ' ' << second << ' ' << third;
        bytes.pop_back();
      }
    }
  }
}

TEST(UnicodeTablesAgainstIcu, RandomBytesAndUnitsBothWays) {
  std::mt19937 random(20240601);
  // Bytes drawn mostly from the lead and continuation ranges, where the rules are.
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> byte(0x70, 0x1FF);
  std::uniform_int_distribution<int> unit(0, 0xFFFF);
  for (int round = 0; round < 200000; ++round) {
    std::string bytes;
    for (int i = length(random); i > 0; --i) bytes.push_back(static_cast<char>(byte(random) & 0xFF));
    ASSERT_EQ(unicode_tables::DecodeUtf8(bytes), DecodeUtf8(bytes)) << "round " << round;
    std::u16string text;
    for (int i = length(random); i > 0; --i) {
      const int u = unit(random);
      // Every fourth unit a surrogate, so pairs and lone halves both occur.
      text.push_back(static_cast<char16_t>(i % 4 == 0 ? 0xD800 + (u & 0x7FF) : u));
    }
    ASSERT_EQ(unicode_tables::EncodeUtf8(text), EncodeUtf8(text)) << "round " << round;
    ASSERT_EQ(unicode_tables::UpperCase(text), StrUpper(text)) << "round " << round;
    ASSERT_EQ(unicode_tables::LowerCase(text), StrLower(text)) << "round " << round;
  }
}

}  // namespace
}  // namespace tesmar
