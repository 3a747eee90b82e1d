// The entity pass read as two parts and joined must give the model of the
// pass read in one go, wherever the statements are split: inside a group,
// right before or after each kind of closure, after the drawing sheet.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "sxf/sfc_data_parts.h"
#include "sxf/sfc_dispatch.h"
#include "sxf/sxf_json.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

// Statement bodies (after "#id = ") of the features the pass reads.
const std::vector<std::u16string> kEntities = {
    u"line_feature('1','2','1','1','0.0','0.0','100.0','50.0')",
    u"line_feature('2','1','2','1','6.0','0.0','6.0','8.0')",
    u"polyline_feature('1','1','1','1','3','(0,10,10)','(0,0,10)')",
    u"arc_feature('2','3','2','2','180.0','180.0','40.0','0','30.0','240.0')",
    u"spline_feature('2','1','1','2','0','4','(40,70,100,130)','(120,150,100,"
    u"135)')",
    u"clothoid_feature('1','1','1','1','0','0','50','1','0','0','30')",
    u"circle_feature('1','1','1','1','5','5','2')",
    u"text_string_feature('2','1','1',\\'寸法\\','10.5','20.25','3.5','3.5','0."
    u"5','30','0','1','1')",
    u"sfig_locate_feature('2',\\'部品\\','10','10','0','1','1')",
    u"fill_area_style_colour_feature('1','2','1','0','()')",
};
const std::vector<std::u16string> kClosures = {
    u"composite_curve_org_feature('4','1','1','1')",
    u"sfig_org_feature(\\'部品\\','1')",
    u"sfig_org_feature(\\'\\','2')",  // named FIG_n by its place
    u"sfig_org_feature(\\'\\','3')",
};
const std::vector<std::u16string> kTables = {
    u"layer_feature(\\'外形\\','1')",
    u"user_defined_colour_feature('10','20','30')",
    u"width_feature('0.35')",
};
const std::u16string kSheet = u"drawing_sheet_feature(\\'図面\\','2','1','0','0')";

// Random statement bodies: features, closures, the odd table statement and
// drawing sheet (what follows a sheet is not read).
std::vector<std::u16string> RandomStatements(std::mt19937& random, int count) {
  auto pick = [&](const std::vector<std::u16string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  std::uniform_int_distribution<int> percent(0, 99);
  std::vector<std::u16string> bodies;
  for (int n = 0; n < count; ++n) {
    const int p = percent(random);
    bodies.push_back(p < 6    ? pick(kTables)
                     : p < 24 ? pick(kClosures)
                     : p < 26 ? kSheet
                              : pick(kEntities));
  }
  return bodies;
}

// The model after the table pass and the entity pass split at `split`.
std::string ReadStatements(const std::vector<std::u16string>& bodies, std::size_t split) {
  std::vector<SfcStatement> statements;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    const SfcFeatureKeys keys = FindFeatureKeys(bodies[i]);
    statements.push_back(
        {bodies[i], static_cast<int>(10 * (i + 1)), static_cast<uint32_t>(keys.entity)});
  }
  TSXFmodel model;
  model.EntBlkDef.emplace_back();
  for (const SfcStatement& s : statements) model.LoadSFC_SetDataSub1(s.id, s.body);
  ReadEntityStatements(model, statements, split);
  return SxfModelToJson(model);
}

TEST(SfcDataParts, EverySplitGivesTheModelOfOnePass) {
  std::mt19937 random(1213);
  for (int round = 0; round < 60; ++round) {
    const std::vector<std::u16string> bodies = RandomStatements(random, 60);
    const std::string whole = ReadStatements(bodies, bodies.size());
    for (std::size_t split = 1; split < bodies.size(); ++split) {
      ASSERT_EQ(ReadStatements(bodies, split), whole) << "round " << round << ", split " << split;
    }
  }
}

TEST(SfcDataParts, OnlyLongListsAreSplit) {
  EXPECT_EQ(EntityStatementsSplit(kMinStatementsForTwoParts - 1), kMinStatementsForTwoParts - 1);
  EXPECT_EQ(EntityStatementsSplit(2 * kMinStatementsForTwoParts), kMinStatementsForTwoParts);
}

}  // namespace
}  // namespace tesmar
