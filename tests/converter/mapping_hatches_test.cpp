// Solid fills and line hatchings: spacings of the three fill modes, patterns
// of a hatching, boundary curves, and the settings that leave them out.
#include <cmath>
#include <set>

#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

constexpr int32_t kTop = -1;
constexpr double kShiftX = 210, kShiftY = 148.5;

class HatchMappingTest : public MappingTest {
 protected:
  // A composite curve: the rectangle as one polyline, visible or not.
  int32_t AddRect(double x1, double y1, double x2, double y2, int32_t dsp) {
    TSXFDataCurveDefField c;
    c.col = 5;
    c.ltp = 1;
    c.wid = 1;
    c.dsp = dsp;
    c.ePln.push_back(Polyline({x1, x2, x2, x1, x1}, {y1, y1, y2, y2, y1}));
    c.eNo.push_back({kEtpPolyline, 0});
    sxf.EntCrvDef.push_back(c);
    return static_cast<int32_t>(sxf.EntCrvDef.size());  // 1-based curve number
  }
  static TSXFDataHatch1Field Fill(int32_t oid, std::vector<int32_t> iid = {}) {
    TSXFDataHatch1Field f;
    f.lay = 1;
    f.col = 4;
    f.oid = oid;
    f.num = static_cast<int32_t>(iid.size());
    f.iid = std::move(iid);
    return f;
  }
  static TSXFDataHatch2Field Hatching(int32_t oid, std::vector<std::array<double, 4>> patterns) {
    TSXFDataHatch2Field h;
    h.lay = 1;
    h.oid = oid;
    h.hnm = static_cast<int32_t>(patterns.size());
    for (size_t k = 0; k < patterns.size(); ++k) {
      h.col[k] = static_cast<int32_t>(k) + 2;
      h.ltp[k] = 2;
      h.wid[k] = 1;
      h.px[k] = patterns[k][0];
      h.py[k] = patterns[k][1];
      h.spc[k] = patterns[k][2];
      h.ang[k] = patterns[k][3];
    }
    return h;
  }
  // Converts the sheet, which holds the given records.
  void ConvertSheet() { Map().proc1_AddData(static_cast<int32_t>(sxf.EntBlkDef.size()) - 1, kTop); }
  int Sheet() { return sxf.EntBlkDef.empty() ? AddBlockDef(u"", 0) : 0; }

  // y of the top-level lines in drawing coordinates, in order.
  std::vector<double> LineYs(int32_t color) const {
    std::vector<double> ys;
    for (const auto& l : jww.EntLine)
      if (l.att.nPenColor == color) ys.push_back(l.start_y + kShiftY);
    return ys;
  }
};

TEST_F(HatchMappingTest, ModeOneFillOfOneBlockKeepsItsOwnDivision) {
  settings.cb4 = 1;
  settings.HatSepNum = 50;
  const int s = Sheet();
  Add(s, &TSXFDataBlockDefField::eHa1, kEtpHatch1, Fill(AddRect(0, 0, 50, 100, 0)));
  ConvertSheet();
  // Spacing 2; the lines at y = 0 and 100 lie on the boundary.
  const auto ys = LineYs(104);
  ASSERT_EQ(ys.size(), 49u);
  std::set<long> rounded;
  for (double y : ys) rounded.insert(std::lround(y * 1000));
  EXPECT_EQ(rounded.size(), 49u);
  EXPECT_EQ(*rounded.begin(), 2000);
  EXPECT_EQ(*rounded.rbegin(), 98000);
  for (const auto& l : jww.EntLine) {
    EXPECT_EQ(l.att.nPenStyle, 1);
    EXPECT_EQ(l.att.nPenWidth, 0);
    EXPECT_DOUBLE_EQ(l.start_x, 0 - kShiftX);
    EXPECT_DOUBLE_EQ(l.end_x, 50 - kShiftX);
  }
  EXPECT_DOUBLE_EQ(Map().Hatch1ds, 2);  // the block's value is back
}

