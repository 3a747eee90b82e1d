#include "sxf/sfc_file_halves.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/run_beside.h"
#include "common/thread_heap.h"
#include "sxf/sfc_line_splitter.h"
#include "sxf/sxf_line_buffer.h"

namespace tesmar {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 16;
constexpr std::size_t kMiddleWindow = std::size_t{1} << 16;  // searched for a line end
// Room for what the helper threads after this one allocate, per byte of the
// file: their halves of the model and of the document and the writer's pieces
// took about three quarters of a byte on large drawings.
constexpr double kHelperHeapPerFileByte = 1.0;

// One half: bytes [from, to) of the file (to past the end: up to the end)
// through its own splitter into `lines`.
struct Half {
  std::uintmax_t from = 0, to = 0;
  TSXFLineBuffer lines;
  bool sawNul = false;
  int error = 0;
};

void ReadHalf(const SfcInputFile& in, const std::string& terminator, int code, Half& half) {
  SfcLineSplitter splitter(terminator, code, half.lines);
  std::vector<char> chunk(kChunk);
  for (std::uintmax_t at = half.from; at < half.to && !half.sawNul;) {
    const auto want = static_cast<std::size_t>(std::min<std::uintmax_t>(kChunk, half.to - at));
    const int64_t read = in.ReadAt(at, chunk.data(), want);
    if (read < 0) {
      half.error = errno;
      return;
    }
    const auto n = static_cast<std::size_t>(read);
    const std::string_view bytes(chunk.data(), n);
    half.sawNul = bytes.find('\0') != std::string_view::npos;
    splitter.AddBlock(bytes);
    at += n;
    if (n < want) break;  // the end of the file
  }
}

// Where the later half begins: just after the first terminator that starts
// at or after the middle of the file; 0 when none is near.
std::uintmax_t LaterHalfStart(const SfcInputFile& in, const std::string& terminator) {
  const std::uintmax_t middle = in.size() / 2;
  std::string window(kMiddleWindow, '\0');
  const int64_t read = in.ReadAt(middle, window.data(), window.size());
  if (read <= 0) return 0;
  window.resize(static_cast<std::size_t>(read));
  const std::size_t at = window.find(terminator);
  return at == std::string::npos ? 0 : middle + at + terminator.size();
}

}  // namespace

SfcHalvesRead ReadSfcInHalves(const SfcInputFile& in, const std::string& terminator, int code,
                              TSXFLineBuffer& lines) {
  const std::uintmax_t size = in.size();
  if (size < kMinBytesForTwoHalves || terminator.empty()) return {};
  const std::uintmax_t split = LaterHalfStart(in, terminator);
  if (split == 0) return {};
  Half first, later;
  first.to = split;
  later.from = split;
  later.to = UINTMAX_MAX;
  // A line's text never has more code units than the line has bytes.
  first.lines.reserve_text(static_cast<std::size_t>(split));
  later.lines.reserve_text(static_cast<std::size_t>(size - std::min(size, split)));
  // Without a second thread both halves are read here, one after the other.
  RunBeside([&] { ReadHalf(in, terminator, code, first); },
            [&] {
              ReserveThreadHeap(static_cast<std::size_t>(static_cast<double>(size) *
                                                         kHelperHeapPerFileByte));
              ReadHalf(in, terminator, code, later);
            });
  if (first.error != 0 || later.error != 0)
    return {SfcHalvesRead::kFailed, first.error != 0 ? first.error : later.error};
  if (first.sawNul || later.sawNul) return {};
  lines = std::move(first.lines);
  lines.AppendLines(std::move(later.lines));
  return {SfcHalvesRead::kRead, 0};
}

}  // namespace tesmar
