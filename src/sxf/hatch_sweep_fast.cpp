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
// - A midpoint farther than a margin from every edge is inside a polygon
//   exactly when the polygon winds around it once, which the crossings of the
//   line to its left tell (vertices on the line count as below it, so a line
//   through a vertex or along an edge still counts each crossing once). There
//   the angle sum of the reference is a full turn times the winding, far from
//   its tolerances. That margin is 1e-8 of the size of the coordinates
//   involved (the edge's and the line's), far above their rounding.
// - A midpoint near some edges gets the reference's answer from those edges
//   alone: each near edge's angle comes from the reference's own routine, and
//   the far edges' sum is the winding of their crossings left of the
//   midpoint (see KeepNearEdges). So a boundary of many edges that come close
//   to the midpoints costs their number, not the number of all edges.
#include <algorithm>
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

}  // namespace

FastHatchSweeper::FastHatchSweeper(const std::vector<TSXFBorderField>& polygons, double ang,
                                   double len, double x0, double y0, bool enabled)
    : angle_(ang), c_(std::cos(ang)), s_(std::sin(ang)) {
  if (!enabled) return;
  double scale = 1.0 + std::fabs(len) + std::fabs(x0) + std::fabs(y0);
  double extent = 0.0;
  std::size_t count = 0;
  for (const TSXFBorderField& polygon : polygons) count += polygon.vp.size();
  edges_.reserve(count);
  auto edge = [&](const T2DPoint& a, const T2DPoint& b, int32_t polygon, bool swept) {
    Edge e;
    e.a = a;
    e.b = b;
    e.ua = c_ * a.x + s_ * a.y;
    e.va = -s_ * a.x + c_ * a.y;
    e.ub = c_ * b.x + s_ * b.y;
    e.vb = -s_ * b.x + c_ * b.y;
    e.polygon = polygon;
    e.swept = swept;
    e.size = std::max({std::fabs(e.ua), std::fabs(e.va), std::fabs(e.ub), std::fabs(e.vb)});
    extent = std::max(extent, e.size);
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
    if (e.anywhere) {
      anywhere_.push_back(static_cast<int32_t>(i));
      FrameEdge(e);
    }
  }
  winding_.assign(polygons.size(), 0);
  nearPolygons_.assign(polygons.size(), NearPolygon{});
}

// The frame's direction costs trigonometry, and most edges of a curved
// boundary never come near a line of a wide spacing: edges are framed when
// first active at a line (or tested anywhere), not all at the start.
void FastHatchSweeper::FrameEdge(Edge& e) {
  if (e.framed) return;
  e.segment = MakeSegmentFrame(e.a.x, e.a.y, e.b.x, e.b.y);
  e.framed = true;
}

void FastHatchSweeper::FrameAllEdges() {
  if (allFramed_) return;
  for (Edge& e : edges_) FrameEdge(e);
  allFramed_ = true;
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
  // An edge that lies wholly between two lines joins and leaves at once,
  // unframed; the edges that stay are those the line is tested with.
  std::erase_if(active_, [&](int32_t e) {
    if (upperKey_[e] + margin_ < key) return true;
    FrameEdge(edges_[static_cast<std::size_t>(e)]);
    return false;
  });
}

void FastHatchSweeper::CollectCrossings(const HatchLineFrame& line, bool allEdges) {
  positions_.clear();
  auto collect = [&](const Edge& e) {
    if (e.swept) HatchCollectCrossing(line, angle_, e.segment, positions_);
  };
  work_ += allEdges ? edges_.size() : active_.size() + anywhere_.size();
  if (allEdges) {
    FrameAllEdges();
    for (const Edge& e : edges_) collect(e);
  } else {
    for (int32_t e : active_)
      if (!edges_[e].anywhere) collect(edges_[e]);
    for (int32_t e : anywhere_) collect(edges_[e]);
  }
}

