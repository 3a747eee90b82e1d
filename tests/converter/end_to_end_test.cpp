// Whole conversions: SFC drawings through the converter program, the written
// JWW file read back strictly.
#include <cmath>
#include <map>

#include "common/geometry.h"
#include "conversion_fixture.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

TEST_F(Conversion, LinesArriveShiftedToTheSheetCentreWithTheirPens) {
  const auto file = Convert(Drawing({
      u"line_feature('2','3','2','1','10','20','110','70')",
      u"line_feature('1','17','1','2','0','0','420','297')",  // user colour, 0.18 mm
      u"line_feature('3','1','1','99','5','5','5','5')",      // zero length: dropped
  }));
  EXPECT_EQ(file.version, 600);
  const auto lines = All<TEntJwwLine>(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_DOUBLE_EQ(lines[0].start_x, 10 - kHalfA3X);
  EXPECT_DOUBLE_EQ(lines[0].start_y, 20 - kHalfA3Y);
  EXPECT_DOUBLE_EQ(lines[0].end_x, 110 - kHalfA3X);
  EXPECT_DOUBLE_EQ(lines[0].end_y, 70 - kHalfA3Y);
  EXPECT_EQ(lines[0].att.nPenColor, 103);
  EXPECT_EQ(lines[0].att.nPenStyle, 32);
  EXPECT_EQ(lines[0].att.nPenWidth, 13);
  EXPECT_EQ(lines[0].att.nGLayer, 0);
  EXPECT_EQ(lines[0].att.nLayer, 2);
  EXPECT_EQ(lines[1].att.nPenColor, 117);
  EXPECT_EQ(lines[1].att.nPenWidth, 0);
  EXPECT_EQ(lines[1].att.nLayer, 1);
  EXPECT_EQ(lines[1].att.lGroup, 0u);
}

TEST_F(Conversion, LayersAndTheSheetGroupFollowTheLayerSetting) {
  struct Case {
    int cb3;
    int firstLayer;  // index of SXF layer 1 (group * 16 + layer)
    int writeGroup;
  } cases[] = {{0, 1, 0}, {1, 0, 15}};
  for (const auto& c : cases) {
    SettingsFields settings;
    settings.cb3 = c.cb3;
    const auto file = Convert(Drawing({u"line_feature('3','1','1','1','0','0','1','1')"}), settings);
    ASSERT_EQ(file.EntLay.size(), 256u);
    EXPECT_EQ(file.EntLay[c.firstLayer].aStrLayName, u"枠") << c.cb3;
    EXPECT_EQ(file.EntLay[c.firstLayer + 1].aStrLayName, u"道路") << c.cb3;
    EXPECT_EQ(file.EntLay[c.firstLayer + 2].aStrLayName, u"補助") << c.cb3;
    EXPECT_EQ(file.EntLay[c.firstLayer + 2].aanLay, 0) << "hidden layer, cb3 " << c.cb3;
    EXPECT_EQ(file.EntLgrp[c.writeGroup].anGLay, 3) << c.cb3;
    const auto lines = All<TEntJwwLine>(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].att.nGLayer * 16 + lines[0].att.nLayer, c.firstLayer + 2) << c.cb3;
  }
}

TEST_F(Conversion, CirclesArcsAndEllipses) {
  const auto file = Convert(Drawing({
      u"circle_feature('2','1','1','1','100','60','30')",
      u"arc_feature('2','1','1','1','200','100','40','0','350','10')",
      u"arc_feature('2','1','1','1','200','100','40','1','350','10')",
      u"ellipse_feature('2','1','1','1','300','80','50','20','30')",
  }));
  const auto arcs = All<TEntJwwEnko>(file);
  ASSERT_EQ(arcs.size(), 4u);
  const double centres[][2] = {{100, 60}, {200, 100}, {200, 100}, {300, 80}};
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    EXPECT_DOUBLE_EQ(arcs[i].start_x, centres[i][0] - kHalfA3X) << i;
    EXPECT_DOUBLE_EQ(arcs[i].start_y, centres[i][1] - kHalfA3Y) << i;
  }
  EXPECT_DOUBLE_EQ(arcs[0].dHankei, 30);
  EXPECT_EQ(arcs[0].bZenEnFlg, 1u);
  EXPECT_NEAR(arcs[1].radEnkoKaku, 20 * kPi / 180, 1e-12);
  EXPECT_NEAR(arcs[2].radEnkoKaku, -340 * kPi / 180, 1e-12);
  EXPECT_EQ(arcs[1].bZenEnFlg, 0u);
  EXPECT_DOUBLE_EQ(arcs[3].dHankei, 50);
  EXPECT_DOUBLE_EQ(arcs[3].dHenpeiRitsu, 0.4);
  EXPECT_NEAR(arcs[3].radKatamukiKaku, 30 * kPi / 180, 1e-12);
}

