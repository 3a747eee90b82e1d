// The construction of the document: memo and sheet size, layer groups and
// layers, colours and line types, block definitions and their contents, the
// partial-drawing table, figure scales, the dispatch by entity type, and the
// file written in the version the settings choose.
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>

#include "common/conversions.h"
#include "common/strings.h"
#include "jww/jww_reader.h"
#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kTop = -1;

// prefix followed by n in decimal (appending keeps GCC 12 from a false -Wrestrict).
std::u16string Numbered(std::u16string prefix, int n) {
  prefix += IntToText(n);
  return prefix;
}

TEST_F(MappingTest, SheetSizeCode) {
  struct Case {
    int32_t type, dir;
    double height;
    int32_t nZumen;
  };
  const std::array<Case, 9> cases = {{
      {3, 1, 9999, 3},   // landscape A3 whatever its size
      {0, 1, 5, 0},      // landscape A0
      {4, 0, 297, 3},    // portrait A4 by its height
      {9, 1, 211, 4},
      {9, 1, 841, 0},
      {9, 1, 842.5, 8},
      {9, 0, 35367, 13},
      {9, 0, 35368, 14},
      {5, 1, 420, 2},    // not a size code of A0..A4
  }};
  for (const Case& c : cases) {
    sxf.PaperType = c.type;
    sxf.PaperDir = c.dir;
    sxf.PaperY = c.height;
    Map().SetMemoAndSheetSize();
    EXPECT_EQ(jww.Enthd.nZumen, c.nZumen) << c.type << "/" << c.dir << "/" << c.height;
  }
}

TEST_F(MappingTest, MemoHoldsTheSheetNameInTwoLinesOf32Units) {
  const std::u16string full40(40, u'図');
  const std::u16string ascii70(70, u'a');
  const std::array<std::pair<std::u16string, std::u16string>, 4> cases = {{
      {u"", u"\r\n"},
      {u"PLAN", u"PLAN\r\n"},
      {full40, std::u16string(16, u'図') + u"\r\n" + std::u16string(16, u'図')},
      // A full-width character that no longer fits starts the second line.
      {std::u16string(31, u'a') + u"図b", std::u16string(31, u'a') + u"\r\n図b"},
  }};
  for (const auto& [name, memo] : cases) {
    sxf.PaperName = name;
    Map().SetMemoAndSheetSize();
    EXPECT_EQ(jww.Enthd.strMemo, memo);
  }
  sxf.PaperName = ascii70;
  Map().SetMemoAndSheetSize();
  EXPECT_EQ(jww.Enthd.strMemo, std::u16string(32, u'a') + u"\r\n" + std::u16string(32, u'a'));
}

TEST_F(MappingTest, LayerGroupsAndLayerNamesFollowTheSheetLayer) {
  struct Case {
    int32_t cb3;
    int firstLayer;
    int writeGroup;
  };
  for (const Case c : {Case{0, 1, 0}, Case{1, 0, 15}, Case{7, 1, 0}}) {
    SCOPED_TRACE(c.cb3);
    jww.DataDefaultSet();
    jww.EntLgrp[4].adScale = 50;
    jww.EntLgrp[4].aStrGLayName = u"old";
    settings.cb3 = c.cb3;
    sxf.DataTable.Layer = {{u"L1", 1}, {u"L2", 1}, {u"L3", 0}};
    Map().SetLayerGroups();
    Map().SetLayerNames();
    for (int g = 0; g < 16; ++g) {
      EXPECT_EQ(jww.EntLgrp[g].anGLay, g == c.writeGroup ? 3 : 2) << g;
      EXPECT_DOUBLE_EQ(jww.EntLgrp[g].adScale, 1.0) << g;
      EXPECT_EQ(jww.EntLgrp[g].aStrGLayName, u"") << g;
    }
    EXPECT_EQ(jww.EntLay[c.firstLayer].aStrLayName, u"L1");
    EXPECT_EQ(jww.EntLay[c.firstLayer].aanLay, c.firstLayer == 0 ? 3 : 2);
    EXPECT_EQ(jww.EntLay[c.firstLayer + 1].aStrLayName, u"L2");
    EXPECT_EQ(jww.EntLay[c.firstLayer + 2].aStrLayName, u"L3");
    EXPECT_EQ(jww.EntLay[c.firstLayer + 2].aanLay, 0);  // hidden
    EXPECT_EQ(jww.EntLay[c.firstLayer + 3].aStrLayName, u"");
  }
}

