/*
 * Checks the Shift-JIS and UTF-8 codec on several kinds of input. It covers round trips of ASCII,
 * kana, kanji and the vendor rows, and bytes with no character that still round trip through
 * private-use code points. It also covers sequences that read as a character written back with
 * other bytes, and characters without a code that become a best-fit byte or '?'. A random test
 * builds text from ASCII runs and single-byte and two-byte characters. It checks that the decoder
 * reads any mixture exactly as its pieces read alone.
 */
#include "common/text_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace tesmar {
namespace {

// Builds a byte string from unsigned values, so bytes above 0x7F need no casts.
std::string Bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

TEST(TextCodec, ShiftJisRoundTrip) {
  const std::u16string text = u"図面 ABC ｱｲｳ ①Ⅲ㈱ －～∥";
  const std::string sjis = EncodeShiftJis(text);
  EXPECT_EQ(DecodeShiftJis(sjis), text);
  EXPECT_EQ(EncodeShiftJis(u"図"), Bytes({0x90, 0x7D}));
  EXPECT_EQ(DecodeShiftJis(Bytes({0x82, 0xA0})), u"あ");
}

TEST(TextCodec, AsciiBytesMapToThemselves) {
  for (int b = 0; b < 0x80; ++b) {
    const std::string byte(1, static_cast<char>(b));
    // Every byte below 0x80, control bytes included, maps to the same code point in both
    // directions.
    EXPECT_EQ(DecodeShiftJis(byte), std::u16string(1, static_cast<char16_t>(b))) << b;
    EXPECT_EQ(EncodeShiftJis(std::u16string(1, static_cast<char16_t>(b))), byte) << b;
  }
  // The control bytes 0x1A, 0x1C and 0x7F pass through unchanged and do not affect the two-byte
  // character after them.
  EXPECT_EQ(DecodeShiftJis("a\x1A\x1C\x7F\x82\xA0"), u"a\x1A\x1C\x7F" u"あ");
}

// Runs of ASCII of every length around the eight bytes looked at together,
// at every offset, between characters of two bytes and single bytes beyond
// ASCII, and a lone lead byte at the end: the text is its characters, each
// read on its own.
TEST(TextCodec, ShiftJisTextReadsAsItsCharactersReadOneByOne) {
  // The fixed seed gives the same 3000 texts on every run.
  std::mt19937 rng(5);
  const auto byteIn = [&](int low, int high) {
    return static_cast<char>(low + static_cast<int>(rng() % (high - low + 1)));
  };
  for (int n = 0; n < 3000; ++n) {
    std::string bytes;
    std::u16string expected;
    for (int piece = 0; piece < 8; ++piece) {
      std::string part;
      switch (rng() % 3) {
        // A run of 0 to 19 ASCII bytes; the expected text is the same bytes widened.
        case 0:
          part.resize(rng() % 20);
          for (char& c : part) c = byteIn(0x00, 0x7F);
          expected.append(part.begin(), part.end());
          break;
        // A lead byte 0x81 to 0x9F with any trail byte 0x40 to 0xFC. The expected text is whatever
        // the pair decodes to alone, so this checks consistency, not the mapping.
        case 1:
          part.assign(1, byteIn(0x81, 0x9F));
          part.push_back(byteIn(0x40, 0xFC));
          expected += DecodeShiftJis(part);
          break;
        // A single byte 0xA1 to 0xDF, the half-width katakana range.
        default:
          part.assign(1, byteIn(0xA1, 0xDF));
          expected += DecodeShiftJis(part);
      }
      bytes += part;
    }
    // Every even-numbered text ends with a lone lead byte, which reads as U+30FB.
    if (n % 2 == 0) {
      bytes += byteIn(0xE0, 0xFC);
      expected += u'\u30FB';
    }
    ASSERT_EQ(DecodeShiftJis(bytes), expected) << n;
  }
}

TEST(TextCodec, ShiftJisBestFitAndUnmapped) {
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      // The look-alikes of the JIS mapping, written as their full-width forms.
      {u"\u2212", Bytes({0x81, 0x7C})}, {u"\u301C", Bytes({0x81, 0x60})},
      {u"\u2016", Bytes({0x81, 0x61})}, {u"\u2014", Bytes({0x81, 0x5C})},
      {u"\u00A2", Bytes({0x81, 0x91})}, {u"\u00A3", Bytes({0x81, 0x92})},
      {u"\u00AC", Bytes({0x81, 0xCA})}, {u"a\u0E01b", "a?b"},
      {u"x\U0001F600", "x?"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeShiftJis(c.in), c.out);
}

// Codes that read and write back unchanged, the corners of the code page included.
TEST(TextCodec, ShiftJisBothWays) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"byte 0x80 without a character", "a\x80" "b", u"a\u0080b"},
      {"byte 0xA0 without a character", "\xA0", u"\uF8F0"},
      {"bytes 0xFD 0xFE 0xFF without a character", "\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
      {"half-width katakana", "\xA1\xB1\xDF", u"\uFF61\uFF71\uFF9F"},
      {"0x5C as trail byte", "\x95\x5C\x5C", u"表\\"},
      {"katakana middle dot", "\x81\x45", u"\u30FB"},
      {"full-width hyphen-minus and tilde", "\x81\x7C\x81\x60", u"\uFF0D\uFF5E"},
      {"NEC special characters", "\x87\x40\x87\x8A", u"①㈱"},
      {"IBM extensions", "\xFA\x40\xFC\x4B", u"ⅰ黑"},
      {"user-defined area", "\xF0\x40\xF9\xFC", u"\uE000\uE757"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeShiftJis(c.bytes), c.text);
    EXPECT_EQ(EncodeShiftJis(c.text), c.bytes);
  }
}

