// Geometric features: attributes, the sheet shift, arcs, curve numbers of
// polylines and flattened curves, composite curves, the partial-drawing
// transform and the guard against non-finite geometry.
#include <array>
#include <limits>

#include "mapping_test_support.h"

namespace tesmar::testing {
namespace {

constexpr int32_t kTop = -1;

class GeometryTest : public MappingTest {
 protected:
  // A JWW block definition to add members to; returns its index.
  int32_t JwwBlock() {
    jww.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, u"B");
    return jww.EntBlockDefN() - 1;
  }
  std::vector<uint32_t> CurveNumbers() const {
    std::vector<uint32_t> cns;
    for (const auto& l : jww.EntLine) cns.push_back(l.att.lGroup);
    return cns;
  }
};

TEST_F(GeometryTest, LineTakesItsAttributesAndIsShiftedOnlyAtTopLevel) {
  TSXFDataLineField rec = Line(10, 20, 30, 40);
  rec.lay = 17;
  rec.col = 3;
  rec.ltp = 2;
  rec.wid = 4;
  const int32_t jb = JwwBlock();
  Map().proc1_AddDataLine(kTop, rec);
  Map().proc1_AddDataLine(jb, rec);

  ASSERT_EQ(jww.EntLineN(), 1);
  const TEntJwwLine& top = jww.EntLine[0];
  EXPECT_EQ(top.att.nGLayer, 1);
  EXPECT_EQ(top.att.nLayer, 1);
  EXPECT_EQ(top.att.nPenColor, 103);
  EXPECT_EQ(top.att.nPenStyle, 32);
  EXPECT_EQ(top.att.nPenWidth, 35);
  EXPECT_EQ(top.att.lGroup, 0u);
  EXPECT_DOUBLE_EQ(top.start_x, 10 - 210);
  EXPECT_DOUBLE_EQ(top.start_y, 20 - 148.5);
  EXPECT_DOUBLE_EQ(top.end_x, 30 - 210);
  EXPECT_DOUBLE_EQ(top.end_y, 40 - 148.5);

  ASSERT_EQ(jww.EntBlockDef[jb].mLineN(), 1);
  const TEntJwwLine& member = jww.EntBlockDef[jb].mLine[0];
  EXPECT_DOUBLE_EQ(member.start_x, 10);
  EXPECT_DOUBLE_EQ(member.end_y, 40);
}

TEST_F(GeometryTest, ZeroLengthLineIsDropped) {
  Map().proc1_AddDataLine(kTop, Line(5, 5, 5, 5 + 1e-13));
  EXPECT_EQ(jww.EntLineN(), 0);
  EXPECT_TRUE(jww.EntNo.empty());
}

TEST_F(GeometryTest, PointMarkerCodeIsNegated) {
  TSXFDataTenField rec;
  rec.lay = 1;
  rec.col = 2;
  rec.px = 1;
  rec.py = 2;
  rec.cod = 3;
  rec.ang = 90;
  rec.scl = 2;
  Map().proc1_AddDataTen(kTop, rec);
  ASSERT_EQ(jww.EntTenN(), 1);
  const TEntJwwTen& p = jww.EntTen[0];
  EXPECT_EQ(static_cast<int32_t>(p.nCode), -3);
  EXPECT_EQ(p.att.nPenStyle, 100);
  EXPECT_EQ(p.att.nPenColor, 102);
  EXPECT_DOUBLE_EQ(p.start_x, 1 - 210);
  EXPECT_DOUBLE_EQ(p.radKaitenKaku, 90 * kRad);
  EXPECT_DOUBLE_EQ(p.dBairitsu, 2);
}

struct SweepCase {
  const char* name;
  double san, ean;
  int32_t dir;
  double sweep;
};

// Cases print as their names, not as bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class ArcSweepTest : public GeometryTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ArcSweepTest, SweepFollowsTheDirection) {
  const SweepCase& c = GetParam();
  Map().proc1_AddDataArc(kTop, Arc(c.san, c.ean, c.dir));
  ASSERT_EQ(jww.EntEnkoN(), 1);
  const TEntJwwEnko& a = jww.EntEnko[0];
  EXPECT_NEAR(a.radEnkoKaku, c.sweep * kRad, 1e-12);
  EXPECT_NEAR(a.radKaishiKaku, c.san * kRad, 1e-12);
  EXPECT_EQ(a.bZenEnFlg, 0u);  // even a full sweep is no full circle
  EXPECT_DOUBLE_EQ(a.dHankei, 5);
  EXPECT_DOUBLE_EQ(a.dHenpeiRitsu, 1);
  EXPECT_DOUBLE_EQ(a.start_x, 10 - 210);
}