TEST_F(MappingTest, HiddenLayerStaysHiddenOnLayerZeroOfAGroup) {
  for (int i = 1; i <= 17; ++i)
    sxf.DataTable.Layer.push_back({Numbered(u"L", i), i == 16 ? 0 : 1});
  Map().SetLayerNames();
  EXPECT_EQ(jww.EntLay[16].aStrLayName, u"L16");
  EXPECT_EQ(jww.EntLay[16].aanLay, 0);
  EXPECT_EQ(jww.EntLay[17].aanLay, 2);
  EXPECT_EQ(jww.EntLay[0].aStrLayName, u"");  // the sheet's layer
}

TEST_F(MappingTest, AtMost255LayersAreNamed) {
  for (int i = 1; i <= 256; ++i) sxf.DataTable.Layer.push_back({Numbered(u"L", i), 1});
  for (const int32_t cb3 : {0, 1}) {
    jww.DataDefaultSet();
    settings.cb3 = cb3;
    Map().SetLayerNames();
    EXPECT_EQ(jww.EntLay[254].aStrLayName, cb3 == 0 ? u"L254" : u"L255");
    EXPECT_EQ(jww.EntLay[255].aStrLayName, cb3 == 0 ? u"L255" : u"");  // code 256 names nothing
  }
}

TEST_F(MappingTest, UserColoursAndLineTypesGoToTheSxfTables) {
  const TEntJwwColorExNo defaultColor16 = jww.EntColS[16];
  sxf.DataTable.Color.push_back({u"SXFColor17", 0, 10, 20, 30, true});
  TSXFDataLtypeField ltype;
  ltype.nam = u"mine";
  ltype.seg = 2;
  ltype.pit = {6, 1.5};
  sxf.DataTable.Ltype.push_back(ltype);
  Map().SetPenColors();
  Map().SetUserLineTypes();

  EXPECT_EQ(jww.EntCol[0].aPenColor, 255 + 255 * 256 + 255 * 65536);  // no background definition
  for (const int pen : {6, 7, 8}) EXPECT_EQ(jww.EntCol[pen].anPenWidth, 1) << pen;
  EXPECT_EQ(jww.EntColS[16], defaultColor16);
  const TEntJwwColorExNo& c = jww.EntColS[17];
  EXPECT_EQ(c.astrUDColorName, u"SXFColor17");
  EXPECT_EQ(c.aPenColor, 10 + 20 * 256 + 30 * 65536);
  EXPECT_EQ(c.aPrtPenColor, c.aPenColor);
  EXPECT_EQ(c.anPenWidth, 1);
  EXPECT_EQ(c.anPrtPenWidth, 18);
  EXPECT_DOUBLE_EQ(c.adPrtTenHankei, 0.3);

  const TEntJwwLineTypeExNo& t = jww.EntLtpS[17];
  EXPECT_EQ(t.astrUDLTypeName, u"mine");
  EXPECT_EQ(static_cast<uint32_t>(t.alLType), 0xFFFFFFC0u);
  EXPECT_EQ(t.anTokushuSenUintDot, 32);
  EXPECT_EQ(t.anTokushuSenPich, 1);
  EXPECT_EQ(t.anUDLTypeSegment, 2);
  EXPECT_EQ(t.anPrtTokushuSenPich, 8);  // 7.5 rounds to the even 8
  const std::array<double, 10> pitch = {6, 1.5, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01};
  EXPECT_EQ(t.aadUDLTypePitch, pitch);
}

