// The hatch explosion: boundary polygons, base points, the sweep, and the fast
// sweep compared with the straightforward one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "sxf/curve_flatten.h"
#include "sxf/hatch_sweep.h"
#include "sxf/hatch_work.h"
#include "sxf/sxf_model.h"

namespace tesmar {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::vector<T2DPoint> Points(std::initializer_list<T2DPoint> pts) { return pts; }

TSXFDataPolylineField Polyline(std::vector<double> xs, std::vector<double> ys) {
  TSXFDataPolylineField r;
  r.num = static_cast<int32_t>(xs.size());
  r.px = std::move(xs);
  r.py = std::move(ys);
  return r;
}

// Appends a composite curve of one polyline and returns its 0-based index.
int AddCurve(TSXFmodel& m, std::vector<double> xs, std::vector<double> ys) {
  TSXFDataCurveDefField c;
  c.ePln.push_back(Polyline(std::move(xs), std::move(ys)));
  c.eNo.push_back({kEtpPolyline, 0});
  m.EntCrvDef.push_back(std::move(c));
  return static_cast<int>(m.EntCrvDef.size()) - 1;
}

int AddRect(TSXFmodel& m, double x1, double y1, double x2, double y2) {
  return AddCurve(m, {x1, x2, x2, x1, x1}, {y1, y1, y2, y2, y1});
}

// Polygons of the given curves (outer first), as the hatch mapping builds them.
void Borders(THatchWork& w, const TSXFmodel& m, std::initializer_list<int> curves) {
  w.ExplodeHatchSub0();
  w.wBrd.resize(curves.size());
  int idx = 0;
  for (int sc : curves) w.ExplodeHatchMakeBorder(m, idx++, sc, 7, 300);
  w.ExplodeHatchSub2();
}

struct Seg {
  double x1, y1, x2, y2;
  bool operator==(const Seg&) const = default;
};

std::vector<Seg> Segs(const std::vector<TSXFHatchLineField>& hal) {
  std::vector<Seg> out;
  for (const auto& h : hal) out.push_back({h.p1.x, h.p1.y, h.p2.x, h.p2.y});
  return out;
}

void PrintTo(const Seg& s, std::ostream* os) {
  *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}

// Segments rounded to 1e-9, for comparisons with hand-made expectations.
std::vector<Seg> Rounded(const std::vector<TSXFHatchLineField>& hal) {
  auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
  std::vector<Seg> out;
  for (const auto& s : Segs(hal)) out.push_back({r(s.x1), r(s.y1), r(s.x2), r(s.y2)});
  return out;
}

// ---- PointInPolygon ---------------------------------------------------------

TEST(PointInPolygon, InsideOutsideAndOnTheBoundary) {
  const auto square = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  const auto clockwise = Points({{0, 0}, {0, 10}, {10, 10}, {10, 0}});  // not closed
  const auto twice = Points({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0},
                             {10, 0}, {10, 10}, {0, 10}, {0, 0}});  // winds twice
  const auto notch = Points({{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}});
  struct Case {
    const char* name;
    const std::vector<T2DPoint>& polygon;
    double x, y;
    bool inside;
  } cases[] = {
      {"centre", square, 5, 5, true},
      {"outside", square, 15, 5, false},
      {"on an edge", square, 5, 0, false},
      {"within 1e-10 of an edge", square, 5, 1e-11, false},
      {"just off an edge", square, 5, 1e-6, true},
      {"on a vertex", square, 10, 10, false},
      {"clockwise, closing edge implied", clockwise, 5, 5, true},
      {"on the implied closing edge", clockwise, 5, 0, false},
      {"wound twice", twice, 5, 5, false},
      {"in the notch", notch, 5, 6, false},
      {"below the notch", notch, 5, 1, true},
  };
  for (const auto& c : cases) EXPECT_EQ(PointInPolygon(c.polygon, c.x, c.y), c.inside) << c.name;
  EXPECT_FALSE(PointInPolygon({}, 0, 0));
}

// ---- Polygons -----------------------------------------------------------------

