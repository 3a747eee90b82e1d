// Terminator detection, splitting into lines, decoding and line keys.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <span>

#include "common/strings.h"
#include "common/text_codec.h"
#include "sfc_test_support.h"
#include "sxf/sfc_line_keys.h"
#include "sxf/sfc_line_splitter.h"

namespace tesmar {
namespace {

using testing::Sjis;

std::string Escaped(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c == u'\r' ? "CR " : c == u'\n' ? "LF " : std::string(1, char(c));
  return out;
}

TEST(SfcLines, TerminatorDetection) {
  const struct {
    std::u16string_view head;
    std::u16string_view terminator;
  } cases[] = {
      {u"a\r\nb\r\n", u"\r\n"},
      {u"a\r\nb\r\n\nc", u"\r\n\n"},        // CR LF LF anywhere wins
      {u"a\r\r\n\nb", u"\r\r\n\n"},
      {u"a\r\r\nb", u"\r\r\n"},
      {u"a\rb\rc", u"\r"},
      {u"a\nb", u"\n"},
      {u"a\n\rb", u"\n\r"},
      {u"\r\nabc\r\n\r\ndef", u"\n\r"},     // CR LF at the start does not count
      {u"\r\nabc\r\ndef", u"\n"},
      {u"\nabc", u""},
      {u"no terminator", u""},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Escaped(DetectLineTerminator(c.head)), Escaped(c.terminator)) << Escaped(c.head);
  }
}

std::vector<std::u16string> Split(std::string_view terminator,
                                  std::initializer_list<std::string_view> blocks, int code = 0) {
  TSXFLineBuffer lines;
  SfcLineSplitter splitter(terminator, code, lines);
  for (std::string_view block : blocks) splitter.AddBlock(block);
  std::vector<std::u16string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) out.emplace_back(lines[i]);
  return out;
}

TEST(SfcLines, SplittingIsIndependentOfBlockBoundaries) {
  const std::string text = "ab\r\n\r\ncd\r\ne\r\nf";
  const std::vector<std::u16string> expected = {u"ab", u"", u"cd", u"e"};
  for (std::size_t cut1 = 0; cut1 <= text.size(); ++cut1) {
    for (std::size_t cut2 = cut1; cut2 <= text.size(); ++cut2) {
      const std::string_view t(text);
      EXPECT_EQ(Split("\r\n", {t.substr(0, cut1), t.substr(cut1, cut2 - cut1), t.substr(cut2)}),
                expected)
          << cut1 << "," << cut2;
    }
  }
}

TEST(SfcLines, SplittingEdgeCases) {
  // A NUL ends the data of its block; the next block continues the line.
  EXPECT_EQ(Split("\r\n", {std::string_view("ab\0cd\r\n", 7), "ef\r\n"}),
            (std::vector<std::u16string>{u"abef"}));
  // Bytes after the last terminator are dropped; an empty terminator cuts nothing.
  EXPECT_EQ(Split("\n", {"a\nb"}), (std::vector<std::u16string>{u"a"}));
  EXPECT_TRUE(Split("", {"a\nb\n"}).empty());
  // Split only at CR LF LF: the CR LF inside a piece goes with the control characters.
  EXPECT_EQ(Split("\r\n\n", {"L1\r\n\nL2\r\nL3\r\n\n"}),
            (std::vector<std::u16string>{u"L1", u"L2L3"}));
  // With LF as terminator the CR before it is removed as a control character.
  EXPECT_EQ(Split("\n", {"a\r\nb\r\n"}), (std::vector<std::u16string>{u"a", u"b"}));
}

// The straightforward splitting: every block up to its NUL joined into one
// text, cut at each terminator found from the start of the line on.
std::vector<std::u16string> ReferenceSplit(std::string_view terminator,
                                           const std::vector<std::string>& blocks) {
  std::string joined;
  for (const std::string& block : blocks) joined += block.substr(0, block.find('\0'));
  std::vector<std::u16string> out;
  if (terminator.empty()) return out;
  for (std::size_t start = 0, end; (end = joined.find(terminator, start)) != std::string::npos;
       start = end + terminator.size()) {
    out.push_back(DecodeSfcLine(std::string_view(joined).substr(start, end - start), 0));
  }
  return out;
}