// Definitions: A, an empty one, an image, a background colour, B, the drawing.
class ConstructionTest : public MappingTest {
 protected:
  ConstructionTest() {
    const int a = AddBlockDef(u"A", 1);
    Add(a, &TSXFDataBlockDefField::eLin, kEtpLine, Line(1, 0, 1, 1));
    Add(a, &TSXFDataBlockDefField::ePln, kEtpPolyline, Polyline({0, 1}, {0, 0}));
    AddBlockDef(u"EMPTY", 1);
    const int image = AddBlockDef(u"$$ATRU$$$$画像$$x.png", 3);
    Add(image, &TSXFDataBlockDefField::eLin, kEtpLine, Line(9, 0, 9, 1));
    const int back = AddBlockDef(u"$$ATRU$$$$背景色$$1_2_3", 3);
    Add(back, &TSXFDataBlockDefField::eLin, kEtpLine, Line(9, 0, 9, 1));
    const int b = AddBlockDef(u"B", 2);
    Add(b, &TSXFDataBlockDefField::eLin, kEtpLine, Line(2, 0, 2, 1));
    main_ = AddBlockDef(u"", 0);
    Add(main_, &TSXFDataBlockDefField::eLin, kEtpLine, Line(3, 0, 3, 1));
    Add(main_, &TSXFDataBlockDefField::ePln, kEtpPolyline, Polyline({0, 1}, {0, 0}));
  }
  ~ConstructionTest() override {
    std::error_code ignored;
    fs::remove(out_, ignored);
  }
  const fs::path& Out() {
    out_ = fs::temp_directory_path() /
           ("tesmar_mapping_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jww");
    return out_;
  }
  static std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int main_ = 0;
  fs::path out_;
};

TEST_F(ConstructionTest, BlockDefinitionsSkipEmptyAndSpecialOnesAndAreFilledInOrder) {
  ASSERT_TRUE(Map().Proc1(Out()));
  ASSERT_EQ(jww.EntBlockDefN(), 2);
  EXPECT_EQ(jww.EntBlockDef[0].strName, u"A@@SfigorgFlag@@1");
  EXPECT_EQ(jww.EntBlockDef[1].strName, u"B@@SfigorgFlag@@2");
  ASSERT_EQ(jww.EntBlockDef[0].mLineN(), 2);
  EXPECT_DOUBLE_EQ(jww.EntBlockDef[0].mLine[0].start_x, 1);  // unshifted
  ASSERT_EQ(jww.EntBlockDef[1].mLineN(), 1);
  EXPECT_DOUBLE_EQ(jww.EntBlockDef[1].mLine[0].start_x, 2);
  const TEntJwwAttr& defAtt = jww.EntBlockDef[0].att;
  EXPECT_EQ(defAtt.nPenColor, 2);
  EXPECT_EQ(defAtt.nPenStyle, 1);
  ASSERT_EQ(jww.EntLineN(), 2);
  EXPECT_DOUBLE_EQ(jww.EntLine[0].start_x, 3 - 210);
  // Curve numbers start at 1 and run from the blocks into the drawing.
  EXPECT_EQ(jww.EntBlockDef[0].mLine[1].att.lGroup, 1u);
  EXPECT_EQ(jww.EntLine[1].att.lGroup, 2u);
  EXPECT_EQ(Map().CrvNo1, 3);
  EXPECT_EQ(Map().CrvNo2, -1);
  EXPECT_EQ(expBlkNum, 0);
}

TEST_F(ConstructionTest, WritesTheVersionTheEncodingSettingChooses) {
  struct Case {
    int32_t cb2;
    int32_t version;
    bool utf16;
  };
  for (const Case c : {Case{0, 600, false}, Case{1, 700, true}, Case{2, 700, true}}) {
    SCOPED_TRACE(c.cb2);
    settings.cb2 = c.cb2;
    sxf.PaperName = u"平面図";
    fs::remove(Out());
    jww.DataFree();
    ASSERT_TRUE(Map().Proc1(Out()));
    const JwwReadResult read = ReadJwwFile(Bytes(Out()));
    ASSERT_TRUE(read.ok) << read.error << " at " << read.errorOffset;
    EXPECT_EQ(read.contents.version, c.version);
    EXPECT_EQ(read.contents.utf16Strings, c.utf16);
    EXPECT_EQ(read.contents.header.strMemo, u"平面図\r\n");
    EXPECT_EQ(read.contents.entities.size(), 2u);
  }
}

TEST_F(ConstructionTest, UnwritableOutputReturnsFalse) {
  EXPECT_FALSE(Map().Proc1(fs::temp_directory_path() / "no_such_folder_tesmar" / "x.jww"));
}

TEST_F(MappingTest, EmptyModelGivesADocumentOfSettingsOnly) {
  const fs::path out = fs::temp_directory_path() /
                       ("tesmar_mapping_empty_" + std::to_string(::getpid()) + ".jww");
  fs::remove(out);
  EXPECT_TRUE(Map().Proc1(out));
  EXPECT_TRUE(jww.EntNo.empty());
  EXPECT_EQ(jww.EntBlockDefN(), 0);
  fs::remove(out);
  Map().proc1_AddData(-1, kTop);
  Map().proc1_AddData(0, kTop);
  EXPECT_TRUE(jww.EntNo.empty());
}