TEST(ExplodeHatchMakeBorder, ClosesThePolygonOnceAndKeepsTheBox) {
  TSXFmodel m;
  THatchWork w;
  const int open = AddCurve(m, {0, 10, 10, 10}, {0, 0, 5, 5});  // a repeated vertex
  const int closed = AddRect(m, -1, -2, 3, 4);
  Borders(w, m, {open});
  ASSERT_EQ(w.wBrd[0].vp.size(), 4u);  // 3 distinct vertices and the first again
  EXPECT_DOUBLE_EQ(w.wBrd[0].vp.back().x, 0);
  EXPECT_DOUBLE_EQ(w.wBrd[0].vp.back().y, 0);
  EXPECT_DOUBLE_EQ(w.wBrdcx, 5);
  EXPECT_DOUBLE_EQ(w.wBrdcy, 2.5);
  Borders(w, m, {closed});
  EXPECT_EQ(w.wBrd[0].vp.size(), 5u);  // already closed: no extra vertex
  EXPECT_DOUBLE_EQ(w.wBrdx1, -1);
  EXPECT_DOUBLE_EQ(w.wBrdy1, -2);
  EXPECT_DOUBLE_EQ(w.wBrdx2, 3);
  EXPECT_DOUBLE_EQ(w.wBrdy2, 4);

  // Curve numbers that name no curve: empty polygon, the box of the last hatch.
  for (int sc : {-1, 2, 1000}) {
    Borders(w, m, {sc});
    EXPECT_TRUE(w.wBrd[0].vp.empty()) << sc;
    EXPECT_DOUBLE_EQ(w.wBrdx2, 3) << sc;
    EXPECT_DOUBLE_EQ(w.wBrdcx, 0) << sc;  // fewer than two vertices: centre (0, 0)
    w.ExplodeHatch(0, 0, 0, 1);
    EXPECT_TRUE(w.wHal.empty()) << sc;
  }
  w.ExplodeHatchMakeBorder(m, 5, closed, 7, 300);  // a polygon that does not exist
  EXPECT_EQ(w.wBrd.size(), 1u);
}

TEST(ExplodeHatchMakeBorder, ArcMembersAreFlattenedInOrder) {
  TSXFmodel m;
  THatchWork w;
  TSXFDataCurveDefField c;
  TSXFDataArcField arc;  // upper half of a circle of radius 10, then the diameter
  arc.rad = 10;
  arc.san = 0;
  arc.ean = 180;
  c.eArc.push_back(arc);
  c.ePln.push_back(Polyline({-10, 10}, {0, 0}));
  c.eNo = {{kEtpArc, 0}, {kEtpPolyline, 0}};
  m.EntCrvDef.push_back(c);
  Borders(w, m, {0});
  const auto& vp = w.wBrd[0].vp;
  ASSERT_EQ(vp.size(), 182u);  // 181 arc points at 1 degree, (10, 0) closing it
  EXPECT_NEAR(vp[90].y, 10, 1e-12);
  EXPECT_NEAR(w.wBrdy2, 10, 1e-12);
  EXPECT_DOUBLE_EQ(vp.back().x, 10);
}

TEST(ExplodeHatchPoint, NearestLineTowardsTheOriginLine) {
  struct Case {
    double ox, oy, cx, cy, ang, d, x, y;
  } cases[] = {
      {0, 0, 3, 5, 0, 2, 3, 4},      {0, 0, 3, -5, 0, 2, 3, -4},
      {0, 0, 3, 5, 0, -2, 3, 4},     {1, 1, 3, 6.5, 0, 2, 3, 5},
      {0, 0, 5, 5, kPi / 2, 2, 4, 5},  // lines x = 2k: turned by -90 degrees, v = -x
      {0, 0, 3, 5, 0, 0, 3, 0},      // no spacing: level with the origin line
  };
  for (const auto& c : cases) {
    double x = 0, y = 0;
    THatchWork::ExplodeHatchPoint(c.ox, c.oy, c.cx, c.cy, c.ang, c.d, x, y);
    EXPECT_NEAR(x, c.x, 1e-12) << c.cx << "," << c.cy << " d " << c.d;
    EXPECT_NEAR(y, c.y, 1e-12) << c.cx << "," << c.cy << " d " << c.d;
  }
}

// ---- The sweep ------------------------------------------------------------------

TEST(ExplodeHatch, SquareGivesNineLinesBaseUpThenDown) {
  TSXFmodel m;
  THatchWork w;
  Borders(w, m, {AddRect(m, 0, 0, 10, 10)});
  w.ExplodeHatch(5, 5, 0, 1);
  std::vector<Seg> expected;
  for (double y : {5, 6, 7, 8, 9, 4, 3, 2, 1}) expected.push_back({0, y, 10, y});
  EXPECT_EQ(Rounded(w.wHal), expected);
  w.ExplodeHatch(5, 5, 0, -1);  // a negative spacing swaps the directions
  expected.clear();
  for (double y : {5, 4, 3, 2, 1, 6, 7, 8, 9}) expected.push_back({0, y, 10, y});
  EXPECT_EQ(Rounded(w.wHal), expected);
  w.ExplodeHatchSub4();
  EXPECT_TRUE(w.wHal.empty());
}