INSTANTIATE_TEST_SUITE_P(Arcs, ArcSweepTest,
                         ::testing::Values(SweepCase{"ccw_across_zero", 350, 10, 0, 20},
                                           SweepCase{"cw_across_zero", 350, 10, 1, -340},
                                           SweepCase{"ccw_backwards", 90, 0, 0, 270},
                                           SweepCase{"cw_quarter", 90, 0, 1, -90},
                                           SweepCase{"equal_angles", 30, 30, 0, 360},
                                           SweepCase{"equal_angles_cw", 30, 30, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GeometryTest, CirclesAndEllipsesAreWholeAndZeroRadiiDropped) {
  TSXFDataCircleField circle;
  circle.lay = circle.col = circle.ltp = circle.wid = 1;
  circle.rad = 3;
  Map().proc1_AddDataCircle(kTop, circle);
  TSXFDataEllipseField ellipse;
  ellipse.lay = ellipse.col = ellipse.ltp = ellipse.wid = 1;
  ellipse.xrd = 4;
  ellipse.yrd = 2;
  ellipse.ran = 30;
  Map().proc1_AddDataEllipse(kTop, ellipse);
  circle.rad = 0;
  Map().proc1_AddDataCircle(kTop, circle);
  ellipse.yrd = 1e-13;
  Map().proc1_AddDataEllipse(kTop, ellipse);

  ASSERT_EQ(jww.EntEnkoN(), 2);
  EXPECT_EQ(jww.EntEnko[0].bZenEnFlg, 1u);
  EXPECT_NEAR(jww.EntEnko[0].radEnkoKaku, 360 * kRad, 1e-12);
  EXPECT_EQ(jww.EntEnko[1].bZenEnFlg, 1u);
  EXPECT_DOUBLE_EQ(jww.EntEnko[1].dHankei, 4);
  EXPECT_DOUBLE_EQ(jww.EntEnko[1].dHenpeiRitsu, 0.5);
  EXPECT_NEAR(jww.EntEnko[1].radKatamukiKaku, 30 * kRad, 1e-12);
}

TEST_F(GeometryTest, EllipticArcKeepsItsParameterAnglesAndTilt) {
  TSXFDataElliArcField rec;
  rec.lay = rec.col = rec.ltp = rec.wid = 1;
  rec.xrd = 6;
  rec.yrd = 3;
  rec.ran = 45;
  rec.san = 0;
  rec.ean = 90;
  rec.dir = 1;
  Map().proc1_AddDataEllipseArc(kTop, rec);
  ASSERT_EQ(jww.EntEnkoN(), 1);
  EXPECT_NEAR(jww.EntEnko[0].radEnkoKaku, -270 * kRad, 1e-12);
  EXPECT_NEAR(jww.EntEnko[0].radKatamukiKaku, 45 * kRad, 1e-12);
  EXPECT_DOUBLE_EQ(jww.EntEnko[0].dHenpeiRitsu, 0.5);
}

TEST_F(GeometryTest, PolylinePiecesShareOneCurveNumberWhenCh1IsOn) {
  for (const bool ch1 : {true, false}) {
    SCOPED_TRACE(ch1);
    jww.DataFree();
    settings.ch1 = ch1;
    Map().CrvNo1 = 1;
    // The third piece has length 0: dropped, the curve number still used up.
    Map().proc1_AddDataPolyline(kTop, Polyline({0, 1, 2, 2, 3}, {0, 0, 0, 0, 1}));
    Map().proc1_AddDataPolyline(kTop, Polyline({0, 5}, {0, 5}));
    Map().proc1_AddDataPolyline(kTop, Polyline({0}, {0}));  // one point: nothing
    const std::vector<uint32_t> expected =
        ch1 ? std::vector<uint32_t>{1, 1, 1, 2} : std::vector<uint32_t>{0, 0, 0, 0};
    EXPECT_EQ(CurveNumbers(), expected);
    EXPECT_EQ(Map().CrvNo1, ch1 ? 3 : 1);
  }
}

TEST_F(GeometryTest, PolylineCountIsHeldToTheVerticesPresent) {
  TSXFDataPolylineField rec = Polyline({0, 1, 2}, {0, 1, 0});
  rec.num = 1000;
  Map().proc1_AddDataPolyline(kTop, rec);
  EXPECT_EQ(jww.EntLineN(), 2);
}

TEST_F(GeometryTest, SplinesAndClothoidsUseTheCurveNumberWhenCh2IsOn) {
  for (const bool ch2 : {true, false}) {
    SCOPED_TRACE(ch2);
    jww.DataFree();
    settings.ch2 = ch2;
    settings.SplSepNum = 7;
    Map().CrvNo1 = 1;
    Map().proc1_AddDataSpline(kTop, Spline({0, 1, 2, 3}, {0, 1, 1, 0}));  // 8 points
    Map().proc1_AddDataSpline(kTop, Spline({0, 1, 2}, {0, 1, 0}));        // too few: unnumbered
    Map().proc1_AddDataClothoid(kTop, Clothoid(100));
    const int splineLines = 7;
    ASSERT_GT(jww.EntLineN(), splineLines);
    for (int i = 0; i < jww.EntLineN(); ++i)
      EXPECT_EQ(jww.EntLine[i].att.lGroup, ch2 ? (i < splineLines ? 1u : 2u) : 0u) << i;
    EXPECT_DOUBLE_EQ(jww.EntLine[0].start_x, -210);
    EXPECT_DOUBLE_EQ(jww.EntLine[splineLines - 1].end_x, 3 - 210);
    EXPECT_EQ(Map().CrvNo1, ch2 ? 3 : 1);
  }
}

TEST_F(GeometryTest, ClothoidThatCannotBeEvaluatedAddsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double par : {0.0, 1e-320, nan, inf}) {
    SCOPED_TRACE(par);
    Map().proc1_AddDataClothoid(kTop, Clothoid(par));
    EXPECT_EQ(jww.EntLineN(), 0);
  }
  EXPECT_EQ(Map().CrvNo1, 5);  // numbers are used up all the same
}

TEST_F(GeometryTest, CompositeCurveMembersTakeTheCurvesAttributesAndTheGivenLayer) {
  TSXFDataCurveDefField curve;
  curve.col = 4;
  curve.ltp = 3;
  curve.wid = 5;
  curve.dsp = 1;
  curve.ePln.push_back(Polyline({0, 1}, {0, 0}));
  curve.eArc.push_back(Arc(0, 90, 0));
  curve.eNo = {{kEtpPolyline, 0}, {kEtpArc, 0}, {kEtpLine, 0}, {kEtpArc, 7}};
  sxf.EntCrvDef.push_back(curve);
  curve.dsp = 0;
  sxf.EntCrvDef.push_back(curve);

  Map().proc1_AddDataCurve(0, kTop, /*lay=*/20);
  Map().proc1_AddDataCurve(1, kTop, 20);   // invisible
  Map().proc1_AddDataCurve(2, kTop, 20);   // no such curve
  Map().proc1_AddDataCurve(-1, kTop, 20);

  ASSERT_EQ(jww.EntLineN(), 1);
  ASSERT_EQ(jww.EntEnkoN(), 1);
  for (const TEntJwwAttr& att : {jww.EntLine[0].att, jww.EntEnko[0].att}) {
    EXPECT_EQ(att.nPenColor, 104);
    EXPECT_EQ(att.nPenStyle, 33);
    EXPECT_EQ(att.nPenWidth, 50);
    EXPECT_EQ(att.nGLayer, 1);
    EXPECT_EQ(att.nLayer, 4);
  }
  EXPECT_EQ(jww.EntLine[0].att.lGroup, 1u);  // ch1 is on by default
}

// Partial drawing 1 placed at (100, 50), turned by 90 degrees, scale 2.
class PartialTransformTest : public GeometryTest {
 protected:
  void Explode(bool ch4, int32_t idx) { SetPartialDrawing(ch4, idx, 100, 50, 90, 2, 31); }
};

TEST_F(PartialTransformTest, AppliesOnlyToTopLevelFeaturesOfAnExplodedDrawing) {
  struct Case {
    bool ch4;
    int32_t idx;
    bool block;
    bool transformed;
  };
  for (const Case c : {Case{true, 1, false, true}, Case{true, 0, false, false},
                       Case{false, 1, false, false}, Case{true, 1, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.ch4 << c.idx << c.block);
    jww.DataFree();
    Explode(c.ch4, c.idx);
    const int32_t jb = c.block ? JwwBlock() : kTop;
    Map().proc1_AddDataLine(jb, Line(1, 0, 2, 0));
    const TEntJwwLine& l = c.block ? jww.EntBlockDef[jb].mLine.at(0) : jww.EntLine.at(0);
    const double shift = c.block ? 0 : 210;
    // (1, 0) turned to (0, 1), scaled to (0, 2), moved to (100, 52).
    EXPECT_NEAR(l.start_x, (c.transformed ? 100 : 1) - shift, 1e-12);
    EXPECT_NEAR(l.start_y, (c.transformed ? 52 : 0) - (c.block ? 0 : 148.5), 1e-12);
  }
}

TEST_F(PartialTransformTest, ScalesRadiiAndTurnsTilts) {
  Explode(true, 1);
  TSXFDataEllipseField rec;
  rec.lay = rec.col = rec.ltp = rec.wid = 1;
  rec.px = 1;
  rec.xrd = 4;
  rec.yrd = 2;
  rec.ran = 300;
  Map().proc1_AddDataEllipse(kTop, rec);
  TSXFDataTenField ten;
  ten.lay = ten.col = 1;
  ten.cod = 1;
  ten.ang = 280;
  ten.scl = 3;
  Map().proc1_AddDataTen(kTop, ten);

  ASSERT_EQ(jww.EntEnkoN(), 1);
  const TEntJwwEnko& e = jww.EntEnko[0];
  EXPECT_NEAR(e.start_x, 100 - 210, 1e-12);
  EXPECT_NEAR(e.start_y, 52 - 148.5, 1e-12);
  EXPECT_DOUBLE_EQ(e.dHankei, 8);
  EXPECT_DOUBLE_EQ(e.dHenpeiRitsu, 0.5);
  EXPECT_NEAR(e.radKatamukiKaku, 30 * kRad, 1e-12);  // 300 + 90, normalised
  ASSERT_EQ(jww.EntTenN(), 1);
  EXPECT_NEAR(jww.EntTen[0].radKaitenKaku, 10 * kRad, 1e-12);
  EXPECT_DOUBLE_EQ(jww.EntTen[0].dBairitsu, 3);  // marker scale is not changed
  EXPECT_EQ(jww.EntTen[0].att.nGLayer, 1);       // layer from the entry's table
  EXPECT_EQ(jww.EntTen[0].att.nLayer, 15);
}

TEST_F(PartialTransformTest, GeometryThatOverflowsIsDropped) {
  Explode(true, 1);
  expBlk[1].ang = 0;
  expBlk[1].scl = 1e300;
  Map().proc1_AddDataLine(kTop, Line(1e10, 0, 2e10, 0));
  TSXFDataCircleField circle;
  circle.lay = circle.col = circle.ltp = circle.wid = 1;
  circle.rad = 1e10;
  Map().proc1_AddDataCircle(kTop, circle);
  TSXFDataTenField ten;
  ten.lay = ten.col = 1;
  ten.px = 1e10;
  Map().proc1_AddDataTen(kTop, ten);
  EXPECT_EQ(jww.EntLineN(), 0);
  EXPECT_EQ(jww.EntEnkoN(), 0);
  EXPECT_EQ(jww.EntTenN(), 0);
  EXPECT_TRUE(jww.EntNo.empty());
}

TEST_F(GeometryTest, SheetShiftThatOverflowsIsDropped) {
  sxf.PaperX = -1.7e308;
  Map().proc1_AddDataLine(kTop, Line(1.7e308, 0, 0, 0));
  EXPECT_EQ(jww.EntLineN(), 0);
}

}  // namespace
}  // namespace tesmar::testing
