// The model's initial state, predefined tables and resets.
#include "sxf/sxf_model.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace tesmar {
namespace {

// A newly constructed model already holds 16 colours, 16 line types and 10 widths, while the layer
// and font tables and both entity lists start empty; paper direction starts at 1, paper type at 0,
// and HeaderInfoStart and DataEnd at -1.
TEST(SxfModel, NewModelHoldsOnlyThePredefinedTables) {
  TSXFmodel m;
  EXPECT_EQ(m.DataTable.Color.size(), 16u);
  EXPECT_EQ(m.DataTable.Ltype.size(), 16u);
  EXPECT_EQ(m.DataTable.Width.size(), 10u);
  EXPECT_TRUE(m.DataTable.Layer.empty());
  EXPECT_TRUE(m.DataTable.Font.empty());
  EXPECT_TRUE(m.EntBlkDef.empty());
  EXPECT_TRUE(m.EntCrvDef.empty());
  EXPECT_EQ(m.PaperDir, 1);
  EXPECT_EQ(m.PaperType, 0);
  EXPECT_FALSE(m.PaperFlag);
  EXPECT_EQ(m.HeaderInfoStart, -1);
  EXPECT_EQ(m.DataEnd, -1);
}

// Colour codes count from 1, so code c sits at index c - 1; val packs the components with red in
// the low byte, so blue (0,0,255) gives 255*65536 = 16711680 and brown (192,128,64) gives 192 +
// 128*256 + 64*65536 = 4227264.
TEST(SxfModel, PredefinedColours) {
  TSXFmodel m;
  const struct {
    int code;
    const char16_t* nam;
    int32_t val, r, g, b;
  } cases[] = {
      {1, u"black", 0, 0, 0, 0},
      {2, u"red", 255, 255, 0, 0},
      {4, u"blue", 16711680, 0, 0, 255},
      {10, u"brown", 4227264, 192, 128, 64},
      {14, u"lavender", 16728192, 128, 64, 255},
      {16, u"darkgray", 8421504, 128, 128, 128},
  };
  for (const auto& c : cases) {
    const TSXFDataColorField& color = m.DataTable.Color[c.code - 1];
    EXPECT_EQ(color.nam, c.nam) << c.code;
    EXPECT_EQ(color.val, c.val) << c.code;
    EXPECT_EQ(color.r, c.r) << c.code;
    EXPECT_EQ(color.g, c.g) << c.code;
    EXPECT_EQ(color.b, c.b) << c.code;
    // Predefined colours have ff cleared.
    EXPECT_FALSE(color.ff);
  }
}

TEST(SxfModel, PredefinedLineTypesAndWidths) {
  TSXFmodel m;
  const auto& lt = m.DataTable.Ltype;
  // pit always has ten slots with the unused ones zero, and seg counts the pattern values in use:
  // dashed has seg 2 with {6, 1.5}, continuous has seg 0 with all zeros.
  const struct {
    const char16_t* nam;
    int32_t seg;
    std::array<double, 10> pit;
  } types[] = {
      {u"continuous", 0, {}},
      {u"dashed", 2, {6, 1.5}},
      {u"dashed spaced", 2, {6, 6}},
      {u"long dashed dotted", 4, {12, 1.5, 0.25, 1.5}},
      {u"long dashed double-dotted", 6, {12, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"long dashed triplicate-dotted", 8, {12, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"dotted", 2, {0.25, 1.5}},
      {u"chain", 4, {12, 1.5, 3.5, 1.5}},
      {u"chain double dash", 6, {12, 1.5, 3.5, 1.5, 3.5, 1.5}},
      {u"dashed dotted", 4, {6, 1.5, 0.25, 1.5}},
      {u"double-dashed dotted", 6, {6, 1.5, 6, 1.5, 0.25, 1.5}},
      {u"dashed double-dotted", 6, {6, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"double-dashed double-dotted", 8, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"dashed triplicate-dotted", 8, {6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"double-dashed triplicate-dotted", 10, {6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}},
      {u"（予備）", 0, {}},
  };
  // Each entry is checked by index; the message reports it as a 1-based line type number.
  for (std::size_t i = 0; i < std::size(types); ++i) {
    EXPECT_EQ(lt[i].nam, types[i].nam) << "line type " << i + 1;
    EXPECT_EQ(lt[i].seg, types[i].seg) << "line type " << i + 1;
    EXPECT_EQ(lt[i].pit, types[i].pit) << "line type " << i + 1;
  }
  // The first, last, longest and chain entries are checked again one by one.
  EXPECT_EQ(lt[0].nam, u"continuous");
  EXPECT_EQ(lt[0].seg, 0);
  EXPECT_EQ(lt[15].nam, u"（予備）");
  EXPECT_EQ(lt[15].seg, 0);
  EXPECT_EQ(lt[14].nam, u"double-dashed triplicate-dotted");
  EXPECT_EQ(lt[14].seg, 10);
  // The braced array sits in parentheses because its commas would otherwise split the macro
  // arguments.
  EXPECT_EQ(lt[14].pit, (std::array<double, 10>{6, 1.5, 6, 1.5, 0.25, 1.5, 0.25, 1.5, 0.25, 1.5}));
  EXPECT_EQ(lt[7].nam, u"chain");
  EXPECT_EQ(lt[7].pit, (std::array<double, 10>{12, 1.5, 3.5, 1.5}));
  for (const auto& l : lt) EXPECT_FALSE(l.ff);

  // The first nine widths rise from 0.13 to 2.0, and the tenth, 0.01, breaks that order.
  const double widths[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0, 0.01};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(m.DataTable.Width[i].val, widths[i]) << i;
}

// Unlike construction, DataInit(false) leaves even the predefined colour, line type and width
// tables empty, and it also clears the paper flag and name.
TEST(SxfModel, DataInitWithoutFlagReleasesEverything) {
  TSXFmodel m;
  m.EntBlkDef.resize(2);
  m.EntBlkDef[0].eLin.resize(3);
  m.EntCrvDef.resize(1);
  m.EntCrvDef[0].ePln.resize(1);
  m.PaperFlag = true;
  m.PaperName = u"S";
  m.DataInit(/*flag=*/false);
  EXPECT_TRUE(m.EntBlkDef.empty());
  EXPECT_TRUE(m.EntCrvDef.empty());
  EXPECT_TRUE(m.DataTable.Color.empty());
  EXPECT_TRUE(m.DataTable.Ltype.empty());
  EXPECT_TRUE(m.DataTable.Width.empty());
  EXPECT_FALSE(m.PaperFlag);
  EXPECT_TRUE(m.PaperName.empty());
}

// Data1BlockFree takes a 0-based index and empties one block's entity lists while keeping its name
// and flg.
TEST(SxfModel, Data1BlockFreeKeepsNameAndKind) {
  TSXFmodel m;
  m.EntBlkDef.resize(2);
  // The reference stays usable only as long as Data1BlockFree leaves the size of EntBlkDef
  // unchanged.
  TSXFDataBlockDefField& b = m.EntBlkDef[1];
  b.nam = u"A";
  b.flg = 3;
  b.eLin.resize(2);
  b.eHa2.resize(1);
  b.eNo.resize(3);
  m.Data1BlockFree(1);
  EXPECT_EQ(b.nam, u"A");
  EXPECT_EQ(b.flg, 3);
  EXPECT_TRUE(b.eNo.empty());
  EXPECT_TRUE(b.eLin.empty());
  EXPECT_TRUE(b.eHa2.empty());
  m.Data1BlockFree(7);  // no such block: nothing happens
}

// SXF1 is the global model that the conversion runs on.
TEST(SxfModel, CreateAndFreeTheRunModel) {
  SXFmodelCreate();
  ASSERT_NE(SXF1, nullptr);
  SXF1->PaperName = u"old";
  // A second create gives a fresh model and does not keep the first model's data, so PaperName
  // comes back empty.
  SXFmodelCreate();
  ASSERT_NE(SXF1, nullptr);
  EXPECT_TRUE(SXF1->PaperName.empty());
  // Freeing sets SXF1 back to null.
  SXFmodelFree();
  EXPECT_EQ(SXF1, nullptr);
}

}  // namespace
}  // namespace tesmar
