// The hatch sweep on a fill bounded by a full circle of 3601 vertices with a
// circular hole of as many, at the finest spacing of fill mode 1 with the
// default division count (the fill's height / 50 / 100: 5000 lines): the
// every-edge reference against the production sweep, which must give the
// same segments. Then the production sweep along a staircase on the lines.
#include <benchmark/benchmark.h>

#include <vector>

#include "sxf/curve_flatten.h"
#include "sxf/hatch_sweep.h"

namespace tesmar {
namespace {

constexpr double kRadius = 50.0;
constexpr int kDivisions = 50;   // HatSepNum, default
constexpr double kLadderTop = 100.0;  // the finest step of the ladder

TSXFBorderField Circle(double cx, double cy, double r) {
  TSXFDataArcField arc;
  arc.px = cx;
  arc.py = cy;
  arc.rad = r;
  std::vector<double> xs, ys;
  ExplodeArc(3600, arc, 0.1, xs, ys);  // 3601 points, the last closing the circle
  TSXFBorderField b;
  for (size_t i = 0; i < xs.size(); ++i) b.vp.push_back({xs[i], ys[i]});
  return b;
}

struct Fill {
  std::vector<TSXFBorderField> polygons{Circle(200, 150, kRadius), Circle(210, 140, kRadius / 3)};
  double spacing = 2 * kRadius / kDivisions / kLadderTop;
  double len = 4 * kRadius * 200;
};

std::vector<TSXFHatchLineField> Sweep(HatchSweepMethod method, const Fill& f) {
  std::vector<TSXFHatchLineField> out;
  HatchSweep(method, f.polygons, 200, 150, 0.0, f.spacing, f.len, out);
  return out;
}

bool Same(const std::vector<TSXFHatchLineField>& a, const std::vector<TSXFHatchLineField>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].p1.x != b[i].p1.x || a[i].p1.y != b[i].p1.y || a[i].p2.x != b[i].p2.x ||
        a[i].p2.y != b[i].p2.y)
      return false;
  return true;
}

void RunSweep(benchmark::State& state, HatchSweepMethod method) {
  const Fill f;
  const auto reference = Sweep(HatchSweepMethod::kReference, f);
  size_t segments = 0;
  for (auto _ : state) {
    const auto out = Sweep(method, f);
    segments = out.size();
    if (!Same(out, reference)) state.SkipWithError("the sweeps differ");
  }
  state.counters["segments"] = static_cast<double>(segments);
  state.counters["vertices"] = static_cast<double>(f.polygons[0].vp.size());
}

void BM_HatchSweepReference(benchmark::State& state) {
  RunSweep(state, HatchSweepMethod::kReference);
}
BENCHMARK(BM_HatchSweepReference)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_HatchSweepFast(benchmark::State& state) { RunSweep(state, HatchSweepMethod::kFast); }
BENCHMARK(BM_HatchSweepFast)->Unit(benchmark::kMillisecond);

// A staircase of 16,000 unit steps swept along its treads at unit spacing:
// every line runs along an edge, so every segment's midpoint lies on the
// boundary (the midpoints the winding cannot judge).
void BM_HatchSweepFastStaircase(benchmark::State& state) {
  constexpr int kSteps = 16'000;
  TSXFBorderField stairs;
  for (int k = 0; k < kSteps; ++k) {
    stairs.vp.push_back({double(k), double(k)});
    stairs.vp.push_back({double(k + 1), double(k)});
  }
  stairs.vp.push_back({double(kSteps), double(kSteps)});
  stairs.vp.push_back({0.0, double(kSteps)});
  stairs.vp.push_back(stairs.vp.front());
  const std::vector<TSXFBorderField> polygons{stairs};
  size_t segments = 0;
  for (auto _ : state) {
    std::vector<TSXFHatchLineField> out;
    HatchSweep(HatchSweepMethod::kFast, polygons, 0, 0, 0.0, 1.0, 4.0 * kSteps, out);
    segments = out.size();
  }
  state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_HatchSweepFastStaircase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesmar

BENCHMARK_MAIN();