TEST_F(HatchMappingTest, ModeOneFillsOfOneBlockTakeTheLadderAboveTheFinest) {
  settings.cb4 = 1;
  settings.HatSepNum = 50;
  const int s = Sheet();
  TSXFDataHatch1Field large = Fill(AddRect(0, 0, 10, 100, 0));
  TSXFDataHatch1Field small = Fill(AddRect(20, 0, 30, 10, 0));
  small.col = 6;
  Add(s, &TSXFDataBlockDefField::eHa1, kEtpHatch1, large);
  Add(s, &TSXFDataBlockDefField::eHa1, kEtpHatch1, small);
  ConvertSheet();
  // The first two lines of each fill are the base line and the one above it.
  const auto big = LineYs(104), little = LineYs(106);
  ASSERT_GE(big.size(), 2u);
  ASSERT_GE(little.size(), 2u);
  EXPECT_NEAR(big[1] - big[0], 2 / 7.5, 1e-9);  // 2/10 = 0.2 is not above 0.2
  EXPECT_NEAR(little[1] - little[0], 0.2, 1e-9);
  EXPECT_NEAR(std::remainder(big[0], 2 / 7.5), 0, 1e-9);  // multiples from y = 0
  EXPECT_DOUBLE_EQ(Map().Hatch1ds, 0.2);
}

TEST_F(HatchMappingTest, FillSpacingOnPaperAndTheFloor) {
  struct Case {
    const char* name;
    int32_t cb4;
    double hat1Space, scale, spacing;
  } cases[] = {
      {"mode 2 at scale 0.5", 2, 2, 0.5, 4},
      {"mode 2 at scale 1", 2, 0.5, 1, 0.5},
      {"mode 1 held at 0.01 mm on paper", 1, 0, 0.1, 0.1},
  };
  for (const auto& c : cases) {
    jww.DataInit();
    jww.DataDefaultSet();
    settings.cb4 = c.cb4;
    settings.Hat1Space = c.hat1Space;
    settings.HatSepNum = 1000;
    Map().Hatch1ds = 1e-6;  // as if a tiny fill shared the block
    Map().proc1_AddDataHatch1(kTop, 0, Fill(AddRect(0, 0, 10, 10, 0)), c.scale);
    const auto ys = LineYs(104);
    ASSERT_GE(ys.size(), 2u) << c.name;
    EXPECT_NEAR(ys[1] - ys[0], c.spacing, 1e-9) << c.name;
  }
}

TEST_F(HatchMappingTest, SettingsThatLeaveFillsAndHatchingsOut) {
  const int s = Sheet();
  const int32_t visible = AddRect(0, 0, 10, 10, 1);
  Add(s, &TSXFDataBlockDefField::eHa1, kEtpHatch1, Fill(visible));
  Add(s, &TSXFDataBlockDefField::eHa2, kEtpHatch2, Hatching(visible, {{0, 0, 1, 0}}));
  struct Case {
    const char* name;
    int32_t cb4;
    bool ch3;
    size_t boundaries, fillLines, hatchLines;
  } cases[] = {
      {"both", 1, false, 8, 49, 9},
      {"no fills", 0, false, 4, 0, 9},
      {"no hatchings", 1, true, 4, 49, 0},
  };
  for (const auto& c : cases) {
    jww.DataInit();
    jww.DataDefaultSet();
    settings.cb4 = c.cb4;
    settings.ch3 = c.ch3;
    settings.HatSepNum = 50;  // spacing 0.2: 49 lines inside
    Map().Hatch1ds = 1;
    ConvertSheet();
    EXPECT_EQ(LineYs(105).size(), c.boundaries) << c.name;  // the curve's own colour
    EXPECT_EQ(LineYs(104).size(), c.fillLines) << c.name;
    EXPECT_EQ(LineYs(102).size(), c.hatchLines) << c.name;
  }
}

