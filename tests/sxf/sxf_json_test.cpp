// The JSON dump: its layout and every field of a record in declaration order.
#include "sxf/sxf_json.h"

#include <gtest/gtest.h>

#include "sfc_test_support.h"

namespace tesmar {
namespace {

TEST(SxfJson, ModelDump) {
  auto m = testing::LoadBytes(testing::SfcDocument(
      {"#1 = layer_feature(\\'壁\\','1')",
       "#2 = arc_feature('1','1','1','1','0','0','5','0','0','90')",
       "#3 = composite_curve_org_feature('1','1','1','1')",
       "#4 = line_feature('1','2','3','4','1.5','-2','3','4')",
       "#5 = fill_area_style_hatching_feature('1','1','(2,1,1,0,0,5,30)','1','1','(2)')",
       "#6 = circle_feature('1','1','1','1','7','8','2')",
       "#7 = drawing_sheet_feature(\\'S\\','3','1','0','0')"}),
      kSfcUtf8);
  const std::string json = SxfModelToJson(*m);
  // Top-level keys in order.
  std::size_t at = 0;
  for (const char* key : {"\"header\"", "\"tables\"", "\"blocks\"", "\"curves\"", "\"sheet\""}) {
    const std::size_t found = json.find(key, at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
  for (const char* table : {"\"layers\"", "\"colors\"", "\"ltypes\"", "\"widths\"", "\"fonts\""}) {
    EXPECT_NE(json.find(table), std::string::npos) << table;
  }
  // One record per line, every field under its own name.
  EXPECT_NE(json.find("{\"etp\": 2, \"eno\": 0, \"lay\": 1, \"col\": 2, \"ltp\": 3, \"wid\": 4, "
                      "\"px1\": 1.5, \"py1\": -2, \"px2\": 3, \"py2\": 4}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"etp\": 22, \"eno\": 0, \"lay\": 1, \"hnm\": 1, \"col\": [2, 1, 1, 1], "
                      "\"ltp\": [1, 1, 1, 1], \"wid\": [1, 1, 1, 1], \"px\": [0, 0, 0, 0], "
                      "\"py\": [0, 0, 0, 0], \"spc\": [5, 0, 0, 0], \"ang\": [30, 0, 0, 0], "
                      "\"oid\": 1, \"num\": 1, \"iid\": [2]}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("{\"etp\": 5, \"eno\": 0, \"lay\": 1, \"col\": 1, \"ltp\": 1, \"wid\": 1, "
                      "\"px\": 0, \"py\": 0, \"rad\": 5, \"dir\": 0, \"san\": 0, \"ean\": 90}"),
            std::string::npos);
  EXPECT_NE(json.find("{\"nam\": \"壁\", \"dsp\": 1}"), std::string::npos);
  EXPECT_NE(json.find("\"nam\": \"S\",\n      \"flg\": 0,"), std::string::npos);
  EXPECT_NE(json.find("\"PaperX\": 420,\n    \"PaperY\": 297,"), std::string::npos);
  // A centre whose x and y differ shows each under its own name.
  EXPECT_NE(json.find("{\"etp\": 4, \"eno\": 0, \"lay\": 1, \"col\": 1, \"ltp\": 1, \"wid\": 1, "
                      "\"px\": 7, \"py\": 8, \"rad\": 2}"),
            std::string::npos)
      << json;
}

}  // namespace
}  // namespace tesmar