// Short random texts of CR, LF, NUL and letters in blocks of 0 to 6 bytes, so
// that terminators of up to four bytes straddle one or more block boundaries.
TEST(SfcLines, SplittingAgreesWithSplittingTheJoinedText) {
  const std::string_view terminators[] = {"\r\r\n\n", "\r\r\n", "\r\n\n", "\r\n",
                                          "\n\r",     "\r",     "\n",     ""};
  const char alphabet[] = {'\r', '\n', '\r', '\n', 'a', 'b', '\0', '\x80'};
  std::mt19937 rng(31);
  for (int i = 0; i < 20000; ++i) {
    std::vector<std::string> blocks(rng() % 8);
    for (std::string& block : blocks) {
      block.resize(rng() % 7);
      for (char& c : block) c = alphabet[rng() % std::size(alphabet)];
    }
    for (std::string_view terminator : terminators) {
      TSXFLineBuffer lines;
      SfcLineSplitter splitter(terminator, 0, lines);
      for (const std::string& block : blocks) splitter.AddBlock(block);
      std::vector<std::u16string> got;
      for (std::size_t j = 0; j < lines.size(); ++j) got.emplace_back(lines[j]);
      ASSERT_EQ(got, ReferenceSplit(terminator, blocks)) << i << " " << Escaped(
          std::u16string(terminator.begin(), terminator.end()));
    }
  }
}

// The buffer notes each line's kind as the line is added, whichever way.
TEST(SfcLines, BufferKeepsTheKindOfEveryLine) {
  TSXFLineBuffer lines;
  SfcLineSplitter splitter("\r\n", 0, lines);
  splitter.AddBlock("ISO-10303-21;\r\n /*sxf3 \r\n#1=a(\r\n\r\nSXF3.1*/\r\n \t \r\nendsec;\r\n");
  lines.push_back(u"DATA;");
  lines.push_back(u"header ;");
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines.kind(i), ClassifySfcLine(lines[i])) << i;
  EXPECT_EQ(lines.kind(1), SfcLineKind::kBlockOpen);
  EXPECT_EQ(lines.kind(6), SfcLineKind::kEndSec);
  lines.clear();
  lines.push_back(u"SXF*/");
  EXPECT_EQ(lines.kind(0), SfcLineKind::kBlockClose);
}

// Text given back is lost only in the whole pages inside the range asked for;
// the text on either side, in the pages the range only touches, stays.
TEST(SfcLines, DiscardedTextIsOnlyWholePagesInsideTheRange) {
  constexpr std::size_t kPage = LargeBufferAllocator<char16_t>::kHugePage / sizeof(char16_t);
  const std::u16string line(1000, u'x');
  TSXFLineBuffer lines;
  lines.reserve_text(5 * kPage);
  while (lines.size() * line.size() < 4 * kPage) lines.push_back(line);
  const std::u16string_view all(lines[0].data(), lines.size() * line.size());
  ASSERT_TRUE(lines.HoldsText(all));
  EXPECT_FALSE(lines.HoldsText(line));

  const char16_t* from = all.data() + 10;
  // Less than a whole page: nothing is given back, the next call starts at from.
  EXPECT_EQ(lines.DiscardText(from, from + kPage / 2), from);
  EXPECT_EQ(lines.DiscardText(from, from), from);
  const char16_t* to = all.data() + all.size() - 10;
  const char16_t* end = lines.DiscardText(from, to);
  ASSERT_GE(end, from);
  ASSERT_LE(end, to);
  auto at = [&](const char16_t* p) { return static_cast<std::size_t>(p - all.data()); };
  const std::size_t kept = all.find_first_not_of(u'x');
  if (end == from) GTEST_SKIP() << "this system keeps the pages";
  EXPECT_GE(kept, at(from));
  EXPECT_EQ(all.find_first_not_of(u'x', at(end)), std::u16string_view::npos);
  EXPECT_EQ(all.find_last_not_of(u'x'), at(end) - 1);
  EXPECT_GE(at(end) - kept, kPage);  // at least a page lies between
}

