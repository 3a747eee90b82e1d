// Documents with every entity kind, in the drawing and in block definitions,
// written in both versions and string forms and read back field by field.
#include <gtest/gtest.h>

#include "jww/jww_data.h"
#include "jww/pen_attributes.h"
#include "jww_test_support.h"

namespace tesmar {
namespace {

using jwwtest::ReadBack;
using jwwtest::WriteBytes;

// Gives every numeric header field its own value, so a field written or read
// in the wrong place shows. The values stay inside the writer's limits.
void FillHeaderWithDistinctValues(TEntJwwHeader& h) {
  // Counting from 1 gives the listed integer fields 1001, 1002 and so on in list order. Two fields
  // swapped by the writer or reader would each arrive with the other's value.
  int32_t next = 1;
  for (int32_t* f : {&h.nZumen,          &h.nWriteGLay,       &h.lnSunpou1,
                     &h.lnSunpou2,       &h.lnSunpou3,        &h.lnSunpou4,
                     &h.lnSunpou5,       &h.nMaxDrawWid,      &h.nPrtSet,
                     &h.nMemoriMode,     &h.nKage9_15JiFlg,   &h.nMMTani3D,
                     &h.lnDm1,           &h.nMojiBG,          &h.nDrawGamenTen,
                     &h.nDrawPrtTen,     &h.nBitMapFirstDraw, &h.nGyakuDraw,
                     &h.nGyakuSearch,    &h.nColorPrint,      &h.nLayJunPrint,
                     &h.nColJunPrint,    &h.nPrtRenzoku,      &h.nPrtKyoutsuuGray,
                     &h.lnDrawTime,      &h.nEyeInit,         &h.dEye_H_Ichi_1,
                     &h.dEye_H_Ichi_2,   &h.dEye_H_Ichi_3,    &h.nSolidNinniColor,
                     &h.SolidColor,      &h.nMojiColor,       &h.nMojiShu,
                     &h.nMojiKijunZureOn})
    *f = 1000 + next++;
  // Only slots 1 to 8 are filled, with 2001 to 2008; slot 0 keeps the default document's value.
  for (int i = 1; i <= 8; ++i) h.nZoomJumpGLay[i] = 2000 + i;
  h.nPrtDispOnlyNonDraw = 7;  // one digit: the tens carry nPrtDpi
  h.nPrtDpi = 3;
  // The += inside the assignment steps before storing, so the first double field gets 1.75, the
  // next 3.0, then 4.25. Every value is a multiple of 0.25 and exact in binary, so the equality
  // checks after reading need no tolerance.
  double value = 0.5;
  for (double* f : {&h.DPPrtGenten_x,
                    &h.DPPrtGenten_y,
                    &h.dPrtBairitsu,
                    &h.dMemoriHyoujiMin,
                    &h.dMemoriX,
                    &h.dMemoriY,
                    &h.DpMemoriKjTen_x,
                    &h.DpMemoriKjTen_y,
                    &h.dKageLevel,
                    &h.dKageIdo,
                    &h.dKabeKageLevel,
                    &h.dTenkuuZuLevel,
                    &h.dTenkuuZuEnkoR,
                    &h.dBairitsu,
                    &h.DPGenten_x,
                    &h.DPGenten_y,
                    &h.dHanniBairitsu,
                    &h.DPHanniGenten_x,
                    &h.DPHanniGenten_y,
                    &h.dDm11,
                    &h.dDm12,
                    &h.dDm13,
                    &h.dDm21,
                    &h.dDm22,
                    &h.dMojiBG,
                    &h.dRyougawaFukusenTomeDe,
                    &h.dEye_Z_Ichi_1,
                    &h.dEye_Y_Ichi_1,
                    &h.dEye_Z_Ichi_2,
                    &h.dEye_Y_Ichi_2,
                    &h.dEye_V_Ichi_3,
                    &h.dSenNagasaSnpou,
                    &h.dBoxSunpouX,
                    &h.dBoxSunpouY,
                    &h.dEnHankeiSnpou,
                    &h.dMojiSizeX,
                    &h.dMojiSizeY,
                    &h.dMojiKankaku,
                    &h.dMojiSeiriGyouKan,
                    &h.dMojiSeiriSuu,
                    &h.adMojiKijunZureX0,
                    &h.adMojiKijunZureX1,
                    &h.adMojiKijunZureX2,
                    &h.adMojiKijunZureY0,
                    &h.adMojiKijunZureY1,
                    &h.adMojiKijunZureY2})
    *f = value += 1.25;
  for (int i = 1; i <= 8; ++i) {
    h.dZoomJumpBairitsu[i] = value += 1.25;
    h.DPZoomJumpGenten_x[i] = value += 1.25;
    h.DPZoomJumpGenten_y[i] = value += 1.25;
  }
  for (double& f : h.adFukusenSuuchi) f = value += 1.25;
  // A memo with a line break and non-ASCII text exercises both string forms the suite writes.
  h.strMemo = u"図面名\r\n二行目";
}

// The header as read: the fields a file does not carry take the reader's initial values.
TEntJwwHeader AsCarried(TEntJwwHeader h) {
  const TEntJwwHeader initial;
  // These five fields are reset because the round-trip test compares the read header against this
  // copy. Keeping the built values would fail that comparison even when every carried field is
  // right.
  h.jwVer = initial.jwVer;
  h.bSenHaba100 = initial.bSenHaba100;
  h.nMaxDrawWidBak = initial.nMaxDrawWidBak;
  h.n1 = initial.n1;
  h.n2 = initial.n2;
  return h;
}

// Adds one entity of every kind through `add`, a drawing or a member builder.
template <class Builders>
void AddOneOfEach(Builders add, int32_t insertTarget) {
  add.Line(3, 1, 2, 5, 33, 25, 1 | 4, -1.5, 2.25, 1e6, -3e-7);
  add.Arc(4, 2, 3, 105, 2, 50, 2, 10, 20, 5, 0.5, 30, -120, 15);
  // The second arc, and the second point and text below, use zeros or empty strings where the
  // first used values, covering the plain case of each kind.
  add.Arc(0, 2, 3, 9, 62, 50, 8, 1, 1, 2, 1, 0, 0, 0);
  add.Ten(5, 3, 4, 356, -7, 0, 4, 7, 8, 45, 2.5);
  add.Ten(0, 3, 4, 2, 0, 0, 8, 7, 8, 0, 1);
  add.Moji(6, 4, 5, 7, 9, 18, 2 | 64 | 2048, 0, 1, 2, 31, 2, 3.5, 4.5, 0.75, 15, u"ＭＳ 明朝",
           u"日本語のテキスト ABC");
  add.Moji(0, 4, 5, 7, 2, 18, 0, 20005, 1, 2, 31, 2, 0, 0, 0, -30, u"", u"文字種5");
  add.Sunpo({.cn = 7,
             .lg = JwwGroup{5},
             .ly = JwwLayer{6},
             .co = 3,
             .tp = 1,
             .wd = 13,
             .fl = 1,
             .px1 = -10,
             .px2 = 10,
             .co2 = 4,
             .tp2 = 3,
             .wd2 = 25,
             .fl2 = 4 | 8,
             .px3 = -5,
             .py3 = 1,
             .px4 = 5,
             .py4 = 1,
             .pw = 2.5,
             .ph = 2.5,
             .pd = 0.5,
             .pf = u"ＭＳ ゴシック",
             .ps = u"20"});
  // The eighth argument is insertTarget, the definition this insertion refers to; Expected maps
  // the stored reference through ChangeBlockNo before comparing.
  add.Block(8, 6, 7, 101, 33, 0, 1 | 16, insertTarget, 100, 200, 2, -0.5, 90);
}

// Forwards each call to the drawing's Add method. ASSERT_TRUE here only returns from the
// forwarding method, but the failure is still recorded for the test. Because it holds a reference,
// the copy passed by value to AddOneOfEach adds to the same document.
struct DrawingBuilders {
  TJwwData& d;
  void Line(auto... a) { ASSERT_TRUE(d.AddEntLine(a...)); }
  void Arc(auto... a) { ASSERT_TRUE(d.AddEntArc(a...)); }
  void Ten(auto... a) { ASSERT_TRUE(d.AddEntTen(a...)); }
  void Moji(auto... a) { ASSERT_TRUE(d.AddEntMoji(a...)); }
  void Sunpo(const TJwwSunpoArgs& a) { ASSERT_TRUE(d.AddEntSunpo(a)); }
  void Block(auto... a) { ASSERT_TRUE(d.AddEntBlock(a...)); }
};

// Same as DrawingBuilders, but each call is prefixed with bdn, the index of the definition that
// receives the members.
struct MemberBuilders {
  TJwwData& d;
  int32_t bdn;
  void Line(auto... a) { ASSERT_TRUE(d.AddBlkLine(bdn, a...)); }
  void Arc(auto... a) { ASSERT_TRUE(d.AddBlkArc(bdn, a...)); }
  void Ten(auto... a) { ASSERT_TRUE(d.AddBlkTen(bdn, a...)); }
  void Moji(auto... a) { ASSERT_TRUE(d.AddBlkMoji(bdn, a...)); }
  void Sunpo(const TJwwSunpoArgs& a) { ASSERT_TRUE(d.AddBlkSunpo(bdn, a)); }
  void Block(auto... a) { ASSERT_TRUE(d.AddBlkBlock(bdn, a...)); }
};

// Dimension parts as the mapping could fill them, valid as they stand.
void FillDimensionParts(TEntJwwSunpo& s) {
  // Only Te1 uses point style 100, so it is the one part whose code, angle and scale survive
  // AsWritten.
  s.bSxfMode = 2;
  s.Ho1 = {s.att, 1, 2, 3, 4};
  s.Ho2 = {s.att, 5, 6, 7, 8};
  TEntJwwAttr pointAttr = s.att;
  pointAttr.nPenStyle = 100;
  s.Te1 = {pointAttr, 9, 10, 0, static_cast<uint32_t>(-2), 0.5, 2};
  pointAttr.nPenStyle = 1;
  s.Te2 = {pointAttr, 11, 12, 1};
  s.Kt1 = {pointAttr, 13, 14};
  s.Kt2 = {pointAttr, 15, 16};
}

TJwwData BuildDocument() {
  InitGraAtt();
  TJwwData d = jwwtest::DefaultDocument();
  FillHeaderWithDistinctValues(d.Enthd);
  // Group 3 gets its own settings, and its layer 7 sits at index 3 * 16 + 7 = 55, sixteen layers
  // per group; index 255 is therefore group F's layer F.
  d.EntLgrp[3] = {3, 7, 0.25, 1, u"グループ3"};
  d.EntLgrp[0].anGLay = 2;
  d.EntLay[3 * 16 + 7] = {3, 1, u"壁"};
  d.EntLay[255].aStrLayName = u"layer F-F";
  d.EntColS[17] = {0x102030, 1, u"user colour", 0x102030, 18, 0.3};
  d.EntLtpS[17].astrUDLTypeName = u"user type";
  d.EntLtpS[17].anUDLTypeSegment = 4;
  d.EntLtpS[17].aadUDLTypePitch = {1, 2, 3, 4, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01};
  d.EntCol[3].aPenColor = 0x010203;

  // Three definitions sit at indices 0, 1 and 2. 'unused' is never inserted, so the file holds
  // only 'inner' and 'outer', which is why read block b is matched with EntBlockDef[b + 1].
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"unused");
  d.AddBlkDef(1, 2, 3, 4, 5, 6, 1 | 8, 2, u"inner");
  d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 3, u"outer");
  AddOneOfEach(MemberBuilders{d, 2}, 1);  // outer inserts inner
  // Gives 'inner' (index 1) one line as its only member.
  d.AddBlkLine(1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
  // The drawing inserts 'outer' through AddOneOfEach and 'inner' directly on the next line, so
  // both nesting levels are reached from the drawing.
  AddOneOfEach(DrawingBuilders{d}, 2);
  d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0);
  // Solids are pushed directly, each with a matching EntNo entry, since ExpectSameEntities walks
  // that order list.
  d.EntSolid.push_back({{9, 1, 10, 20, 1, 2, 0x0800}, 1, 2, 3, 4, 5, 6, 7, 8, 0xABCDEF});
  d.EntNo.push_back({kJwwSolid, 0});
  d.EntSolid.push_back({{0, 1, 104, 20, 1, 2, 0}, 8, 7, 6, 5, 4, 3, 2, 1, 0});
  d.EntNo.push_back({kJwwSolid, 1});
  // 'outer' also receives a copy of the first solid with its own order entry, so solids are
  // covered inside definitions too.
  d.EntBlockDef[2].mSolid.push_back(d.EntSolid[0]);
  d.EntBlockDef[2].mNo.push_back({kJwwSolid, 0});
  // Only the drawing's dimension gets parts; the one in 'outer' keeps the builder's empty parts,
  // which BuilderDimensionPartsAreWrittenAsEmptyPlainPoints checks.
  FillDimensionParts(d.EntSunpo[0]);
  // Each definition is finished with AddBlkDefPost after all its members are added, and
  // MakeBlockTree runs last, once every definition and insertion exists.
  for (int i = 0; i < 3; ++i) d.AddBlkDefPost(i);
  d.MakeBlockTree();
  return d;
}

