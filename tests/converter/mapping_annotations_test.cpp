// Dimensions, leaders and balloons: group numbers, flags, arrow directions,
// text flags, the choice of the JWW dimension entity and the prolonging of its
// line, dimension arcs, leaders and balloons.
#include <functional>
#include <limits>

#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

constexpr int32_t kTop = -1;
constexpr uint16_t kPieceLineFlags = 0x2000;  // flags 2 on a line
constexpr uint16_t kPiecePointFlags = 0x0040;  // flags 2 on an arc or point
constexpr uint16_t kDimensionFlags = 0x2000;

uint32_t Group(int32_t cn) { return static_cast<uint32_t>(cn); }

// A horizontal dimension line from (10, 0) to (20, 0) with extension lines at
// both ends, an arrow at each end and the text "1,500" above it.
TSXFDataDimLinearField LinearDim(std::u16string str = u"1,500") {
  TSXFDataDimLinearField r;
  r.lay = 1;
  r.col = 2;
  r.ltp = 3;
  r.wid = 1;
  r.sx1 = 10;
  r.sx2 = 20;
  r.fl1 = 1;
  r.h1x0 = 10, r.h1y0 = -20;  // not drawn
  r.h1x1 = 10, r.h1y1 = -10, r.h1x2 = 10, r.h1y2 = -1;
  r.fl2 = 1;
  r.h2x1 = 20, r.h2y1 = -10, r.h2x2 = 20, r.h2y2 = -1;
  r.ar1c = 1, r.ar1d = 1, r.ar1x = 10, r.ar1r = 1.5;
  r.ar2c = 2, r.ar2d = 1, r.ar2x = 20, r.ar2r = 2.5;
  r.fl3 = 1;
  r.fon = 1;
  r.str = std::move(str);
  r.tx = 13, r.ty = 1, r.txh = 3, r.txw = 6;
  r.bpt = 1;
  r.dir = 1;
  return r;
}

// Centre (0, 0), radius 10, arrows at (10, 0) and (0, 10).
TSXFDataDimCurveField CurveDim(double ssa, double sea) {
  TSXFDataDimCurveField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.srd = 10;
  r.ssa = ssa;
  r.sea = sea;
  r.ar1c = 1, r.ar1d = 1, r.ar1x = 10, r.ar1r = 1;
  r.ar2c = 1, r.ar2d = 1, r.ar2y = 10, r.ar2r = 1;
  r.fl3 = 1;
  r.fon = 1;
  r.str = u"90";
  r.txh = 3, r.txw = 4, r.bpt = 1, r.dir = 1;
  return r;
}

// From (0, 0) to (10, 10), arrow at the second end.
TSXFDataDimRadiusField RadiusDim(std::u16string str = u"12.5") {
  TSXFDataDimRadiusField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.sx2 = 10, r.sy2 = 10;
  r.arc = 3, r.ard = 1, r.arx = 10, r.ary = 10, r.arr = 1;
  r.flg = 1;
  r.fon = 1;
  r.str = std::move(str);
  r.txh = 3, r.txw = 8, r.bpt = 1, r.dir = 1;
  return r;
}

// From (0, 0) to (10, 10), arrows at both ends.
TSXFDataDimDiameterField DiameterDim(std::u16string str = u"25") {
  TSXFDataDimDiameterField r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.sx2 = 10, r.sy2 = 10;
  r.ar1c = 1, r.ar1d = 1, r.ar1r = 1;
  r.ar2c = 1, r.ar2d = 1, r.ar2x = 10, r.ar2y = 10, r.ar2r = 1;
  r.flg = 1;
  r.fon = 1;
  r.str = std::move(str);
  r.txh = 3, r.txw = 8, r.bpt = 1, r.dir = 1;
  return r;
}

template <class Rec>
Rec WithVertices(std::vector<double> xs, std::vector<double> ys) {
  Rec r;
  r.lay = r.col = r.ltp = r.wid = 1;
  r.num = static_cast<int32_t>(xs.size());
  r.px = std::move(xs);
  r.py = std::move(ys);
  r.arc = 4;
  r.arr = 2;
  r.flg = 1;
  r.fon = 1;
  r.str = u"A";
  r.txh = 3, r.txw = 3, r.bpt = 1, r.dir = 1;
  return r;
}