// Lines taken over from a second buffer follow the first's, and text given
// back from one part to the next never reaches beyond the first part's text.
TEST(SfcLines, LinesOfTwoPartsReadAsOne) {
  constexpr std::size_t kPage = LargeBufferAllocator<char16_t>::kHugePage / sizeof(char16_t);
  const std::u16string first(1000, u'a'), second(1000, u'b');
  TSXFLineBuffer lines, later;
  lines.reserve_text(4 * kPage);
  later.reserve_text(4 * kPage);
  while (lines.size() * first.size() < 3 * kPage) lines.push_back(first);
  const std::size_t firstLines = lines.size();
  later.push_back(u"SXF*/");
  while (later.size() * second.size() < 3 * kPage) later.push_back(second);
  const std::u16string_view firstText(lines[0].data(), firstLines * first.size());
  const std::u16string_view laterText(later[1].data(), (later.size() - 1) * second.size());
  lines.AppendLines(std::move(later));
  lines.push_back(u"last");

  ASSERT_EQ(lines.size(), firstLines + 1 + laterText.size() / second.size() + 1);
  EXPECT_EQ(lines[firstLines - 1], first);
  EXPECT_EQ(lines[firstLines], u"SXF*/");
  EXPECT_EQ(lines.kind(firstLines), SfcLineKind::kBlockClose);
  EXPECT_EQ(lines[firstLines + 1], second);
  EXPECT_EQ(lines[lines.size() - 1], u"last");
  EXPECT_TRUE(lines.HoldsText(firstText));
  EXPECT_TRUE(lines.HoldsText(laterText));
  EXPECT_FALSE(lines.HoldsText(first));

  const char16_t* to = laterText.data() + 10;
  EXPECT_EQ(lines.DiscardText(first.data(), to), first.data());  // not the lines' text
  EXPECT_EQ(lines.DiscardText(firstText.data() + 5, to), to);
  EXPECT_EQ(laterText.find_first_not_of(u'b'), std::u16string_view::npos);
  if (firstText.find_first_not_of(u'a') == std::u16string_view::npos)
    GTEST_SKIP() << "this system keeps the pages";
  EXPECT_EQ(firstText.find_last_not_of(u'a') / kPage, (firstText.size() - 1) / kPage - 1)
      << "all but the last, partly filled page of the first part given back";
  const char16_t* end = lines.DiscardText(to, laterText.data() + laterText.size());
  EXPECT_GT(end, to);
  const auto given = static_cast<std::size_t>(to - laterText.data());
  EXPECT_GE(laterText.find_first_not_of(u'b'), given);  // from the page after `to` on
  EXPECT_LT(laterText.find_first_not_of(u'b'), given + kPage);
}

TEST(SfcLines, DecodingAndCleaning) {
  const struct {
    std::string bytes;
    int code;
    std::u16string text;
  } cases[] = {
      {Sjis("図面\tA"), 0, u"図面A"},            // tabs go with the control characters
      {"\x1b[x\x7f", 0, u"[x\x7f"},
      {"\xe5\x9b\xb3\xe9\x9d\xa2", 1, u"図面"},  // UTF-8
      {"a\xe0\xb8\x81z", 1, u"a?z"},             // not in Shift-JIS: its replacement
      {"\xef\xbd\x81", 1, u"ａ"},
      {Sjis(" 　 "), 0, u""},                    // blanks only: empty line
      {"  x ", 0, u"  x "},
      {" \t\x01 ", 0, u""},                      // blanks and control characters only
      {"\x01" "a\x02", 1, u"a"},
      {Sjis("図面 ") + "\x82", 0, u"図面 \u30FB"},  // a lone lead byte at the end
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeSfcLine(c.bytes, c.code), c.text) << c.bytes;
}

// The straightforward decoding of a line: the whole line through the code
// page, control characters removed, blanks only made empty.
std::u16string ReferenceSfcLine(std::string_view bytes, int code) {
  std::u16string text =
      code == 0 ? DecodeShiftJis(bytes) : DecodeShiftJis(EncodeShiftJis(DecodeUtf8(bytes)));
  std::erase_if(text, [](char16_t c) { return c < u' '; });
  if (StrNoBlank(text).empty()) text.clear();
  return text;
}

TEST(SfcLines, DecodingAgreesWithWholeLineDecoding) {
  const std::string pieces[] = {"line_feature(", "'1.5'", " ", "\t", "\r", "\x01", "\x1f",
                                "\x7f", "\x20\x20", Sjis("図"), Sjis("　"), "\xe5\x9b\xb3",
                                "\xe3\x80\x80", "\x80", "\xff", "\xa0", "z"};
  std::mt19937 rng(23);
  for (int i = 0; i < 50000; ++i) {
    std::string bytes;
    const int n = static_cast<int>(rng() % 10);
    for (int j = 0; j < n; ++j) bytes += pieces[rng() % std::size(pieces)];
    for (int code : {0, 1}) {
      // Appended after an earlier line, which must stay as it was.
      SfcLineText text(u"#1=");
      AppendSfcLine(bytes, code, text);
      ASSERT_EQ(std::u16string(text.data(), text.size()), u"#1=" + ReferenceSfcLine(bytes, code))
          << i << " code " << code;
    }
  }
}

