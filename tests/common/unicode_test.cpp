// UTF-8 conversion and case mapping as both builds give them (ICU on Linux,
// the compiled tables on Windows): named cases with their expected results.
#include <gtest/gtest.h>

#include <string>

#include "common/strings.h"
#include "common/text_codec.h"

namespace tesmar {
namespace {

struct CaseCase {
  const char* name;
  std::u16string text;
  std::u16string upper;
  std::u16string lower;
};

TEST(CaseMapping, RootLocaleFullMappings) {
  const CaseCase cases[] = {
      {"ascii", u"Abc-xyz 09", u"ABC-XYZ 09", u"abc-xyz 09"},
      {"full-width Latin", u"ａＢｃＺ", u"ＡＢＣＺ", u"ａｂｃｚ"},
      {"kana and kanji unchanged", u"図面ｱアあ", u"図面ｱアあ", u"図面ｱアあ"},
      {"sharp s expands", u"straße", u"STRASSE", u"straße"},
      {"dotted capital I lowers to i and a combining dot", u"İ", u"İ", u"i\u0307"},
      {"dotless i", u"ı", u"I", u"ı"},
      {"ligature ff", u"ﬀ", u"FF", u"ﬀ"},
      {"title-case dz", u"ǅ", u"Ǆ", u"ǆ"},
      {"Greek with iota subscript", u"ᾳ", u"ΑΙ", u"ᾳ"},
      {"Cyrillic", u"Жж", u"ЖЖ", u"жж"},
      {"Deseret, outside the BMP", u"\U00010400\U00010428", u"\U00010400\U00010400",
       u"\U00010428\U00010428"},
      {"lone surrogates kept", u"a\xD800" u"b\xDC00", u"A\xD800" u"B\xDC00", u"a\xD800" u"b\xDC00"},
      {"empty", u"", u"", u""},
  };
  for (const CaseCase& c : cases) {
    EXPECT_EQ(StrUpper(c.text), c.upper) << c.name;
    EXPECT_EQ(StrLower(c.text), c.lower) << c.name;
  }
}

TEST(CaseMapping, CapitalSigmaLowersToFinalSigmaAtTheEndOfAWord) {
  const struct {
    const char* name;
    std::u16string text;
    std::u16string lower;
  } cases[] = {
      {"end of word", u"ΟΔΟΣ", u"οδος"},
      {"before a space", u"ΟΔΟΣ ΑΒ", u"οδος αβ"},
      {"inside a word", u"ΑΣΑ", u"ασα"},
      {"alone", u"Σ", u"σ"},
      {"after a space only", u" Σ", u" σ"},
      {"case-ignorable apostrophe after it", u"ΑΣ'", u"ας'"},
      {"case-ignorable apostrophe then a letter", u"ΑΣ'Α", u"ασ'α"},
      {"combining accent before it", u"Α\u0301Σ", u"α\u0301ς"},
      {"full-width letter before it", u"ＡΣ", u"ａς"},
      {"digit before it", u"1Σ", u"1σ"},
  };
  for (const auto& c : cases) EXPECT_EQ(StrLower(c.text), c.lower) << c.name;
}

TEST(Utf8, DecodingReplacesEachMaximalIllFormedPartOnce) {
  const struct {
    const char* name;
    std::string bytes;
    std::u16string text;
  } cases[] = {
      {"ascii and NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"two, three and four bytes", "\xC3\xA9\xE5\x9B\xB3\xF0\x9F\x98\x80", u"é図\U0001F600"},
      {"lone continuation byte", "a\x80z", u"a\uFFFDz"},
      {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut three-byte sequence", "\xE5\x9B", u"\uFFFD"},
      {"cut four-byte sequence before a letter", "\xF0\x9F\x98z", u"\uFFFDz"},
      {"bytes that never occur", "\xF5\xFE\xFF", u"\uFFFD\uFFFD\uFFFD"},
      {"Shift-JIS bytes", "\x90\x7D\x96\xCA", u"\uFFFD}\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.text) << c.name;
}

TEST(Utf8, EncodingWritesPairsWholeAndLoneSurrogatesAsReplacement) {
  const struct {
    const char* name;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"ascii", u"SFC", "SFC"},
      {"two and three bytes", u"é図", "\xC3\xA9\xE5\x9B\xB3"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"lone high surrogate", u"a\xD83D", "a\xEF\xBF\xBD"},
      {"lone low surrogate", u"\xDE00z", "\xEF\xBF\xBDz"},
      {"empty", u"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeUtf8(c.text), c.bytes) << c.name;
}

}  // namespace
}  // namespace tesmar
