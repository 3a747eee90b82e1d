// The document's pen rules: colours and styles it cannot hold take the fallbacks.
#include "jww/pen_attributes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tesmar {
namespace {

TEST(PenAttributes, InvalidColoursAndStylesTakeTheFallbacks) {
  struct Case {
    int32_t color, style, outColor, outStyle;
  } cases[] = {
      {10, 62, 10, 62}, {0, 5, 1, 5},       {357, 5, 1, 5},  {5, 10, 5, 1},
      {5, 20, 5, 1},    {101, 31, 101, 31}, {100, 30, 1, 1}, {356, 19, 356, 19},
  };
  for (const auto& c : cases) {
    int32_t color = c.color, style = c.style;
    CheckPenColorStyle(color, style);
    EXPECT_EQ(color, c.outColor) << c.color;
    EXPECT_EQ(style, c.outStyle) << c.style;
  }
}

}  // namespace
}  // namespace tesmar
