// The partial-drawing table and the layer packing on models built in memory,
// for what a file cannot express directly.
#include <cmath>
#include <limits>

#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

TSXFDataBlockField Placement(std::u16string name, int32_t lay, double scale) {
  TSXFDataBlockField p;
  p.lay = lay;
  p.nam = std::move(name);
  p.scx = p.scy = scale;
  return p;
}

// A partial drawing P with a line on layer 1, placed once at the given scale.
TEST_F(MappingTest, APartialDrawingWithoutAnInvertibleScaleStaysABlock) {
  AddLayers({u"A"});
  for (double scale : {0.0, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), 0.5}) {
    SCOPED_TRACE(scale);
    sxf.EntBlkDef.clear();
    jww.DataFree();
    jww.DataDefaultSet();
    ResetMapping();
    Add(AddBlockDef(u"P", 1), &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
    Add(AddBlockDef(u"", 0), &TSXFDataBlockDefField::eBlk, kEtpBlock, Placement(u"P", 1, scale));
    settings.ch4 = true;
    Map().proc1_BlockDef();
    const bool exploded = scale == 0.5;
    EXPECT_EQ(expBlkNum, exploded ? 2 : 1);
    EXPECT_EQ(jww.EntBlockDefN(), exploded ? 0 : 1);
  }
}

// Layers of definitions placed in the drawing without a layer go into the
// drawing's range, one level deep; those of partial drawings into their own.
TEST_F(MappingTest, LayerlessPlacementsLendTheirDefinitionsLayers) {
  AddLayers({u"MAIN", u"INNER", u"DEEP", u"PART", u"UNUSED"});
  const int deep = AddBlockDef(u"DEEP", 3);
  Add(deep, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
  sxf.EntBlkDef[deep].eLin[0].lay = 3;
  const int inner = AddBlockDef(u"Inner", 3);
  Add(inner, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
  sxf.EntBlkDef[inner].eLin[0].lay = 2;
  Add(inner, &TSXFDataBlockDefField::eBlk, kEtpBlock, Placement(u"DEEP", 0, 1));  // not followed
  const int part = AddBlockDef(u"PART", 1);
  Add(part, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));
  sxf.EntBlkDef[part].eLin[0].lay = 4;
  const int main = AddBlockDef(u"", 0);
  Add(main, &TSXFDataBlockDefField::eLin, kEtpLine, Line(0, 0, 1, 1));       // layer 1
  Add(main, &TSXFDataBlockDefField::eBlk, kEtpBlock, Placement(u"INNER", 0, 1));  // any case
  Add(main, &TSXFDataBlockDefField::eBlk, kEtpBlock, Placement(u"PART", 0, 0.5));
  settings.ch4 = true;
  Map().proc1_BlockDef();
  ASSERT_EQ(expBlkNum, 2);
  jww.EntLay.assign(256, TEntJwwLayer{});
  Map().proc2_ResetLayer();
  EXPECT_EQ(jww.EntLay[1].aStrLayName, u"MAIN");
  EXPECT_EQ(jww.EntLay[2].aStrLayName, u"INNER");
  EXPECT_EQ(jww.EntLay[3].aStrLayName, u"");  // DEEP is two levels down
  EXPECT_EQ(expBlk[0].tlay[1], 2);
  EXPECT_EQ(expBlk[0].tlay[2], 15);
  EXPECT_EQ(jww.EntLay[16].aStrLayName, u"PART");  // first layer of group 1
  EXPECT_EQ(expBlk[1].tlay[3], 16);
  EXPECT_EQ(expBlk[1].tlay[0], expBlk[1].lay2);
  EXPECT_DOUBLE_EQ(jww.EntLgrp[1].adScale, 2);
  EXPECT_EQ(jww.EntLgrp[15].aStrGLayName, u"PART");
  EXPECT_EQ(jww.EntLgrp[0].aStrGLayName, u"");
}

}  // namespace
}  // namespace tesmar::testing