TEST_F(HatchMappingTest, HatchingPatternsAreAnchoredAtTheirOwnOrigins) {
  const int32_t outer = AddRect(0, 0, 20, 20, 0);
  const int32_t hole = AddRect(8, 8, 12, 12, 1);
  TSXFDataHatch2Field h = Hatching(outer, {{0.5, 0, 2, 45}, {0, 0.25, 3, 135}, {0, 0, 0, 0}});
  h.num = 1;
  h.iid = {hole};
  Map().proc1_AddDataHatch2(kTop, h);
  EXPECT_EQ(LineYs(105).size(), 4u);  // only the visible hole is drawn
  EXPECT_TRUE(LineYs(104).empty());   // a spacing of 0: the third pattern is skipped
  struct Family {
    int32_t color;
    double px, py, spc, ang;
  } families[] = {{102, 0.5, 0, 2, 45}, {103, 0, 0.25, 3, 135}};
  for (const auto& f : families) {
    size_t count = 0;
    for (const auto& l : jww.EntLine) {
      if (l.att.nPenColor != f.color) continue;
      ++count;
      EXPECT_EQ(l.att.nPenStyle, 32);
      const double x1 = l.start_x + kShiftX, y1 = l.start_y + kShiftY;
      const double x2 = l.end_x + kShiftX, y2 = l.end_y + kShiftY;
      const double a = f.ang * kRad;
      // Along the pattern's direction, a whole number of spacings from its origin.
      EXPECT_NEAR(std::remainder(std::atan2(y2 - y1, x2 - x1) - a, kPi), 0, 1e-9);
      const double across = (-std::sin(a) * (x1 - f.px) + std::cos(a) * (y1 - f.py)) / f.spc;
      EXPECT_NEAR(across, std::round(across), 1e-9);
      // Never inside the hole.
      const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
      EXPECT_FALSE(mx > 8 + 1e-9 && mx < 12 - 1e-9 && my > 8 + 1e-9 && my < 12 - 1e-9);
    }
    EXPECT_GT(count, 10u) << f.color;
  }
}

// The mapping keeps the points of the curves it flattened last: areas taken
// in turn, more of them than it keeps and some again, each hatched inside
// its own boundary only.
TEST_F(HatchMappingTest, AreasHatchedInTurnKeepTheirOwnBoundaries) {
  std::vector<int32_t> areas;
  for (int i = 0; i < 6; ++i) areas.push_back(AddRect(30.0 * i, 0, 30.0 * i + 20, 20, 0));
  for (int i : {0, 1, 2, 3, 4, 5, 0, 5, 1, 4, 4, 2}) {
    const std::size_t before = jww.EntLine.size();
    TSXFDataHatch2Field h = Hatching(areas[i], {{0, 0, 2, 45}});
    if (i == 1) {  // with a hole that is another area: nothing of that area is hatched
      h.num = 1;
      h.iid = {areas[3]};
    }
    Map().proc1_AddDataHatch2(kTop, h);
    ASSERT_GT(jww.EntLine.size(), before + 5) << "area " << i;
    for (std::size_t k = before; k < jww.EntLine.size(); ++k) {
      const auto& l = jww.EntLine[k];
      for (double x : {l.start_x + kShiftX, l.end_x + kShiftX})
        EXPECT_TRUE(x >= 30.0 * i - 1e-9 && x <= 30.0 * i + 20 + 1e-9) << "area " << i;
    }
  }
}

TEST_F(HatchMappingTest, BoundaryNumbersThatNameNoCurve) {
  AddRect(0, 0, 10, 10, 1);
  for (int32_t oid : {0, -5, 2, 1 << 30}) {
    TSXFDataHatch1Field f = Fill(oid, {oid, 7});
    f.num = 5;  // more than the list holds
    Map().proc1_AddDataHatch1(kTop, 0, f, 1);
    Map().proc1_AddDataHatch2(kTop, Hatching(oid, {{0, 0, 1, 30}}));
  }
  EXPECT_EQ(jww.EntLineN(), 0);
}

}  // namespace
}  // namespace tesmar::testing
