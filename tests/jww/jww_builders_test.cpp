// The entity and block builders: value rules, flags, text types, angle units,
// order bookkeeping and block names.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/geometry.h"
#include "jww/jww_data.h"
#include "jww/jww_flags.h"
#include "jww/pen_attributes.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class JwwBuildersTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGraAtt(); }
  TJwwData d_ = jwwtest::DefaultDocument();
};

struct LineAttrCase {
  const char* name;
  int32_t lg, ly, co, tp;
  uint16_t group, layer, color;
  uint8_t style;
};

TEST_F(JwwBuildersTest, LineAttributeRules) {
  const LineAttrCase cases[] = {
      {"layer 16 and group -1 become 0", -1, 16, 2, 1, 0, 0, 2, 1},
      {"layer 15 of group 15 stays", 15, 15, 2, 1, 15, 15, 2, 1},
      {"colour 0 falls back to 1", 0, 0, 0, 1, 0, 0, 1, 1},
      {"colour 10 stays for the writer to handle", 0, 0, 10, 1, 0, 0, 10, 1},
      {"colour 356 stays, 357 falls back", 0, 0, 357, 1, 0, 0, 1, 1},
      {"style 10 falls back", 0, 0, 2, 10, 0, 0, 2, 1},
      {"style 20 falls back", 0, 0, 2, 20, 0, 0, 2, 1},
      {"style 45 stays", 0, 0, 2, 45, 0, 0, 2, 45},
      {"style 63 falls back", 0, 0, 2, 63, 0, 0, 2, 1},
  };
  for (const LineAttrCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(d_.AddEntLine(7, c.lg, c.ly, c.co, c.tp, 70000, 0, 1, 2, 3, 4));
    const TEntJwwLine& line = d_.EntLine.back();
    EXPECT_EQ(line.att.nGLayer, c.group);
    EXPECT_EQ(line.att.nLayer, c.layer);
    EXPECT_EQ(line.att.nPenColor, c.color);
    EXPECT_EQ(line.att.nPenStyle, c.style);
    EXPECT_EQ(line.att.lGroup, 7u);
    EXPECT_EQ(line.att.nPenWidth, 70000 & 0xFFFF);
    EXPECT_EQ(line.start_x, 1.0);
    EXPECT_EQ(line.end_y, 4.0);
  }
}

TEST_F(JwwBuildersTest, OrderRecordsKindAndIndexAndCountsStayInStep) {
  for (int i = 0; i < 1001; ++i) d_.AddEntLine(0, 0, 0, 1, 1, 0, 0, i, 0, 0, 0);
  d_.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 90, 0);
  EXPECT_EQ(d_.EntLineN(), 1001);
  EXPECT_EQ(d_.Enthd.n1, 1002);
  EXPECT_EQ(d_.EntNo[1000], (TEntJwwNo{kJwwLine, 1000}));
  EXPECT_EQ(d_.EntNo[1001], (TEntJwwNo{kJwwArc, 0}));
  EXPECT_EQ(d_.EntLine[1000].start_x, 1000.0);
}

TEST_F(JwwBuildersTest, ArcAnglesInRadiansAndFullCircleFlag) {
  d_.AddEntArc(0, 0, 0, 1, 1, 0, 0, 1, 2, 5, 0.5, 30, -90, 180);
  const TEntJwwEnko& arc = d_.EntEnko.back();
  EXPECT_DOUBLE_EQ(arc.radKaishiKaku, kPi / 6);
  EXPECT_DOUBLE_EQ(arc.radEnkoKaku, -kPi / 2);
  EXPECT_DOUBLE_EQ(arc.radKatamukiKaku, kPi);
  EXPECT_EQ(arc.dHankei, 5.0);
  EXPECT_EQ(arc.dHenpeiRitsu, 0.5);
  EXPECT_EQ(arc.bZenEnFlg, 0u);

  d_.AddEntArc(0, 0, 0, 1, 1, 0, kFlagFullCircle, 0, 0, 5, 1, 30, 90, 0);
  const TEntJwwEnko& circle = d_.EntEnko.back();
  EXPECT_EQ(circle.radKaishiKaku, 0.0);
  EXPECT_EQ(circle.radEnkoKaku, 2 * kPi);
  EXPECT_EQ(circle.bZenEnFlg, 1u);
  EXPECT_EQ(circle.att.sFlg, 0);  // bit 8 is a switch for arcs, not a flag
}

struct PointCase {
  const char* name;
  int32_t tp, fl;
  double pb;
  int32_t code;
  uint8_t style;
  uint32_t temporary;
  double scale;
};