void FastHatchSweeper::PrepareInsideTest(double lineV, double lineSize) {
  lineV_ = lineV;
  crossings_.clear();
  near_.clear();
  ResetWinding();
  for (int32_t i : active_) {
    const Edge& e = edges_[i];
    const bool aboveA = e.va > lineV, aboveB = e.vb > lineV;
    int32_t sign = 0;
    double u = 0.0;
    if (aboveA != aboveB) {
      u = e.ua + (e.ub - e.ua) * ((lineV - e.va) / (e.vb - e.va));
      sign = aboveB ? 1 : -1;
      crossings_.push_back({u, e.polygon, sign});
    }
    // The part of the edge within its margin of the line, as a span along
    // it. The margin grows with the size of the edge's and the line's
    // coordinates (their rounding), and stays within the margin that made
    // the edge active. Most active edges stay clear of the line by more.
    const double margin = std::min(margin_, kNearFactor * (1.0 + e.size + lineSize));
    if (std::min(e.va, e.vb) - margin > lineV || std::max(e.va, e.vb) + margin < lineV) continue;
    double t0 = 0.0, t1 = 1.0;
    if (e.va != e.vb) {
      const double ta = (lineV - margin - e.va) / (e.vb - e.va);
      const double tb = (lineV + margin - e.va) / (e.vb - e.va);
      t0 = std::max(0.0, std::min(ta, tb));
      t1 = std::min(1.0, std::max(ta, tb));
    }
    if (t0 > t1) continue;
    const double u0 = e.ua + (e.ub - e.ua) * t0, u1 = e.ua + (e.ub - e.ua) * t1;
    near_.push_back({std::min(u0, u1) - margin, std::max(u0, u1) + margin, i, sign, u});
  }
  std::sort(crossings_.begin(), crossings_.end(),
            [](const Crossing& x, const Crossing& y) { return x.u < y.u; });
  std::sort(near_.begin(), near_.end(),
            [](const NearSpan& x, const NearSpan& y) { return x.lo < y.lo; });
  nextNear_ = 0;
  nearHere_.clear();
  lastNearU_ = -INFINITY;
}

// The midpoints of a line come in increasing u, but for rounding; a step
// back starts the search again.
void FastHatchSweeper::FindNearEdges(double u) {
  if (u < lastNearU_) {
    nextNear_ = 0;
    nearHere_.clear();
  }
  lastNearU_ = u;
  while (nextNear_ < near_.size() && near_[nextNear_].lo <= u)
    nearHere_.push_back(static_cast<int32_t>(nextNear_++));
  std::erase_if(nearHere_, [&](int32_t k) { return near_[k].hi < u; });
}

void FastHatchSweeper::ResetWinding() {
  for (int32_t k : touched_) winding_[k] = 0;
  touched_.clear();
  holesAround_ = 0;
  passed_ = 0;
  lastWindingU_ = -INFINITY;
}

void FastHatchSweeper::ChangeWinding(int32_t polygon, int32_t sign) {
  int32_t& w = winding_[polygon];
  if (w == 0) touched_.push_back(polygon);
  if (polygon > 0 && std::abs(w) == 1) --holesAround_;
  w += sign;
  if (polygon > 0 && std::abs(w) == 1) ++holesAround_;
}

// Counts the crossings left of u into the windings.
bool FastHatchSweeper::InsideByWinding(double u) {
  if (u < lastWindingU_) ResetWinding();
  lastWindingU_ = u;
  while (passed_ < crossings_.size() && crossings_[passed_].u < u) {
    ChangeWinding(crossings_[passed_].polygon, crossings_[passed_].sign);
    ++passed_;
  }
  return !winding_.empty() && std::abs(winding_[0]) == 1 && holesAround_ == 0;
}

