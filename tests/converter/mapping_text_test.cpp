// Texts: character sizes from the SXF string box, the ends of the text line,
// vertical writing, blank texts, slant, fonts and the partial-drawing transform.
#include <array>

#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

constexpr int32_t kTop = -1;

TEST(GetMojiSize, CharacterSizeFromTheStringBox) {
  struct Case {
    const char* name;
    int32_t dir;
    std::u16string str;
    double w, h, spc;
    double cw, ch;
  };
  const std::array<Case, 7> cases = {{
      {"full_width_pair", 1, u"ＡＢ", 10, 4, 1, 4.5, 4},
      // Each half-width character takes half of the full width 9.5.
      {"half_width_pair", 1, u"AB", 10, 4, 1, 9.5, 4},
      {"mixed", 1, u"Aあ", 10, 4, 1, 9.5 / 3 * 2, 4},
      // A surrogate pair is one character for the gaps, two units of width 2.
      {"surrogate_pair", 1, u"\U0001F600A", 10, 4, 1, 9.0 / 5 * 2, 4},
      {"no_room_left_keeps_1", 1, u"AB", 0.2, 4, 1, 1, 4},
      {"vertical", 2, u"あいう", 3, 20, 1, 3, 6},
      {"vertical_surrogate_pair", 2, u"\U0001F600あ", 3, 20, 1, 3, 19.0 / 3},
  }};
  for (const Case& c : cases) {
    double cw = 0, ch = 0;
    TMapping::GetMojiSize(c.dir, c.str, c.w, c.h, c.spc, cw, ch);
    EXPECT_NEAR(cw, c.cw, 1e-12) << c.name;
    EXPECT_NEAR(ch, c.ch, 1e-12) << c.name;
  }
}

class TextTest : public MappingTest {
 protected:
  TextTest() {
    sxf.PaperX = 0;  // points as the text box gives them
    sxf.PaperY = 0;
    sxf.DataTable.Font = {u"F1", u"F2"};
  }
};

TEST_F(TextTest, HorizontalTextRunsAlongTheBottomOfItsBox) {
  struct Case {
    const char* name;
    int32_t bpt;
    double ang;
    double x1, y1, x2, y2;
  };
  const std::array<Case, 3> cases = {{
      {"centre", 5, 0, -5, -2, 5, -2},
      {"bottom_left_turned", 1, 90, 0, 0, 0, 10},
      {"top_right", 9, 0, -10, -4, 0, -4},
  }};
  for (const Case& c : cases) {
    jww.DataFree();
    TSXFDataTextField rec = Text(u"AB", c.bpt, 1);
    rec.ang = c.ang;
    Map().proc1_AddDataText(kTop, rec);
    ASSERT_EQ(jww.EntMojiN(), 1) << c.name;
    const TEntJwwMoji& m = jww.EntMoji[0];
    EXPECT_NEAR(m.start_x, c.x1, 1e-12) << c.name;
    EXPECT_NEAR(m.start_y, c.y1, 1e-12) << c.name;
    EXPECT_NEAR(m.end_x, c.x2, 1e-12) << c.name;
    EXPECT_NEAR(m.end_y, c.y2, 1e-12) << c.name;
    EXPECT_DOUBLE_EQ(m.degKakudo, c.ang) << c.name;
    EXPECT_EQ(m.att.nPenStyle, c.bpt) << c.name;  // base point in the place of the style
  }
}

TEST_F(TextTest, TextAttributesAndShift) {
  sxf.PaperX = 420;
  sxf.PaperY = 297;
  TSXFDataTextField rec = Text(u"AB", 1, 1);
  rec.lay = 2;
  rec.col = 5;
  rec.spc = 1;
  rec.px = 10;
  rec.py = 20;
  Map().proc1_AddDataText(kTop, rec);
  ASSERT_EQ(jww.EntMojiN(), 1);
  const TEntJwwMoji& m = jww.EntMoji[0];
  EXPECT_EQ(m.att.nPenColor, 105);
  EXPECT_EQ(m.att.nPenWidth, 0);
  EXPECT_EQ(m.att.nLayer, 2);
  EXPECT_EQ(m.att.sFlg, 0);
  EXPECT_EQ(m.nMojiShu, 0u);
  EXPECT_DOUBLE_EQ(m.start_x, 10 - 210);
  EXPECT_DOUBLE_EQ(m.start_y, 20 - 148.5);
  EXPECT_DOUBLE_EQ(m.dSizeX, 9.5);
  EXPECT_DOUBLE_EQ(m.dSizeY, 4);
  EXPECT_DOUBLE_EQ(m.dKankaku, 1);
  EXPECT_EQ(m.strFontName, u"F1");
  EXPECT_EQ(m.str, u"AB");
}

