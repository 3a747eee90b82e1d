// Dispatch of statements by feature keyword, in table order.
#include <gtest/gtest.h>

#include "common/text_codec.h"
#include "sfc_test_support.h"

namespace tesmar {
namespace {

using testing::ModelWithOpenBlock;

// The entity type stored by a second-pass statement, 0 when none.
int StoredType(std::u16string_view statement) {
  auto model = ModelWithOpenBlock();
  model->LoadSFC_SetDataSub2(1, statement);
  const auto& order = model->EntBlkDef[0].eNo;
  return order.size() == 1 ? order[0].etp : 0;
}

TEST(SfcDispatch, SecondPassKeywordsInTableOrder) {
  // The 45 parameters of a curve or angular dimension with unequal angles.
  const std::u16string middle45 =
      u"('1','1','1','1','0','0','5','10','80','1','0','0','0','0','0','0','1','0','0','0','0','0',"
      u"'0','1','1','0','0','1','1','1','0','0','1','1','1',\\'T\\','0','0','3','3','0','0','0','1',"
      u"'1')";
  const struct {
    std::u16string statement;
    int etp;
  } cases[] = {
      {u"point_marker_feature('1','1','0','0','1','0','1')", kEtpTen},
      {u"line_feature('1','1','1','1','0','0','1','1')", kEtpLine},
      {u"polyline_feature('1','1','1','1','2','(0,1)','(0,1)')", kEtpPolyline},
      {u"spline_feature('1','1','1','1','0','2','(0,1)','(0,1)')", kEtpSpline},
      {u"circle_feature('1','1','1','1','0','0','5')", kEtpCircle},
      {u"arc_feature('1','1','1','1','0','0','5','0','0','90')", kEtpArc},
      {u"ellipse_feature('1','1','1','1','0','0','5','3','0')", kEtpEllipse},
      {u"ellipse_arc_feature('1','1','1','1','0','0','5','3','0','0','0','90')", kEtpElliArc},
      {u"clothoid_feature('1','1','1','1','0','0','5','0','0','0','9')", kEtpClothoid},
      {u"sfig_locate_feature('1',\\'A\\','0','0','0','1','1')", kEtpBlock},
      {u"externally_defined_symbol_feature('1','0','1',\\'S\\','0','0','0','1')", kEtpSymbol},
      {u"linear_dim_feature('1','1','1','1')", kEtpDimLinear},
      {u"curve_dim_feature" + middle45, kEtpDimCurve},
      {u"angular_dim_feature" + middle45, kEtpDimAngle},
      {u"radius_dim_feature('1')", kEtpDimRadius},
      {u"diameter_dim_feature('1')", kEtpDimDiameter},
      {u"label_feature('1','1','1','1','2','(0,1)','(0,1)')", kEtpLeader},
      {u"balloon_feature('1','1','1','1','2','(0,1)','(0,1)')", kEtpBalloon},
      {u"externally_defined_hatch_feature('1',\\'H\\','1','0','()')", kEtpHatch0},
      {u"fill_area_style_colour_feature('1','1','1','0','()')", kEtpHatch1},
      {u"fill_area_style_hatching_feature('1','1','(1,1,1,0,0,1,0)','1','0','()')", kEtpHatch2},
      {u"fill_area_style_tiles_feature('1',\\'T\\','1','0','0','1','0','1','90','1','1','0','1','0','()')", kEtpHatch3},
      // Matched without regard to case and blanks, around the name and before "(".
      {u" LINE_Feature ('1','1','1','1','0','0','1','1')", kEtpLine},
      {u"Poly line_FEATURE\u3000('1','1','1','1','2','(0,1)','(0,1)')", kEtpPolyline},
      // The keyword is searched in the whole statement: a text naming a line is a line.
      {u"text_string_feature('1','1','1',\\'line_feature(\\','5','6','7','8','0','0','0','1','1')", kEtpLine},
      {u"text_string_feature('1','1','1',\\'abc\\','5','6','7','8','0','0','0','1','1')", kEtpText},
      {u"drawing_attribute_feature(\\' \\','0')", 0},
      {u"layer_feature(\\'L\\','1')", 0},  // a table feature has no second-pass handler
      {u"line_feature", 0},                 // no "(": no keyword
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StoredType(c.statement), c.etp) << EncodeUtf8(c.statement);
  }
}

TEST(SfcDispatch, FirstPassTakesOnlyTables) {
  TSXFmodel m;
  m.EntBlkDef.emplace_back();
  m.LoadSFC_SetDataSub1(1, u"line_feature('1','1','1','1','0','0','1','1')");
  m.LoadSFC_SetDataSub1(2, u"layer_feature(\\'A\\','1')");
  m.LoadSFC_SetDataSub1(3, u"Text_Font_Feature(\\'F\\')");
  EXPECT_TRUE(m.EntBlkDef[0].eNo.empty());
  ASSERT_EQ(m.DataTable.Layer.size(), 1u);
  ASSERT_EQ(m.DataTable.Font.size(), 1u);
  // "pre_defined_colour_feature(" is tried before "user_defined_colour_feature(".
  m.LoadSFC_SetDataSub1(4, u"pre_defined_colour_feature(\\'green\\')");
  EXPECT_TRUE(m.DataTable.Color[2].ff);
  EXPECT_EQ(m.DataTable.Color.size(), 16u);
}

TEST(SfcDispatch, NothingAfterTheSheet) {
  auto model = ModelWithOpenBlock();
  model->LoadSFC_SetDataSub2(1, u"drawing_sheet_feature(\\'S\\','3','1','0','0')");
  model->LoadSFC_SetDataSub2(2, u"line_feature('1','1','1','1','0','0','1','1')");
  model->LoadSFC_SetDataSub2(3, u"drawing_sheet_feature(\\'T\\','4','1','0','0')");
  EXPECT_TRUE(model->PaperFlag);
  EXPECT_EQ(model->PaperName, u"S");
  EXPECT_EQ(model->PaperX, 420);
  EXPECT_TRUE(model->EntBlkDef[0].eNo.empty());
}

}  // namespace
}  // namespace tesmar