// Direction (degrees) of a vertex seen from the point (u, line) in the turned
// frame, with the cut of the angle along the line to the left of the point.
// A vertex on the line counts as below it, as in the crossings.
double FastHatchSweeper::AngleSeen(double u, double vertexU, double vertexV) const {
  const double dv = vertexV - lineV_;
  return std::atan2(dv > 0 ? dv : (dv < 0 ? dv : -0.0), vertexU - u) * (180.0 / kPi);
}

bool FastHatchSweeper::NearPolygonInside(int32_t polygon) const {
  const NearPolygon& near = nearPolygons_[polygon];
  if (!near.touched) return std::abs(winding_[polygon]) == 1;
  return !near.onEdge && IsFullTurn(near.angleSum - 360.0 * near.crossingsLeft);
}

// The reference sums the angles every edge subtends at m. Seen from the point
// P = (u, line), which m equals but for rounding, an edge from a to b
// subtends the change of direction from a to b, plus or minus a full turn
// when it crosses the cut (the line left of P): minus one turn for each
// upward crossing, plus one for each downward. Over a closed polygon the
// changes of direction cancel, so the far edges' sum is minus the near
// edges' changes of direction minus a turn per net crossing of the far edges
// left of P. Far edges are far from both m and P against the rounding, so the
// reference's angles for them differ from these by nothing its tolerances
// can see; the near edges' angles are taken from the reference's routine, as
// is its test for a point on an edge.
bool FastHatchSweeper::KeepNearEdges(const T2DPoint& m, const T2DPoint& p, const T2DPoint& q,
                                     double u) {
  work_ += nearHere_.size();
  for (int32_t k : nearHere_) {
    const NearSpan& span = near_[k];
    const Edge& e = edges_[span.edge];
    NearPolygon& near = nearPolygons_[e.polygon];
    if (!near.touched) {
      near = NearPolygon{};
      near.touched = true;
      near.crossingsLeft = winding_[e.polygon];
      nearTouched_.push_back(e.polygon);
    }
    near.onEdge = near.onEdge || PointOnEdge(e.segment, m.x, m.y);
    near.angleSum += SubtendedAngle(m.x, m.y, e.a, e.b) -
                     (AngleSeen(u, e.ub, e.vb) - AngleSeen(u, e.ua, e.va));
    if (span.sign != 0 && span.crossingU < u) near.crossingsLeft -= span.sign;
  }
  bool keep = NearPolygonInside(0);
  if (keep) {
    int32_t holes = holesAround_;
    for (int32_t k : nearTouched_)
      if (k > 0) holes += int32_t{NearPolygonInside(k)} - int32_t{std::abs(winding_[k]) == 1};
    keep = holes == 0;
  }
  for (int32_t k : nearTouched_) nearPolygons_[k].touched = false;
  nearTouched_.clear();
  if (!keep) return false;
  for (int32_t k : nearHere_) {
    const Edge& e = edges_[near_[k].edge];
    if (e.swept && HatchSegmentOnEdge(p, q, e.segment)) return false;
  }
  return true;
}

bool FastHatchSweeper::Keep(const T2DPoint& m, const T2DPoint& p, const T2DPoint& q) {
  const double u = c_ * m.x + s_ * m.y;
  const bool inside = InsideByWinding(u);
  if (near_.empty()) return inside;  // the usual line: no edge comes near it
  FindNearEdges(u);
  return nearHere_.empty() ? inside : KeepNearEdges(m, p, q, u);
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
  // Bounds the coordinates of the line's points: its origin and positions.
  const double lineSize = 2.0 * (std::fabs(line.ox) + std::fabs(line.oy)) +
                          std::max(std::fabs(positions_.front()), std::fabs(positions_.back()));
  PrepareInsideTest(lineV, lineSize);
  HatchAppendPairs(line, angle_, positions_, out,
                   [&](const T2DPoint& m, const T2DPoint& p, const T2DPoint& q) {
                     return Keep(m, p, q);
                   });
  return true;
}

}  // namespace tesmar
