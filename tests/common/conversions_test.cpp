#include "common/conversions.h"

#include <gtest/gtest.h>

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