// Code page 932 and UTF-8 both map 0x01..0x7F onto U+0001..U+007F.
TEST(SfcLines, AsciiDecodesToItself) {
  for (int b = 1; b < 0x80; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::u16string expected = b <= 0x20 ? u"" : std::u16string(1, static_cast<char16_t>(b));
    EXPECT_EQ(DecodeSfcLine(byte, 0), expected) << b;
    EXPECT_EQ(DecodeSfcLine(byte, 1), expected) << b;
  }
}

TEST(SfcLines, LineKeys) {
  const struct {
    std::u16string_view line;
    SfcLineKind kind;
  } cases[] = {
      {u"/*SXF", SfcLineKind::kBlockOpen},
      {u" / * s x f ", SfcLineKind::kBlockOpen},
      {u"/*SXF3", SfcLineKind::kBlockOpen},
      {u"/*sxf3.1", SfcLineKind::kBlockOpen},
      {u"SXF*/", SfcLineKind::kBlockClose},
      {u"sxf3*/", SfcLineKind::kBlockClose},
      {u"SXF3.1*/", SfcLineKind::kBlockClose},
      {u"\u3000SXF3.1*/\u3000", SfcLineKind::kBlockClose},
      {u"/*SXF4", SfcLineKind::kOther},
      {u"/*SXF #1", SfcLineKind::kOther},  // a marker followed by anything is none
      {u"/*\u017Fxf", SfcLineKind::kBlockOpen},  // linguistic upper case of the long s
      {u"/*\uFF33\uFF38\uFF26", SfcLineKind::kOther},  // full-width letters stay full-width
      {u"data ;", SfcLineKind::kData},
      {u"EndSec;", SfcLineKind::kEndSec},
      {u"header;", SfcLineKind::kHeader},
      {u"iso-10303-21;", SfcLineKind::kIso},
      {u"", SfcLineKind::kEmpty},
      {u" \u3000 ", SfcLineKind::kEmpty},
      {u"#10 = line_feature('1')", SfcLineKind::kOther},
      {u"\u017Fxf*/", SfcLineKind::kBlockClose},   // upper case of the first character
      {u"\u0131so-10303-21;", SfcLineKind::kIso},  // the dotless i becomes "I"
      {u"#/*SXF", SfcLineKind::kOther},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifySfcLine(c.line), c.kind) << EncodeUtf8(c.line);
  }
}

// The kind as the key of the line shows it, compared on random lines of
// marker pieces, blanks and characters whose upper case is a marker letter.
TEST(SfcLines, LineKindsAgreeWithLineKeys) {
  const std::u16string_view markers[] = {u"ISO-10303-21;", u"HEADER;", u"DATA;", u"ENDSEC;",
                                         u"/*SXF",         u"/*SXF3",  u"/*SXF3.1", u"SXF*/",
                                         u"SXF3*/",        u"SXF3.1*/"};
  const SfcLineKind kinds[] = {SfcLineKind::kIso,       SfcLineKind::kHeader,
                               SfcLineKind::kData,      SfcLineKind::kEndSec,
                               SfcLineKind::kBlockOpen, SfcLineKind::kBlockOpen,
                               SfcLineKind::kBlockOpen, SfcLineKind::kBlockClose,
                               SfcLineKind::kBlockClose, SfcLineKind::kBlockClose};
  const auto reference = [&](std::u16string_view line) {
    const std::u16string key = SfcLineKey(line);
    if (key.empty()) return SfcLineKind::kEmpty;
    for (std::size_t i = 0; i < std::size(markers); ++i)
      if (key == markers[i]) return kinds[i];
    return SfcLineKind::kOther;
  };
  const std::u16string_view pieces[] = {u"/*", u"sxf", u"SXF", u"3", u".1", u"*/", u" ",
                                        u"\u3000", u"\u017F", u"\u0131", u"#", u"d", u"ata;",
                                        u"endsec;", u"header;", u"iso-10303-21;", u"x", u"\t"};
  std::mt19937 rng(5);
  for (int i = 0; i < 50000; ++i) {
    std::u16string line;
    const int n = static_cast<int>(rng() % 6);
    for (int j = 0; j < n; ++j) line += pieces[rng() % std::size(pieces)];
    ASSERT_EQ(ClassifySfcLine(line), reference(line)) << EncodeUtf8(line);
  }
}

TEST(SfcLines, HeaderStatementEnd) {
  EXPECT_TRUE(EndsHeaderStatement(u"FILE_SCHEMA(('X')) ; "));
  EXPECT_TRUE(EndsHeaderStatement(u");"));
  EXPECT_FALSE(EndsHeaderStatement(u"a);x"));
  EXPECT_FALSE(EndsHeaderStatement(u";"));
  EXPECT_FALSE(EndsHeaderStatement(u""));
}