TEST_F(TextTest, VerticalTextRunsDownItsLeftEdge) {
  TSXFDataTextField rec = Text(u"あいう", 7, 2);
  rec.txw = 3;
  rec.txh = 20;
  rec.spc = 1;
  rec.ang = 30;
  Map().proc1_AddDataText(kTop, rec);
  ASSERT_EQ(jww.EntMojiN(), 1);
  const TEntJwwMoji& m = jww.EntMoji[0];
  // The box is turned by the SXF angle about the reference point (its top left).
  EXPECT_NEAR(m.start_x, 0, 1e-12);
  EXPECT_NEAR(m.start_y, 0, 1e-12);
  EXPECT_NEAR(m.end_x, 20 * std::sin(30 * kRad), 1e-12);
  EXPECT_NEAR(m.end_y, -20 * std::cos(30 * kRad), 1e-12);
  EXPECT_DOUBLE_EQ(m.degKakudo, 300);
  EXPECT_DOUBLE_EQ(m.dSizeX, 3);
  EXPECT_DOUBLE_EQ(m.dSizeY, 6);
  EXPECT_EQ(m.att.sFlg, 0x0020);  // flags 4
}

TEST_F(TextTest, BlankTextsAreDroppedOthersKeepTheirBlanks) {
  for (const std::u16string s : {u"   ", u"\u3000", u"\t\r\n", u""})
    Map().proc1_AddDataText(kTop, Text(s, 1, 1));
  EXPECT_EQ(jww.EntMojiN(), 0);
  Map().proc1_AddDataText(kTop, Text(u"a ", 1, 1));
  ASSERT_EQ(jww.EntMojiN(), 1);
  EXPECT_EQ(jww.EntMoji[0].str, u"a ");
}

TEST_F(TextTest, SlantOfFiveDegreesMakesASlantedText) {
  const std::array<std::pair<double, uint32_t>, 4> cases = {
      {{5, 10000u}, {4.99999999995, 10000u}, {4.9, 0u}, {-10, 0u}}};
  for (const auto& [sla, type] : cases) {
    jww.DataFree();
    TSXFDataTextField rec = Text(u"A", 1, 1);
    rec.sla = sla;
    Map().proc1_AddDataText(kTop, rec);
    ASSERT_EQ(jww.EntMojiN(), 1);
    EXPECT_EQ(jww.EntMoji[0].nMojiShu, type) << sla;
    EXPECT_DOUBLE_EQ(jww.EntMoji[0].dSizeY, 4) << sla;  // never a size of the text types
  }
}

TEST_F(TextTest, FontCodeOutsideTheTableUsesTheFirstFont) {
  const std::array<std::pair<int32_t, std::u16string>, 4> cases = {
      {{2, u"F2"}, {1, u"F1"}, {0, u"F1"}, {3, u"F1"}}};
  for (const auto& [fon, font] : cases) {
    jww.DataFree();
    TSXFDataTextField rec = Text(u"A", 1, 1);
    rec.fon = fon;
    Map().proc1_AddDataText(kTop, rec);
    ASSERT_EQ(jww.EntMojiN(), 1);
    EXPECT_EQ(jww.EntMoji[0].strFontName, font) << fon;
  }
  sxf.DataTable.Font.clear();
  jww.DataFree();
  Map().proc1_AddDataText(kTop, Text(u"A", 1, 1));
  ASSERT_EQ(jww.EntMojiN(), 1);
  EXPECT_EQ(jww.EntMoji[0].strFontName, u"");
}

TEST_F(TextTest, TextInABlockKeepsItsCoordinates) {
  sxf.PaperX = 420;
  jww.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, u"B");
  Map().proc1_AddDataText(0, Text(u"AB", 5, 1));
  ASSERT_EQ(jww.EntBlockDef[0].mMojiN(), 1);
  EXPECT_DOUBLE_EQ(jww.EntBlockDef[0].mMoji[0].start_x, -5);
  EXPECT_EQ(jww.EntMojiN(), 0);
}

TEST_F(TextTest, PartialDrawingTransformScalesSizesAndTurnsTheText) {
  settings.ch4 = true;
  expBlk.assign(kMaxExpBlocks, TExpBlockField{});
  expBlkNum = 2;
  expBlkIdx = 1;
  expBlk[1].px = 100;
  expBlk[1].py = 50;
  expBlk[1].ang = 90;
  expBlk[1].scl = 2;
  TSXFDataTextField rec = Text(u"AB", 1, 1);
  rec.spc = 1;
  rec.ang = 300;
  Map().proc1_AddDataText(kTop, rec);
  ASSERT_EQ(jww.EntMojiN(), 1);
  const TEntJwwMoji& m = jww.EntMoji[0];
  EXPECT_NEAR(m.start_x, 100, 1e-12);
  EXPECT_NEAR(m.start_y, 50, 1e-12);
  // The end (10 along the 300 degree line) turned to 30 degrees and doubled.
  EXPECT_NEAR(m.end_x, 100 + 20 * std::cos(30 * kRad), 1e-9);
  EXPECT_NEAR(m.end_y, 50 + 20 * std::sin(30 * kRad), 1e-9);
  EXPECT_DOUBLE_EQ(m.dSizeX, 19);
  EXPECT_DOUBLE_EQ(m.dSizeY, 8);
  EXPECT_DOUBLE_EQ(m.dKankaku, 2);
  EXPECT_NEAR(m.degKakudo, 30, 1e-12);
}

}  // namespace
}  // namespace tesmar::testing