// A point as the file carries it: the marker fields only with style 100, and
// a style that is no point style (the builder's empty dimension parts) as 1.
TEntJwwTen AsWritten(TEntJwwTen p) {
  // Example: a point with style 0 comes back with style 1 and code, angle and scale all 0, while
  // one with style 100 keeps them.
  if (p.att.nPenStyle != 100) {
    p.nCode = 0;
    p.radKaitenKaku = 0;
    p.dBairitsu = 0;
  }
  if (p.att.nPenStyle != 100 && p.att.nPenStyle != 1) p.att.nPenStyle = 1;
  return p;
}

TEntJwwSunpo AsWritten(TEntJwwSunpo s) {
  for (TEntJwwTen* p : {&s.Te1, &s.Te2, &s.Kt1, &s.Kt2}) *p = AsWritten(*p);
  return s;
}

// The record the file should carry for an entry of an order list.
template <class Lists>
JwwEntityRecord Expected(const TJwwData& d, const Lists& l, const TEntJwwNo& e) {
  // Lines, arcs, texts and solids are expected unchanged. Points and dimensions go through
  // AsWritten, and blocks, the default case, have their definition reference mapped by
  // ChangeBlockNo.
  switch (e.EntType) {
    case kJwwLine: return l.lines[e.EntNo];
    case kJwwArc: return l.arcs[e.EntNo];
    case kJwwPoint: return AsWritten(l.points[e.EntNo]);
    case kJwwText: return l.texts[e.EntNo];
    case kJwwDimension: return AsWritten(l.dimensions[e.EntNo]);
    case kJwwSolid: return l.solids[e.EntNo];
    default: {
      TEntJwwBlock block = l.blocks[e.EntNo];
      block.nNumber = d.ChangeBlockNo(block.nNumber);
      return block;
    }
  }
}

