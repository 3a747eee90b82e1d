// Block placements and image references: which definition an insertion names,
// its layer and flags, its transform at the top level and inside definitions,
// and the image reference text with its frame.
#include <array>

#include "common/text_measure.h"
#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

constexpr int32_t kTop = -1;
constexpr uint8_t kNoLayerStyle = 1 | 0x40;  // pen style 1 marked by flags 16

TSXFDataBlockField Placement(std::u16string name, int32_t lay, double px = 0, double py = 0,
                             double scx = 1, double scy = 1, double ang = 0) {
  TSXFDataBlockField p;
  p.lay = lay;
  p.nam = std::move(name);
  p.px = px;
  p.py = py;
  p.scx = scx;
  p.scy = scy;
  p.ang = ang;
  return p;
}

// Definitions A and B with a line each, an empty one, a background colour, the
// drawing; JWW block definitions A (0) and B (1).
class PlacementTest : public MappingTest {
 protected:
  PlacementTest() {
    AddLayers({u"L1", u"L2", u"L3", u"L4", u"L5"});
    for (const char16_t* name : {u"A", u"B"})
      Add(AddBlockDef(name, 3), &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
    AddBlockDef(u"EMPTY", 3);
    const int back = AddBlockDef(u"$$ATRU$$$$背景色$$1_2_3", 3);
    Add(back, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
    AddBlockDef(u"", 0);
    Map().proc1_BlockDef();
  }
};

struct LayerCase {
  const char* name;
  int32_t cb3, lay, jb;
  int32_t lg, ly;
  uint8_t style;
};

class PlacementLayerTest : public PlacementTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PlacementLayerTest, LayerCodeZeroGoesToTheSheetLayerWithFlags16) {
  const LayerCase& c = GetParam();
  settings.cb3 = c.cb3;
  Map().proc1_AddDataBlock(c.jb, Placement(u"A", c.lay));
  const auto& list = c.jb == kTop ? jww.EntBlock : jww.EntBlockDef[c.jb].mBlock;
  ASSERT_EQ(list.size(), 1u);
  const TEntJwwAttr& att = list[0].att;
  EXPECT_EQ(att.nGLayer, c.lg);
  EXPECT_EQ(att.nLayer, c.ly);
  EXPECT_EQ(att.nPenStyle, c.style);
  EXPECT_EQ(att.nPenColor, 2);
  EXPECT_EQ(att.nPenWidth, 0);
  EXPECT_EQ(att.lGroup, 0u);
  EXPECT_EQ(att.sFlg, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementLayerTest,
    ::testing::Values(LayerCase{"no_layer_sheet_00", 0, 0, kTop, 0, 0, kNoLayerStyle},
                      LayerCase{"no_layer_sheet_FF", 1, 0, kTop, 15, 15, kNoLayerStyle},
                      LayerCase{"layer5_sheet_00", 0, 5, kTop, 0, 5, 1},
                      LayerCase{"layer5_sheet_FF", 1, 5, kTop, 0, 4, 1},
                      LayerCase{"layer20_sheet_00", 0, 20, kTop, 1, 4, 1},
                      LayerCase{"in_definition_no_layer_FF", 1, 0, 1, 15, 15, kNoLayerStyle},
                      LayerCase{"in_definition_layer3", 0, 3, 1, 0, 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlacementTest, TopLevelPlacementsAreShiftedAndKeepScaleAndAngle) {
  Map().proc1_AddDataBlock(kTop, Placement(u"B", 1, 100, 50, 2, 3, 30));
  Map().proc1_AddDataBlock(kTop, Placement(u"A", 1, 0, 0, -1, 0.5, 350));
  ASSERT_EQ(jww.EntBlockN(), 2);
  const TEntJwwBlock& b = jww.EntBlock[0];
  EXPECT_EQ(b.nNumber, 1u);
  EXPECT_DOUBLE_EQ(b.DPKijunTen_x, 100 - 210);
  EXPECT_DOUBLE_EQ(b.DPKijunTen_y, 50 - 148.5);
  EXPECT_DOUBLE_EQ(b.dBairitsuX, 2);
  EXPECT_DOUBLE_EQ(b.dBairitsuY, 3);
  EXPECT_NEAR(b.radKaitenKaku, 30 * kRad, 1e-12);
  EXPECT_EQ(jww.EntBlock[1].nNumber, 0u);
  EXPECT_DOUBLE_EQ(jww.EntBlock[1].dBairitsuX, -1);  // mirrored
  EXPECT_NEAR(jww.EntBlock[1].radKaitenKaku, 350 * kRad, 1e-12);
  EXPECT_EQ(jww.EntNo.back().EntType, kJwwBlockInsert);
}

TEST_F(PlacementTest, PlacementsInsideADefinitionStayInItsCoordinates) {
  Map().proc1_AddDataBlock(1, Placement(u"A", 2, 5, 6, 2, 2, 90));
  EXPECT_EQ(jww.EntBlockN(), 0);
  ASSERT_EQ(jww.EntBlockDef[1].mBlockN(), 1);
  const TEntJwwBlock& a = jww.EntBlockDef[1].mBlock[0];
  EXPECT_EQ(a.nNumber, 0u);
  EXPECT_DOUBLE_EQ(a.DPKijunTen_x, 5);
  EXPECT_DOUBLE_EQ(a.DPKijunTen_y, 6);
  EXPECT_NEAR(a.radKaitenKaku, 90 * kRad, 1e-12);
  EXPECT_EQ(jww.EntBlockDef[1].mNo.back().EntType, kJwwBlockInsert);
}

TEST_F(PlacementTest, PlacementsOfDefinitionsWithoutAJwwBlockAreDropped) {
  for (const char16_t* name : {u"EMPTY", u"$$ATRU$$$$背景色$$1_2_3", u"NOWHERE", u"a", u""}) {
    Map().proc1_AddDataBlock(kTop, Placement(name, 1));
    Map().proc1_AddDataBlock(0, Placement(name, 1));
  }
  EXPECT_EQ(jww.EntBlockN(), 0);
  EXPECT_EQ(jww.EntBlockDef[0].mBlockN(), 0);
  EXPECT_TRUE(jww.EntNo.empty());
}

TEST_F(PlacementTest, InsideAnExplodedPartialDrawingScaleAndAngleAreTheEntrys) {
  SetPartialDrawing(/*ch4=*/true, /*idx=*/1, 10, 20, 30, 0.5, 17);
  Map().proc1_AddDataBlock(kTop, Placement(u"A", 1, 4, 0, 1, 2, 350));
  Map().proc1_AddDataBlock(0, Placement(u"B", 1, 4, 0, 1, 2, 350));  // inside: untouched
  ASSERT_EQ(jww.EntBlockN(), 1);
  const TEntJwwBlock& a = jww.EntBlock[0];
  EXPECT_NEAR(a.DPKijunTen_x, 10 + std::sqrt(3.0) - 210, 1e-12);
  EXPECT_NEAR(a.DPKijunTen_y, 20 + 1 - 148.5, 1e-12);
  EXPECT_DOUBLE_EQ(a.dBairitsuX, 0.5);
  EXPECT_DOUBLE_EQ(a.dBairitsuY, 1);
  EXPECT_NEAR(a.radKaitenKaku, 20 * kRad, 1e-12);
  EXPECT_EQ(a.att.nGLayer * 16 + a.att.nLayer, 17);
  ASSERT_EQ(jww.EntBlockDef[0].mBlockN(), 1);
  EXPECT_DOUBLE_EQ(jww.EntBlockDef[0].mBlock[0].dBairitsuY, 2);
  EXPECT_NEAR(jww.EntBlockDef[0].mBlock[0].radKaitenKaku, 350 * kRad, 1e-12);
}

// Image definitions with their frames, and the drawing.
class ImageTest : public MappingTest {
 protected:
  void AddImageDef(const std::u16string& name, std::vector<double> xs, std::vector<double> ys) {
    const int def = AddBlockDef(name, 3);
    TSXFDataPolylineField frame = Polyline(std::move(xs), std::move(ys));
    frame.lay = 4;
    Add(def, &TSXFDataBlockDefField::ePln, kEtpPolyline, frame);
  }
  // The reference text of one placement of `name`, or empty when none was made.
  std::u16string PlaceImage(const std::u16string& name, int32_t lay = 2) {
    AddBlockDef(u"", 0);
    Map().proc1_BlockDef();
    Map().proc1_AddDataBlock(kTop, Placement(name, lay, 999, 999, 7, 7, 45));
    return jww.EntMoji.empty() ? u"" : jww.EntMoji.back().str;
  }
};

TEST_F(ImageTest, ReferenceTextFromTheFrame) {
  struct Case {
    const char* name;
    std::u16string defName;
    std::vector<double> xs, ys;
    std::u16string text;
  } cases[] = {
      {"axis_aligned", u"$$ATRU$$$$画像$$pic.jpg", {0, 0, 30, 30}, {0, 20, 20, 0},
       u"^@BMpic.jpg,30.0000,20.0000,0,0,1,0.0000"},
      {"turned_90", u"$$ATRU$$$$画像$$pic.jpg", {0, -20, -20, 0}, {0, 0, 30, 30},
       u"^@BMpic.jpg,30.0000,20.0000,0,0,1,90.0000"},
      {"further_marker", u"$$ATRU$$1$$画像$$2$$写真.png", {5, 5, 15, 15, 5}, {5, 10, 10, 5, 5},
       u"^@BM写真.png,10.0000,5.0000,0,0,1,0.0000"},
      {"folder_part", u"$$ATRU$$$$画像$$..\\up\\p.bmp", {0, 0, 1, 1}, {0, 1, 1, 0},
       u"^@BMp.bmp,1.0000,1.0000,0,0,1,0.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sxf.EntBlkDef.clear();
    jww.DataFree();
    jww.DataDefaultSet();
    ResetMapping();
    AddImageDef(c.defName, c.xs, c.ys);
    EXPECT_EQ(PlaceImage(c.defName), c.text);
  }
}

TEST_F(ImageTest, ReferenceIsATwoMillimetreTextAlongTheBottomEdge) {
  const std::u16string name = u"$$ATRU$$$$画像$$pic.jpg";
  AddLayers({u"L1", u"L2"});
  AddImageDef(name, {10, -10, -10, 10}, {10, 10, 40, 40});  // turned by 90 degrees
  const std::u16string text = PlaceImage(name);
  ASSERT_EQ(jww.EntMojiN(), 1);
  const TEntJwwMoji& m = jww.EntMoji[0];
  EXPECT_EQ(m.str, text);
  // Starts at P0 and runs one character width per half-width unit along the edge.
  EXPECT_DOUBLE_EQ(m.start_x, 10 - 210);
  EXPECT_DOUBLE_EQ(m.start_y, 10 - 148.5);
  EXPECT_NEAR(m.end_x, 10 - 210, 1e-9);
  EXPECT_NEAR(m.end_y, 10 + TextLenH(text, 0, 2) - 148.5, 1e-9);
  EXPECT_DOUBLE_EQ(m.dSizeX, 2);
  EXPECT_DOUBLE_EQ(m.dSizeY, 2);
  EXPECT_DOUBLE_EQ(m.dKankaku, 0);
  EXPECT_DOUBLE_EQ(m.degKakudo, 90);
  EXPECT_EQ(m.att.nPenColor, 1);
  EXPECT_EQ(m.att.nLayer, 2);  // the placement's layer, not the frame's (4)
  EXPECT_EQ(jww.EntBlockN(), 0);
  EXPECT_EQ(jww.EntBlockDefN(), 0);  // image definitions are no JWW blocks
}

TEST_F(ImageTest, FrameIsTheFirstQualifyingDefinitionOfThatNameInAnyCase) {
  const std::u16string name = u"$$ATRU$$$$画像$$Pic.jpg";
  AddImageDef(name, {0, 0, 9}, {0, 9, 9});                         // three corners only
  AddImageDef(u"$$ATRU$$$$画像$$PIC.JPG", {0, 0, 4, 4}, {0, 3, 3, 0});  // same name upper-cased
  AddImageDef(name, {0, 0, 8, 8}, {0, 6, 6, 0});
  EXPECT_EQ(PlaceImage(name), u"^@BMPic.jpg,4.0000,3.0000,0,0,1,0.0000");
  int32_t lay = -7;
  double x[4] = {}, y[4] = {};
  ASSERT_TRUE(Map().GetImagePoint(u"$$atru$$$$画像$$pic.jpg", lay, x[0], y[0], x[1], y[1], x[2],
                                  y[2], x[3], y[3]));
  EXPECT_EQ(lay, 4);
  EXPECT_DOUBLE_EQ(x[2], 4);
  EXPECT_DOUBLE_EQ(y[1], 3);
}

TEST_F(ImageTest, NoReferenceWithoutAFrameOrInsideADefinition) {
  const std::u16string noFrame = u"$$ATRU$$$$画像$$pic.jpg";
  const std::u16string framed = u"$$ATRU$$$$画像$$b.jpg";
  AddImageDef(noFrame, {0, 0, 9}, {0, 9, 9});
  AddImageDef(framed, {0, 0, 1, 1}, {0, 1, 1, 0});
  Add(AddBlockDef(u"HOLDER", 1), &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
  EXPECT_EQ(PlaceImage(noFrame), u"");
  int32_t lay = -7;
  double v = -7;
  EXPECT_FALSE(Map().GetImagePoint(noFrame, lay, v, v, v, v, v, v, v, v));
  EXPECT_EQ(lay, -7);  // outputs left as they were
  EXPECT_EQ(v, -7);

  Map().proc1_AddDataBlock(0, Placement(framed, 1));
  EXPECT_EQ(jww.EntBlockDef[0].mMojiN(), 0);
  EXPECT_EQ(jww.EntMojiN(), 0);
  Map().proc1_AddDataBlock(kTop, Placement(framed, 1));
  EXPECT_EQ(jww.EntMojiN(), 1);
}

}  // namespace
}  // namespace tesmar::testing
