// Whole conversions of dimensions, leaders and balloons, inside a block
// definition and in the drawing, as plain entities and as JWW dimension
// entities: what the written file holds, read back strictly.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/geometry.h"
#include "conversion_fixture.h"

namespace tesmar {
namespace {

constexpr uint16_t kLineFlags = 0x2000;       // flags 2 on a line
constexpr uint16_t kArcPointFlags = 0x0040;   // flags 2 on an arc or point
constexpr uint16_t kDimensionFlags = 0x2000;  // a dimension entity and its line
constexpr double kRad = kPi / 180.0;

uint32_t Group(int32_t cn) { return static_cast<uint32_t>(cn); }

// One of each annotation kind on layer 1, colour 2, line type 1, width 1,
// and a leader with a single vertex that maps to nothing.
std::vector<std::u16string> Annotations() {
  return {
      u"linear_dim_feature('1','2','1','1','10','0','20','0',"
      u"'1','10','-20','10','-10','10','-1','1','20','-20','20','-10','20','-1',"
      u"'1','1','10','0','1.5','2','1','20','0','1.5','1',"
      u"'1',\\'1500\\','13','1','3','6','0','0','0','1','1')",
      u"curve_dim_feature('1','2','1','1','100','100','10','0','90',"
      u"'0','0','0','0','0','0','0','0','0','0','0','0','0','0',"
      u"'1','1','110','100','1','1','1','100','110','1','1',"
      u"'1',\\'15.7\\','105','105','3','6','0','0','0','1','1')",
      u"angular_dim_feature('1','2','1','1','100','100','10','0','45',"
      u"'0','0','0','0','0','0','0','0','0','0','0','0','0','0',"
      u"'1','2','110','100','1','1','2','100','110','1','1',"
      u"'1',\\'45°\\','105','105','3','6','0','0','0','1','1')",
      u"radius_dim_feature('1','2','1','1','50','50','60','50','3','1','61','50','1','1',"
      u"'1',\\'10\\','52','51','3','4','0','0','0','1','1')",
      u"diameter_dim_feature('1','2','1','1','40','80','60','80','1','1','40','80','1',"
      u"'1','1','60','80','1','1','1',\\'20\\','45','81','3','4','0','0','0','1','1')",
      u"label_feature('1','2','1','1','3','(0,10,20)','(0,10,10)','4','2','1',"
      u"'1',\\'A\\','21','10','3','3','0','0','0','1','1')",
      u"label_feature('1','2','1','1','1','(0)','(0)','4','2','1',"
      u"'1',\\'C\\','21','10','3','3','0','0','0','1','1')",
      u"balloon_feature('1','2','1','1','2','(0,10)','(50,60)','15','65','5','4','2','1',"
      u"'1',\\'B\\','13','63','3','3','0','0','0','1','1')",
  };
}

// Statements of a definition DIMS holding every annotation, placed once,
// followed by the same annotations in the drawing.
std::vector<std::u16string> Features() {
  std::vector<std::u16string> all = Annotations();
  all.push_back(u"sfig_org_feature(\\'DIMS\\','3')");
  all.push_back(u"sfig_locate_feature('1',\\'DIMS\\','0','0','0','1','1')");
  for (auto& s : Annotations()) all.push_back(std::move(s));
  return all;
}

using Piece = std::pair<std::string, uint32_t>;  // class name, curve number

// The annotations as the file holds them, groups numbered from `first` down.
std::vector<Piece> ExpectedPieces(int32_t first, bool entities) {
  const std::vector<std::vector<std::string>> groups = {
      entities ? std::vector<std::string>{"CDataSunpou", "CDataSen", "CDataSen", "CDataTen",
                                          "CDataTen"}
               : std::vector<std::string>{"CDataSen", "CDataMoji", "CDataSen", "CDataSen",
                                          "CDataTen", "CDataTen"},
      {"CDataEnko", "CDataMoji", "CDataTen", "CDataTen"},
      {"CDataEnko", "CDataMoji", "CDataTen", "CDataTen"},
      entities ? std::vector<std::string>{"CDataSen", "CDataSunpou", "CDataTen"}
               : std::vector<std::string>{"CDataSen", "CDataMoji", "CDataTen"},
      entities ? std::vector<std::string>{"CDataSunpou", "CDataTen", "CDataTen"}
               : std::vector<std::string>{"CDataSen", "CDataMoji", "CDataTen", "CDataTen"},
      {"CDataTen", "CDataSen", "CDataSen", "CDataMoji"},
      {"CDataTen", "CDataSen", "CDataEnko", "CDataMoji"},
  };
  std::vector<Piece> pieces;
  int32_t cn = first;
  for (const auto& g : groups) {
    for (const auto& name : g) pieces.push_back({name, Group(cn)});
    --cn;
  }
  return pieces;
}

uint32_t CurveNumberOf(const JwwEntityRecord& record) {
  return std::visit([](const auto& r) { return r.att.lGroup; }, record);
}

std::vector<Piece> Pieces(const std::vector<JwwReadEntity>& entities) {
  std::vector<Piece> out;
  for (const auto& e : entities)
    if (e.className != "CDataBlock") out.push_back({e.className, CurveNumberOf(e.record)});
  return out;
}

TEST_F(Conversion, EveryAnnotationIsOneGroupInsideAndOutsideDefinitions) {
  for (bool entities : {false, true}) {
    SCOPED_TRACE(entities ? "dimension entities" : "plain");
    SettingsFields settings;
    settings.ch5 = settings.ch6 = entities;
    const JwwFileContents file = Convert(Drawing(Features()), settings);
    ASSERT_EQ(file.blocks.size(), 1u);
    // The definition is mapped before the drawing: it takes -1 to -7.
    EXPECT_EQ(Pieces(file.blocks[0].entities), ExpectedPieces(-1, entities));
    EXPECT_EQ(Pieces(file.entities), ExpectedPieces(-8, entities));

    for (const auto& e : file.entities) {
      if (const auto* l = std::get_if<TEntJwwLine>(&e.record)) {
        EXPECT_EQ(l->att.sFlg, kLineFlags);
        EXPECT_EQ(l->att.nPenColor, 102);
        EXPECT_EQ(l->att.nPenStyle, 31);
        EXPECT_EQ(l->att.nPenWidth, 13);
        EXPECT_EQ(l->att.nLayer, 1);
      }
      if (const auto* a = std::get_if<TEntJwwEnko>(&e.record)) {
        EXPECT_EQ(a->att.sFlg, kArcPointFlags);
        EXPECT_EQ(a->att.nPenColor, 102);
      }
      if (const auto* p = std::get_if<TEntJwwTen>(&e.record)) {
        EXPECT_EQ(p->att.sFlg, kArcPointFlags);
        EXPECT_EQ(p->att.nPenColor, 102);
        EXPECT_NE(p->nCode, 0u);  // the arrow kind
      }
    }
  }
}

TEST_F(Conversion, PlainAnnotationsKeepTheirPointsAndTexts) {
  const JwwFileContents file = Convert(Drawing(Features()));
  const auto texts = All<TEntJwwMoji>(file);
  std::vector<std::u16string> strings;
  for (const auto& t : texts) strings.push_back(t.str);
  EXPECT_EQ(strings,
            (std::vector<std::u16string>{u"1500", u"15.7", u"45°", u"10", u"20", u"A", u"B"}));
  EXPECT_EQ(texts[0].att.sFlg, 0x4010);  // linear
  EXPECT_EQ(texts[2].att.sFlg, 0x4410);  // angular
  EXPECT_EQ(texts[3].att.sFlg, 0x4110);  // radius
  EXPECT_EQ(texts[4].att.sFlg, 0x4210);  // diameter
  EXPECT_DOUBLE_EQ(texts[0].start_x, 13 - kHalfA3X);
  EXPECT_DOUBLE_EQ(texts[0].start_y, 1 - kHalfA3Y);

  const auto arcs = All<TEntJwwEnko>(file);
  ASSERT_EQ(arcs.size(), 3u);
  EXPECT_NEAR(arcs[0].radEnkoKaku, 90 * kRad, 1e-12);  // curve dimension
  EXPECT_NEAR(arcs[1].radEnkoKaku, 45 * kRad, 1e-12);  // angular dimension
  EXPECT_EQ(arcs[2].bZenEnFlg, 1u);                     // balloon circle
  EXPECT_DOUBLE_EQ(arcs[2].start_x, 15 - kHalfA3X);
  EXPECT_DOUBLE_EQ(arcs[2].dHankei, 5);

  const auto points = All<TEntJwwTen>(file);
  // Linear (2), curve (2), angular (2), radius, diameter (2), leader, balloon.
  ASSERT_EQ(points.size(), 11u);
  struct Expect {
    double x, y, degrees;
  } expected[] = {{10, 0, 180},   {20, 0, 0},    {110, 100, 270}, {100, 110, 180},
                  {110, 100, 90}, {100, 110, 0}, {61, 50, 0},     {40, 80, 180},
                  {60, 80, 0},    {0, 0, 225},   {0, 50, 225}};
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(points[i].start_x, expected[i].x - kHalfA3X);
    EXPECT_DOUBLE_EQ(points[i].start_y, expected[i].y - kHalfA3Y);
    EXPECT_NEAR(points[i].radKaitenKaku, expected[i].degrees * kRad, 1e-12);
  }
  EXPECT_EQ(points[6].nCode, 3u);
  EXPECT_DOUBLE_EQ(points[0].dBairitsu, 1.5);
}

TEST_F(Conversion, DimensionEntitiesAreReadBackFieldByField) {
  SettingsFields settings;
  settings.ch5 = settings.ch6 = true;
  const JwwFileContents file = Convert(Drawing(Features()), settings);
  const auto dims = All<TEntJwwSunpo>(file);
  ASSERT_EQ(dims.size(), 3u);  // linear, radius, diameter

  const TEntJwwSunpo& linear = dims[0];
  EXPECT_EQ(linear.att.lGroup, Group(-8));
  EXPECT_EQ(linear.att.sFlg, kDimensionFlags);
  EXPECT_EQ(linear.att.nPenColor, 102);
  EXPECT_EQ(linear.att.nPenStyle, 31);
  EXPECT_EQ(linear.att.nPenWidth, 13);
  EXPECT_EQ(linear.att.nLayer, 1);
  EXPECT_EQ(linear.Sen.att.sFlg, kDimensionFlags);
  EXPECT_DOUBLE_EQ(linear.Sen.start_x, 10 - kHalfA3X);
  EXPECT_DOUBLE_EQ(linear.Sen.start_y, 0 - kHalfA3Y);
  EXPECT_DOUBLE_EQ(linear.Sen.end_x, 20 - kHalfA3X);
  EXPECT_EQ(linear.Moji.str, u"1500");
  EXPECT_EQ(linear.Moji.strFontName, u"ＭＳ 明朝");
  EXPECT_EQ(linear.Moji.att.sFlg, 0x4010);
  EXPECT_EQ(linear.Moji.att.nPenColor, 102);
  EXPECT_EQ(linear.Moji.att.nPenStyle, 1);  // base point 1
  EXPECT_EQ(linear.Moji.nMojiShu, 0u);
  EXPECT_DOUBLE_EQ(linear.Moji.start_x, 13 - kHalfA3X);
  EXPECT_DOUBLE_EQ(linear.Moji.start_y, 1 - kHalfA3Y);
  EXPECT_DOUBLE_EQ(linear.Moji.end_x, 19 - kHalfA3X);
  EXPECT_DOUBLE_EQ(linear.Moji.dSizeY, 3);
  EXPECT_DOUBLE_EQ(linear.Moji.dSizeX, 3);  // four half-width digits in 6 mm
  EXPECT_DOUBLE_EQ(linear.Moji.degKakudo, 0);
  EXPECT_EQ(linear.bSxfMode, 0);

  // The radius dimension reaches the arrow 1 mm beyond its end.
  const TEntJwwSunpo& radius = dims[1];
  EXPECT_EQ(radius.att.lGroup, Group(-11));
  EXPECT_DOUBLE_EQ(radius.Sen.start_x, 50 - kHalfA3X);
  EXPECT_DOUBLE_EQ(radius.Sen.end_x, 61 - kHalfA3X);
  EXPECT_EQ(radius.Moji.att.sFlg, 0x4110);
  const auto lines = All<TEntJwwLine>(file);
  const bool joined = std::any_of(lines.begin(), lines.end(), [](const TEntJwwLine& l) {
    return l.att.lGroup == Group(-11) && l.start_x == 61 - kHalfA3X && l.end_x == 60 - kHalfA3X;
  });
  EXPECT_TRUE(joined);

  const TEntJwwSunpo& diameter = dims[2];
  EXPECT_EQ(diameter.att.lGroup, Group(-12));
  EXPECT_EQ(diameter.Moji.str, u"20");
  EXPECT_EQ(diameter.Moji.att.sFlg, 0x4210);

  // Inside the definition the same entities keep the definition's coordinates.
  ASSERT_EQ(file.blocks.size(), 1u);
  std::vector<TEntJwwSunpo> members;
  for (const auto& e : file.blocks[0].entities)
    if (const auto* d = std::get_if<TEntJwwSunpo>(&e.record)) members.push_back(*d);
  ASSERT_EQ(members.size(), 3u);
  EXPECT_DOUBLE_EQ(members[0].Sen.start_x, 10);
  EXPECT_DOUBLE_EQ(members[0].Moji.start_y, 1);
  EXPECT_EQ(members[0].att.lGroup, Group(-1));
  EXPECT_EQ(members[0].Moji, [&] {
    TEntJwwMoji shifted = linear.Moji;
    shifted.att.lGroup = Group(-1);
    shifted.start_x += kHalfA3X;
    shifted.start_y += kHalfA3Y;
    shifted.end_x += kHalfA3X;
    shifted.end_y += kHalfA3Y;
    return shifted;
  }());
}

}  // namespace
}  // namespace tesmar