// Holds references, so one comparison routine serves the drawing's lists and each definition's
// m-lists without copying them; both call sites build it with braces.
struct ListsView {
  const std::vector<TEntJwwLine>& lines;
  const std::vector<TEntJwwEnko>& arcs;
  const std::vector<TEntJwwTen>& points;
  const std::vector<TEntJwwMoji>& texts;
  const std::vector<TEntJwwSunpo>& dimensions;
  const std::vector<TEntJwwSolid>& solids;
  const std::vector<TEntJwwBlock>& blocks;
};

void ExpectSameEntities(const TJwwData& d, const std::vector<TEntJwwNo>& order,
                        const ListsView& lists, const std::vector<JwwReadEntity>& read) {
  ASSERT_EQ(read.size(), order.size());
  // Indexed by EntType, so index 0 is unused and the type constants must follow this order.
  const char* classes[] = {"",          "CDataSen",    "CDataEnko",  "CDataTen",
                           "CDataMoji", "CDataSunpou", "CDataSolid", "CDataBlock"};
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "entity " << i << " " << read[i].className);
    EXPECT_EQ(read[i].className, classes[order[i].EntType]);
    // Compares the whole variant: the alternative held and every field of the record.
    EXPECT_TRUE(read[i].record == Expected(d, lists, order[i]));
  }
}

