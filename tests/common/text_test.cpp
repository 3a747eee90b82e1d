#include <gtest/gtest.h>

#include "common/strings.h"
#include "common/text_measure.h"

namespace tesmar {
namespace {

const std::u16string kEmoji = u"\U0001F600";

TEST(TextMeasure, WidthsAndCharacterCounts) {
  EXPECT_EQ(StrWidthUnits(u"abcあ"), 5);
  EXPECT_EQ(StrWidthUnits(kEmoji), 4);
  EXPECT_EQ(StrCharCount(kEmoji), 1);
  EXPECT_EQ(StrWidthUnits(u"ｱｲ"), 2);  // half-width katakana
  EXPECT_EQ(StrWidthUnits(u""), 0);
  EXPECT_EQ(StrCharCount(u"a\xD800"), 2);  // a lone surrogate is a character of its own
}

TEST(TextMeasure, CutWidthTakesTwoLinesOfThirtyTwo) {
  const std::u16string text(40, u'漢');
  std::u16string piece;
  std::size_t next = 0;
  StrCutWidth(text, 0, 32, piece, next);
  EXPECT_EQ(piece.size(), 16u);
  EXPECT_EQ(next, 16u);
  StrCutWidth(text, next, 32, piece, next);
  EXPECT_EQ(piece.size(), 16u);
  EXPECT_EQ(next, 32u);
  StrCutWidth(u"ab", 0, 32, piece, next);
  EXPECT_EQ(piece, u"ab");
  EXPECT_EQ(next, 2u);
  StrCutWidth(u"漢", 0, 1, piece, next);
  EXPECT_EQ(piece, u"");
  EXPECT_EQ(next, 0u);
}

TEST(TextMeasure, SurrogateParts) {
  const std::u16string s = u"a" + kEmoji;
  EXPECT_EQ(SurrogatePart(s, -1), -1);
  EXPECT_EQ(SurrogatePart(s, 0), 0);
  EXPECT_EQ(SurrogatePart(s, 1), 1);
  EXPECT_EQ(SurrogatePart(s, 2), 2);
  EXPECT_EQ(SurrogatePart(s, 3), -1);
}

TEST(TextMeasure, HorizontalAndVerticalLengths) {
  // half + full: 1 + 2 for widths, gap after the half-width 'a' is spc/2.
  EXPECT_DOUBLE_EQ(TextLenH(u"aあ", 2, 4), 2 + 4 + 1);
  EXPECT_DOUBLE_EQ(TextLenH(u"あa", 2, 4), 4 + 2 + 2);
  EXPECT_DOUBLE_EQ(TextLenH(u"あ" + kEmoji, 2, 0), 2);  // a pair is one character
  EXPECT_DOUBLE_EQ(TextLenH(u"abc", 0, 2), 3);          // half-width units
  EXPECT_DOUBLE_EQ(TextLenH(u"", 2, 4), 0);
  EXPECT_DOUBLE_EQ(TextLenV(u"abc", 1, 5), 17);
}

TEST(Strings, Positions) {
  EXPECT_EQ(StrPos0(u"b", u"abcb"), 1);
  EXPECT_EQ(StrPos0(u"", u"abc"), -1);
  EXPECT_EQ(StrPos0(u"x", u"abc"), -1);
  EXPECT_EQ(StrLastPos0(u"$$", u"a$$b$$"), 4);
  EXPECT_EQ(StrLastPos0(u"", u"abc"), 2);
  EXPECT_EQ(StrLastPos0(u"x", u""), -1);
}

TEST(Strings, Slices) {
  EXPECT_EQ(StrFrom(u"abcdef", 4), u"ef");
  EXPECT_EQ(StrFrom(u"abc", 3), u"");
  EXPECT_EQ(StrFrom(u"abc", 99), u"");
  EXPECT_EQ(StrSub(u"abcdef", 1, 3), u"bcd");
  EXPECT_EQ(StrSub(u"abc", 2, 10), u"c");
  EXPECT_EQ(StrRight(u"abc", 2), u"bc");
  EXPECT_EQ(StrRight(u"abc", 5), u"abc");
  EXPECT_EQ(StrCharAt(u"abc", 1), u"b");
  EXPECT_EQ(StrCharAt(u"abc", 5), u"");
}

TEST(Strings, CaseMappingFoldsFullWidthLatin) {
  EXPECT_EQ(StrUpper(u"abcｘｙｚ$$画像$$atru"), u"ABCＸＹＺ$$画像$$ATRU");
  EXPECT_EQ(StrLower(u"ABCＸＹＺ"), u"abcｘｙｚ");
  EXPECT_EQ(StrUpper(u""), u"");
}

TEST(Strings, CleaningBlanksControlsAndLineCodes) {
  EXPECT_EQ(StrNoBlank(u" a\u3000b\tc\r\n"), u"abc");
  EXPECT_EQ(StrNoControl(u" a\tb\x01"), u" ab");
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"", u""},          {u"a^mb", u"ab"},   {u"a\\nb", u"ab"},   {u"^m\\n", u" "},
      {u"\t\r", u" "},     {u"^^mm", u"^m"},   {u"a\\", u"a\\"},    {u"x^", u"x^"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrNoLineCodes(c.in), c.out);
}

TEST(Strings, NumericText) {
  EXPECT_TRUE(IsNumericText(u"1,234.5"));
  EXPECT_TRUE(IsNumericText(u""));
  EXPECT_FALSE(IsNumericText(u"１２"));
  EXPECT_FALSE(IsNumericText(u"-1"));
}

}  // namespace
}  // namespace tesmar
