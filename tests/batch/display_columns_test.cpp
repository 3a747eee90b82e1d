#include "batch/display_columns.h"

#include <gtest/gtest.h>

namespace tesmar::batch {
namespace {

TEST(DisplayColumns, WideCharactersTakeTwoAndMarksNone) {
  struct Case {
    const char* text;
    std::size_t columns;
  };
  const Case cases[] = {
      {"plan.sfc", 8},
      {"図面.sfc", 8},
      {"ｽﾞﾒﾝ.sfc", 8},            // half-width katakana: one each
      {"ＡＢ", 4},                // full-width Latin
      {"e\xCC\x81", 1},           // e and a combining acute accent
      {"\xE3\x81\x8B\xE3\x82\x99", 2},  // ka and the combining voiced mark: "が" decomposed
      {"\xF0\xA0\x80\x8B", 2},    // a kanji beyond the BMP
      {"a\xFF" "b", 3},           // a byte of no character: one column
      {"\xE3\x81", 2},            // a cut sequence: a column per byte
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayColumns(c.text), c.columns) << c.text;
}

TEST(DisplayColumns, CutsKeepWholeCharactersWithinTheColumns) {
  struct Case {
    const char* text;
    std::size_t columns;
    const char* taken;
    const char* shortened;
  };
  const Case cases[] = {
      {"abcdefghij", 7, "abcdefg", "ab...ij"},
      {"abcdefghij", 10, "abcdefghij", "abcdefghij"},
      {"abcdefghij", 2, "ab", ".."},
      {"図面.sfc", 3, "図", "..."},
      {"一階平面図_改訂版.sfc", 12, "一階平面図_", "一階....sfc"},
      {"一階平面図_改訂版.sfc", 13, "一階平面図_改", "一階...版.sfc"},
      // The voiced mark stays with its kana, at either end.
      {"\xE3\x81\x8B\xE3\x82\x99\xE3\x81\x8D", 2, "\xE3\x81\x8B\xE3\x82\x99", ".."},
      {"abcdef\xE3\x81\x8B\xE3\x82\x99", 7, "abcdef", "ab...\xE3\x81\x8B\xE3\x82\x99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TakeColumns(c.text, c.columns), c.taken) << c.text << " " << c.columns;
    EXPECT_EQ(ShortenInMiddle(c.text, c.columns), c.shortened) << c.text << " " << c.columns;
  }
}

TEST(DisplayColumns, NoCutEndsInsideACharacterOrPassesTheColumns) {
  const std::string texts[] = {"一階平面図_改訂版_第3回.sfc", "site-b/plan.sfc", "ﾌﾟﾗﾝ図面\xF0\xA0\x80\x8B.sfc",
                               "e\xCC\x81t\xC3\xA9"};
  for (const std::string& text : texts) {
    for (std::size_t columns = 0; columns <= DisplayColumns(text) + 1; ++columns) {
      const std::string taken = TakeColumns(text, columns);
      const std::string shortened = ShortenInMiddle(text, columns);
      EXPECT_LE(DisplayColumns(taken), columns) << text << " " << columns;
      EXPECT_LE(DisplayColumns(shortened), columns) << text << " " << columns;
      EXPECT_EQ(text.compare(0, taken.size(), taken), 0) << text << " " << columns;
      // A cut inside a sequence would leave a lead byte or a stray continuation.
      EXPECT_TRUE(taken.size() == text.size() ||
                  (static_cast<unsigned char>(text[taken.size()]) & 0xC0) != 0x80)
          << text << " " << columns;
      // Both ends of a shortened text are cut between characters too.
      const std::size_t dots = shortened.find("...");
      if (dots != std::string::npos && shortened.size() > dots + 3) {
        const std::string tail = shortened.substr(dots + 3);
        EXPECT_EQ(text.compare(text.size() - tail.size(), tail.size(), tail), 0)
            << text << " " << columns;
        EXPECT_NE(static_cast<unsigned char>(tail[0]) & 0xC0, 0x80) << text << " " << columns;
      }
    }
  }
}

}  // namespace
}  // namespace tesmar::batch
