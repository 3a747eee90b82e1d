// First-pass table features: layers, colours, line types, widths, fonts.
#include <gtest/gtest.h>

#include "sfc_test_support.h"

namespace tesmar {
namespace {

void Declare(TSXFmodel& m, std::u16string_view statement) { m.LoadSFC_SetDataSub1(1, statement); }

TEST(SfcTables, Layers) {
  TSXFmodel m;
  Declare(m, u"layer_feature(\\'壁\\','1')");
  Declare(m, u"layer_feature(\\'hidden\\','0')");
  Declare(m, u"layer_feature(\\'\\','5')");  // an empty name is a layer too
  ASSERT_EQ(m.DataTable.Layer.size(), 3u);
  EXPECT_EQ(m.DataTable.Layer[0].nam, u"壁");
  EXPECT_EQ(m.DataTable.Layer[0].dsp, 1);
  EXPECT_EQ(m.DataTable.Layer[1].dsp, 0);
  EXPECT_EQ(m.DataTable.Layer[2].dsp, 1);
  for (int i = 0; i < 300; ++i) Declare(m, u"layer_feature(\\'x\\','1')");
  EXPECT_EQ(m.DataTable.Layer.size(), 256u);
}

TEST(SfcTables, Colours) {
  TSXFmodel m;
  Declare(m, u"pre_defined_colour_feature(\\'RED\\')");
  Declare(m, u"pre_defined_colour_feature(\\'purple\\')");
  EXPECT_TRUE(m.DataTable.Color[1].ff);
  EXPECT_EQ(m.DataTable.Color.size(), 16u);

  Declare(m, u"user_defined_colour_feature('300','-1','128')");
  Declare(m, u"user_defined_colour_feature('1','2','3')");
  ASSERT_EQ(m.DataTable.Color.size(), 18u);
  const TSXFDataColorField& c17 = m.DataTable.Color[16];
  EXPECT_EQ(c17.nam, u"SXFColor17");
  EXPECT_EQ(c17.r, 0);
  EXPECT_EQ(c17.g, 0);
  EXPECT_EQ(c17.b, 128);
  EXPECT_EQ(c17.val, 128 * 65536);
  EXPECT_TRUE(c17.ff);
  EXPECT_EQ(m.DataTable.Color[17].nam, u"SXFColor18");
  EXPECT_EQ(m.DataTable.Color[17].val, 1 + 2 * 256 + 3 * 65536);
  for (int i = 0; i < 300; ++i) Declare(m, u"user_defined_colour_feature('1','1','1')");
  EXPECT_EQ(m.DataTable.Color.size(), 256u);
  EXPECT_EQ(m.DataTable.Color.back().nam, u"SXFColor256");
}

TEST(SfcTables, LineTypes) {
  TSXFmodel m;
  Declare(m, u"pre_defined_font_feature(\\'Chain\\')");
  Declare(m, u"pre_defined_font_feature(\\'（予備）\\')");  // the reserved entry is never named
  EXPECT_TRUE(m.DataTable.Ltype[7].ff);
  EXPECT_FALSE(m.DataTable.Ltype[15].ff);

  const struct {
    std::u16string_view pitches;
    int seg;
  } cases[] = {
      {u"(1,2,3,4,5)", 4}, {u"(1,2,3,4,5,6,7,8,9)", 8}, {u"(1)", 0},       {u"(1,2,3)", 2},
      {u"(1,2,3,4,5,6,7)", 6}, {u"(1,2)", 2},          {u"(1,2,3,4,5,6,7,8)", 8}, {u"()", 0},
  };
  for (const auto& c : cases) {
    TSXFmodel t;
    Declare(t, u"user_defined_font_feature(\\'mine\\','9','" + std::u16string(c.pitches) + u"')");
    ASSERT_EQ(t.DataTable.Ltype.size(), 17u);
    const TSXFDataLtypeField& l = t.DataTable.Ltype[16];
    EXPECT_EQ(l.seg, c.seg);
    EXPECT_EQ(l.nam, u"mine");
    EXPECT_TRUE(l.ff);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(l.pit[i], i < c.seg ? i + 1 : 0);
  }
  for (int i = 0; i < 40; ++i) Declare(m, u"user_defined_font_feature(\\'x\\','2','(1,1)')");
  EXPECT_EQ(m.DataTable.Ltype.size(), 32u);
}

TEST(SfcTables, Widths) {
  TSXFmodel m;
  Declare(m, u"width_feature('0.130000')");
  EXPECT_TRUE(m.DataTable.Width[0].ff);
  EXPECT_EQ(m.DataTable.Width.size(), 10u);
  Declare(m, u"width_feature('0.3')");
  Declare(m, u"width_feature('0.01')");  // the 0.01 entry is never named
  ASSERT_EQ(m.DataTable.Width.size(), 12u);
  EXPECT_EQ(m.DataTable.Width[10].val, 0.3);
  EXPECT_TRUE(m.DataTable.Width[10].ff);
  EXPECT_EQ(m.DataTable.Width[11].val, 0.01);
  EXPECT_FALSE(m.DataTable.Width[9].ff);
  for (int i = 0; i < 10; ++i) Declare(m, u"width_feature('5')");
  EXPECT_EQ(m.DataTable.Width.size(), 16u);
}

TEST(SfcTables, Fonts) {
  TSXFmodel m;
  Declare(m, u"text_font_feature(\\'ＭＳ 明朝\\')");
  Declare(m, u"text_font_feature(\\' \u3000 \\')");  // blank: no code
  Declare(m, u"text_font_feature(\\' Gothic \\')");
  ASSERT_EQ(m.DataTable.Font.size(), 2u);
  EXPECT_EQ(m.DataTable.Font[0], u"ＭＳ 明朝");
  EXPECT_EQ(m.DataTable.Font[1], u" Gothic ");
  for (int i = 0; i < 1100; ++i) Declare(m, u"text_font_feature(\\'f\\')");
  EXPECT_EQ(m.DataTable.Font.size(), 1024u);
}

}  // namespace
}  // namespace tesmar
