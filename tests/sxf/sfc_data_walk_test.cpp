// The walk of the data section's lines cut in two at any block marker must
// give what the walk in one go gives: the same statements in the same order,
// the same tables read, the same "DATA;" and "ENDSEC;" lines.
#include "sxf/sfc_data_walk.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sxf/sxf_json.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

// Statement lines written with spaces around "=", with none, and with spaces inside the number,
// plus one line that holds no statement, so each form is walked on both sides of a cut.
const std::vector<std::u16string> kStatementLines = {
    u"#10 = layer_feature(\\'外形\\','1')",
    u"#20=user_defined_colour_feature('10','20','30')",
    u"# 3 0 = width_feature('0.35')",
    u"#40 = line_feature('1','2','1','1','0.0','0.0','100.0','50.0')",
    u"#50 = circle_feature('1','1','1','1','5','5','2')",
    u"no statement here",
};

// Random lines: markers, blanks, statements, and statements cut over two lines.
std::vector<std::u16string> RandomLines(std::mt19937& random, int count) {
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<std::size_t> pick(0, kStatementLines.size() - 1);
  std::vector<std::u16string> lines;
  for (int n = 0; n < count; ++n) {
    const int p = percent(random);
    // Percent bands: 25 opening markers, 25 closing markers, 3 "DATA;", 2 "ENDSEC;", 5 blanks, 10
    // statements cut in two, and 30 whole statements.
    if (p < 25) {
      lines.push_back(u"/*SXF3");
    } else if (p < 50) {
      lines.push_back(u"SXF3*/");
    } else if (p < 53) {
      lines.push_back(u"DATA;");
    } else if (p < 55) {
      lines.push_back(u"ENDSEC;");
    } else if (p < 60) {
      lines.push_back(u"");
    } else if (p < 70) {
      // Cut at half its length, so a statement of 10 characters becomes lines of 5 and 5 that the
      // walk must join.
      const std::u16string& s = kStatementLines[pick(random)];
      lines.push_back(s.substr(0, s.size() / 2));
      lines.push_back(s.substr(s.size() / 2));
    } else {
      lines.push_back(kStatementLines[pick(random)]);
    }
  }
  return lines;
}

// What one walk yields, compared as a whole so that the model, the statement list and the end
// value must all match.
struct Walked {
  std::string model;
  std::vector<std::u16string> statements;  // "id|entity|body"
  int32_t end = -1;
  bool operator==(const Walked&) const = default;
};

Walked Walk(const std::vector<std::u16string>& lines, std::size_t split) {
  TSXFmodel model;
  for (const std::u16string& line : lines) model.buffer.push_back(line);
  DataStatements out, later;
  Walked w;
  // Statements before the cut land in out and the rest in later; a split equal to the line count
  // means no cut.
  w.end = ReadTablesAndCollect(model, 0, lines.size(), split, out, later);
  out.list.insert(out.list.end(), later.list.begin(), later.list.end());
  // Each id and entity becomes one character (value mod 64) so the records compare as plain
  // strings.
  for (const SfcStatement& s : out.list)
    w.statements.push_back(std::u16string(u"") + char16_t(u'0' + s.id % 64) + u"|" +
                           char16_t(u'0' + s.entity % 64) + u"|" + std::u16string(s.body));
  w.model = SxfModelToJson(model);
  return w;
}

TEST(SfcDataWalk, EverySplitAtABlockMarkerGivesTheWalkInOneGo) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 80; ++round) {
    const std::vector<std::u16string> lines = RandomLines(random, 40);
    const Walked whole = Walk(lines, lines.size());
    for (std::size_t split = 0; split < lines.size(); ++split) {
      // Only cuts at opening markers are tried.
      if (lines[split] != u"/*SXF3") continue;
      ASSERT_EQ(Walk(lines, split), whole) << "round " << round << ", split " << split;
    }
  }
}

TEST(SfcDataWalk, LongWalksAreCutAtABlockMarkerAboutHalfway) {
  TSXFmodel model;
  for (int n = 0; n < 30'000; ++n) model.buffer.push_back(n % 3 == 0 ? u"/*SXF3" : u"x");
  const std::size_t split = DataWalkSplit(model.buffer, 0, model.buffer.size());
  EXPECT_EQ(split, 15'000u);
  // A range this short is not cut, and the result is its end.
  EXPECT_EQ(DataWalkSplit(model.buffer, 0, 1'000), 1'000u);  // too few lines
  EXPECT_EQ(DataWalkSplit(model.buffer, 29'990, 30'000), 30'000u);
}

}  // namespace
}  // namespace tesmar
