/*
 * Checks the number readers and writers. StrToIntZero and StrToFloatZero give 0 for any text that
 * is not a plain ASCII decimal: leading blanks and tabs are allowed, trailing ones are not, and
 * values out of range also give 0. Each reader is compared with a reference that copies the text
 * to a narrow string and uses std::from_chars. The comparison uses fixed tables at the edges of
 * the direct reading and hundreds of thousands of random texts, compared bit for bit so that
 * signed zeros must agree. FloatToFixed, IntToText and StrToBoolean are checked against fixed
 * cases.
 */
#include "common/conversions.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tesmar {
namespace {

TEST(StrToIntZero, AcceptsOnlyWholeDecimalIntegers) {
  struct Case {
    std::u16string in;
    int32_t out;
  } cases[] = {
      {u"42", 42},   {u"-7", -7},         {u"  12", 12},         {u"+3", 3},
      {u"12a", 0},   {u"", 0},            {u"1.0", 0},           {u"12 ", 0},
      {u"-", 0},     {u"2147483647", 2147483647}, {u"2147483648", 0}, {u"１２", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntZero(c.in), c.out);
}

TEST(StrToFloatZero, DecimalPointAndExponentOnly) {
  struct Case {
    std::u16string in;
    double out;
  } cases[] = {
      {u"2E3", 2000}, {u"1.5", 1.5},  {u" -0.25", -0.25}, {u"1,5", 0},  {u"", 0},
      {u"1e999", 0},  {u"inf", 0},    {u"nan", 0},        {u"0x10", 0}, {u"3 ", 0},
      {u".5", 0.5},   {u"1e-3", 0.001}, {u"+-3", 0},      {u"--3", 0},  {u"+2.5", 2.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(StrToFloatZero(c.in), c.out);
}

// The straightforward readings: the text copied to a narrow string, then the
// same rules. The converters keep short texts on the stack instead.
bool ReferenceAscii(std::u16string_view s, std::string& out) {
  for (char16_t c : s) {
    // Any character above 0x7F makes the whole text read as 0.
    if (c > 0x7F) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

int32_t ReferenceIntZero(std::u16string_view s) {
  std::string ascii;
  if (!ReferenceAscii(s, ascii)) return 0;
  const std::size_t first = ascii.find_first_not_of(" \t");
  std::string text = first == std::string::npos ? std::string() : ascii.substr(first);
  bool negative = false;
  // std::from_chars rejects '+', so the sign is taken off here; the digit check then keeps "+-1"
  // out, which from_chars would read as -1.
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.erase(0, 1);
  }
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used, so "12a" gives 0; more digits than int64 can hold give an error,
  // and so 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  if (negative) value = -value;
  // The range check comes after the sign: "-2147483648" reads as 2147483648 in int64, is negated,
  // and fits as the int32 minimum.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(value);
}

double ReferenceFloatZero(std::u16string_view s) {
  std::string ascii;
  if (!ReferenceAscii(s, ascii)) return 0.0;
  const std::size_t first = ascii.find_first_not_of(" \t");
  std::string text = first == std::string::npos ? std::string() : ascii.substr(first);
  // One '+' is removed, since std::from_chars does not take it; another sign right after it gives
  // 0.
  if (!text.empty() && text[0] == '+') {
    text.erase(0, 1);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return 0.0;
  }
  // Allowing only these characters keeps out "inf" and "nan", which std::from_chars would
  // otherwise read.
  if (text.find_first_not_of("0123456789.-+eE") != std::string::npos) return 0.0;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return 0.0;
  return value;
}

// Random number-like texts, short and longer than any stack copy, with signs,
// blanks, exponents, stray letters and characters beyond ASCII.
TEST(NumberText, ReadingsAgreeWithStraightforwardCopies) {
  // The Arabic-Indic and full-width digits must read as 0. The long zeros and the many-digit pi
  // make texts longer than a short stack copy.
  const std::u16string_view pieces[] = {u"0", u"7", u"123", u"9999999999", u".", u"-", u"+",
                                        u"e", u"E", u" ", u"\t", u"x", u"\u0661", u"\uFF11",
                                        u"00000000000000000000", u"3.14159265358979323846"};
  std::mt19937 rng(14);
  for (int i = 0; i < 200000; ++i) {
    std::u16string s;
    // Every tenth text has up to 39 pieces; the others have up to 7.
    const int n = static_cast<int>(rng() % (i % 10 == 0 ? 40 : 8));
    for (int j = 0; j < n; ++j) s += pieces[rng() % std::size(pieces)];
    ASSERT_EQ(StrToIntZero(s), ReferenceIntZero(s)) << i;
    const double fast = StrToFloatZero(s);
    const double reference = ReferenceFloatZero(s);
    // memcmp compares the bit patterns, so 0.0 and -0.0 count as different.
    ASSERT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0)
        << i << " " << fast << " " << reference;
  }
}

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Plain decimals are read straight from the text; near the limits of that
// reading (digits, decimals, the 2^53 mantissa) and just beyond them the
// value must still be the one from_chars gives.
TEST(NumberText, PlainDecimalsAtTheLimitsOfTheDirectReading) {
  // Texts around 15 to 17 significant digits and around 2^53 (9007199254740992), where a direct
  // reading and from_chars could round differently.
  const std::u16string_view texts[] = {
      u"0", u"-0", u"+0", u"-0.0", u"0.", u"-.5", u".5", u"5.", u".", u"-.", u"+.", u"-", u"",
      u"0.1", u"0.3", u"-2.675", u"1234.567890", u"  -9145.383669", u"\t12277.537116",
      u"123456789012345", u"1234567890.12345", u"0.123456789012345",       // 15 digits
      u"1234567890123456", u"1234567890.123456", u"0.1234567890123456",    // 16
      u"12345678901234567", u"1234567890.1234567", u"0.12345678901234567", // 17
      u"9007199254740992", u"9007199254740993", u"9007199254740991",       // 2^53 and beside it
      u"900719925474099.3", u"90071992547409.93", u"9007199254740993.0",
      u"1234567890123456789", u"12345678901234567890", u"99999999999999999999.5",
      u"0.0000000000000000000001", u"0.00000000000000000000001",           // 22 and 23 decimals
      u"1.0000000000000000000000", u"0000000000000000000001.5",
      u"1e5", u"1.5E-3", u"-2.5e+2", u"1.5 ", u"1..5", u"1.5.", u"--1.5", u"+-1.5", u"-+1.5",
      u"1,5", u"\uFF11.5", u"1.\uFF15", u"\u00A01.5", u"0x1p3", u"inf", u"-nan",
  };
  for (std::u16string_view text : texts) {
    const double value = StrToFloatZero(text);
    const double reference = ReferenceFloatZero(text);
    EXPECT_TRUE(SameDouble(value, reference))
        << std::string(text.begin(), text.end()) << ": " << value << " " << reference;
  }
  // A negative zero keeps its sign.
  EXPECT_TRUE(std::signbit(StrToFloatZero(u"-0.0")));
  EXPECT_EQ(StrToFloatZero(u"0.1"), 0.1);
  EXPECT_EQ(StrToFloatZero(u"-1234.567890"), -1234.56789);
}

// Random decimals of 1 to 24 digits with the point anywhere or nowhere, a
// sign, leading blanks and now and then an exponent or a stray character.
TEST(NumberText, RandomDecimalsAgreeWithFromChars) {
  std::mt19937_64 rng(2024);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  for (int i = 0; i < 300000; ++i) {
    // A quarter of the texts start with 0 to 2 blanks or tabs.
    std::u16string s(pick(4) == 0 ? pick(3) : 0, pick(2) == 0 ? u' ' : u'\t');
    // The two '\0' entries mean that half the texts get no sign; the '\0' is removed again below.
    s += std::u16string_view(u"\0\0-+", 4).substr(pick(4), 1);
    if (s.back() == u'\0') s.pop_back();
    // One text in four gets 1 to 24 digits, beyond the 17 that the others get at most.
    const std::size_t digits = 1 + pick(i % 4 == 0 ? 24 : 17);
    // A point index equal to the digit count puts the point last; a higher index means no point at
    // all.
    const std::size_t point = pick(digits + 3);  // beyond the digits: no point
    for (std::size_t d = 0; d < digits; ++d) {
      if (d == point) s += u'.';
      s += static_cast<char16_t>(u'0' + pick(10));
    }
    if (point == digits) s += u'.';
    if (pick(20) == 0) s.append({u'e', static_cast<char16_t>(u'0' + pick(10))});
    // One text in 50 gets a stray letter, point, minus or full-width zero inserted at any
    // position.
    if (pick(50) == 0) s.insert(pick(s.size() + 1), 1, u"x.-\uFF10"[pick(4)]);
    const double value = StrToFloatZero(s);
    const double reference = ReferenceFloatZero(s);
    ASSERT_TRUE(SameDouble(value, reference))
        << i << " " << std::string(s.begin(), s.end()) << ": " << value << " " << reference;
  }
}

// Integers read straight from the text up to nine digits; longer ones, up to
// and beyond the 32-bit range, as before.
TEST(NumberText, IntegersOfEveryLengthAgreeWithFromChars) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    // An optional leading blank, then half of the texts get no sign.
    std::u16string s(rng() % 3 == 0 ? 1 : 0, u' ');
    s += std::u16string_view(u"  -+", 4).substr(rng() % 4, 1);
    if (s.back() == u' ') s.pop_back();
    const std::size_t digits = 1 + rng() % 12;
    for (std::size_t d = 0; d < digits; ++d) s += static_cast<char16_t>(u'0' + rng() % 10);
    // One text in 40 ends in ".0", which must read as 0.
    if (rng() % 40 == 0) s += u".0";
    ASSERT_EQ(StrToIntZero(s), ReferenceIntZero(s)) << std::string(s.begin(), s.end());
  }
  // The largest nine-digit values, one leading zero making ten digits, the int32 minimum and one
  // past it, and stray sign and blank cases.
  for (std::u16string_view text : {u"999999999", u"-999999999", u"0000000001", u"-2147483648",
                                   u"-2147483649", u"+-1", u"-+1", u" -", u"\t7"})
    EXPECT_EQ(StrToIntZero(text), ReferenceIntZero(text)) << std::string(text.begin(), text.end());
}

TEST(NumberText, FixedDecimalsWithPoint) {
  EXPECT_EQ(FloatToFixed(2, 12.3), u"12.30");
  EXPECT_EQ(FloatToFixed(4, 0.5), u"0.5000");
  // -1.005 is stored just above -1.005 in magnitude terms below the half, so it rounds to -1.00
  // rather than -1.01.
  EXPECT_EQ(FloatToFixed(2, -1.005), u"-1.00");  // binary value is just below the half
  EXPECT_EQ(IntToText(-15), u"-15");
}

TEST(StrToBoolean, SpellingsOfTrue) {
  // Besides "TRUE" and "1", the full-width 1, ○, 真 and 正, and the prefixes "t" and "Tr" all count
  // as true.
  for (auto s : {u"TRUE", u"true", u"ON", u"○", u"１", u"t", u"Tr", u"1", u"真", u"正"})
    EXPECT_TRUE(StrToBoolean(s));
  // "TRUE " with a trailing blank, "-1", "2" and "yes" count as false, as does the empty text.
  for (auto s : {u"2", u"yes", u"-1", u"", u"0", u"TRUE "}) EXPECT_FALSE(StrToBoolean(s));
}

}  // namespace
}  // namespace tesmar