// The parameter is (version, option); option 32 makes the file carry UTF-16 strings, as the
// utf16Strings check confirms.
class JwwRoundTripTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

TEST_P(JwwRoundTripTest, EveryFieldComesBackAsBuilt) {
  const auto [version, option] = GetParam();
  TJwwData d = BuildDocument();
  d.SetFileOutOption(option);
  const JwwFileContents c = ReadBack(WriteBytes(d, version));

  EXPECT_EQ(c.version, version);
  EXPECT_EQ(c.utf16Strings, option == 32);
  EXPECT_EQ(c.header, AsCarried(d.Enthd));
  EXPECT_EQ(c.EntLgrp, d.EntLgrp);
  EXPECT_EQ(c.EntLay, d.EntLay);
  EXPECT_EQ(c.EntCol, d.EntCol);
  EXPECT_EQ(c.EntLtp1, d.EntLtp1);
  EXPECT_EQ(c.EntLtp2, d.EntLtp2);
  EXPECT_EQ(c.EntLtp3, d.EntLtp3);
  EXPECT_EQ(c.EntColS, d.EntColS);
  EXPECT_EQ(c.EntLtpS, d.EntLtpS);
  EXPECT_EQ(c.EntMoj, d.EntMoj);

  ExpectSameEntities(
      d, d.EntNo, {d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock},
      c.entities);
  ASSERT_EQ(c.blocks.size(), 2u);  // "unused" is not written
  for (size_t b = 0; b < c.blocks.size(); ++b) {
    // b + 1 skips 'unused' at index 0, so block 0 is 'inner' and block 1 is 'outer'.
    const TEntJwwBlockDef& def = d.EntBlockDef[b + 1];
    SCOPED_TRACE(testing::Message() << "block " << b);
    EXPECT_EQ(c.blocks[b].att, def.att);
    EXPECT_EQ(c.blocks[b].nNumber, static_cast<uint32_t>(def.ref_no));
    EXPECT_EQ(c.blocks[b].strName, def.strName);
    // Neither definition is read back with bRefferd set, even though both are inserted.
    EXPECT_EQ(c.blocks[b].bRefferd, 0u);
    ExpectSameEntities(
        d, def.mNo, {def.mLine, def.mEnko, def.mTen, def.mMoji, def.mSunpo, def.mSolid, def.mBlock},
        c.blocks[b].entities);
  }
  EXPECT_TRUE(c.images.empty());
}