// Byte sequences that read as a character which is written with other bytes.
TEST(TextCodec, ShiftJisReadsWithoutRoundTrip) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
    std::string written;
  } cases[] = {
      {"undefined double-byte code", "a\x85\x40" "b", u"a\u30FBb", "a\x81\x45" "b"},
      {"undefined code in the last row", "\xFC\xFC", u"\u30FB", "\x81\x45"},
      {"lead byte before a byte below 0x40 takes it along", "\x81\x20" "b", u"\u30FBb",
       "\x81\x45" "b"},
      {"lead byte before 0x7F", "\x81\x7F", u"\u30FB", "\x81\x45"},
      {"lead byte taken as trail byte", "\x85\x81\x40", u"\u30FB@", "\x81\x45@"},
      {"lead byte at the end", "ab\x82", u"ab\u30FB", "ab\x81\x45"},
      {"NEC-selected IBM extension", "\xEE\xEF", u"ⅰ", "\xFA\x40"},
      {"NEC row 13 copy of a JIS symbol", "\x87\x90", u"≒", "\x81\xE0"},
      {"IBM extension copy of a JIS symbol", "\xFA\x5B", u"∵", "\x81\xE6"},
      {"not sign in two extension rows", "\xEE\xF9\xFA\x54", u"\uFFE2\uFFE2",
       "\x81\xCA\x81\xCA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeShiftJis(c.bytes), c.text);
    EXPECT_EQ(EncodeShiftJis(c.text), c.written);
  }
}

// Characters without a code of their own: Windows' best fit, else '?' per
// character; nothing is dropped, invisible characters included.
TEST(TextCodec, ShiftJisWritesBestFitOrQuestionMark) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string bytes;
    std::u16string readBack;
  } cases[] = {
      {"zero width space", u"A\u200BB", "A?B", u"A?B"},
      {"only a zero width space", u"\u200B", "?", u"?"},
      {"soft hyphen by best fit", u"B\u00ADC", "B-C", u"B-C"},
      {"variation selector", u"\u2603\uFE0F", "??", u"??"},
      {"word joiner and zero width joiner", u"x\u2060\u200Dy", "x??y", u"x??y"},
      {"byte order mark inside a text", u"\uFEFFz", "?z", u"?z"},
      {"accented Latin by best fit", u"caf\u00E9 \u00C5", "cafe A", u"cafe A"},
      {"yen sign by best fit", u"\u00A5", "\\", u"\\"},
      {"overline by best fit", u"\u203E", "~", u"~"},
      {"hiragana vu by best fit", u"\u3094", "\x83\x94", u"ヴ"},
      {"replacement character", u"\uFFFD", "?", u"?"},
      {"lone surrogates", std::u16string{0xD800, u'a', 0xDC00}, "?a?", u"?a?"},
      {"surrogate pair is one character", u"\U0001F600\U00020B9F", "??", u"??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = EncodeShiftJis(c.text);
    // Each case also reads the written bytes back, so the '?' and best-fit bytes are checked as
    // they would be read again.
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(DecodeShiftJis(bytes), c.readBack);
  }
}

// The reader's path for a UTF-8 drawing: UTF-8, to Shift-JIS and back.
TEST(TextCodec, Utf8TextThroughShiftJisKeepsEveryCharacter) {
  const std::string utf8 = "A\u200B" "B\u00AD" "C\u2212\u301C\u00E9";
  // The zero width space becomes '?', the soft hyphen '-', the minus sign and wave dash their
  // full-width forms, and é becomes e.
  EXPECT_EQ(DecodeShiftJis(EncodeShiftJis(DecodeUtf8(utf8))), u"A?B-C\uFF0D\uFF5Ee");
}

TEST(TextCodec, Utf8RoundTripAndInvalidBytes) {
  const std::u16string text = u"寸法 \U0001F600 é";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  // An invalid UTF-8 byte becomes U+FFFD; the emoji in the text above round trips as a surrogate
  // pair.
  EXPECT_EQ(DecodeUtf8("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8(""), u"");
  EXPECT_EQ(DecodeShiftJis(""), u"");
}

}  // namespace
}  // namespace tesmar
