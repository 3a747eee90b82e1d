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
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.erase(0, 1);
  }
  if (text.empty() || text[0] < '0' || text[0] > '9') return 0;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(value);
}

double ReferenceFloatZero(std::u16string_view s) {
  std::string ascii;
  if (!ReferenceAscii(s, ascii)) return 0.0;
  const std::size_t first = ascii.find_first_not_of(" \t");
  std::string text = first == std::string::npos ? std::string() : ascii.substr(first);
  if (!text.empty() && text[0] == '+') {
    text.erase(0, 1);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return 0.0;
  }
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
  const std::u16string_view pieces[] = {u"0", u"7", u"123", u"9999999999", u".", u"-", u"+",
                                        u"e", u"E", u" ", u"\t", u"x", u"\u0661", u"\uFF11",
                                        u"00000000000000000000", u"3.14159265358979323846"};
  std::mt19937 rng(14);
  for (int i = 0; i < 200000; ++i) {
    std::u16string s;
    const int n = static_cast<int>(rng() % (i % 10 == 0 ? 40 : 8));
    for (int j = 0; j < n; ++j) s += pieces[rng() % std::size(pieces)];
    ASSERT_EQ(StrToIntZero(s), ReferenceIntZero(s)) << i;
    const double fast = StrToFloatZero(s);
    const double reference = ReferenceFloatZero(s);
    ASSERT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0)
        << i << " " << fast << " " << reference;
  }
}

TEST(NumberText, FixedDecimalsWithPoint) {
  EXPECT_EQ(FloatToFixed(2, 12.3), u"12.30");
  EXPECT_EQ(FloatToFixed(4, 0.5), u"0.5000");
  EXPECT_EQ(FloatToFixed(2, -1.005), u"-1.00");  // binary value is just below the half
  EXPECT_EQ(IntToText(-15), u"-15");
}

TEST(StrToBoolean, SpellingsOfTrue) {
  for (auto s : {u"TRUE", u"true", u"ON", u"○", u"１", u"t", u"Tr", u"1", u"真", u"正"})
    EXPECT_TRUE(StrToBoolean(s));
  for (auto s : {u"2", u"yes", u"-1", u"", u"0", u"TRUE "}) EXPECT_FALSE(StrToBoolean(s));
}

}  // namespace
}  // namespace tesmar