TSXFDataLeaderField Leader(std::vector<double> xs, std::vector<double> ys) {
  return WithVertices<TSXFDataLeaderField>(std::move(xs), std::move(ys));
}

TSXFDataBalloonField Balloon(std::vector<double> xs, std::vector<double> ys) {
  TSXFDataBalloonField r = WithVertices<TSXFDataBalloonField>(std::move(xs), std::move(ys));
  r.cx = 30, r.cy = 30, r.rad = 5;
  return r;
}

class AnnotationTest : public MappingTest {
 protected:
  AnnotationTest() {
    AddLayers({u"L1"});
    sxf.DataTable.Font = {u"F1"};
  }
  // An empty document again; the mapping keeps its curve numbers.
  void Clear() {
    jww.DataFree();
    jww.DataDefaultSet();
  }
  int32_t JwwBlock() {
    jww.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, u"B");
    return jww.EntBlockDefN() - 1;
  }
  std::vector<int32_t> Kinds() const {
    std::vector<int32_t> kinds;
    for (const auto& e : jww.EntNo) kinds.push_back(e.EntType);
    return kinds;
  }
  // Arrow directions in degrees, in drawing order.
  std::vector<double> ArrowDegrees() const {
    std::vector<double> out;
    for (const auto& t : jww.EntTen) out.push_back(t.radKaitenKaku / kRad);
    return out;
  }
};

TEST_F(AnnotationTest, PlainLinearDimensionIsOneGroupAndTheNextTakesTheNumberBelow) {
  Map().proc1_AddDataDimLinear(kTop, LinearDim());

  // Dimension line, text, two extension lines, two arrows.
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{kJwwLine, kJwwText, kJwwLine, kJwwLine, kJwwPoint,
                                           kJwwPoint}));
  ASSERT_EQ(jww.EntLineN(), 3);
  for (const auto& l : jww.EntLine) {
    EXPECT_EQ(l.att.lGroup, Group(-1));
    EXPECT_EQ(l.att.sFlg, kPieceLineFlags);
    EXPECT_EQ(l.att.nPenColor, 102);
    EXPECT_EQ(l.att.nPenStyle, 33);
    EXPECT_EQ(l.att.nPenWidth, 13);
  }
  EXPECT_DOUBLE_EQ(jww.EntLine[0].start_x, 10 - 210);
  EXPECT_DOUBLE_EQ(jww.EntLine[0].end_x, 20 - 210);
  EXPECT_DOUBLE_EQ(jww.EntLine[1].start_y, -10 - 148.5);  // from the extension line's point 1
  EXPECT_DOUBLE_EQ(jww.EntLine[2].end_y, -1 - 148.5);

  ASSERT_EQ(jww.EntMojiN(), 1);
  const TEntJwwMoji& text = jww.EntMoji[0];
  EXPECT_EQ(text.str, u"1,500");
  EXPECT_EQ(text.att.lGroup, Group(-1));
  EXPECT_EQ(text.att.sFlg, 0x4010);
  EXPECT_EQ(text.att.nPenColor, 102);
  EXPECT_EQ(text.att.nPenWidth, 0);
  EXPECT_DOUBLE_EQ(text.start_x, 13 - 210);

  ASSERT_EQ(jww.EntTenN(), 2);
  EXPECT_EQ(jww.EntTen[0].nCode, 1u);  // the arrow kind, not negated
  EXPECT_EQ(jww.EntTen[1].nCode, 2u);
  EXPECT_DOUBLE_EQ(jww.EntTen[0].dBairitsu, 1.5);
  EXPECT_DOUBLE_EQ(jww.EntTen[1].dBairitsu, 2.5);
  for (const auto& t : jww.EntTen) {
    EXPECT_EQ(t.att.lGroup, Group(-1));
    EXPECT_EQ(t.att.sFlg, kPiecePointFlags);
    EXPECT_EQ(t.att.nPenColor, 102);
    EXPECT_EQ(t.att.nPenWidth, 13);
  }

  Map().proc1_AddDataDimLinear(kTop, LinearDim());
  EXPECT_EQ(jww.EntLine.back().att.lGroup, Group(-2));
  EXPECT_EQ(Map().CrvNo2, -3);
}

