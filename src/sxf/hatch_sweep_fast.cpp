// The fast hatch sweep. It must give the reference's segments bit for bit, so
// it computes crossings, midpoints and end points with the reference's own
// routines and only decides differently which edges to look at and how to
// answer the inside test:
// - Edges whose extent across the lines comes within a margin of a line are
//   the only ones that can cross it. The margin (1e-8 of the drawing's scale)
//   is far above the rounding of the intersection routine, except for lines
//   that are steep but not vertical in the drawing's frame, where that routine
//   loses precision along the line; those lines test every edge. The
//   routine also takes an edge of almost no width (x within 1e-10) for a
//   vertical line; when that edge is short and rises less than it runs, the
//   point it finds can lie far from the edge and still count, so such edges
//   are tested on every line.
// - A midpoint farther than the margin from every edge is inside a polygon
//   exactly when the polygon winds around it once, which the crossings of the
//   line to its left tell (vertices on the line count as below it, so a line
//   through a vertex or along an edge still counts each crossing once). There
//   the angle sum of the reference is a full turn times the winding, far from
//   its tolerances. A midpoint within the margin of an edge goes to the
//   reference tests, which also decide whether the segment lies on an edge.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "sxf/hatch_sweep_fast.h"

namespace tesmar {

namespace {

constexpr double kNearFactor = 1e-8;
constexpr double kSteepSlope = 1e4;
constexpr double kVerticalTolerance = 1e-10;  // as the intersection routine
constexpr double kOnSegmentSlack = 1e-12;  // as PointOnSegment

// How far beyond its own rise an edge taken as vertical by the intersection
// routine may still count a crossing: the routine's point lies on the
// vertical through the edge's first end, and only its projection on the edge
// is checked.
double VerticalReach(const T2DPoint& a, const T2DPoint& b) {
  const double dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
  if (dy == 0) return INFINITY;
  return (dx * dx + kOnSegmentSlack * std::hypot(dx, dy)) / dy;
}

// Equal to the bit, so that -0 and +0 (which turn differently) stay apart.
bool SameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

}  // namespace

FastHatchSweeper::FastHatchSweeper(const std::vector<TSXFBorderField>& polygons, double ang,
                                   double len, double x0, double y0, bool enabled)
    : polygons_(polygons), angle_(ang), c_(std::cos(ang)), s_(std::sin(ang)) {
  if (!enabled) return;
  double scale = 1.0 + std::fabs(len) + std::fabs(x0) + std::fabs(y0);
  double extent = 0.0;
  auto edge = [&](const T2DPoint& a, const T2DPoint& b, int32_t polygon, bool swept) {
    Edge e;
    e.a = a;
    e.b = b;
    e.segment = MakeSegmentFrame(a.x, a.y, b.x, b.y);
    e.ua = c_ * a.x + s_ * a.y;
    e.va = -s_ * a.x + c_ * a.y;
    e.ub = c_ * b.x + s_ * b.y;
    e.vb = -s_ * b.x + c_ * b.y;
    e.polygon = polygon;
    e.swept = swept;
    extent = std::max({extent, std::fabs(e.ua), std::fabs(e.va)});
    edges_.push_back(e);
  };
  for (std::size_t k = 0; k < polygons.size(); ++k) {
    const std::vector<T2DPoint>& vp = polygons[k].vp;
    for (std::size_t i = 1; i < vp.size(); ++i)
      edge(vp[i - 1], vp[i], static_cast<int32_t>(k), /*swept=*/true);
    if (!vp.empty()) edge(vp.back(), vp.front(), static_cast<int32_t>(k), /*swept=*/false);
  }
  margin_ = kNearFactor * (scale + extent);
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    Edge& e = edges_[i];
    e.anywhere = e.swept && std::fabs(e.a.x - e.b.x) <= kVerticalTolerance &&
                 !(VerticalReach(e.a, e.b) <= margin_ / 4);
    if (e.anywhere) anywhere_.push_back(static_cast<int32_t>(i));
  }
  winding_.assign(polygons.size(), 0);
}

void FastHatchSweeper::BeginPass(int dir) {
  dir_ = dir;
  order_.clear();
  upperKey_.assign(edges_.size(), 0.0);
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    const Edge& e = edges_[i];
    const double lo = std::min(e.va, e.vb), hi = std::max(e.va, e.vb);
    order_.emplace_back(dir > 0 ? lo : -hi, static_cast<int32_t>(i));
    upperKey_[i] = dir > 0 ? hi : -lo;
  }
  std::sort(order_.begin(), order_.end());
  next_ = 0;
  active_.clear();
}

void FastHatchSweeper::Advance(double key) {
  while (next_ < order_.size() && order_[next_].first - margin_ <= key)
    active_.push_back(order_[next_++].second);
  std::erase_if(active_, [&](int32_t e) { return upperKey_[e] + margin_ < key; });
}

void FastHatchSweeper::CollectCrossings(const HatchLineFrame& line, bool allEdges) {
  positions_.clear();
  auto collect = [&](const Edge& e) {
    if (e.swept) HatchCollectCrossing(line, angle_, e.segment, positions_);
  };
  if (allEdges) {
    for (const Edge& e : edges_) collect(e);
  } else {
    for (int32_t e : active_)
      if (!edges_[e].anywhere) collect(edges_[e]);
    for (int32_t e : anywhere_) collect(edges_[e]);
  }
}