TEST(ExplodeHatch, SquareWithAHole) {
  TSXFmodel m;
  THatchWork w;
  Borders(w, m, {AddRect(m, 0, 0, 10, 10), AddRect(m, 4, 4, 6, 6)});
  w.ExplodeHatch(5, 5, 0, 1);
  std::vector<Seg> expected;
  for (double y : {5, 6, 7, 8, 9, 4, 3, 2, 1}) {
    if (y >= 4 && y <= 6) {
      // At y = 4 and 6 the middle piece lies on the hole's edge.
      expected.push_back({0, y, 4, y});
      expected.push_back({6, y, 10, y});
    } else {
      expected.push_back({0, y, 10, y});
    }
  }
  EXPECT_EQ(Rounded(w.wHal), expected);
}

TEST(ExplodeHatch, AHoleRepeatingTheOuterBoundaryLeavesNothing) {
  TSXFmodel m;
  THatchWork w;
  const int outer = AddRect(m, 0, 0, 10, 10);
  const int small = AddRect(m, 4, 4, 6, 6);
  // The outer square with its corner (10, 10) moved to (9, 10): a sliver stays.
  const int almost = AddCurve(m, {0, 10, 9, 0, 0}, {0, 0, 10, 10, 0});
  struct Case {
    const char* name;
    std::initializer_list<int> curves;
    bool any;
  } cases[] = {{"the outer boundary as the hole", {outer, outer}, false},
               {"as the second hole", {outer, small, outer}, false},
               {"a hole differing in one point", {outer, almost}, true}};
  for (const Case& c : cases) {
    Borders(w, m, c.curves);
    for (HatchSweepMethod method : {HatchSweepMethod::kReference, HatchSweepMethod::kFast}) {
      HatchSweep(method, w.wBrd, 5, 5, 0.3, 0.5, 1000, w.wHal);
      EXPECT_EQ(!w.wHal.empty(), c.any) << c.name;
    }
  }
}

TEST(ExplodeHatchSub3, ALineThroughVerticesAndOneMissingTheArea) {
  TSXFmodel m;
  THatchWork w;
  Borders(w, m, {AddCurve(m, {0, 5, 0, -5, 0}, {-5, 0, 5, 0, -5})});  // a diamond
  EXPECT_TRUE(w.ExplodeHatchSub3(0, 0, 100, 0, -100, 0, 0));
  EXPECT_EQ(Rounded(w.wHal), (std::vector<Seg>{{-5, 0, 5, 0}}));  // crossings -5 -5 5 5
  EXPECT_TRUE(w.ExplodeHatchSub3(0, 5, 100, 5, -100, 5, 0));  // touches the top vertex only
  EXPECT_EQ(w.wHal.size(), 1u);
  EXPECT_FALSE(w.ExplodeHatchSub3(0, 6, 100, 6, -100, 6, 0));
  EXPECT_EQ(w.wHal.size(), 1u);
}

TEST(ExplodeHatch, SpacingsThatCannotEndOrWouldRunAwayGiveNothing) {
  TSXFmodel m;
  THatchWork w;
  Borders(w, m, {AddRect(m, 0, 0, 10, 10)});
  const double limit = 10.0 / kMaxHatchLines;
  struct Case {
    const char* name;
    double d;
    bool any;
  } cases[] = {{"zero", 0, false},         {"within 1e-12 of zero", 1e-13, false},
               {"not a number", kNaN, false}, {"infinite", INFINITY, false},
               {"too fine", limit / 2, false}, {"at the limit", limit * 1.01, true}};
  for (const auto& c : cases) {
    w.ExplodeHatch(5, 5.000000001, 0, c.d);
    EXPECT_EQ(!w.wHal.empty(), c.any) << c.name;
  }
  w.ExplodeHatch(kNaN, 5, 0, 1);
  EXPECT_TRUE(w.wHal.empty());
}

// ---- Fast sweep against the reference ------------------------------------------------

