#include "common/text_codec.h"

#include <gtest/gtest.h>

namespace tesmar {
namespace {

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
    EXPECT_EQ(DecodeShiftJis(byte), std::u16string(1, static_cast<char16_t>(b))) << b;
    EXPECT_EQ(EncodeShiftJis(std::u16string(1, static_cast<char16_t>(b))), byte) << b;
  }
  EXPECT_EQ(DecodeShiftJis("a\x1A\x1C\x7F\x82\xA0"), u"a\x1A\x1C\x7F" u"あ");
}

TEST(TextCodec, ShiftJisBestFitAndUnmapped) {
  struct Case {
    std::u16string in;
    std::string out;
  } cases[] = {
      {u"\u2212", Bytes({0x81, 0x7C})}, {u"\u301C", Bytes({0x81, 0x60})},
      {u"\u2016", Bytes({0x81, 0x61})}, {u"\u00A2", Bytes({0x81, 0x91})},
      {u"\u00A3", Bytes({0x81, 0x92})}, {u"\u00AC", Bytes({0x81, 0xCA})},
      {u"\u2014", Bytes({0x81, 0x5C})}, {u"a\u0E01b", "a?b"},
      {u"x\U0001F600", "x?"},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeShiftJis(c.in), c.out);
}

TEST(TextCodec, Utf8RoundTripAndInvalidBytes) {
  const std::u16string text = u"寸法 \U0001F600 é";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  EXPECT_EQ(DecodeUtf8("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8(""), u"");
  EXPECT_EQ(DecodeShiftJis(""), u"");
}

}  // namespace
}  // namespace tesmar
