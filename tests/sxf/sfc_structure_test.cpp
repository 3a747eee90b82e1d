// Composite curves, block definitions and the drawing sheet: the grouping of
// entities by the features that close them.
#include <gtest/gtest.h>

#include <cstring>

#include "sfc_test_support.h"

namespace tesmar {
namespace {

using testing::LoadBytes;
using testing::SfcDocument;

constexpr std::string_view kLine = "#1 = line_feature('1','1','1','1','0','0','10','0')";
constexpr std::string_view kArc = "#2 = arc_feature('1','1','1','1','0','0','5','0','0','90')";
constexpr std::string_view kText =
    "#3 = text_string_feature('1','1','1',\\'T\\','0','0','3','3','0','0','0','1','1')";
constexpr std::string_view kPolyline =
    "#4 = polyline_feature('1','1','1','1','3','(0,1,1)','(0,0,1)')";
constexpr std::string_view kSheet = "#9 = drawing_sheet_feature(\\'S\\','3','1','0','0')";

TEST(SfcStructure, CompositeCurveTakesItsCurveMembers) {
  auto m = LoadBytes(SfcDocument(
      {kLine, kArc, kArc, "#5 = composite_curve_org_feature('2','3','4','1')", kText, kSheet}));
  testing::ExpectConsistentModel(*m);
  ASSERT_EQ(m->EntCrvDef.size(), 1u);
  const TSXFDataCurveDefField& curve = m->EntCrvDef[0];
  EXPECT_EQ(curve.col, 2);
  EXPECT_EQ(curve.ltp, 3);
  EXPECT_EQ(curve.wid, 4);
  EXPECT_EQ(curve.dsp, 1);
  ASSERT_EQ(curve.eNo.size(), 2u);
  EXPECT_EQ(curve.eNo[0].etp, kEtpArc);
  EXPECT_EQ(curve.eNo[1].eno, 1);
  EXPECT_EQ(curve.eArc.size(), 2u);
  ASSERT_EQ(m->EntBlkDef.size(), 1u);  // the line went with the curve's group
  EXPECT_EQ(m->EntBlkDef[0].eNo.size(), 1u);
  EXPECT_EQ(m->EntBlkDef[0].eTxt.size(), 1u);
  EXPECT_TRUE(m->EntBlkDef[0].eLin.empty());
}

TEST(SfcStructure, CurveAttributesAreRepaired) {
  auto m = LoadBytes(SfcDocument(
      {kPolyline, "#5 = composite_curve_org_feature('17','0','11','0')",
       "#6 = fill_area_style_colour_feature('1','3','1','0','()')", kSheet}));
  ASSERT_EQ(m->EntCrvDef.size(), 1u);
  EXPECT_EQ(m->EntCrvDef[0].col, 1);
  EXPECT_EQ(m->EntCrvDef[0].ltp, 1);
  EXPECT_EQ(m->EntCrvDef[0].wid, 1);
  EXPECT_EQ(m->EntCrvDef[0].dsp, 0);
  EXPECT_EQ(m->EntCrvDef[0].ePln.at(0).px, (std::vector<double>{0, 1, 1}));
  const TSXFDataBlockDefField& sheet = m->EntBlkDef.back();
  ASSERT_EQ(sheet.eHa1.size(), 1u);
  EXPECT_EQ(sheet.eHa1[0].oid, 1);
  EXPECT_TRUE(sheet.ePln.empty());
}

TEST(SfcStructure, BlockDefinitionsTakeTheirGroups) {
  auto m = LoadBytes(SfcDocument({kLine, "#5 = sfig_org_feature(\\'\\','2')", kLine,
                                  "#6 = sfig_org_feature(\\'A\\','1')", kSheet}));
  testing::ExpectConsistentModel(*m);
  ASSERT_EQ(m->EntBlkDef.size(), 3u);
  EXPECT_EQ(m->EntBlkDef[0].nam, u"FIG_1");
  EXPECT_EQ(m->EntBlkDef[0].flg, 2);
  EXPECT_EQ(m->EntBlkDef[0].eLin.size(), 1u);
  EXPECT_EQ(m->EntBlkDef[1].nam, u"A");
  EXPECT_EQ(m->EntBlkDef[1].eLin.size(), 1u);
  EXPECT_EQ(m->EntBlkDef[2].nam, u"S");
  EXPECT_EQ(m->EntBlkDef[2].flg, 0);
  EXPECT_TRUE(m->EntBlkDef[2].eNo.empty());
}

TEST(SfcStructure, BlockKinds) {
  const struct {
    const char* kind;
    int32_t flg;
  } cases[] = {{"0", 4}, {"5", 4}, {"-1", 4}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"x", 4}};
  for (const auto& c : cases) {
    auto m = testing::ModelWithOpenBlock();
    m->LoadSFC_SetDataSub2(1, u"sfig_org_feature(\\'B\\','" +
                                  std::u16string(c.kind, c.kind + std::strlen(c.kind)) + u"')");
    ASSERT_EQ(m->EntBlkDef.size(), 2u);
    EXPECT_EQ(m->EntBlkDef[0].flg, c.flg) << c.kind;
  }
}

TEST(SfcStructure, SheetSizes) {
  const struct {
    std::u16string_view params;
    int32_t type, dir;
    double x, y;
  } cases[] = {
      {u"'3','1','0','0'", 3, 1, 420, 297},
      {u"'3','0','0','0'", 3, 0, 297, 420},
      {u"'3','1','500','0'", 3, 1, 500, 297},
      {u"'3','5','0','-1'", 3, 1, 420, 297},
      {u"'7','1','0','0'", 0, 1, 1189, 841},
      {u"'-1','1','0','0'", 0, 1, 1189, 841},
      {u"'9','1','0','0'", 9, 1, 0, 0},
      {u"'9','0','100','200'", 9, 0, 100, 200},
      {u"'4','1','0.00000000001','0'", 4, 1, 297, 210},
      {u"'1','1','841','594'", 1, 1, 841, 594},
      {u"'2','0','0','0'", 2, 0, 420, 594},
  };
  for (const auto& c : cases) {
    auto m = testing::ModelWithOpenBlock();
    m->LoadSFC_SetDataSub2(1, u"drawing_sheet_feature(\\'\u3000\\'," + std::u16string(c.params) + u")");
    SCOPED_TRACE(EncodeUtf8(c.params));
    EXPECT_TRUE(m->PaperFlag);
    EXPECT_EQ(m->PaperName, u"DRAW_SHEET");
    EXPECT_EQ(m->EntBlkDef.back().nam, u"DRAW_SHEET");
    EXPECT_EQ(m->PaperType, c.type);
    EXPECT_EQ(m->PaperDir, c.dir);
    EXPECT_EQ(m->PaperX, c.x);
    EXPECT_EQ(m->PaperY, c.y);
  }
}

TEST(SfcStructure, ManyBlockDefinitionsThenTheSheet) {
  std::vector<std::string> statements;
  for (int i = 0; i < 150; ++i) {
    statements.push_back(std::string(kLine));
    statements.push_back("#7 = sfig_org_feature(\\'B" + std::to_string(i) + "\\','1')");
  }
  statements.push_back(std::string(kSheet));
  std::string doc = SfcDocument({});
  std::string body;
  for (const std::string& s : statements) body += "/*SXF\r\n" + s + "\r\nSXF*/\r\n";
  doc.insert(doc.find("ENDSEC;\r\nEND-ISO"), body);
  auto m = LoadBytes(doc);
  ASSERT_EQ(m->EntBlkDef.size(), 151u);
  EXPECT_EQ(m->EntBlkDef[149].nam, u"B149");
  EXPECT_EQ(m->EntBlkDef[150].nam, u"S");
  EXPECT_EQ(m->EntBlkDef[150].flg, 0);
  testing::ExpectConsistentModel(*m);
}

TEST(SfcStructure, WithoutSheetTheLastGroupIsTheDrawing) {
  auto m = LoadBytes(SfcDocument({kLine, "#6 = sfig_org_feature(\\'A\\','1')", kText, kArc}));
  ASSERT_EQ(m->EntBlkDef.size(), 2u);
  const TSXFDataBlockDefField& last = m->EntBlkDef.back();
  EXPECT_TRUE(last.nam.empty());
  EXPECT_EQ(last.flg, 0);
  EXPECT_EQ(last.eNo.size(), 2u);
  EXPECT_FALSE(m->PaperFlag);
  EXPECT_TRUE(m->PaperName.empty());
  EXPECT_EQ(m->PaperX, 0);
}

TEST(SfcStructure, PlacementsAndBoundariesAreNotResolved) {
  auto m = LoadBytes(SfcDocument({"#1 = sfig_locate_feature('0',\\'later\\','0','0','0','1','1')",
                                  "#2 = fill_area_style_colour_feature('1','1','5','1','(6)')",
                                  "#3 = sfig_org_feature(\\'later\\','1')", kSheet}));
  ASSERT_EQ(m->EntBlkDef.size(), 2u);
  EXPECT_EQ(m->EntBlkDef[0].eBlk.at(0).nam, u"later");
  EXPECT_EQ(m->EntBlkDef[0].eHa1.at(0).oid, 5);
  EXPECT_EQ(m->EntBlkDef[0].eHa1.at(0).iid, (std::vector<int32_t>{6}));
}

}  // namespace
}  // namespace tesmar