TEST_F(JwwBuildersTest, PointMarkerCodesScalesAndTemporaryPoints) {
  const PointCase cases[] = {
      {"code 12 is out of range", 12, 0, 2, 0, 1, 0, 2},
      {"code -3 is a marker", -3, 0, 2, -3, 100, 0, 2},
      {"code -8 is out of range", -8, 0, 2, 0, 1, 0, 2},
      {"code 11 is a marker", 11, 0, 2, 11, 100, 0, 2},
      {"a temporary point has no code", 5, kFlagTemporaryPoint, 2, 0, 1, 1, 2},
      {"scale 0 becomes 1", 1, 0, 0, 1, 100, 0, 1},
      {"scale -2 becomes 1", 1, 0, -2, 1, 100, 0, 1},
      {"NaN scale becomes 1", 1, 0, kNaN, 1, 100, 0, 1},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(d_.AddEntTen(0, 0, 0, 0, c.tp, 0, c.fl, 1, 2, 90, c.pb));
    const TEntJwwTen& p = d_.EntTen.back();
    EXPECT_EQ(static_cast<int32_t>(p.nCode), c.code);
    EXPECT_EQ(p.att.nPenStyle, c.style);
    EXPECT_EQ(p.bKariten, c.temporary);
    EXPECT_EQ(p.dBairitsu, c.scale);
    EXPECT_EQ(p.att.nPenColor, 1);
    EXPECT_DOUBLE_EQ(p.radKaitenKaku, kPi / 2);
  }
}

struct TextTypeCase {
  const char* name;
  int32_t ms, co;
  uint32_t type;
  double width, height, spacing;
  uint16_t color;
};

TEST_F(JwwBuildersTest, TextTypesTakeTheTableOrKeepTheGivenSize) {
  const TextTypeCase cases[] = {
      {"type 3 from the table", 3, 5, 3, 3, 3, 0.5, 2},
      {"type 10 from the table", 10, 5, 10, 10, 10, 1, 5},
      {"options above a table type are kept", 20001, 5, 20001, 2, 2, 0, 1},
      {"no type keeps the given size", 0, 5, 0, 4, 6, 0.25, 5},
      {"type 11 keeps only the options", 10011, 5, 10000, 4, 6, 0.25, 5},
      {"given colour 0 falls back", 10011, 0, 10000, 4, 6, 0.25, 1},
  };
  for (const TextTypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        d_.AddEntMoji(0, 0, 0, c.co, 12, 0, 0, c.ms, 1, 2, 3, 4, 4, 6, 0.25, 30, u"font", u"text"));
    const TEntJwwMoji& t = d_.EntMoji.back();
    EXPECT_EQ(t.nMojiShu, c.type);
    EXPECT_EQ(t.dSizeX, c.width);
    EXPECT_EQ(t.dSizeY, c.height);
    EXPECT_EQ(t.dKankaku, c.spacing);
    EXPECT_EQ(t.att.nPenColor, c.color);
    EXPECT_EQ(t.att.nPenStyle, 1);  // style 12 is not a text style
    EXPECT_EQ(t.degKakudo, 30.0);   // degrees, unchanged
    EXPECT_EQ(t.str, u"text");
    EXPECT_EQ(t.strFontName, u"font");
  }
}

struct FlagCase {
  const char* name;
  int32_t fl;
  uint16_t line, arc, text, insert, blockdef;
};