TEST_F(MappingTest, DispatchFollowsTheEntityOrderAndSkipsUnconvertedTypes) {
  const int d = AddBlockDef(u"", 0);
  TSXFDataTenField ten;
  ten.lay = ten.col = 1;
  ten.cod = 1;
  Add(d, &TSXFDataBlockDefField::eTen, kEtpTen, ten);
  Add(d, &TSXFDataBlockDefField::eSym, kEtpSymbol, TSXFDataSymbolField{});
  Add(d, &TSXFDataBlockDefField::eTxt, kEtpText, Text(u"T", 1, 1));
  Add(d, &TSXFDataBlockDefField::eHa0, kEtpHatch0, TSXFDataHatch0Field{});
  Add(d, &TSXFDataBlockDefField::eArc, kEtpArc, Arc(0, 90, 0));
  Add(d, &TSXFDataBlockDefField::eHa3, kEtpHatch3, TSXFDataHatch3Field{});
  Add(d, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
  auto& order = sxf.EntBlkDef[d].eNo;
  order.push_back({kEtpLine, 5});   // no such line
  order.push_back({99, 0});         // no such type
  order.push_back({-1, 0});
  Map().proc1_AddData(d, kTop);
  const std::vector<TEntJwwNo> expected = {
      {kJwwPoint, 0}, {kJwwText, 0}, {kJwwArc, 0}, {kJwwLine, 0}};
  EXPECT_EQ(jww.EntNo, expected);
}

// Partial drawings: P1 and P2 placed with equal scales, Q with unequal scales,
// K of kind 3; the drawing places P1 twice.
class PartialTableTest : public MappingTest {
 protected:
  PartialTableTest() { settings.ch4 = true; }
  void Build(int partials) {
    std::vector<std::u16string> names;
    for (int i = 0; i < partials; ++i) names.push_back(Numbered(u"P", i + 1));
    for (const auto& n : names) AddWithLine(n, 1);
    AddWithLine(u"Q", 2);
    AddWithLine(u"K", 3);
    main_ = AddBlockDef(u"", 0);
    Add(main_, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
    Place(u"q", 1, 2);
    Place(u"K", 1, 1);
    for (const auto& n : names) Place(StrLower(n), 2, 2);
    Place(u"P1", 3, 3);
  }
  void AddWithLine(const std::u16string& name, int32_t flg) {
    const int d = AddBlockDef(name, flg);
    Add(d, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
  }
  void Place(const std::u16string& name, double scx, double scy) {
    TSXFDataBlockField p;
    p.lay = 1;
    p.nam = name;
    p.px = 10 * scx;
    p.py = 20;
    p.ang = 45;
    p.scx = scx;
    p.scy = scy;
    Add(main_, &TSXFDataBlockDefField::eBlk, kEtpBlock, p);
  }
  std::vector<std::u16string> JwwBlockNames() const {
    std::vector<std::u16string> names;
    for (const auto& d : jww.EntBlockDef) names.push_back(d.strName);
    return names;
  }
  int main_ = 0;
};

TEST_F(PartialTableTest, EntriesAndGroupRanges) {
  struct Case {
    int32_t cb3;
    int32_t mainLay1, mainLay2;
    int32_t lay1[2], lay2[2];
  };
  for (const Case c : {Case{0, 1, 15, {16, 128}, {127, 239}},
                       Case{1, 240, 254, {0, 112}, {111, 223}}}) {
    SCOPED_TRACE(c.cb3);
    sxf.EntBlkDef.clear();
    jww.DataFree();
    settings.cb3 = c.cb3;
    Build(2);
    Map().proc1_BlockDef();
    ASSERT_EQ(expBlkNum, 3);
    ASSERT_EQ(expBlk.size(), 16u);
    EXPECT_EQ(expBlk[0].DefNo, -1);
    EXPECT_EQ(expBlk[0].lay1, c.mainLay1);
    EXPECT_EQ(expBlk[0].lay2, c.mainLay2);
    EXPECT_EQ(expBlk[0].tlay[200], c.mainLay2);
    EXPECT_DOUBLE_EQ(expBlk[0].scl, 1.0);
    for (int e = 1; e <= 2; ++e) {
      const TExpBlockField& entry = expBlk[e];
      EXPECT_EQ(entry.DefNo, e - 1);
      EXPECT_EQ(entry.nam, Numbered(u"P", e));
      EXPECT_EQ(entry.BlkIdx, 2 + e);  // after the line, q and K
      EXPECT_EQ(entry.BlkNo, e + 1);
      EXPECT_DOUBLE_EQ(entry.px, 20);
      EXPECT_DOUBLE_EQ(entry.ang, 45);
      EXPECT_DOUBLE_EQ(entry.scl, 2);
      EXPECT_EQ(entry.lay1, c.lay1[e - 1]);
      EXPECT_EQ(entry.lay2, c.lay2[e - 1]);
      EXPECT_EQ(entry.tlay[0], c.lay2[e - 1]);
    }
    EXPECT_EQ(JwwBlockNames(),
              (std::vector<std::u16string>{u"Q@@SfigorgFlag@@2", u"K@@SfigorgFlag@@3"}));
  }
}

TEST_F(PartialTableTest, SixteenQualifyingDrawingsFillTheTableAndTheLastStaysABlock) {
  Build(16);
  Map().proc1_BlockDef();
  ASSERT_EQ(expBlkNum, 16);
  EXPECT_EQ(expBlk[15].nam, u"P15");
  EXPECT_EQ(expBlk[15].lay1, 15 * 16);
  EXPECT_EQ(expBlk[15].lay2, 255);
  EXPECT_EQ(expBlk[1].lay2, 31);
  EXPECT_EQ(JwwBlockNames(), (std::vector<std::u16string>{u"P16@@SfigorgFlag@@1",
                                                          u"Q@@SfigorgFlag@@2",
                                                          u"K@@SfigorgFlag@@3"}));
}

// Each partial drawing looks for its placement in the main drawing; many of
// both must not make that quadratic.
TEST_F(PartialTableTest, ManyPartialDrawingsAndPlacementsAreMatchedQuickly) {
  constexpr int kDrawings = 5000;
  constexpr int kPlacements = 50000;
  for (int i = 0; i < kDrawings; ++i) AddWithLine(Numbered(u"P", i), 1);
  main_ = AddBlockDef(u"", 0);
  for (int i = 0; i < kPlacements; ++i) Place(Numbered(u"x", i), 1, 1);
  Place(u"p4990", 2, 2);
  const auto start = std::chrono::steady_clock::now();
  Map().proc1_BlockDef();
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(expBlkNum, 2);
  EXPECT_EQ(expBlk[1].DefNo, 4990);
  EXPECT_EQ(expBlk[1].BlkIdx, kPlacements);
  EXPECT_LT(seconds, 2.0);
}

TEST_F(PartialTableTest, NormalModeEmptiesTheTable) {
  Build(1);
  Map().proc1_BlockDef();
  ASSERT_EQ(expBlkNum, 2);
  settings.ch4 = false;
  jww.DataFree();
  Map().proc1_BlockDef();
  EXPECT_EQ(expBlkNum, 0);
  EXPECT_TRUE(expBlk.empty());
  EXPECT_EQ(jww.EntBlockDefN(), 3);
}

TEST_F(MappingTest, FigureScaleComesFromThePlacementUnderAPartialDrawingKind) {
  struct Case {
    const char* name;
    int32_t flgS, flgX;
    double sx, sy;
  };
  // S is placed in X (scales 2, 3) and then in P (scales 0.5, 0.25). The kind
  // in force when a definition is searched is that of the definition before it.
  const std::array<Case, 3> cases = {{
      {"first_placement", 1, 3, 2, 3},
      {"kind_of_S_blocks_X_then_X_allows_P", 3, 2, 0.5, 0.25},
      {"no_partial_kind", 3, 4, 1, 1},
  }};
  for (const Case& c : cases) {
    sxf.EntBlkDef.clear();
    AddBlockDef(u"S", c.flgS);
    const int x = AddBlockDef(u"X", c.flgX);
    const int p = AddBlockDef(u"P", 4);
    TSXFDataBlockField placement;
    placement.nam = u"s";
    placement.scx = 2;
    placement.scy = 3;
    Add(x, &TSXFDataBlockDefField::eBlk, kEtpBlock, placement);
    placement.scx = 0.5;
    placement.scy = 0.25;
    Add(p, &TSXFDataBlockDefField::eBlk, kEtpBlock, placement);
    double sx = 0, sy = 0;
    // A mapping reads the model of one run: a fresh one for each model.
    TMapping(settings, sxf, jww, expBlk, expBlkNum, expBlkIdx)
        .proc1_GetFigScale(c.flgS, 0, u"S", sx, sy);
    EXPECT_DOUBLE_EQ(sx, c.sx) << c.name;
    EXPECT_DOUBLE_EQ(sy, c.sy) << c.name;
  }
}

// The rule read literally: the definitions after sb in order, the kind in
// force changing after each.
void FigScaleByScan(const TSXFmodel& sxf, int32_t flg, int32_t sb, const std::u16string& name,
                    double& sx, double& sy) {
  sx = sy = 1.0;
  int32_t kind = flg;
  for (size_t d = static_cast<size_t>(sb) + 1; d < sxf.EntBlkDef.size(); ++d) {
    for (const auto& p : sxf.EntBlkDef[d].eBlk) {
      if (StrUpper(p.nam) != name) continue;
      if (kind == 1 || kind == 2) {
        sx = p.scx;
        sy = p.scy;
        return;
      }
      break;
    }
    kind = sxf.EntBlkDef[d].flg;
  }
}

TEST_F(MappingTest, FigureScaleAgreesWithTheRuleOnRandomModels) {
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const std::u16string names[] = {u"A", u"b", u"B", u"C"};
  int scaled = 0;  // look-ups that found a placement, so the agreement means something
  for (int model = 0; model < 200; ++model) {
    sxf.EntBlkDef.clear();
    const int defs = 1 + static_cast<int>(next(8));
    for (int d = 0; d < defs; ++d) {
      const int def = AddBlockDef(names[next(4)], static_cast<int32_t>(next(5)));
      for (uint32_t p = next(4); p > 0; --p) {
        TSXFDataBlockField placement;
        placement.nam = names[next(4)];
        placement.scx = 1 + next(9);
        placement.scy = 1 + next(9);
        Add(def, &TSXFDataBlockDefField::eBlk, kEtpBlock, placement);
      }
    }
    TMapping mapping(settings, sxf, jww, expBlk, expBlkNum, expBlkIdx);
    for (int sb = 0; sb < defs; ++sb) {
      for (int32_t flg = 0; flg < 4; ++flg) {
        const std::u16string name = StrUpper(sxf.EntBlkDef[sb].nam);
        double sx = 0, sy = 0, ex = 0, ey = 0;
        mapping.proc1_GetFigScale(flg, sb, name, sx, sy);
        FigScaleByScan(sxf, flg, sb, name, ex, ey);
        ASSERT_EQ(sx, ex) << "model " << model << " sb " << sb << " flg " << flg;
        ASSERT_EQ(sy, ey) << "model " << model << " sb " << sb << " flg " << flg;
        scaled += sx != 1.0 || sy != 1.0;
      }
    }
  }
  EXPECT_GT(scaled, 100);
}

// Every definition looks up its placement scale; a drawing of many block
// definitions must not make that quadratic.
TEST_F(MappingTest, FigureScalesOfManyDefinitionsAreFoundQuickly) {
  constexpr int kDefs = 40000;
  constexpr int kAhead = 7;  // definition d is placed by definition d + kAhead
  // One definition in five is a partial drawing; the others do not allow the
  // placement after them, so the search goes on past it.
  const auto kind = [](int d) { return d % 5 == 1 ? 1 : 0; };
  for (int d = 0; d < kDefs; ++d) {
    const int def = AddBlockDef(Numbered(u"D", d), kind(d));
    TSXFDataBlockField placement;
    placement.nam = Numbered(u"d", d - kAhead);
    placement.scx = placement.scy = 2;
    Add(def, &TSXFDataBlockDefField::eBlk, kEtpBlock, placement);
  }
  double expected = 0;
  for (int sb = 0; sb < kDefs; ++sb) {
    const bool placed = sb + kAhead < kDefs && kind(sb + kAhead - 1) == 1;
    expected += placed ? 2 : 1;
  }
  const auto start = std::chrono::steady_clock::now();
  double sum = 0;
  for (int sb = 0; sb < kDefs; ++sb) {
    double sx = 0, sy = 0;
    Map().proc1_GetFigScale(kind(sb), sb, Numbered(u"D", sb), sx, sy);
    sum += sx;
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_DOUBLE_EQ(sum, expected);
  EXPECT_LT(seconds, 5.0);
}

}  // namespace
}  // namespace tesmar::testing
