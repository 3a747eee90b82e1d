// LoadSFC on a large generated drawing (50 MB of mixed features by default),
// timed side by side with iconv converting the same file from CP932 to UTF-8.
//
//   sfc_reader_bench [--sfc_bytes=N] [benchmark flags]
//   sfc_reader_bench --write_sfc=PATH [--sfc_bytes=N]   writes the file and exits
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "sfc_generator.h"
#include "sxf/sxf_model.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::uintmax_t gTargetBytes = 50u << 20;
fs::path gFile;
tesmar::bench::GeneratedSfc gGenerated;
double gIconvSeconds = 0;  // per run, once the iconv benchmark has run

// Entities the reader kept, over every block definition and composite curve.
std::uint64_t CountEntities(const tesmar::TSXFmodel& m) {
  std::uint64_t n = 0;
  for (const auto& b : m.EntBlkDef) n += b.eNo.size();
  for (const auto& c : m.EntCrvDef) n += c.eNo.size();
  return n;
}

void BM_IconvSameFile(benchmark::State& state) {
  const std::string command = "iconv -f CP932 -t UTF-8 '" + gFile.string() + "' > /dev/null";
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("iconv failed or is missing");
      return;
    }
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  gIconvSeconds = seconds / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gGenerated.bytes));
}

void BM_LoadSFC(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    tesmar::TSXFmodel model;
    const bool ok = model.LoadSFC(gFile, "out.jww", tesmar::kSfcShiftJis);
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok || CountEntities(model) != gGenerated.entities ||
        model.EntCrvDef.size() != gGenerated.compositeCurves ||
        model.EntBlkDef.size() != gGenerated.blockDefinitions + 1 || !model.PaperFlag) {
      state.SkipWithError("the reader did not keep every generated feature");
      return;
    }
    benchmark::DoNotOptimize(model.EntBlkDef.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gGenerated.bytes));
  state.counters["entities"] = static_cast<double>(gGenerated.entities);
  if (gIconvSeconds > 0) {
    state.counters["x_iconv"] = seconds / static_cast<double>(state.iterations()) / gIconvSeconds;
  }
}

// Only the line splitting and decoding, for the share of the whole.
void BM_ReadLines(benchmark::State& state) {
  for (auto _ : state) {
    tesmar::TSXFmodel model;
    if (!model.LoadSFC_ReadFile(gFile, tesmar::kSfcShiftJis)) {
      state.SkipWithError("cannot read the file");
      return;
    }
    benchmark::DoNotOptimize(model.buffer.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * gGenerated.bytes));
}

// Our own flags, removed from argv before the benchmark library sees it.
bool TakeFlag(std::string_view arg, std::string_view name, std::string& value) {
  if (!arg.starts_with(name)) return false;
  value = std::string(arg.substr(name.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string writePath, value;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (TakeFlag(argv[i], "--sfc_bytes=", value)) {
      gTargetBytes = std::strtoull(value.c_str(), nullptr, 10);
    } else if (!TakeFlag(argv[i], "--write_sfc=", writePath)) {
      rest.push_back(argv[i]);
    }
  }
  if (!writePath.empty()) {
    const auto written = tesmar::bench::GenerateLargeSfc(writePath, gTargetBytes);
    std::cout << writePath << ": " << written.bytes << " bytes, " << written.entities
              << " entities\n";
    return written.bytes > 0 ? 0 : 1;
  }
  // Named after the process, so that runs side by side do not share the file.
  gFile = fs::temp_directory_path() /
          ("tesmar_sfc_bench_" + std::to_string(::getpid()) + ".sfc");
  gGenerated = tesmar::bench::GenerateLargeSfc(gFile, gTargetBytes);
  if (gGenerated.bytes == 0) {
    std::cerr << "cannot write " << gFile << "\n";
    return 1;
  }

  benchmark::RegisterBenchmark("BM_IconvSameFile", BM_IconvSameFile)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("BM_LoadSFC", BM_LoadSFC)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("BM_ReadLines", BM_ReadLines)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);

  int benchArgc = static_cast<int>(rest.size());
  benchmark::Initialize(&benchArgc, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove(gFile, ignored);
  return 0;
}
