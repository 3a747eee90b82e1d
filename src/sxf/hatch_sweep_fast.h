// Inside the hatch sweep: the steps both methods share, so that they compute
// every crossing, midpoint and end point with the same arithmetic, and the
// fast method's per-line state.
#pragma once

#include <cstdint>
#include <vector>

#include "common/geometry.h"
#include "sxf/hatch_sweep.h"

namespace tesmar {

// The direction of the lines (radians) with the cosines and sines of it and
// of its opposite, taken once for the whole sweep.
struct HatchAngle {
  explicit HatchAngle(double radians);
  double cosAng = 1, sinAng = 0;    // along the lines
  double cosBack = 1, sinBack = 0;  // turning back by -ang
};

// One line with the frame its crossings are tested against.
struct HatchLineFrame {
  HatchLineFrame(const THatchLine& line);
  THatchLine line;
  SegmentFrame segment;  // from the end (xe, ye) to the start (xs, ys)
};

// Position along the line of a point on it: its x turned about the origin by -ang.
double HatchCrossingPosition(const THatchLine& line, const HatchAngle& angle, double x, double y);
// The point at position t of the line.
T2DPoint HatchLinePoint(const THatchLine& line, const HatchAngle& angle, double t);
// Appends the position of the crossing of the line with an edge, when there is one.
void HatchCollectCrossing(const HatchLineFrame& line, const HatchAngle& angle,
                          const SegmentFrame& edge, std::vector<double>& positions);
// Both ends of the segment p-q on the edge.
bool HatchSegmentOnEdge(const T2DPoint& p, const T2DPoint& q, const SegmentFrame& edge);
// Midpoint m inside the outer polygon and no other; segment p-q on no edge.
bool HatchKeepReference(const std::vector<TSXFBorderField>& polygons, const T2DPoint& m,
                        const T2DPoint& p, const T2DPoint& q);

// The pairs of neighbouring positions (sorted) that keep(m, p, q) accepts.
template <class Keep>
void HatchAppendPairs(const THatchLine& line, const HatchAngle& angle,
                      const std::vector<double>& positions, std::vector<TSXFHatchLineField>& out,
                      Keep&& keep) {
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const double t1 = positions[i - 1], t2 = positions[i];
    if (IsEqualValue(t1, t2)) continue;
    const T2DPoint m = HatchLinePoint(line, angle, (t1 + t2) / 2);
    const T2DPoint p = HatchLinePoint(line, angle, t1);
    const T2DPoint q = HatchLinePoint(line, angle, t2);
    if (keep(m, p, q)) out.push_back({p, q});
  }
}

// The fast method. Coordinates are taken in a frame turned by -ang: u along
// the lines, v across them. Within one pass the lines come in one order
// across (dir +1 increasing v, -1 decreasing).
class FastHatchSweeper {
 public:
  // Does nothing (and costs nothing) unless enabled.
  FastHatchSweeper(const std::vector<TSXFBorderField>& polygons, double ang, double len,
                   double x0, double y0, bool enabled);
  void BeginPass(int dir);
  bool Line(const THatchLine& line, std::vector<TSXFHatchLineField>& out);
  // Edges visited so far (see kMaxHatchSweepWork).
  std::size_t Work() const { return work_; }

 private:
  struct Edge {
    T2DPoint a, b;
    SegmentFrame segment;  // made when the edge first comes near a line: see FrameEdge
    double ua = 0, va = 0, ub = 0, vb = 0;
    int32_t polygon = 0;
    bool swept = false;  // an edge k to k+1 that the lines are cut with; else the closing edge
    bool anywhere = false;  // may meet lines far from its own extent (see the .cpp)
    bool framed = false;    // segment made
    double size = 0;        // its largest coordinate, for the rounding near it
  };
  void FrameEdge(Edge& e);
  void FrameAllEdges();
  struct Crossing {
    double u = 0;
    int32_t polygon = 0;
    int32_t sign = 0;  // +1 upwards (increasing v), -1 downwards
  };
  // The stretch of the line (u from lo to hi) near one edge, and where and
  // which way the edge crosses the line, if it does.
  struct NearSpan {
    double lo = 0, hi = 0;
    int32_t edge = 0;
    int32_t sign = 0;  // 0: no crossing
    double crossingU = 0;
  };
  // The inside test of one polygon from its edges near a midpoint.
  struct NearPolygon {
    double angleSum = 0;  // see KeepNearEdges
    int32_t crossingsLeft = 0;
    bool onEdge = false;
    bool touched = false;
  };

  void Advance(double key);
  HatchLineFrame Frame(const THatchLine& line);
  void CollectCrossings(const HatchLineFrame& line, bool allEdges);
  void PrepareInsideTest(double lineV, double lineSize);
  bool Keep(const T2DPoint& m, const T2DPoint& p, const T2DPoint& q);
  void FindNearEdges(double u);
  bool KeepNearEdges(const T2DPoint& m, const T2DPoint& p, const T2DPoint& q, double u);
  double AngleSeen(double u, double vertexU, double vertexV) const;
  bool NearPolygonInside(int32_t polygon) const;
  bool InsideByWinding(double u);
  void ResetWinding();
  void ChangeWinding(int32_t polygon, int32_t sign);

  HatchAngle angle_;
  double c_ = 1, s_ = 0;
  double margin_ = 0;  // edges this close to a line count as near it
  std::vector<Edge> edges_;
  std::vector<int32_t> anywhere_;  // edges tested on every line
  bool allFramed_ = false;
  // Per pass: edges by their lower bound across, in the pass's order.
  std::vector<std::pair<double, int32_t>> order_;  // (lower key, edge)
  std::vector<double> upperKey_;                   // by edge
  std::size_t next_ = 0;
  int dir_ = 1;
  std::vector<int32_t> active_;
  // Per line.
  double lineV_ = 0;
  std::vector<double> positions_;
  std::vector<Crossing> crossings_;
  std::vector<NearSpan> near_;       // by lo
  std::size_t nextNear_ = 0;         // spans before it have lo <= the last midpoint's u
  std::vector<int32_t> nearHere_;    // spans around the last midpoint
  double lastNearU_ = 0, lastWindingU_ = 0;
  std::vector<NearPolygon> nearPolygons_;  // by polygon
  std::vector<int32_t> nearTouched_;
  // The lines of a sweep mostly share their direction vector to the bit, and
  // with it their length and turn: the last line's frame is kept for them.
  HatchLineFrame lastFrame_{THatchLine{}};
  std::size_t passed_ = 0;
  std::vector<int32_t> winding_;  // by polygon
  std::vector<int32_t> touched_;
  int32_t holesAround_ = 0;  // holes whose winding is +-1
  std::size_t work_ = 0;
};

}  // namespace tesmar