// The keyword search as the statement's blank-free lower-cased text shows it.
std::size_t ReferenceFirstKeyword(std::u16string_view statement,
                                  std::span<const std::u16string_view> keywords) {
  const std::u16string key = StrLower(StrNoBlank(statement));
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    if (key.find(keywords[i]) != std::u16string::npos) return i;
  }
  return keywords.size();
}

constexpr std::u16string_view kKeywords[] = {
    u"point_marker_feature(", u"polyline_feature(", u"spline_feature(", u"line_feature(",
    u"ellipse_arc_feature(", u"circle_feature(", u"arc_feature(", u"ellipse_feature(",
    u"text_string_feature(", u"sfig_locate_feature(", u"linear_dim_feature(", u"k("};

TEST(SfcLines, KeywordSearch) {
  const struct {
    std::u16string_view statement;
    std::size_t found;
  } cases[] = {
      {u"line_feature('1')", 3},
      {u"polyline_feature('1')", 1},
      {u" Poly LINE_Feature\u3000('1')", 1},
      {u"text_string_feature('1',\\'line_feature(\\')", 3},
      {u"ellipse_arc_feature(", 4},
      {u"point_mar\u212Aer_feature(", 0},  // the Kelvin sign is a "k" in lower case
      {u"\u0130k(", 11},
      {u"line_feature", 12},
      {u"", 12},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindFirstKeyword(c.statement, kKeywords), c.found) << EncodeUtf8(c.statement);
  }
}

TEST(SfcLines, KeywordSearchAgreesWithLowerCasedText) {
  // Every character in places where it could complete or break a keyword.
  for (int c = 1; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::u16string ch(1, static_cast<char16_t>(c));
    for (const std::u16string& s : {u"point_mar" + ch + u"er_feature(", ch + u"line_feature(",
                                    u"line" + ch + u"_feature(", u"arc_feature" + ch + u"("}) {
      ASSERT_EQ(FindFirstKeyword(s, kKeywords), ReferenceFirstKeyword(s, kKeywords))
          << EncodeUtf8(s) << " " << c;
    }
  }
  // Random statements of keyword pieces, case changes, blanks and odd characters.
  const std::u16string_view pieces[] = {u"line", u"LINE", u"poly", u"_feature", u"_FEATURE",
                                        u"(", u"'", u" ", u"\u3000", u"\u212A", u"\u0130",
                                        u"arc", u"ellipse_", u"sp", u"\u03A3", u"ｌ", u"k"};
  std::mt19937 rng(7);
  for (int i = 0; i < 20000; ++i) {
    std::u16string s;
    const int n = static_cast<int>(rng() % 12);
    for (int j = 0; j < n; ++j) s += pieces[rng() % std::size(pieces)];
    ASSERT_EQ(FindFirstKeyword(s, kKeywords), ReferenceFirstKeyword(s, kKeywords))
        << EncodeUtf8(s);
  }
}

// Several tables searched in one walk: each gets what a search of it alone
// finds. The second table has shorter keywords, another last letter and "("
// alone, which lets every "(" through the first look.
TEST(SfcLines, KeywordSetsSearchEachTableAsAlone) {
  constexpr std::u16string_view kOthers[] = {u"layer_feature(", u"sp(", u"width_feature(",
                                             u"("};
  const SfcKeywordSet both({kKeywords, kOthers});
  const SfcKeywordSet firstTwo({std::span(kOthers).first(3), kKeywords});
  const std::u16string_view pieces[] = {u"line", u"layer", u"_feature", u"_FEATURE", u"(",
                                        u"'", u" ", u"sp", u"width", u"arc", u"poly", u"\u212A"};
  std::mt19937 rng(11);
  for (int i = 0; i < 20000; ++i) {
    std::u16string s;
    const int n = static_cast<int>(rng() % 12);
    for (int j = 0; j < n; ++j) s += pieces[rng() % std::size(pieces)];
    std::array<std::size_t, 2> found{};
    both.FindFirst(s, found);
    ASSERT_EQ(found[0], ReferenceFirstKeyword(s, kKeywords)) << EncodeUtf8(s);
    ASSERT_EQ(found[1], ReferenceFirstKeyword(s, kOthers)) << EncodeUtf8(s);
    firstTwo.FindFirst(s, found);
    ASSERT_EQ(found[0], ReferenceFirstKeyword(s, std::span(kOthers).first(3))) << EncodeUtf8(s);
    ASSERT_EQ(found[1], ReferenceFirstKeyword(s, kKeywords)) << EncodeUtf8(s);
  }
}

}  // namespace
}  // namespace tesmar
