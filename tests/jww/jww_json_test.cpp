// The dump's JSON writer and the summary.
#include "jww/jww_json.h"

#include <gtest/gtest.h>

#include "jww_test_support.h"

namespace tesmar {
namespace {

TEST(JwwJsonTest, DumpAndSummaryNameWhatWasRead) {
  TJwwData d = jwwtest::DefaultDocument();
  d.AddEntLine(0, 2, 10, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntLine(0, 2, 10, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntTen(0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 1);
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"部品");
  d.AddBlkLine(0, 0, 15, 15, 1, 1, 0, 0, 0, 0, 1, 1);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0);
  d.MakeBlockTree();
  // Written as version 700 with no string option, so the dump reports the form ansi and the
  // summary Shift-JIS strings.
  const JwwFileContents c = jwwtest::ReadBack(jwwtest::WriteBytes(d, 700));

  const std::string json = JwwContentsToJson(c);
  for (const char* expected :
       {"\"version\": 700", "\"stringForm\": \"ansi\"", "\"dEye_V_Ichi_3\": 35.2643896827547",
        "{\"class\": \"CDataTen\"", "\"nCode\": 3", "\"strName\": \"部品@@SfigorgFlag@@1\"",
        "\"aStrLayName\": \"\"", "\"images\": []"})
    EXPECT_NE(json.find(expected), std::string::npos) << expected;

  // The entity count covers only the drawing: two lines, the point and the insertion make 4. The
  // definition's line counts only as a member entity. The layer tally does include that member:
  // 0-0 holds the point and the insertion, 2-A the two lines, and F-F the member line placed on
  // group 15, layer 15.
  EXPECT_EQ(JwwContentsSummary(c),
            "version: 700 (Shift-JIS strings)\n"
            "entities: 4\n"
            "  CDataBlock: 1\n"
            "  CDataSen: 2\n"
            "  CDataTen: 1\n"
            "block definitions: 1 (1 member entities)\n"
            "images: 0\n"
            "layers in use (group-layer: entities): 0-0:2 2-A:2 F-F:1\n");
}

}  // namespace
}  // namespace tesmar
