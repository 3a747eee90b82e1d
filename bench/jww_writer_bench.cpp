// JWW writer throughput: a document of a million mixed entities built through
// the builders and written with FileOut, against copying a file of the same
// size in the same run (64 KiB reads and writes, the writer's own chunk size).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/jww_data.h"

namespace tesmar {
namespace {

namespace fs = std::filesystem;

constexpr int kEntities = 1'000'000;
constexpr int kDefinitions = 100;

// One entity of a mixed drawing: mostly lines, then texts, arcs, points,
// dimensions and insertions, as flattened curves and annotations produce them.
void AddMixedEntity(TJwwData& d, int i) {
  const double x = i % 1000, y = i / 1000;
  const int layer = i % 16, group = (i / 16) % 16;
  switch (i % 20) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      d.AddEntLine(i, group, layer, 101 + i % 16, 31 + i % 16, 18, 0, x, y, x + 1, y + 0.5);
      break;
    case 8:
    case 9:
    case 10:
      d.AddEntArc(0, group, layer, 2, 1, 25, i % 40 == 8 ? 8 : 0, x, y, 2.5, 1, 30, 120, 0);
      break;
    case 11:
    case 12: d.AddEntTen(0, group, layer, 3, i % 7, 0, 0, x, y, 45, 1); break;
    case 13:
    case 14:
    case 15:
      d.AddEntMoji(0, group, layer, 2, 1, 0, 0, 3, x, y, x + 10, y, 0, 0, 0, 0, u"ＭＳ ゴシック",
                   i % 2 ? u"寸法 1200" : u"Room A-101");
      break;
    case 16:
    case 17:
      d.AddEntSunpo({.lg = JwwGroup{group},
                     .ly = JwwLayer{layer},
                     .co = 2,
                     .tp = 1,
                     .px1 = x,
                     .py1 = y,
                     .px2 = x + 12,
                     .py2 = y,
                     .co2 = 2,
                     .tp2 = 1,
                     .ms = 3,
                     .px3 = x + 4,
                     .py3 = y + 1,
                     .px4 = x + 8,
                     .py4 = y + 1,
                     .pf = u"",
                     .ps = u"1200"});
      break;
    default:
      d.AddEntBlock(0, group, layer, 2, 1, 0, 0, i % kDefinitions, x, y, 1, 1, (i % 4) * 90);
      break;
  }
}

TJwwData BuildDocument() {
  TJwwData d;
  d.DataDefaultSet();
  for (int b = 0; b < kDefinitions; ++b) {
    d.AddBlkDef(0, 0, 0, 2, 1, 0, 0, 1, u"symbol");
    for (int m = 0; m < 8; ++m) d.AddBlkLine(b, 0, 0, 0, 2, 1, 0, 0, 0, m, 1, m);
    d.AddBlkMoji(b, 0, 0, 0, 2, 1, 0, 0, 3, 0, 0, 5, 0, 0, 0, 0, 0, u"", u"記号");
    d.AddBlkDefPost(b);
  }
  for (int i = 0; i < kEntities; ++i) AddMixedEntity(d, i);
  d.MakeBlockTree();
  return d;
}

TJwwData& Document() {
  static TJwwData document = BuildDocument();
  return document;
}

fs::path BenchFolder() {
  const fs::path folder =
      fs::temp_directory_path() / ("jww_writer_bench_" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder;
}

// Copies with plain 64 KiB reads and writes; false on any failure.
bool CopyFile(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool ok = in >= 0 && out >= 0;
  std::vector<char> buffer(1 << 16);
  while (ok) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = ::write(out, buffer.data(), static_cast<size_t>(got)) == got;
  }
  if (in >= 0) ::close(in);
  if (out >= 0 && ::close(out) != 0) ok = false;
  return ok;
}

double Seconds(auto start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildMixedDocument(benchmark::State& state) {
  for (auto _ : state) {
    TJwwData d = BuildDocument();
    benchmark::DoNotOptimize(d.EntNo.data());
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}

// Writes the document with FileOut, then copies the written file, each timed
// on its own; the counters give both speeds and their ratio.
void WriteAgainstCopy(benchmark::State& state, int32_t version, int32_t option) {
  TJwwData& d = Document();
  d.SetFileOutOption(option);
  const fs::path folder = BenchFolder();
  const fs::path written = folder / "bench.jww";
  const fs::path copied = folder / "copy.jww";
  double writeSeconds = 0, copySeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!d.FileOut(written, version)) state.SkipWithError("FileOut failed");
    const double write = Seconds(start);
    state.SetIterationTime(write);
    writeSeconds += write;
    start = std::chrono::steady_clock::now();
    if (!CopyFile(written, copied)) state.SkipWithError("copy failed");
    copySeconds += Seconds(start);
  }
  const double bytes = static_cast<double>(fs::file_size(written));
  const double n = static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * kEntities);
  state.SetBytesProcessed(static_cast<int64_t>(bytes * n));
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["copy_s"] = copySeconds / n;
  state.counters["write_over_copy"] = writeSeconds / copySeconds;
  fs::remove_all(folder);
}

void BM_FileOut600Ansi(benchmark::State& state) { WriteAgainstCopy(state, 600, 0); }
void BM_FileOut700Utf16(benchmark::State& state) { WriteAgainstCopy(state, 700, 32); }

BENCHMARK(BM_BuildMixedDocument)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FileOut600Ansi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_FileOut700Utf16)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace tesmar

BENCHMARK_MAIN();
