// Whole conversions of fills and hatchings: the lines the written file holds,
// read back strictly.
#include <cmath>

#include "common/geometry.h"
#include "conversion_fixture.h"

namespace tesmar {
namespace {

// Outer boundary 100..200 x 100..150, visible in colour 4; a hole 140..160 x
// 120..130, invisible; a fill in colour 2 and a vertical hatching in colour 3.
std::vector<std::u16string> FilledArea() {
  return {
      u"polyline_feature('1','1','1','1','5','(100,200,200,100,100)','(100,100,150,150,100)')",
      u"composite_curve_org_feature('4','1','1','1')",
      u"polyline_feature('1','1','1','1','5','(140,160,160,140,140)','(120,120,130,130,120)')",
      u"composite_curve_org_feature('4','1','1','0')",
      u"fill_area_style_colour_feature('1','2','1','1','(2)')",
      u"fill_area_style_hatching_feature('2','1','(3,2,1,0,0,2,90)','1','1','(2)')",
  };
}

size_t Count(const std::vector<TEntJwwLine>& lines, uint16_t color) {
  size_t n = 0;
  for (const auto& l : lines) n += l.att.nPenColor == color;
  return n;
}

TEST_F(Conversion, FillsAndHatchingsArriveAsClippedLines) {
  const auto lines = All<TEntJwwLine>(Convert(Drawing(FilledArea())));
  EXPECT_EQ(Count(lines, 104), 8u);  // the visible outer boundary, once per area
  // Fill: spacing 50 / 50 = 1, lines y = 101 .. 149, those through the hole in two.
  EXPECT_EQ(Count(lines, 102), 60u);
  // Hatching: x = 102 .. 198 every 2, those through the hole in two.
  EXPECT_EQ(Count(lines, 103), 60u);
  for (const auto& l : lines) {
    if (l.att.nPenColor == 104) continue;
    const double mx = (l.start_x + l.end_x) / 2 + kHalfA3X;
    const double my = (l.start_y + l.end_y) / 2 + kHalfA3Y;
    EXPECT_TRUE(mx > 100 && mx < 200 && my > 100 && my < 150) << mx << "," << my;
    EXPECT_FALSE(mx > 140 && mx < 160 && my > 120 && my < 130) << mx << "," << my;
    if (l.att.nPenColor == 102) {
      EXPECT_EQ(l.att.nPenStyle, 1);
      EXPECT_DOUBLE_EQ(l.start_y, l.end_y);
    } else {
      EXPECT_EQ(l.att.nPenStyle, 32);
      EXPECT_NEAR(l.start_x, l.end_x, 1e-9);
    }
    EXPECT_EQ(l.att.nLayer, l.att.nPenColor == 102 ? 1 : 2);
  }
}

TEST_F(Conversion, SettingsLeaveFillsOrHatchingsOut) {
  SettingsFields noFills;
  noFills.cb4 = 0;
  auto lines = All<TEntJwwLine>(Convert(Drawing(FilledArea()), noFills));
  EXPECT_EQ(Count(lines, 102), 0u);
  EXPECT_EQ(Count(lines, 103), 60u);
  EXPECT_EQ(Count(lines, 104), 4u);
  SettingsFields noHatchings;
  noHatchings.ch3 = true;
  lines = All<TEntJwwLine>(Convert(Drawing(FilledArea()), noHatchings));
  EXPECT_EQ(Count(lines, 102), 60u);
  EXPECT_EQ(Count(lines, 103), 0u);
  EXPECT_EQ(Count(lines, 104), 4u);
}

// The real drawing's sheet holds one hatching of three 45-degree patterns,
// spacing 3, bounded by an invisible composite curve.
TEST_F(Conversion, RealSampleHatchingArrives) {
  const fs::path sample = fs::path(TESMAR_SAMPLES) / "D0LS004Z.SFC";
  if (!fs::exists(sample)) GTEST_SKIP() << "no sample drawing at " << sample;
  const fs::path input = dir_ / "in" / "D0LS004Z.SFC";
  Write(input, Read(sample));
  const RunResult r = Run({input.string(), (dir_ / "out" / "d.jww").string()});
  ASSERT_EQ(r.status, 0);
  const JwwReadResult read = ReadJwwFile(Read(dir_ / "out" / "d.jww"));
  ASSERT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
  size_t hatchLines = 0;
  for (const auto& l : All<TEntJwwLine>(read.contents)) {
    const double dx = l.end_x - l.start_x, dy = l.end_y - l.start_y;
    if (std::fabs(std::fabs(dx) - std::fabs(dy)) > 1e-6 * std::hypot(dx, dy)) continue;
    if (l.att.nPenColor != 102 || l.att.nPenStyle != 31) continue;
    ++hatchLines;
    // Within the boundary's box (377.5 .. 422.5 x 453.9 .. 500.9), shifted to the
    // centre of the A1 sheet.
    const double mx = (l.start_x + l.end_x) / 2, my = (l.start_y + l.end_y) / 2;
    EXPECT_GE(mx, 377.49 - 841.0 / 2) << mx;
    EXPECT_LE(mx, 422.51 - 841.0 / 2) << mx;
    EXPECT_GE(my, 453.85 - 594.0 / 2) << my;
    EXPECT_LE(my, 500.87 - 594.0 / 2) << my;
  }
  // Three families of lines 3 apart across a boundary about 45 x 47 mm.
  EXPECT_EQ(hatchLines, 103u);
}

// A drawing of 2 KB: eight hatchings of one square 999 m wide at 1 mm
// spacing, each just under the limit of lines per pattern. Together they
// would make eight million lines; the conversion fails at the budget of one
// conversion instead, saying which budget and by how much, and writes nothing.
TEST_F(Conversion, HatchingsPastTheEntityBudgetFailTheConversion) {
  std::vector<std::u16string> features = {
      u"polyline_feature('1','1','1','1','5','(0,999000,999000,0,0)','(0,0,999000,999000,0)')",
      u"composite_curve_org_feature('4','1','1','0')",
  };
  for (int k = 0; k < 8; ++k)
    features.push_back(
        u"fill_area_style_hatching_feature('2','1','(3,2,1,0,0,1,90)','1','0','()')");
  const std::string drawing = EncodeShiftJis(Drawing(features));
  ASSERT_LT(drawing.size(), 2500u);
  WriteSettings({});
  const fs::path input = dir_ / "in" / "amplifier.sfc";
  const fs::path output = dir_ / "out" / "amplifier.jww";
  Write(input, drawing);
  const RunResult r = Run({input.string(), output.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fs::exists(output));
  EXPECT_NE(r.errors.find("past the budget of 7,500,000 entities"), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace tesmar
