// Layer numbering, pen width, background colour and line-type patterns.
#include <array>

#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

struct LayerCase {
  const char* name;
  int32_t cb3;
  int32_t code;
  int32_t lg, ly;
};

// Cases print as their names, not as bytes.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class GetLayNoTest : public MappingTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(GetLayNoTest, MapsCodeToGroupAndLayer) {
  const LayerCase& c = GetParam();
  settings.cb3 = c.cb3;
  int32_t lg = -9, ly = -9;
  Map().GetLayNo(c.code, lg, ly);
  EXPECT_EQ(lg, c.lg);
  EXPECT_EQ(ly, c.ly);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GetLayNoTest,
    ::testing::Values(LayerCase{"sheet00_code1", 0, 1, 0, 1},
                      LayerCase{"sheet00_code16", 0, 16, 1, 0},
                      LayerCase{"sheet00_code255", 0, 255, 15, 15},
                      LayerCase{"sheet00_code256_clamped", 0, 256, 15, 15},
                      LayerCase{"sheetFF_code1", 1, 1, 0, 0},
                      LayerCase{"sheetFF_code17", 1, 17, 1, 0},
                      LayerCase{"sheetFF_code256_keeps_FF_free", 1, 256, 15, 14},
                      // Guarded: code 0 would be index -1.
                      LayerCase{"sheetFF_code0_guarded", 1, 0, 0, 0},
                      // Any cb3 but 1 numbers like 0.
                      LayerCase{"cb3_2_like_0", 2, 300, 15, 15},
                      LayerCase{"cb3_neg_like_0", -1, 17, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MappingTest, GetLayNoUsesTheLayerTableOfThePartialDrawing) {
  settings.ch4 = true;
  expBlk.assign(kMaxExpBlocks, TExpBlockField{});
  expBlkNum = 2;
  expBlk[1].lay2 = 31;
  expBlk[1].tlay.fill(31);
  expBlk[1].tlay[4] = 18;  // code 5
  expBlkIdx = 1;
  int32_t lg = 0, ly = 0;
  Map().GetLayNo(5, lg, ly);
  EXPECT_EQ(lg, 1);
  EXPECT_EQ(ly, 2);
  Map().GetLayNo(6, lg, ly);
  EXPECT_EQ(lg, 1);
  EXPECT_EQ(ly, 15);
  Map().GetLayNo(999, lg, ly);  // outside the table: the range's last layer
  EXPECT_EQ(lg, 1);
  EXPECT_EQ(ly, 15);
}

TEST_F(MappingTest, PenWidthRoundsHalvesToEvenAndDropsTheDefaultWidth) {
  sxf.DataTable.Width.push_back({0.125, true});  // code 11: 12.5 -> 12
  sxf.DataTable.Width.push_back({0.375, true});  // code 12: 37.5 -> 38
  const std::array<std::pair<int32_t, int32_t>, 7> cases = {{
      {1, 13}, {2, 0} /* 0.18 mm */, {7, 100}, {11, 12}, {12, 38},
      {0, 13} /* out of range: entry 0 */, {13, 13},
  }};
  for (const auto& [code, width] : cases) EXPECT_EQ(Map().GetPenWidth(code), width) << code;
}

TEST_F(MappingTest, PenOfARecord) {
  const TMappedPen pen = Map().GetPen(3, 17, 2, 4);
  EXPECT_EQ(pen.lg, 0);
  EXPECT_EQ(pen.ly, 3);
  EXPECT_EQ(pen.color, 117);
  EXPECT_EQ(pen.style, 32);
  EXPECT_EQ(pen.width, 35);
}

struct BackColorCase {
  const char* name;
  std::u16string defName;
  std::u16string hatch;  // empty: no external hatch
  int32_t expected;
};

constexpr int32_t kWhite = 255 + 255 * 256 + 255 * 65536;

// Cases print as their names, not as bytes.
void PrintTo(const BackColorCase& c, std::ostream* os) { *os << c.name; }

class BackColorTest : public MappingTest, public ::testing::WithParamInterface<BackColorCase> {};

TEST_P(BackColorTest, ReadsTheColourFromTheFirstMatchingDefinition) {
  const BackColorCase& c = GetParam();
  AddBlockDef(u"PLAIN", 1);
  const int def = AddBlockDef(c.defName, 1);
  if (!c.hatch.empty()) {
    TSXFDataHatch0Field h;
    h.nam = c.hatch;
    Add(def, &TSXFDataBlockDefField::eHa0, kEtpHatch0, h);
  }
  EXPECT_EQ(Map().GetBackColor(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, BackColorTest,
    ::testing::Values(
        BackColorCase{"rgb", u"$$ATRU$$$$背景色$$10_20_30", u"area_control",
                      10 + 20 * 256 + 30 * 65536},
        BackColorCase{"red_limited_rest_white", u"$$ATRU$$$$背景色$$300_x", u"area_control",
                      255 + 255 * 256 + 255 * 65536},
        BackColorCase{"no_separator_white", u"$$ATRU$$$$背景色$$102030", u"area_control",
                      kWhite},
        BackColorCase{"not_numbers_zero", u"$$ATRU$$$$背景色$$a_b_c", u"area_control", 0},
        BackColorCase{"markers_any_case_hatch_any_case", u"$$atru$$$$背景色$$0_0_255",
                      u"AREA_Control", 255 * 65536},
        BackColorCase{"other_hatch", u"$$ATRU$$$$背景色$$10_20_30", u"other", kWhite},
        BackColorCase{"no_hatch", u"$$ATRU$$$$背景色$$10_20_30", u"", kWhite},
        BackColorCase{"negative_limited", u"$$ATRU$$$$背景色$$-5_20_30", u"area_control",
                      0 + 20 * 256 + 30 * 65536}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MappingTest, BackColorStopsAtTheFirstDefinitionThatPasses) {
  for (const std::u16string name : {u"$$ATRU$$$$背景色$$1_2_3", u"$$ATRU$$$$背景色$$4_5_6"}) {
    const int def = AddBlockDef(name, 1);
    TSXFDataHatch0Field h;
    h.nam = u"area_control";
    Add(def, &TSXFDataBlockDefField::eHa0, kEtpHatch0, h);
  }
  EXPECT_EQ(Map().GetBackColor(), 1 + 2 * 256 + 3 * 65536);
}

TEST(GetLtypePattern, SlotsOfDashPatterns) {
  struct Case {
    const char* name;
    int32_t seg;
    std::array<double, 10> pit;
    uint32_t expected;  // first slot in the highest bit
  };
  const std::array<Case, 5> cases = {{
      // Unit 0.234375 mm: 26 slots of dash, 6 of gap.
      {"dashed", 2, {6, 1.5}, 0xFFFFFFC0u},
      {"dash_equals_gap", 2, {6, 6}, 0xFFFF0000u},
      // Unit 0.0546875 mm: the dot covers 4.57 units, the fifth slot still starts
      // with more than half a unit of it.
      {"dotted", 2, {0.25, 1.5}, 0xF8000000u},
      {"solid_has_no_slots", 0, {}, 0u},
      // Pitch values beyond seg play no part.
      {"only_seg_values_count", 2, {6, 6, 100, 100}, 0xFFFF0000u},
  }};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(TMapping::GetLtypePattern(c.seg, c.pit)), c.expected)
        << c.name;
}

TEST(GetLtypePattern, SegmentCountBeyondThePitchesIsHeldToThem) {
  const std::array<double, 2> pit = {6, 6};
  EXPECT_EQ(static_cast<uint32_t>(TMapping::GetLtypePattern(50, pit)), 0xFFFF0000u);
}

}  // namespace
}  // namespace tesmar::testing