TEST_F(JwwBuildersTest, FlagBitsPerKind) {
  const FlagCase cases[] = {
      {"bit 1", 1, 0x0020, 0x0020, 0x0000, 0x0020, 0x0020},
      {"bit 2", 2, 0x2000, 0x0040, 0x4010, 0x2000, 0x2000},
      {"bit 4", 4, 0x0800, 0x0010, 0x0020, 0x0800, 0x0800},
      {"bit 8", 8, 0x8000, 0x0000, 0x0040, 0x1000, 0x1000},
      {"bit 16", 16, 0x1000, 0x0080, 0x0080, 0x0000, 0x0000},
      {"bits 32 to 2048", 0xFE0, 0, 0, 0x0100 | 0x0200 | 0x0400 | 0x1000 | 0x8000 | 0x2000 | 0x0800,
       0, 0},
      {"bit 4096 means nothing", 4096, 0, 0, 0, 0, 0},
  };
  d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"target");
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    d_.AddEntLine(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 1, 1);
    d_.AddEntArc(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 1, 1, 0, 90, 0);
    d_.AddEntTen(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1);
    d_.AddEntMoji(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"x");
    d_.AddEntBlock(0, 0, 0, 1, 1, 0, c.fl, 0, 0, 0, 1, 1, 0);
    d_.AddBlkDef(0, 0, 0, 1, 1, 0, c.fl, 1, u"def");
    EXPECT_EQ(d_.EntLine.back().att.sFlg, c.line);
    EXPECT_EQ(d_.EntEnko.back().att.sFlg, c.arc);
    EXPECT_EQ(d_.EntTen.back().att.sFlg, c.arc);
    EXPECT_EQ(d_.EntMoji.back().att.sFlg, c.text);
    EXPECT_EQ(d_.EntBlock.back().att.sFlg, c.insert);
    EXPECT_EQ(d_.EntBlockDef.back().att.sFlg, c.blockdef);
  }
  d_.AddEntBlock(0, 0, 0, 1, 5, 0, 16, 0, 0, 0, 1, 1, 0);
  EXPECT_EQ(d_.EntBlock.back().att.nPenStyle, 5 | 0x40);
}

TEST_F(JwwBuildersTest, DimensionTakesItsOwnFlagVariantAndEmptyParts) {
  ASSERT_TRUE(d_.AddEntSunpo({.cn = 3,
                              .lg = JwwGroup{1},
                              .ly = JwwLayer{2},
                              .co = 5,
                              .tp = 33,
                              .wd = 18,
                              .fl = 1 | 2 | 4,
                              .px2 = 10,
                              .tp2 = 25,
                              .wd2 = 9,
                              .fl2 = 1 | 2 | 4,
                              .ms = 3,
                              .px3 = 2,
                              .py3 = 1,
                              .px4 = 8,
                              .py4 = 1,
                              .pw = 9,
                              .ph = 9,
                              .pd = 9,
                              .pf = u"font",
                              .ps = u"10"}));
  const TEntJwwSunpo& s = d_.EntSunpo.back();
  EXPECT_EQ(s.att.sFlg, 0x2000);
  EXPECT_EQ(s.att.nPenColor, 5);
  EXPECT_EQ(s.att.nPenStyle, 33);
  EXPECT_EQ(s.Sen.att.sFlg, 0x2000 | 0x0020 | 0x0800);
  EXPECT_EQ(s.Sen.end_x, 10.0);
  EXPECT_EQ(s.Moji.att.sFlg, 0x4010 | 0x0020);
  EXPECT_EQ(s.Moji.att.nPenColor, 2);  // text type 3 brings colour 2
  EXPECT_EQ(s.Moji.att.nPenStyle, 1);  // style 25 is not a text style
  EXPECT_EQ(s.Moji.att.nPenWidth, 9);
  EXPECT_EQ(s.Moji.dSizeY, 3.0);
  EXPECT_EQ(s.Moji.start_x, 2.0);
  EXPECT_EQ(s.Moji.end_y, 1.0);
  EXPECT_EQ(s.bSxfMode, 0);
  TEntJwwAttr pointAttr = s.att;
  pointAttr.nPenStyle = 0;
  EXPECT_EQ(s.Ho2, (TEntJwwLine{s.att}));
  EXPECT_EQ(s.Kt2, (TEntJwwTen{pointAttr}));
  EXPECT_EQ(d_.EntNo.back(), (TEntJwwNo{kJwwDimension, 0}));
}

TEST_F(JwwBuildersTest, NonFiniteNumbersAreStoredAsZero) {
  d_.AddEntLine(0, 0, 0, 1, 1, 0, 0, kNaN, kInf, -kInf, 1);
  EXPECT_EQ(d_.EntLine.back(), (TEntJwwLine{d_.EntLine.back().att, 0, 0, 0, 1}));
  d_.AddEntArc(0, 0, 0, 1, 1, 0, 0, kNaN, 0, kInf, kNaN, kNaN, kInf, kNaN);
  const TEntJwwEnko& arc = d_.EntEnko.back();
  for (double v : {arc.start_x, arc.dHankei, arc.dHenpeiRitsu, arc.radKaishiKaku, arc.radEnkoKaku,
                   arc.radKatamukiKaku})
    EXPECT_EQ(v, 0.0);
  d_.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, kNaN, 0, 0, 0, kInf, kNaN, kNaN, kInf, u"", u"");
  EXPECT_EQ(d_.EntMoji.back().dSizeX, 0.0);
  EXPECT_EQ(d_.EntMoji.back().degKakudo, 0.0);
  d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"B");
  d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, kNaN, 0, kInf, kNaN, kNaN);
  EXPECT_EQ(d_.EntBlock.back().dBairitsuX, 1.0);
  EXPECT_EQ(d_.EntBlock.back().dBairitsuY, 1.0);
  EXPECT_EQ(d_.EntBlock.back().radKaitenKaku, 0.0);
}

