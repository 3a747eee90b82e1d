// Flattening throughput in output points per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sxf/curve_flatten.h"

namespace tesmar {
namespace {

TSXFDataSplineField WavySpline(int controlPoints) {
  TSXFDataSplineField rec;
  rec.num = controlPoints;
  rec.px.resize(controlPoints);
  rec.py.resize(controlPoints);
  for (int i = 0; i < controlPoints; ++i) {
    rec.px[i] = i;
    rec.py[i] = std::sin(i * 0.37) * 10.0;
  }
  return rec;
}

void BM_ExplodeSpline(benchmark::State& state) {
  const TSXFDataSplineField rec = WavySpline(static_cast<int>(state.range(0)));
  const int n = static_cast<int>(state.range(1));
  std::vector<double> X, Y;
  int64_t points = 0;
  for (auto _ : state) {
    points += ExplodeSpline(n, rec, X, Y);
    benchmark::DoNotOptimize(X.data());
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExplodeSpline)->Args({100'000, 7})->Args({4, 7})->Unit(benchmark::kMicrosecond);

// Output points are counted after thinning; the work is n + 1 evaluations.
void BM_ExplodeClothoid(benchmark::State& state) {
  TSXFDataClothoidField rec;
  rec.px = 10;
  rec.py = 20;
  rec.par = 100;
  rec.ang = 30;
  rec.sln = 0;
  rec.eln = 100;
  const int n = static_cast<int>(state.range(0));
  std::vector<double> X, Y;
  int64_t points = 0, evaluated = 0;
  for (auto _ : state) {
    points += ExplodeClothoid(n, rec, X, Y);
    evaluated += n + 1;
    benchmark::DoNotOptimize(X.data());
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
  state.counters["evaluated/s"] =
      benchmark::Counter(static_cast<double>(evaluated), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExplodeClothoid)->Arg(300)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Full circle at 1 degree per piece (the hatch boundary setting), and the cap.
void BM_ExplodeArc(benchmark::State& state) {
  TSXFDataArcField rec;
  rec.px = 5;
  rec.py = 5;
  rec.rad = 50;
  rec.san = 30;
  rec.ean = 30;
  const double step = state.range(0) / 1000.0;
  std::vector<double> X, Y;
  int64_t points = 0;
  for (auto _ : state) {
    points += ExplodeArc(8, rec, step, X, Y);
    benchmark::DoNotOptimize(X.data());
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExplodeArc)->Arg(1000)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ExplodeElliArc(benchmark::State& state) {
  TSXFDataElliArcField rec;
  rec.px = 5;
  rec.py = 5;
  rec.xrd = 50;
  rec.yrd = 20;
  rec.ran = 15;
  rec.san = 0;
  rec.ean = 270;
  std::vector<double> X, Y;
  int64_t points = 0;
  for (auto _ : state) {
    points += ExplodeElliArc(8, rec, 1.0, X, Y);
    benchmark::DoNotOptimize(X.data());
  }
  state.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExplodeElliArc)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesmar

BENCHMARK_MAIN();