INSTANTIATE_TEST_SUITE_P(VersionsAndStringForms, JwwRoundTripTest,
                         ::testing::Values(std::pair{600, 0}, std::pair{600, 32}, std::pair{700, 0},
                                           std::pair{700, 32}));

TEST(JwwRoundTripTest, BuilderDimensionPartsAreWrittenAsEmptyPlainPoints) {
  TJwwData d = BuildDocument();
  const JwwFileContents c = ReadBack(WriteBytes(d, 700));
  // The dimension of the definition "outer" kept the builder's empty parts.
  const TEntJwwSunpo* built = nullptr;
  // Block 1 is 'outer'; if it held several dimensions, the last would be kept.
  for (const JwwReadEntity& e : c.blocks.at(1).entities)
    if (const auto* s = std::get_if<TEntJwwSunpo>(&e.record)) built = s;
  ASSERT_NE(built, nullptr);
  // bSxfMode 0 and a zeroed Kt2 show that none of the FillDimensionParts values reached this
  // dimension.
  EXPECT_EQ(built->bSxfMode, 0);
  EXPECT_EQ(built->Kt2.att.nPenStyle, 1);  // stored 0, which is no point style
  EXPECT_EQ(built->Kt2.start_x, 0.0);
  EXPECT_EQ(built->Ho1.att, built->att);
}

TEST(JwwRoundTripTest, LargeListsUseLongCountsAndBigClassTags) {
  TJwwData d = jwwtest::DefaultDocument();
  // Lines fill indices 0 to 39999 and points 40000 to 69999, so index 69999 is the last point,
  // whose start_x came from i = 29999.
  for (int i = 0; i < 40000; ++i) d.AddEntLine(0, 0, 0, 1, 1, 0, 0, i, 0, 0, 0);
  for (int i = 0; i < 30000; ++i) d.AddEntTen(0, 0, 0, 1, 0, 0, 0, i, 1, 0, 1);
  d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 90, 0);
  d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 1, 0, 90, 0);  // class number above 32766
  const JwwFileContents c = ReadBack(WriteBytes(d, 600));
  ASSERT_EQ(c.entities.size(), 70002u);
  EXPECT_EQ(std::get<TEntJwwTen>(c.entities[69999].record).start_x, 29999.0);
  // Index 70001 is the second arc, told apart from the first by its radius 2.
  EXPECT_EQ(std::get<TEntJwwEnko>(c.entities[70001].record).dHankei, 2.0);
}

TEST(JwwRoundTripTest, LongStringsAreCutToTheLimit) {
  TJwwData d = jwwtest::DefaultDocument();
  // 70000 characters exceed both limits: the UTF-16 file keeps the first 65534, and the
  // version-600 ANSI file keeps the first 32766.
  const std::u16string longText(70000, u'字');
  d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, u"", longText);
  d.SetFileOutOption(32);
  EXPECT_EQ(std::get<TEntJwwMoji>(ReadBack(WriteBytes(d, 700)).entities[0].record).str,
            longText.substr(0, 65534));
  d.SetFileOutOption(0);
  EXPECT_EQ(std::get<TEntJwwMoji>(ReadBack(WriteBytes(d, 600)).entities[0].record).str,
            longText.substr(0, 32766));
}

}  // namespace
}  // namespace tesmar