void FastHatchSweeper::PrepareInsideTest(double lineV) {
  crossings_.clear();
  near_.clear();
  for (int32_t k : touched_) winding_[k] = 0;
  touched_.clear();
  holesAround_ = 0;
  passed_ = 0;
  for (int32_t i : active_) {
    const Edge& e = edges_[i];
    const bool aboveA = e.va > lineV, aboveB = e.vb > lineV;
    if (aboveA != aboveB) {
      const double u = e.ua + (e.ub - e.ua) * ((lineV - e.va) / (e.vb - e.va));
      crossings_.push_back({u, e.polygon, aboveB ? 1 : -1});
    }
    // The part of the edge within the margin of the line, as a span along it.
    double t0 = 0.0, t1 = 1.0;
    if (e.va != e.vb) {
      const double ta = (lineV - margin_ - e.va) / (e.vb - e.va);
      const double tb = (lineV + margin_ - e.va) / (e.vb - e.va);
      t0 = std::max(0.0, std::min(ta, tb));
      t1 = std::min(1.0, std::max(ta, tb));
    } else if (std::fabs(e.va - lineV) > margin_) {
      continue;
    }
    if (t0 > t1) continue;
    const double u0 = e.ua + (e.ub - e.ua) * t0, u1 = e.ua + (e.ub - e.ua) * t1;
    near_.push_back({std::min(u0, u1) - margin_, std::max(u0, u1) + margin_});
  }
  std::sort(crossings_.begin(), crossings_.end(),
            [](const Crossing& x, const Crossing& y) { return x.u < y.u; });
  std::sort(near_.begin(), near_.end(), [](const Span& x, const Span& y) { return x.lo < y.lo; });
  merged_.clear();
  for (const Span& s : near_) {
    if (!merged_.empty() && s.lo <= merged_.back().hi)
      merged_.back().hi = std::max(merged_.back().hi, s.hi);
    else
      merged_.push_back(s);
  }
  near_.swap(merged_);
}

bool FastHatchSweeper::NearAnEdge(double u) const {
  auto it = std::upper_bound(near_.begin(), near_.end(), u,
                             [](double value, const Span& s) { return value < s.lo; });
  return it != near_.begin() && u <= std::prev(it)->hi;
}

void FastHatchSweeper::ChangeWinding(int32_t polygon, int32_t sign) {
  int32_t& w = winding_[polygon];
  if (w == 0) touched_.push_back(polygon);
  if (polygon > 0 && std::abs(w) == 1) --holesAround_;
  w += sign;
  if (polygon > 0 && std::abs(w) == 1) ++holesAround_;
}

bool FastHatchSweeper::InsideByWinding(double u) {
  while (passed_ < crossings_.size() && crossings_[passed_].u < u) {
    ChangeWinding(crossings_[passed_].polygon, crossings_[passed_].sign);
    ++passed_;
  }
  return !winding_.empty() && std::abs(winding_[0]) == 1 && holesAround_ == 0;
}

// The reference's inside test is false for a midpoint on any edge of the
// outer polygon, and only edges near the line can hold it: the margin of the
// active set is far wider than PointOnEdge's 1e-10. Along a boundary whose
// edges lie on the lines (a staircase on the hatch grid) this answers every
// segment at the cost of the active edges, where the reference test visits
// all edges of the boundary for each.
bool FastHatchSweeper::OnAnOuterEdge(const T2DPoint& m) const {
  auto on = [&](int32_t i) {
    const Edge& e = edges_[i];
    return e.polygon == 0 && PointOnEdge(m.x, m.y, e.a, e.b);
  };
  return std::any_of(active_.begin(), active_.end(), on) ||
         std::any_of(anywhere_.begin(), anywhere_.end(), on);
}

HatchLineFrame FastHatchSweeper::Frame(const THatchLine& line) {
  const SegmentFrame& last = lastFrame_.segment;
  if (SameBits(line.xs - line.xe, last.x2 - last.x1) &&
      SameBits(line.ys - line.ye, last.y2 - last.y1)) {
    lastFrame_.line = line;
    lastFrame_.segment.x1 = line.xe;
    lastFrame_.segment.y1 = line.ye;
    lastFrame_.segment.x2 = line.xs;
    lastFrame_.segment.y2 = line.ys;
  } else {
    lastFrame_ = HatchLineFrame(line);
  }
  return lastFrame_;
}

bool FastHatchSweeper::Line(const THatchLine& line, std::vector<TSXFHatchLineField>& out) {
  const double lineV = -s_ * line.ox + c_ * line.oy;
  Advance(dir_ * lineV);
  const double dx = std::fabs(line.xe - line.xs), dy = std::fabs(line.ye - line.ys);
  CollectCrossings(Frame(line),
                   /*allEdges=*/dx > kVerticalTolerance && dy > kSteepSlope * dx);
  if (positions_.size() < 2) return false;
  std::sort(positions_.begin(), positions_.end());
  PrepareInsideTest(lineV);
  HatchAppendPairs(line, angle_, positions_, out,
                   [&](const T2DPoint& m, const T2DPoint& p, const T2DPoint& q) {
                     const double u = c_ * m.x + s_ * m.y;
                     if (!NearAnEdge(u)) return InsideByWinding(u);
                     if (OnAnOuterEdge(m)) return false;
                     return HatchKeepReference(polygons_, m, p, q);
                   });
  return true;
}

}  // namespace tesmar