TEST_F(JwwBuildersTest, InsertionsNeedAnExistingDefinition) {
  EXPECT_FALSE(d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
  ASSERT_TRUE(d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A"));
  EXPECT_FALSE(d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, d_.EntBlockDefN(), 0, 0, 1, 1, 0));
  EXPECT_FALSE(d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, -1, 0, 0, 1, 1, 0));
  EXPECT_EQ(d_.EntBlockN(), 0);
  EXPECT_TRUE(d_.EntNo.empty());

  ASSERT_TRUE(d_.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 4, 5, 0, 2e-11, 90));
  const TEntJwwBlock& b = d_.EntBlock.back();
  EXPECT_EQ(b.dBairitsuX, 1.0);
  EXPECT_EQ(b.dBairitsuY, 1.0);
  EXPECT_DOUBLE_EQ(b.radKaitenKaku, kPi / 2);
  EXPECT_EQ(b.nNumber, 0u);
  EXPECT_EQ(b.DPKijunTen_y, 5.0);
}

TEST_F(JwwBuildersTest, MemberBuildersAppendToTheirDefinition) {
  EXPECT_FALSE(d_.AddBlkLine(0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  ASSERT_TRUE(d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"A"));
  ASSERT_TRUE(d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"B"));
  EXPECT_TRUE(d_.AddBlkLine(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
  EXPECT_TRUE(d_.AddBlkArc(1, 0, 0, 0, 1, 1, 0, 8, 0, 0, 1, 1, 0, 0, 0));
  EXPECT_TRUE(d_.AddBlkTen(1, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 1));
  EXPECT_TRUE(d_.AddBlkMoji(1, 0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"m"));
  EXPECT_TRUE(d_.AddBlkSunpo(1, jwwtest::PlainSunpo()));
  EXPECT_TRUE(d_.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0));
  EXPECT_FALSE(d_.AddBlkBlock(1, 0, 0, 0, 1, 1, 0, 0, 2, 0, 0, 1, 1, 0));
  EXPECT_FALSE(d_.AddBlkMoji(2, 0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 1, 0, 1, 1, 0, 0, u"", u"m"));
  d_.AddBlkDefPost(1);
  d_.AddBlkDefPost(7);  // ignored

  const TEntJwwBlockDef& def = d_.EntBlockDef[1];
  EXPECT_EQ(def.N(), 6);
  EXPECT_EQ(def.mNo[3], (TEntJwwNo{kJwwText, 0}));
  EXPECT_EQ(def.mNo[5], (TEntJwwNo{kJwwBlockInsert, 0}));
  EXPECT_EQ(def.mEnko[0].bZenEnFlg, 1u);
  EXPECT_EQ(def.mMoji[0].dSizeX, 3.0);
  EXPECT_EQ(def.mBlock[0].nNumber, 0u);
  EXPECT_EQ(d_.EntBlockDef[0].N(), 0);
  EXPECT_TRUE(d_.EntNo.empty());
  EXPECT_EQ(d_.Enthd.n1, 0);
}

TEST_F(JwwBuildersTest, DefinitionsAreNumberedNamedAndMadeUnique) {
  struct Case {
    int32_t bf;
    const char16_t* name;
    const char16_t* stored;
  };
  const Case cases[] = {
      {0, u"DOOR", u"DOOR@@SfigorgFlag@@4"},   {0, u"DOOR", u"DOOR~1@@SfigorgFlag@@4"},
      {3, u"DOOR", u"DOOR~2@@SfigorgFlag@@3"}, {5, u"WIN@@sfigX", u"WIN@@sfigX"},
      {1, u"WIN@@SFIGY", u"WIN~1@@SFIGY"},     {2, u"door", u"door@@SfigorgFlag@@2"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE(d_.AddBlkDef(0, 3, 20, 0, 70, 0, 1, cases[i].bf, cases[i].name));
    EXPECT_EQ(d_.EntBlockDef.back().strName, cases[i].stored);
    EXPECT_EQ(d_.EntBlockDef.back().nNumber, i);
    EXPECT_EQ(d_.GetBlkNumber(static_cast<int32_t>(i)), static_cast<int32_t>(i));
  }
  const TEntJwwBlockDef& def = d_.EntBlockDef[0];
  EXPECT_EQ(def.att.nGLayer, 3);
  EXPECT_EQ(def.att.nLayer, 0);
  EXPECT_EQ(def.att.nPenColor, 1);
  EXPECT_EQ(def.att.nPenStyle, 1);
  EXPECT_EQ(def.ref_no, -1);
  EXPECT_EQ(d_.Enthd.n2, 6);
  EXPECT_EQ(d_.GetBlkNumber(6), -1);
  EXPECT_EQ(d_.GetBlkNumber(-1), -1);

  EXPECT_EQ(d_.GetBlkNo(u"DOOR@@SfigorgFlag@@1"), 0);
  EXPECT_EQ(d_.GetBlkNo(u"DOOR"), 0);
  EXPECT_EQ(d_.GetBlkNo(u"DOOR~2"), 2);
  EXPECT_EQ(d_.GetBlkNo(u"door"), 5);
  EXPECT_EQ(d_.GetBlkNo(u"Door"), -1);
  EXPECT_EQ(d_.GetBlkName(u"NEW@@SFIG1"), u"NEW@@SFIG1");
  EXPECT_EQ(d_.GetBlkName(u"DOOR"), u"DOOR~3");
}

// Numbered names resume where the last search for the same base stopped, and
// still skip numbers that were given out explicitly in between.
TEST_F(JwwBuildersTest, NumberedNamesSkipEveryTakenBase) {
  const struct {
    const char16_t* name;
    const char16_t* stored;
  } cases[] = {
      {u"B", u"B@@SfigorgFlag@@1"},     {u"B~1", u"B~1@@SfigorgFlag@@1"},
      {u"B", u"B~2@@SfigorgFlag@@1"},   {u"B~3", u"B~3@@SfigorgFlag@@1"},
      {u"B", u"B~4@@SfigorgFlag@@1"},   {u"B~4x", u"B~4x@@SfigorgFlag@@1"},
      {u"B@@sfig9", u"B~5@@sfig9"},     {u"B~5", u"B~5~1@@SfigorgFlag@@1"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, c.name));
    EXPECT_EQ(d_.EntBlockDef.back().strName, c.stored);
  }
  // Asking without adding gives the same answer twice.
  EXPECT_EQ(d_.GetBlkName(u"B"), u"B~6");
  EXPECT_EQ(d_.GetBlkName(u"B"), u"B~6");
}

TEST_F(JwwBuildersTest, ManyDefinitionsOfOneNameAreNamedAndNumberedInStep) {
  // Naming each copy used to compare it with every earlier one.
  constexpr int kCopies = 20000;
  for (int i = 0; i < kCopies; ++i) ASSERT_TRUE(d_.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 2, u"P"));
  EXPECT_EQ(d_.EntBlockDef[1].strName, u"P~1@@SfigorgFlag@@2");
  EXPECT_EQ(d_.EntBlockDef.back().strName, u"P~19999@@SfigorgFlag@@2");
  EXPECT_EQ(d_.EntBlockDef.back().nNumber, static_cast<uint32_t>(kCopies - 1));
  EXPECT_EQ(d_.GetBlkNo(u"P~12345@@SFIG"), 12345);
}

// The look-ups follow the definitions however the document is emptied.
TEST_F(JwwBuildersTest, EmptiedDocumentForgetsEarlierNamesAndNumbers) {
  const struct {
    const char* name;
    void (*empty)(TJwwData&);
  } ways[] = {
      {"DataFree", [](TJwwData& d) { d.DataFree(); }},
      {"TakeEntityLists", [](TJwwData& d) { d.TakeEntityLists(); }},
  };
  for (const auto& way : ways) {
    TJwwData d;
    d.DataDefaultSet();
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"DOOR"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"DOOR"));
    way.empty(d);
    d.DataDefaultSet();
    EXPECT_EQ(d.GetBlkNo(u"DOOR"), -1) << way.name;
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"DOOR"));
    ASSERT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"DOOR"));
    EXPECT_EQ(d.EntBlockDef[0].strName, u"DOOR@@SfigorgFlag@@1") << way.name;
    EXPECT_EQ(d.EntBlockDef[1].strName, u"DOOR~1@@SfigorgFlag@@1") << way.name;
    EXPECT_EQ(d.EntBlockDef[1].nNumber, 1u) << way.name;
  }
}

}  // namespace
}  // namespace tesmar
