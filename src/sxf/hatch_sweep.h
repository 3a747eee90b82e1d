// The sweep of the hatch explosion: parallel lines at a fixed spacing across
// boundary polygons (the first the outer boundary, the others holes), cut
// into the segments that lie inside the area.
//
// Two methods give the same segments in the same order. The reference tests
// every edge for every line and answers the inside test by angle sums over all
// edges: lines x edges. The fast method keeps the edges near the current line
// in an active set ordered across the hatch direction and answers the inside
// test from the crossings of that line; only a midpoint that lies close to an
// edge is handed to the reference test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sxf/sxf_records.h"

namespace tesmar {

// A pattern that would need more lines than this across its boundaries is
// skipped, and so is one that would yield more segments than kMaxHatchSegments.
inline constexpr double kMaxHatchLines = 1'000'000;
inline constexpr std::size_t kMaxHatchSegments = 5'000'000;
// The fast sweep costs about lines times the edges near each line. A fill at
// the finest spacing over a boundary whose coordinates span kilometres keeps
// every edge near every line: seconds of work, which the fuzzing build's
// instrumentation makes ten times longer. Fuzzing builds give such a sweep up
// after this many edge visits, so that it does not count as a hang; the
// product sweeps on (the stored fuzzing inputs check it).
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr std::size_t kMaxHatchSweepWork = 20'000'000;
#else
inline constexpr std::size_t kMaxHatchSweepWork = SIZE_MAX;
#endif

enum class HatchSweepMethod { kReference, kFast };

// Why a sweep gave what it gave: its segments (possibly none), or nothing
// because the pattern could not be swept.
enum class HatchSweepOutcome { kSwept, kZeroSpacing, kNotFinite, kOverLimit };

// One hatch line: its origin, and its end and start len away on either side.
struct THatchLine {
  double ox = 0, oy = 0;
  double xe = 0, ye = 0;
  double xs = 0, ys = 0;
};

THatchLine MakeHatchLine(double ox, double oy, double ang, double len);

// The segments of one line (ang in radians), every edge tested; false, adding
// nothing, when the line meets the boundaries fewer than twice.
bool HatchLineSegments(const std::vector<TSXFBorderField>& polygons, const THatchLine& line,
                       double ang, std::vector<TSXFHatchLineField>& out);

// Replaces out by the segments of the sweep: the line through (x0, y0), then
// lines moved by d to one side as long as each meets the boundaries at least
// twice, then the same to the other side. Nothing for a spacing that is 0
// (within 1e-12) or not finite, for values that are not finite, and for a
// sweep beyond the limits above; the outcome says which.
HatchSweepOutcome HatchSweep(HatchSweepMethod method, const std::vector<TSXFBorderField>& polygons, double x0,
                double y0, double ang, double d, double len, std::vector<TSXFHatchLineField>& out);

}  // namespace tesmar