TEST_F(Conversion, TextsInBothEncodings) {
  const std::u16string text = u"道路ＡＢ";
  for (int cb2 : {0, 1}) {
    SettingsFields settings;
    settings.cb2 = cb2;
    const auto file = Convert(
        Drawing({u"text_string_feature('2','1','1',\\'" + text +
                 u"\\','100','50','4','20','0','0','0','5','1')"}),
        settings);
    EXPECT_EQ(file.version, cb2 == 0 ? 600 : 700);
    EXPECT_EQ(file.utf16Strings, cb2 != 0);
    const auto texts = All<TEntJwwMoji>(file);
    ASSERT_EQ(texts.size(), 1u) << cb2;
    EXPECT_EQ(texts[0].str, text);
    EXPECT_EQ(texts[0].strFontName, u"ＭＳ 明朝");
    EXPECT_DOUBLE_EQ(texts[0].dSizeX, 5);  // 20 wide, 4 full-width characters, no gaps
    EXPECT_DOUBLE_EQ(texts[0].dSizeY, 4);
    // Base point 5 is the box centre: the text line runs along its bottom edge.
    EXPECT_DOUBLE_EQ(texts[0].start_x, 90 - kHalfA3X);
    EXPECT_DOUBLE_EQ(texts[0].start_y, 48 - kHalfA3Y);
    EXPECT_DOUBLE_EQ(texts[0].end_x, 110 - kHalfA3X);
  }
}

TEST_F(Conversion, CurveNumbersTiePolylinesAndSplinesWhenAsked) {
  const std::vector<std::u16string> features = {
      u"polyline_feature('2','1','1','1','3','(0,10,20)','(0,10,0)')",
      u"polyline_feature('2','1','1','1','2','(0,5)','(50,50)')",
      u"spline_feature('2','1','1','1','0','4','(0,10,20,30)','(100,120,120,100)')",
  };
  struct Case {
    bool ch1, ch2;
  } cases[] = {{true, true}, {false, false}, {true, false}};
  for (const auto& c : cases) {
    SettingsFields settings;
    settings.ch1 = c.ch1;
    settings.ch2 = c.ch2;
    settings.SplSepNum = 4;
    const auto lines = All<TEntJwwLine>(Convert(Drawing(features), settings));
    ASSERT_EQ(lines.size(), 2u + 1u + 4u);
    std::vector<uint32_t> groups;
    for (const auto& l : lines) groups.push_back(l.att.lGroup);
    const uint32_t first = c.ch1 ? 1 : 0, second = c.ch1 ? 2 : 0;
    const uint32_t spline = c.ch2 ? (c.ch1 ? 3 : 1) : 0;
    EXPECT_EQ(groups, (std::vector<uint32_t>{first, first, second, spline, spline, spline, spline}))
        << c.ch1 << c.ch2;
  }
}

TEST_F(Conversion, ClothoidsInSxf3BlocksAreFlattened) {
  SettingsFields settings;
  settings.CloSepNum = 50;
  std::u16string drawing = Drawing({u"line_feature('2','1','1','1','0','0','1','1')"});
  const std::u16string clothoid =
      u"/*SXF3\r\n#900 = clothoid_feature('2','1','1','1','100','100','100','0','0','0','100')\r\n"
      u"SXF3*/\r\n";
  drawing.insert(drawing.rfind(u"/*SXF", drawing.find(u"drawing_sheet")), clothoid);
  const auto lines = All<TEntJwwLine>(Convert(drawing, settings));
  ASSERT_GE(lines.size(), 3u);
  // The curve starts at its origin and ends near (97.5, 16.4) from it.
  EXPECT_NEAR(lines[1].start_x, 100 - kHalfA3X, 1e-9);
  EXPECT_NEAR(lines.back().end_x, 197.5 - kHalfA3X, 0.1);
  EXPECT_NEAR(lines.back().end_y, 116.4 - kHalfA3Y, 0.1);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(lines[i].start_x, lines[i - 1].end_x);
    EXPECT_EQ(lines[i].att.lGroup, lines[1].att.lGroup);
  }
}

TEST_F(Conversion, PointMarkers) {
  const auto file = Convert(Drawing({u"point_marker_feature('2','4','30','40','3','0','1')"}));
  const auto points = All<TEntJwwTen>(file);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_DOUBLE_EQ(points[0].start_x, 30 - kHalfA3X);
  EXPECT_DOUBLE_EQ(points[0].start_y, 40 - kHalfA3Y);
  EXPECT_EQ(points[0].att.nPenColor, 104);
}

}  // namespace
}  // namespace tesmar