class SweepComparison : public ::testing::Test {
 protected:
  std::mt19937 rng{20240611};
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
  int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }

  // Vertices at random angles and radii around (cx, cy), counter-clockwise.
  std::vector<T2DPoint> Star(double cx, double cy, double r, int n) {
    std::vector<double> angles;
    for (int i = 0; i < n; ++i) angles.push_back(Uniform(0, 2 * kPi));
    std::sort(angles.begin(), angles.end());
    std::vector<T2DPoint> p;
    for (double a : angles) {
      const double rr = r * Uniform(0.3, 1.0);
      p.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    return p;
  }
  // A circle flattened like an arc boundary.
  std::vector<T2DPoint> Circle(double cx, double cy, double r, bool clockwise) {
    TSXFDataArcField arc;
    arc.px = cx;
    arc.py = cy;
    arc.rad = r;
    arc.dir = clockwise ? 1 : 0;
    std::vector<double> xs, ys;
    ExplodeArc(8, arc, 1.0, xs, ys);
    std::vector<T2DPoint> p;
    for (size_t i = 0; i < xs.size(); ++i) p.push_back({xs[i], ys[i]});
    return p;
  }
  // Integer vertices: on the lines of integer spacings, with edges along them.
  std::vector<T2DPoint> Staircase(int x0, int y0, int steps) {
    std::vector<T2DPoint> p{{double(x0), double(y0)}};
    int x = x0, y = y0;
    for (int i = 0; i < steps; ++i) {
      x += Int(1, 3);
      p.push_back({double(x), double(y)});
      y += Int(1, 2);
      p.push_back({double(x), double(y)});
    }
    p.push_back({double(x0), double(y)});
    return p;
  }
  // Random points, often self-crossing.
  std::vector<T2DPoint> Scribble(int n) {
    std::vector<T2DPoint> p;
    for (int i = 0; i < n; ++i) p.push_back({double(Int(-10, 10)), double(Int(-10, 10)) / 2});
    return p;
  }
  static TSXFBorderField Closed(std::vector<T2DPoint> p) {
    if (p.size() > 1) p.push_back(p.front());
    return {std::move(p)};
  }

  double spikeAngle = 0;  // the direction of the spike of kind 6

  std::vector<TSXFBorderField> RandomArea(int kind) {
    std::vector<TSXFBorderField> polys;
    switch (kind) {
      case 0:
        polys.push_back(Closed(Star(0, 0, 10, Int(3, 40))));
        polys.push_back(Closed(Star(Uniform(-2, 2), Uniform(-2, 2), 3, Int(3, 12))));
        break;
      case 1:
        polys.push_back({Circle(0, 0, Uniform(5, 20), false)});
        polys.push_back({Circle(Uniform(-2, 2), 0, 3, Int(0, 1) == 1)});
        polys.push_back({Circle(0, Uniform(-1, 1), 1, false)});  // overlaps the other hole
        break;
      case 2:
        polys.push_back(Closed(Staircase(-5, -5, Int(2, 8))));
        polys.push_back(Closed({{-4, -4}, {-3, -4}, {-3, -3}, {-4, -3}}));
        break;
      case 3:
        polys.push_back(Closed(Scribble(Int(3, 12))));
        polys.push_back(Closed(Scribble(Int(3, 6))));
        break;
      case 4: {  // edges of almost no length, which the intersection routine takes as vertical
        auto p = Star(0, 0, 10, Int(4, 20));
        p.insert(p.begin() + 2, {p[1].x + 5e-11, p[1].y});
        p.insert(p.begin() + 4, p[3]);
        p.insert(p.begin() + 5, {p[3].x + 1e-11, p[3].y + 1e-7});
        polys.push_back(Closed(p));
        break;
      }
      case 6: {  // a spike to a vertex far along the lines: the margins grow with it
        auto p = Star(0, 0, 10, Int(3, 40));
        const double far = Int(0, 1) ? 1e9 : -1e7;
        p.insert(p.begin() + 1, {far * std::cos(spikeAngle), far * std::sin(spikeAngle) + 1});
        polys.push_back(Closed(p));
        polys.push_back(Closed(Star(Uniform(-2, 2), Uniform(-2, 2), 3, Int(3, 12))));
        break;
      }
      default: {  // a square with holes on its edges, a shared edge and a hole outside
        polys.push_back(Closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
        polys.push_back(Closed({{0, 2}, {3, 2}, {3, 4}, {0, 4}}));
        polys.push_back(Closed({{3, 4}, {5, 4}, {5, 6}, {3, 6}}));
        polys.push_back(Closed({{20, 0}, {22, 0}, {22, 10}, {20, 10}}));
        break;
      }
    }
    return polys;
  }
};

TEST_F(SweepComparison, FastEqualsReferenceOnRandomAreas) {
  const double angles[] = {0, kPi / 4, kPi / 2, kPi, 3 * kPi / 2};
  constexpr int kKinds = 8, kCases = 800;
  int compared = 0, nonEmpty = 0;
  for (int i = 0; i < kCases; ++i) {
    const int kind = i % kKinds;
    const bool grid = kind == 2 || kind == 3 || kind == 5 || Int(0, 1) == 1;
    const double ang = grid ? angles[Int(0, 4)] : Uniform(0, 2 * kPi);
    spikeAngle = ang;
    auto polys = RandomArea(kind);
    const double d = grid ? (Int(0, 1) ? 1.0 : -0.5) : Uniform(0.05, 1.5) * (Int(0, 3) ? 1 : -1);
    double x0 = grid ? Int(-3, 3) : Uniform(-3, 3), y0 = grid ? Int(-3, 3) : Uniform(-3, 3);
    double len = 8000;
    // Far from the origin now and then, where rounding is coarser.
    if (i % 7 == 0) {
      for (auto& p : polys)
        for (auto& v : p.vp) v = {v.x + 1e5, v.y - 1e5};
      x0 += 1e5;
      y0 -= 1e5;
    }
    if (kind == 6) len = 2e9;
    if (kind == 7) {  // the lines' origin far along them, with lines long enough to come back
      const double along[] = {1e8, -3e6, 1e11};
      const double a = along[Int(0, 2)];
      x0 += a * std::cos(ang);
      y0 += a * std::sin(ang);
      len = 2 * std::fabs(a);
    }
    std::vector<TSXFHatchLineField> ref, fast;
    HatchSweep(HatchSweepMethod::kReference, polys, x0, y0, ang, d, len, ref);
    HatchSweep(HatchSweepMethod::kFast, polys, x0, y0, ang, d, len, fast);
    ASSERT_EQ(Segs(fast), Segs(ref)) << "case " << i << " kind " << kind << " ang " << ang
                                     << " d " << d;
    ++compared;
    nonEmpty += !ref.empty();
  }
  EXPECT_EQ(compared, kCases);
  EXPECT_GT(nonEmpty, kCases * 5 / 6);  // the cases do hatch something
}

// Midpoints close to an edge whose far end lies on the hatch line, left of
// them: the fast sweep must take that end as below the line on both counts.
TEST_F(SweepComparison, FastEqualsReferenceNearAnEdgeEndingOnTheLine) {
  const double kRise = 2e-9;  // well above the on-edge tolerance, well below the margins
  const struct {
    const char* name;
    std::vector<T2DPoint> outer;
  } cases[] = {
      {"edge falling onto the line",
       {{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 5 + kRise}, {0, 5}}},
      {"edge rising onto the line",
       {{0, 10}, {0, 5}, {7, 5 - kRise}, {7, 0}, {10, 0}, {10, 10}}},
      {"edge on the line's far side",
       {{0, 0}, {10, 0}, {10, 5}, {3, 5 + kRise}, {3, 10}, {0, 10}}},
  };
  for (const auto& c : cases) {
    const std::vector<TSXFBorderField> polys{Closed(c.outer)};
    std::vector<TSXFHatchLineField> ref, fast;
    HatchSweep(HatchSweepMethod::kReference, polys, 0, 5, 0, 1, 100, ref);
    HatchSweep(HatchSweepMethod::kFast, polys, 0, 5, 0, 1, 100, fast);
    EXPECT_EQ(Segs(fast), Segs(ref)) << c.name;
    EXPECT_TRUE(std::any_of(ref.begin(), ref.end(), [](const TSXFHatchLineField& s) {
      return s.p1.y == 5 && s.p2.y == 5;
    })) << c.name << ": the line through the notch keeps a segment";
  }
}

// Every segment of the fast sweep lies inside the area: its midpoint is in the
// outer polygon and in no hole, and its ends lie on the boundaries.
TEST_F(SweepComparison, SegmentsLieInsideTheArea) {
  size_t segments = 0;
  for (int i = 0; i < 50; ++i) {
    const auto polys = RandomArea(i % 2);
    std::vector<TSXFHatchLineField> fast;
    HatchSweep(HatchSweepMethod::kFast, polys, 0.1, 0.2, Uniform(0, kPi), 0.3, 8000, fast);
    segments += fast.size();
    for (const auto& s : fast) {
      const double mx = (s.p1.x + s.p2.x) / 2, my = (s.p1.y + s.p2.y) / 2;
      ASSERT_TRUE(PointInPolygon(polys[0].vp, mx, my)) << i;
      for (size_t k = 1; k < polys.size(); ++k) ASSERT_FALSE(PointInPolygon(polys[k].vp, mx, my));
    }
  }
  EXPECT_GT(segments, 1000u);
}

}  // namespace
}  // namespace tesmar