TEST_F(AnnotationTest, ArrowsPointAsTheirKindAndPresenceSay) {
  struct Case {
    const char* name;
    std::function<void(TMapping&)> map;
    std::vector<double> degrees;
  };
  auto linear = [](int32_t ar1d, int32_t ar2d) {
    TSXFDataDimLinearField r = LinearDim();
    r.sx1 = 0, r.sy1 = 0, r.sx2 = 10, r.sy2 = 10;  // first to second is 45 degrees
    r.ar1d = ar1d;
    r.ar2d = ar2d;
    return r;
  };
  auto diameter = [](int32_t ar1d, int32_t ar2d) {
    TSXFDataDimDiameterField r = DiameterDim();
    r.ar1d = ar1d;
    r.ar2d = ar2d;
    return r;
  };
  auto radius = [](int32_t ard) {
    TSXFDataDimRadiusField r = RadiusDim();
    r.ard = ard;
    return r;
  };
  auto curve = [](int32_t ar1d, int32_t ar2d) {
    TSXFDataDimCurveField r = CurveDim(0, 90);
    r.ar1d = ar1d;
    r.ar2d = ar2d;
    return r;
  };
  const Case cases[] = {
      {"linear_1_1", [&](TMapping& m) { m.proc1_AddDataDimLinear(kTop, linear(1, 1)); }, {225, 45}},
      {"linear_2_2", [&](TMapping& m) { m.proc1_AddDataDimLinear(kTop, linear(2, 2)); }, {45, 225}},
      {"linear_1_0", [&](TMapping& m) { m.proc1_AddDataDimLinear(kTop, linear(1, 0)); }, {225}},
      {"linear_0_2", [&](TMapping& m) { m.proc1_AddDataDimLinear(kTop, linear(0, 2)); }, {225}},
      {"diameter_1_1",
       [&](TMapping& m) { m.proc1_AddDataDimDiameter(kTop, diameter(1, 1)); },
       {225, 45}},
      {"diameter_2_2",
       [&](TMapping& m) { m.proc1_AddDataDimDiameter(kTop, diameter(2, 2)); },
       {45, 225}},
      {"radius_1", [&](TMapping& m) { m.proc1_AddDataDimRadius(kTop, radius(1)); }, {45}},
      {"radius_2", [&](TMapping& m) { m.proc1_AddDataDimRadius(kTop, radius(2)); }, {225}},
      {"radius_0", [&](TMapping& m) { m.proc1_AddDataDimRadius(kTop, radius(0)); }, {}},
      // Radial directions 0 (first arrow) and 90 (second arrow), turned by a quarter.
      {"curve_1_1", [&](TMapping& m) { m.proc1_AddDataDimCurve(kTop, curve(1, 1)); }, {270, 180}},
      {"curve_2_2", [&](TMapping& m) { m.proc1_AddDataDimCurve(kTop, curve(2, 2)); }, {90, 0}},
      {"angular_1_2", [&](TMapping& m) { m.proc1_AddDataDimAngle(kTop, curve(1, 2)); }, {270, 0}},
      {"angular_2_1", [&](TMapping& m) { m.proc1_AddDataDimAngle(kTop, curve(2, 1)); }, {90, 180}},
      {"leader",
       [&](TMapping& m) { m.proc1_AddDataLeader(kTop, Leader({5, 5, 9}, {5, 15, 15})); },
       {270}},
      {"balloon",
       [&](TMapping& m) { m.proc1_AddDataBalloon(kTop, Balloon({5, 15}, {5, 5})); },
       {180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    c.map(Map());
    const std::vector<double> got = ArrowDegrees();
    ASSERT_EQ(got.size(), c.degrees.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.degrees[i], 1e-9) << i;
  }
}

TEST_F(AnnotationTest, TextFlagsFollowTheKindAndTheWritingDirection) {
  struct Case {
    const char* name;
    std::function<void(TMapping&, int32_t dir)> map;
    uint16_t horizontal, vertical;  // sFlg of the text: 0x4010 for bit 2, 0x0020 for bit 4
  };
  const Case cases[] = {
      {"linear",
       [](TMapping& m, int32_t dir) {
         auto r = LinearDim();
         r.dir = dir;
         m.proc1_AddDataDimLinear(kTop, r);
       },
       0x4010, 0x4030},
      {"curve",
       [](TMapping& m, int32_t dir) {
         auto r = CurveDim(0, 90);
         r.dir = dir;
         m.proc1_AddDataDimCurve(kTop, r);
       },
       0x4010, 0x4030},
      {"angular",  // 130: bit 128 is 0x0400
       [](TMapping& m, int32_t dir) {
         auto r = CurveDim(0, 90);
         r.dir = dir;
         m.proc1_AddDataDimAngle(kTop, r);
       },
       0x4410, 0x4430},
      {"radius",  // 34: bit 32 is 0x0100
       [](TMapping& m, int32_t dir) {
         auto r = RadiusDim();
         r.dir = dir;
         m.proc1_AddDataDimRadius(kTop, r);
       },
       0x4110, 0x4130},
      {"diameter",  // 66: bit 64 is 0x0200
       [](TMapping& m, int32_t dir) {
         auto r = DiameterDim();
         r.dir = dir;
         m.proc1_AddDataDimDiameter(kTop, r);
       },
       0x4210, 0x4230},
      {"leader",
       [](TMapping& m, int32_t dir) {
         auto r = Leader({0, 10}, {0, 0});
         r.dir = dir;
         m.proc1_AddDataLeader(kTop, r);
       },
       0x4010, 0x4030},
      {"balloon",
       [](TMapping& m, int32_t dir) {
         auto r = Balloon({0, 10}, {0, 0});
         r.dir = dir;
         m.proc1_AddDataBalloon(kTop, r);
       },
       0x4010, 0x4030},
  };
  for (const Case& c : cases) {
    for (int32_t dir : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + (dir == 1 ? " horizontal" : " vertical"));
      Clear();
      c.map(Map(), dir);
      ASSERT_EQ(jww.EntMojiN(), 1);
      EXPECT_EQ(jww.EntMoji[0].att.sFlg, dir == 1 ? c.horizontal : c.vertical);
    }
  }
  // Inside a dimension entity the text keeps the same bits.
  settings.ch6 = true;
  Clear();
  TSXFDataDimRadiusField r = RadiusDim();
  r.dir = 2;
  Map().proc1_AddDataDimRadius(kTop, r);
  ASSERT_EQ(jww.EntSunpoN(), 1);
  EXPECT_EQ(jww.EntSunpo[0].Moji.att.sFlg, 0x4130);
}

TEST_F(AnnotationTest, LinearDimensionEntityNeedsTheSettingAPresentTextAndAPlainNumber) {
  struct Case {
    std::u16string str;
    int32_t fl3;
    bool ch5;
    int sunpos, texts;
  } cases[] = {
      {u"1,500", 1, true, 1, 0},  {u"12.5", 1, true, 1, 0},  {u"1５00", 1, true, 0, 1},
      {u"ab", 1, true, 0, 1},     {u" \u3000", 1, true, 0, 0}, {u"1 500", 1, true, 0, 1},
      {u"1,500", 0, true, 0, 0},  {u"1,500", 2, true, 1, 0},  // any present value
      {u"1,500", 2, false, 0, 0},  // the plain form shows only fl3 1
      {u"1,500", 1, false, 0, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    Clear();
    settings.ch5 = c.ch5;
    TSXFDataDimLinearField r = LinearDim(c.str);
    r.fl3 = c.fl3;
    Map().proc1_AddDataDimLinear(kTop, r);
    EXPECT_EQ(jww.EntSunpoN(), c.sunpos);
    EXPECT_EQ(jww.EntMojiN(), c.texts);
    // The dimension line is drawn once, in the entity or as a line; extension lines stay.
    EXPECT_EQ(jww.EntLineN(), 2 + (c.sunpos == 0 ? 1 : 0));
    EXPECT_EQ(jww.EntTenN(), 2);
  }
}

TEST_F(AnnotationTest, RadiusAndDiameterEntitiesFollowTheirOwnSetting) {
  struct Case {
    const char* name;
    bool ch5, ch6;
    int32_t flg;
    std::u16string str;
    int sunpos;
  } cases[] = {
      {"ch6", false, true, 1, u"12.5", 1},    {"ch5_only", true, false, 1, u"12.5", 0},
      {"flg0", false, true, 0, u"12.5", 0},   {"letter", false, true, 1, u"R12.5", 0},
      {"blank", false, true, 1, u"  ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.ch5 = c.ch5;
    settings.ch6 = c.ch6;
    Clear();
    TSXFDataDimRadiusField radius = RadiusDim(c.str);
    radius.flg = c.flg;
    Map().proc1_AddDataDimRadius(kTop, radius);
    TSXFDataDimDiameterField diameter = DiameterDim(c.str);
    diameter.flg = c.flg;
    Map().proc1_AddDataDimDiameter(kTop, diameter);
    EXPECT_EQ(jww.EntSunpoN(), 2 * c.sunpos);
    EXPECT_EQ(jww.EntLineN(), 2 * (1 - c.sunpos));
  }
}

TEST_F(AnnotationTest, DimensionEntityReachesFromArrowToArrow) {
  settings.ch5 = true;
  TSXFDataDimLinearField r = LinearDim();
  r.ar1x = 9;  // 1 mm beyond each end
  r.ar2x = 21;
  Map().proc1_AddDataDimLinear(kTop, r);

  EXPECT_EQ(Kinds(), (std::vector<int32_t>{kJwwLine, kJwwLine, kJwwDimension, kJwwLine, kJwwLine,
                                           kJwwPoint, kJwwPoint}));
  ASSERT_EQ(jww.EntLineN(), 4);
  EXPECT_DOUBLE_EQ(jww.EntLine[0].start_x, 9 - 210);  // from the arrow to the old end
  EXPECT_DOUBLE_EQ(jww.EntLine[0].end_x, 10 - 210);
  EXPECT_DOUBLE_EQ(jww.EntLine[1].start_x, 21 - 210);
  EXPECT_DOUBLE_EQ(jww.EntLine[1].end_x, 20 - 210);
  ASSERT_EQ(jww.EntSunpoN(), 1);
  const TEntJwwSunpo& d = jww.EntSunpo[0];
  EXPECT_DOUBLE_EQ(d.Sen.start_x, 9 - 210);
  EXPECT_DOUBLE_EQ(d.Sen.end_x, 21 - 210);
  EXPECT_DOUBLE_EQ(d.Sen.start_y, -148.5);
  EXPECT_EQ(d.att.lGroup, Group(-1));
  EXPECT_EQ(d.att.sFlg, kDimensionFlags);
  EXPECT_EQ(d.Sen.att.sFlg, kDimensionFlags);
  EXPECT_EQ(d.att.nPenColor, 102);
  EXPECT_EQ(d.att.nPenStyle, 33);
  // Arrow directions still come from the record's own ends.
  EXPECT_NEAR(ArrowDegrees()[0], 180, 1e-9);
  EXPECT_NEAR(ArrowDegrees()[1], 0, 1e-9);

  // An arrow on the end itself adds no joining line.
  Clear();
  Map().proc1_AddDataDimLinear(kTop, LinearDim());
  EXPECT_EQ(jww.EntLineN(), 2);
  ASSERT_EQ(jww.EntSunpoN(), 1);
  EXPECT_DOUBLE_EQ(jww.EntSunpo[0].Sen.start_x, 10 - 210);
}

TEST_F(AnnotationTest, DimensionEntityWithoutArrowsReachesTheExtensionLines) {
  settings.ch5 = true;
  struct Case {
    const char* name;
    double h1x, h2x;    // vertical extension lines at these x
    bool parallel;      // horizontal extension lines instead
    double fromX, toX;  // the dimension entity's line
    size_t joins;
  } cases[] = {
      {"short_of_both", 5, 25, false, 5, 25, 2},
      {"on_the_ends", 10, 20, false, 10, 20, 0},
      {"inside_the_line", 12, 18, false, 12, 18, 2},
      {"parallel", 0, 0, true, 10, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    TSXFDataDimLinearField r = LinearDim();
    r.ar1d = r.ar2d = 0;
    if (c.parallel) {
      r.h1x1 = 0, r.h1y1 = -5, r.h1x2 = 30, r.h1y2 = -5;
      r.h2x1 = 0, r.h2y1 = -8, r.h2x2 = 30, r.h2y2 = -8;
    } else {
      r.h1x1 = r.h1x2 = c.h1x;
      r.h2x1 = r.h2x2 = c.h2x;
    }
    Map().proc1_AddDataDimLinear(kTop, r);
    ASSERT_EQ(jww.EntSunpoN(), 1);
    EXPECT_DOUBLE_EQ(jww.EntSunpo[0].Sen.start_x, c.fromX - 210);
    EXPECT_DOUBLE_EQ(jww.EntSunpo[0].Sen.end_x, c.toX - 210);
    EXPECT_EQ(jww.EntLine.size(), c.joins + 2);  // and the two extension lines
    EXPECT_EQ(jww.EntTenN(), 0);
    if (c.joins == 2) {
      EXPECT_DOUBLE_EQ(jww.EntLine[0].start_x, 10 - 210);
      EXPECT_DOUBLE_EQ(jww.EntLine[0].end_x, c.fromX - 210);
      EXPECT_DOUBLE_EQ(jww.EntLine[1].start_x, 20 - 210);
      EXPECT_DOUBLE_EQ(jww.EntLine[1].end_x, c.toX - 210);
    }
  }
}

TEST_F(AnnotationTest, DimensionEntityCarriesTheTextAsAPlainTextWouldBe) {
  settings.ch5 = true;
  TSXFDataDimLinearField r = LinearDim(u"150");
  r.sla = 15;  // slanted
  r.bpt = 5;
  r.tx = 15, r.ty = 2;
  r.spc = 1;
  const int32_t jb = JwwBlock();
  Map().proc1_AddDataDimLinear(kTop, r);
  Map().proc1_AddDataDimLinear(jb, r);
  // The same record as a plain text, for comparison.
  TSXFDataTextField t;
  t.lay = 1, t.col = 2, t.fon = 1, t.str = u"150", t.px = 15, t.py = 2, t.txh = 3, t.txw = 6;
  t.spc = 1, t.sla = 15, t.bpt = 5, t.dir = 1;
  Map().proc1_AddDataText(kTop, t);

  ASSERT_EQ(jww.EntSunpoN(), 1);
  ASSERT_EQ(jww.EntMojiN(), 1);
  const TEntJwwMoji& in = jww.EntSunpo[0].Moji;
  const TEntJwwMoji& plain = jww.EntMoji[0];
  EXPECT_EQ(in.str, u"150");
  EXPECT_EQ(in.strFontName, u"F1");
  EXPECT_EQ(in.nMojiShu, 10000u);
  EXPECT_EQ(in.att.nPenStyle, 5);  // the base point
  EXPECT_EQ(in.att.nPenColor, 102);
  EXPECT_EQ(in.att.nPenWidth, 0);
  EXPECT_EQ(in.att.lGroup, Group(-1));
  EXPECT_DOUBLE_EQ(in.start_x, plain.start_x);
  EXPECT_DOUBLE_EQ(in.start_y, plain.start_y);
  EXPECT_DOUBLE_EQ(in.end_x, plain.end_x);
  EXPECT_DOUBLE_EQ(in.dSizeX, plain.dSizeX);
  EXPECT_DOUBLE_EQ(in.dSizeY, plain.dSizeY);
  EXPECT_DOUBLE_EQ(in.dKankaku, plain.dKankaku);
  EXPECT_DOUBLE_EQ(in.start_x, 15 - 3 - 210);  // centre base point, box 6 x 3

  // Inside a block the same entity keeps the record's coordinates.
  const TEntJwwBlockDef& def = jww.EntBlockDef[jb];
  ASSERT_EQ(def.mSunpoN(), 1);
  EXPECT_DOUBLE_EQ(def.mSunpo[0].Sen.start_x, 10);
  EXPECT_DOUBLE_EQ(def.mSunpo[0].Moji.start_x, 12);
  EXPECT_DOUBLE_EQ(def.mSunpo[0].Moji.start_y, 0.5);
  EXPECT_EQ(def.mSunpo[0].att.lGroup, Group(-2));
  EXPECT_EQ(def.mTenN(), 2);
  EXPECT_EQ(def.mLineN(), 2);
}

TEST_F(AnnotationTest, DimensionEntityOfAPartialDrawingIsPlacedLikeItsLinesAndTexts) {
  settings.ch5 = true;
  SetPartialDrawing(/*ch4=*/true, /*idx=*/1, /*px=*/100, /*py=*/50, /*ang=*/90, /*scl=*/2,
                    /*lay=*/17);
  TSXFDataDimLinearField r = LinearDim(u"7");
  r.fl1 = r.fl2 = 0;
  r.ar1d = r.ar2d = 0;
  r.txh = 4;
  Map().proc1_AddDataDimLinear(kTop, r);
  TSXFDataTextField t;
  t.lay = 1, t.col = 2, t.fon = 1, t.str = u"7", t.px = r.tx, t.py = r.ty, t.txh = 4;
  t.txw = 6, t.bpt = 1, t.dir = 1;
  Map().proc1_AddDataText(kTop, t);

  ASSERT_EQ(jww.EntSunpoN(), 1);
  const TEntJwwSunpo& d = jww.EntSunpo[0];
  // (10, 0) turned a quarter, doubled and moved to (100, 50).
  EXPECT_NEAR(d.Sen.start_x, 100 - 210, 1e-9);
  EXPECT_NEAR(d.Sen.start_y, 20 + 50 - 148.5, 1e-9);
  EXPECT_NEAR(d.Sen.end_y, 40 + 50 - 148.5, 1e-9);
  EXPECT_EQ(d.att.nGLayer, 1);  // the partial drawing's layers
  EXPECT_EQ(d.att.nLayer, 1);
  const TEntJwwMoji& plain = jww.EntMoji[0];
  EXPECT_DOUBLE_EQ(d.Moji.start_x, plain.start_x);
  EXPECT_DOUBLE_EQ(d.Moji.start_y, plain.start_y);
  EXPECT_DOUBLE_EQ(d.Moji.dSizeY, 8);
  EXPECT_DOUBLE_EQ(d.Moji.dSizeX, plain.dSizeX);
  EXPECT_DOUBLE_EQ(d.Moji.degKakudo, 90);
}

TEST_F(AnnotationTest, DegenerateDimensionEntityKeepsItsExtensionLinesAndArrows) {
  settings.ch5 = settings.ch6 = true;
  TSXFDataDimLinearField r = LinearDim();
  r.sx2 = r.sx1;  // zero length
  r.ar1x = r.ar2x = r.sx1;
  Map().proc1_AddDataDimLinear(kTop, r);
  EXPECT_EQ(jww.EntSunpoN(), 0);
  EXPECT_EQ(jww.EntLineN(), 2);
  EXPECT_EQ(jww.EntTenN(), 2);
  EXPECT_EQ(Map().CrvNo2, -2);  // the number is used up all the same

  // Geometry that is not finite never reaches the document.
  Clear();
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TSXFDataDimLinearField bad = LinearDim();
  bad.ar1d = 0;
  bad.h1x1 = nan;  // the intersection with the first extension line is not a number
  bad.tx = inf;
  Map().proc1_AddDataDimLinear(kTop, bad);
  TSXFDataDimDiameterField badDiameter = DiameterDim();
  badDiameter.ar2x = inf;
  Map().proc1_AddDataDimDiameter(kTop, badDiameter);
  EXPECT_EQ(jww.EntSunpoN(), 0);
  for (const auto& l : jww.EntLine)
    EXPECT_TRUE(std::isfinite(l.start_x) && std::isfinite(l.end_x) && std::isfinite(l.start_y) &&
                std::isfinite(l.end_y));
  for (const auto& t : jww.EntTen) EXPECT_TRUE(std::isfinite(t.start_x));
}

TEST_F(AnnotationTest, DimensionArcsAndFullTurns) {
  struct Case {
    const char* name;
    bool angular;
    double ssa, sea;
    double sweepDeg;
    uint32_t fullCircle;
  } cases[] = {
      {"curve_quarter", false, 0, 90, 90, 0},
      {"curve_0_360", false, 0, 360, 360, 1},
      {"curve_30_30", false, 30, 30, 360, 1},
      {"curve_across_zero", false, 350, 10, 20, 0},
      {"angular_quarter", true, 0, 90, 90, 0},
      {"angular_30_30", true, 30, 30, 1e-10, 0},  // practically invisible
      {"angular_0_0", true, 0, 0, 360, 0},        // the nudge vanishes: a full sweep
      {"angular_0_360", true, 0, 360, 360, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    if (c.angular)
      Map().proc1_AddDataDimAngle(kTop, CurveDim(c.ssa, c.sea));
    else
      Map().proc1_AddDataDimCurve(kTop, CurveDim(c.ssa, c.sea));
    ASSERT_EQ(jww.EntEnkoN(), 1);
    const TEntJwwEnko& a = jww.EntEnko[0];
    EXPECT_EQ(a.bZenEnFlg, c.fullCircle);
    EXPECT_NEAR(a.radEnkoKaku, c.sweepDeg * kRad, 1e-15);
    if (!c.fullCircle) {
      EXPECT_NEAR(a.radKaishiKaku, c.ssa * kRad, 1e-15);
    }
    EXPECT_DOUBLE_EQ(a.dHankei, 10);
    EXPECT_DOUBLE_EQ(a.start_x, -210);
    EXPECT_EQ(a.att.sFlg, kPiecePointFlags);
    EXPECT_EQ(jww.EntMojiN(), 1);
    EXPECT_EQ(jww.EntTenN(), 2);
  }
}

TEST_F(AnnotationTest, LeadersAndBalloonsNeedTwoVertices) {
  Map().proc1_AddDataLeader(kTop, Leader({0, 10, 10}, {0, 0, 5}));
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{kJwwPoint, kJwwLine, kJwwLine, kJwwText}));
  ASSERT_EQ(jww.EntTenN(), 1);
  EXPECT_DOUBLE_EQ(jww.EntTen[0].start_x, -210);  // on the first vertex
  EXPECT_EQ(jww.EntTen[0].nCode, 4u);
  EXPECT_DOUBLE_EQ(jww.EntTen[0].dBairitsu, 2);
  for (const auto& l : jww.EntLine) {
    EXPECT_EQ(l.att.lGroup, Group(-1));
    EXPECT_EQ(l.att.nPenStyle, 31);
    EXPECT_EQ(l.att.sFlg, kPieceLineFlags);
  }
  EXPECT_EQ(Map().CrvNo2, -2);

  // One vertex, or a count beyond the vertices held: nothing, and no number used.
  Clear();
  Map().proc1_AddDataLeader(kTop, Leader({0}, {0}));
  TSXFDataBalloonField oneHeld = Balloon({0}, {0});
  oneHeld.num = 5;
  Map().proc1_AddDataBalloon(kTop, oneHeld);
  EXPECT_TRUE(jww.EntNo.empty());
  EXPECT_EQ(Map().CrvNo2, -2);

  // A count beyond the vertices held draws the vertices there are.
  TSXFDataLeaderField more = Leader({0, 10}, {0, 0});
  more.num = 1000;
  more.flg = 0;
  Map().proc1_AddDataLeader(kTop, more);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{kJwwPoint, kJwwLine}));
  EXPECT_EQ(jww.EntLine[0].att.lGroup, Group(-2));
}

TEST_F(AnnotationTest, BalloonDrawsItsCircleAndTakesArrowCodeZeroAsAPlainPoint) {
  TSXFDataBalloonField r = Balloon({0, 10}, {0, 0});
  r.arc = 0;
  const int32_t jb = JwwBlock();
  Map().proc1_AddDataBalloon(jb, r);
  const TEntJwwBlockDef& def = jww.EntBlockDef[jb];
  ASSERT_EQ(def.mTenN(), 1);
  EXPECT_EQ(def.mTen[0].nCode, 0u);
  EXPECT_EQ(def.mTen[0].att.nPenStyle, 1);
  EXPECT_DOUBLE_EQ(def.mTen[0].start_x, 0);
  ASSERT_EQ(def.mEnkoN(), 1);
  const TEntJwwEnko& circle = def.mEnko[0];
  EXPECT_EQ(circle.bZenEnFlg, 1u);
  EXPECT_DOUBLE_EQ(circle.start_x, 30);
  EXPECT_DOUBLE_EQ(circle.dHankei, 5);
  EXPECT_EQ(circle.att.lGroup, Group(-1));
  EXPECT_EQ(circle.att.sFlg, kPiecePointFlags);  // flags 10: full circle plus 2
  EXPECT_EQ(def.mLineN(), 1);
  EXPECT_EQ(def.mMojiN(), 1);
}

}  // namespace
}  // namespace tesmar::testing
