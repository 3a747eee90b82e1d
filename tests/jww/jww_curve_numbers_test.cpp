// Continuing the curve numbers of a block definition built with the numbers
// started afresh, as the two-thread fill of the definitions needs it.
#include "jww/jww_curve_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "jww/jww_data.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();

int32_t Cn(const TEntJwwAttr& att) { return static_cast<int32_t>(att.lGroup); }

TEST(ContinueBlockCurveNumbers, MovesCountsUpAndDownAndLeavesZero) {
  struct Case {
    const char* name;
    int32_t next1, next2;
    std::vector<int32_t> before, after;
  } cases[] = {
      {"from the start: unchanged", 1, -1, {1, 3, 0, -1, -4}, {1, 3, 0, -1, -4}},
      {"after earlier definitions", 10, -5, {1, 3, 0, -1, -4}, {10, 12, 0, -5, -8}},
      {"down held at the lowest number", 1, kLowest + 1, {-1, -3}, {kLowest + 1, kLowest}},
  };
  for (const auto& c : cases) {
    TJwwData d = jwwtest::DefaultDocument();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"KEEP"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"MOVE"));
    ASSERT_TRUE(d.AddBlkLine(0, 5, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    for (int32_t cn : c.before) ASSERT_TRUE(d.AddBlkLine(1, cn, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    d.ContinueBlockCurveNumbers(1, c.next1, c.next2);
    std::vector<int32_t> after;
    for (const TEntJwwLine& line : d.EntBlockDef[1].mLine) after.push_back(Cn(line.att));
    EXPECT_EQ(after, c.after) << c.name;
    EXPECT_EQ(Cn(d.EntBlockDef[0].mLine[0].att), 5) << c.name << ": another definition";
  }
}

TEST(ContinueBlockCurveNumbers, ReachesEveryKindOfMemberAndEveryPartOfADimension) {
  TJwwData d = jwwtest::DefaultDocument();
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"INNER"));
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"OUTER"));
  constexpr int32_t kCn = 2;
  ASSERT_TRUE(d.AddBlkLine(1, kCn, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  ASSERT_TRUE(d.AddBlkArc(1, kCn, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 90, 0));
  ASSERT_TRUE(d.AddBlkTen(1, kCn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1));
  ASSERT_TRUE(d.AddBlkMoji(1, kCn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"T"));
  ASSERT_TRUE(d.AddBlkSunpo(1, jwwtest::PlainSunpo(u"1", kCn)));
  ASSERT_TRUE(d.AddBlkBlock(1, kCn, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
  d.ContinueBlockCurveNumbers(1, 7, -1);
  const TEntJwwBlockDef& def = d.EntBlockDef[1];
  std::vector<const TEntJwwAttr*> atts = {&def.mLine[0].att, &def.mEnko[0].att, &def.mTen[0].att,
                                          &def.mMoji[0].att, &def.mBlock[0].att};
  const TEntJwwSunpo& dim = def.mSunpo[0];
  for (const TEntJwwAttr* att : {&dim.att, &dim.Sen.att, &dim.Moji.att, &dim.Ho1.att, &dim.Ho2.att,
                                 &dim.Te1.att, &dim.Te2.att, &dim.Kt1.att, &dim.Kt2.att})
    atts.push_back(att);
  for (std::size_t k = 0; k < atts.size(); ++k) EXPECT_EQ(Cn(*atts[k]), 8) << "attribute " << k;
}

TEST(ContinueBlockCurveNumbers, ADefinitionThatDoesNotExistChangesNothing) {
  TJwwData d = jwwtest::DefaultDocument();
  ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"ONLY"));
  ASSERT_TRUE(d.AddBlkLine(0, 3, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  for (int32_t bdn : {-1, 1, 1000}) d.ContinueBlockCurveNumbers(bdn, 50, -50);
  EXPECT_EQ(Cn(d.EntBlockDef[0].mLine[0].att), 3);
}

}  // namespace
}  // namespace tesmar
