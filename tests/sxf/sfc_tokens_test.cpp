// Token readers and number rules of feature parameters.
#include "sxf/sfc_tokens.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "common/text_codec.h"
#include "sxf/sfc_params.h"

namespace tesmar {
namespace {

std::string Utf8(std::u16string_view s) { return EncodeUtf8(s); }

struct TokenCase {
  std::u16string_view in;
  std::u16string_view token;
  std::u16string_view rest;
};

// Against the unit-by-unit search, with units whose bytes hold the one
// searched for (U+2828, U+0128, U+2800) beside it, from every start.
TEST(SfcTokens, FindAsciiCharAgreesWithFind) {
  const char16_t units[] = {u'(', u'\'', u'a', u'\u2828', u'\u0128', u'\u2800', u'\u2700',
                            u'\u3000', u'\'' + 0x100, u' '};
  std::mt19937 rng(41);
  for (int i = 0; i < 20000; ++i) {
    std::u16string s(rng() % 40, u' ');
    for (char16_t& c : s) c = units[rng() % std::size(units)];
    for (char c : {'(', '\''}) {
      for (std::size_t from = 0; from <= s.size() + 1; ++from) {
        const std::size_t expected = std::u16string_view(s).find(static_cast<char16_t>(c), from);
        ASSERT_EQ(FindAsciiChar(s, c, from), expected) << i << " from " << from;
      }
    }
  }
}

// The same for the two units of a backslash-apostrophe, with units whose
// bytes are a backslash (U+5C5C, U+015C) and backslashes in a row.
TEST(SfcTokens, FindEscapedQuoteAgreesWithFind) {
  const char16_t units[] = {u'\\', u'\'', u'a', u'\u5C5C', u'\u015C', u'\u5C00', u'\u2700'};
  std::mt19937 rng(43);
  for (int i = 0; i < 20000; ++i) {
    std::u16string s(rng() % 30, u' ');
    for (char16_t& c : s) c = units[rng() % std::size(units)];
    for (std::size_t from = 0; from <= s.size() + 1; ++from) {
      ASSERT_EQ(FindEscapedQuote(s, from), std::u16string_view(s).find(u"\\'", from))
          << i << " from " << from;
    }
  }
}

TEST(SfcTokens, GetQuotedStr) {
  const TokenCase cases[] = {
      {u"'12','3'", u"12", u"'3'"},
      {u"'12'", u"12", u""},
      {u"''", u"", u""},
      {u"x = '7' ,'8'", u"7", u",'8'"},  // the character after the closing apostrophe is skipped
      {u"no apostrophe", u"", u""},
      {u"'runs to the end", u"runs to the end", u""},
      {u"", u"", u""},
  };
  for (const TokenCase& c : cases) {
    std::u16string_view rest = c.in;
    EXPECT_EQ(Utf8(GetQuotedStr(rest)), Utf8(c.token)) << Utf8(c.in);
    EXPECT_EQ(Utf8(rest), Utf8(c.rest)) << Utf8(c.in);
  }
}

TEST(SfcTokens, GetEscapedStr) {
  const TokenCase cases[] = {
      {u"\\'red\\','1'", u"red", u"'1'"},             // without outer apostrophes
      {u"'\\'red\\'','1'", u"red", u",'1'"},          // with them
      {u"\\'\\','1'", u"", u"'1'"},                   // empty text
      {u"\\'it's\\'", u"it's", u""},                  // a lone apostrophe inside
      {u"'plain','1','2'", u"", u""},                 // plain apostrophes: nothing
      {u"\\'unterminated", u"unterminated", u""},
      {u"\\", u"", u""},
  };
  for (const TokenCase& c : cases) {
    std::u16string_view rest = c.in;
    EXPECT_EQ(Utf8(GetEscapedStr(rest)), Utf8(c.token)) << Utf8(c.in);
    EXPECT_EQ(Utf8(rest), Utf8(c.rest)) << Utf8(c.in);
  }
}

struct ListCase {
  std::u16string_view in;
  std::size_t maxItems;
  std::vector<std::u16string_view> items;
  std::u16string_view rest;
};

TEST(SfcTokens, GetValueListAndCount) {
  constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();
  const ListCase cases[] = {
      {u"'(1,2,3)','x'", kAll, {u"1", u"2", u"3"}, u"'x'"},
      {u"'()','x'", kAll, {}, u"'x'"},
      {u"'(1,,2)'", kAll, {u"1", u"", u"2"}, u""},
      {u"'(1,2,)'", kAll, {u"1", u"2"}, u""},  // an empty last item is not an item
      {u"'(,)'", kAll, {u""}, u""},
      {u"'( 1 , 2 )'", kAll, {u" 1 ", u" 2 "}, u""},  // items as written
      {u"'(1,(2,3),4)','x'", kAll, {u"1", u"(2", u"3"}, u"'x'"},  // no nesting
      {u"(1,2)','x'", kAll, {u"1", u"2"}, u"'x'"},  // "(" before any apostrophe
      {u"'(1,2", kAll, {u"1", u"2"}, u""},          // unbalanced
      {u"'(1,2)", kAll, {u"1", u"2"}, u""},         // no closing apostrophe
      {u"'12','3'", kAll, {}, u""},                 // no list at all
      {u"'(1,2,3)','x'", 2, {u"1", u"2"}, u"'x'"},  // surplus passed over
  };
  for (const ListCase& c : cases) {
    std::u16string_view rest = c.in;
    std::vector<std::u16string_view> items;
    GetValueList(rest, c.maxItems, items);
    EXPECT_EQ(items, c.items) << Utf8(c.in);
    EXPECT_EQ(Utf8(rest), Utf8(c.rest)) << Utf8(c.in);
    if (c.maxItems == kAll) {
      EXPECT_EQ(GetValueListCount(c.in), c.items.size()) << Utf8(c.in);
    }
  }
}

TEST(SfcTokens, GetHeaderListAndCount) {
  const ListCase cases[] = {
      {u"('A','','B'),'x'", 0, {u"A", u"B"}, u",'x'"},
      {u"('a)b','c'),'x'", 0, {u"a)b", u"c"}, u",'x'"},  // ")" inside apostrophes
      {u"(''),('Z')", 0, {}, u",('Z')"},
      {u"('A'", 0, {u"A"}, u""},
      {u"('A", 0, {}, u""},
  };
  for (const ListCase& c : cases) {
    std::u16string_view rest = c.in;
    std::vector<std::u16string_view> items;
    GetHeaderList(rest, items);
    EXPECT_EQ(items, c.items) << Utf8(c.in);
    EXPECT_EQ(Utf8(rest), Utf8(c.rest)) << Utf8(c.in);
    EXPECT_EQ(GetHeaderListCount(c.in), c.items.size()) << Utf8(c.in);
  }
}

TEST(SfcNumbers, IntegerParameters) {
  const struct {
    std::u16string_view in;
    int32_t value;
  } cases[] = {
      {u"'12'", 12}, {u"' 12'", 12}, {u"'-3'", -3},       {u"'12 '", 0},
      {u"'1.0'", 0}, {u"''", 0},     {u"'abc'", 0},       {u"'7x'", 0},
      {u"", 0},      {u"'99999999999'", 0},
  };
  for (const auto& c : cases) {
    SfcParamReader in(c.in);
    EXPECT_EQ(in.Int(), c.value) << Utf8(c.in);
  }
}

TEST(SfcNumbers, RealParameters) {
  const struct {
    std::u16string_view in;
    double value;
  } cases[] = {
      {u"'1.5'", 1.5}, {u"' 2.5'", 2.5}, {u"'2E3'", 2000}, {u"'-1e-2'", -0.01},
      {u"'1,5'", 0},   {u"'2.5 '", 0},   {u"'inf'", 0},    {u"'nan'", 0},
      {u"'1e999'", 0}, {u"''", 0},       {u"'0x10'", 0},
  };
  for (const auto& c : cases) {
    SfcParamReader in(c.in);
    EXPECT_EQ(in.Real(), c.value) << Utf8(c.in);
  }
}

TEST(SfcNumbers, ListsFillMissingItemsWithZeroAndStayBounded) {
  {
    SfcParamReader in(u"'(1.5,2.5)','(7)'");
    std::vector<double> xs;
    std::vector<int32_t> ids;
    in.RealList(3, xs);
    in.IntList(2, ids);
    EXPECT_EQ(xs, (std::vector<double>{1.5, 2.5, 0}));
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 0}));
  }
  {
    // A count far beyond the statement is held to its length.
    const std::u16string_view text = u"'2000000000','(1,2)'";
    SfcParamReader in(text);
    const int32_t count = in.Count();
    EXPECT_LE(count, static_cast<int32_t>(text.size()));
    std::vector<double> xs;
    in.RealList(count, xs);
    EXPECT_EQ(xs.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(xs[0], 1);
    EXPECT_EQ(xs[1], 2);
  }
  {
    SfcParamReader in(u"'-4'");
    EXPECT_EQ(in.Count(), 0);
  }
}

}  // namespace
}  // namespace tesmar
