// LoadSFC and the reading of the file into decoded lines.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "common/text_codec.h"
#include "sxf/sfc_file_halves.h"
#include "sxf/sfc_line_splitter.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr std::size_t kInitialBlockDefinitions = 100;
constexpr std::size_t kBlocksPerRead = 32;
constexpr std::size_t kLineEndScanChunk = std::size_t{1} << 16;

// Hands the file to `consume` in blocks of kSfcBlockSize bytes, up to and
// including the first shorter block. Reads several blocks at a time.
template <class Consume>
bool ReadBlocks(const SfcInputFile& in, Consume&& consume) {
  std::vector<char> chunk(kSfcBlockSize * kBlocksPerRead);
  for (std::uint64_t offset = 0;; offset += chunk.size()) {
    const int64_t read = in.ReadAt(offset, chunk.data(), chunk.size());
    if (read < 0) return false;
    const auto n = static_cast<std::size_t>(read);
    for (std::size_t at = 0; at < chunk.size(); at += kSfcBlockSize) {
      const std::size_t length = std::min(kSfcBlockSize, n > at ? n - at : 0);
      consume(std::string_view(chunk.data() + at, length));
      if (length < kSfcBlockSize) return true;
    }
  }
}

// The offset of the first CR or LF after the first byte; the file's size when
// there is none, -1 on a read error.
int64_t FirstLineEndAfterFirstByte(const SfcInputFile& in) {
  std::vector<char> chunk(kLineEndScanChunk);
  for (std::uint64_t offset = 1; offset < in.size(); offset += chunk.size()) {
    const int64_t read = in.ReadAt(offset, chunk.data(), chunk.size());
    if (read <= 0) return read < 0 ? -1 : static_cast<int64_t>(in.size());
    const auto end = chunk.begin() + read;
    const auto found =
        std::find_if(chunk.begin(), end, [](char c) { return c == '\r' || c == '\n'; });
    if (found != end) return static_cast<int64_t>(offset) + (found - chunk.begin());
  }
  return static_cast<int64_t>(in.size());
}

// The bytes [offset, offset + count), fewer at the end of the file; false on a read error.
bool ReadWindow(const SfcInputFile& in, std::uint64_t offset, std::size_t count,
                std::string& bytes) {
  bytes.assign(count, '\0');
  const int64_t read = in.ReadAt(offset, bytes.data(), count);
  if (read < 0) return false;
  bytes.resize(static_cast<std::size_t>(read));
  return true;
}

}  // namespace

bool TSXFmodel::LoadSFC(const std::filesystem::path& src, const std::filesystem::path& dst,
                        int encoding) {
  srcfile = src;
  dstfile = dst;
  if (!LoadSFC_ReadFile(src, encoding)) return false;
  LoadSFC_SetHeaderInfo();
  EntBlkDef.clear();
  EntBlkDef.reserve(kInitialBlockDefinitions);
  EntBlkDef.emplace_back();  // block definition 0 is open
  LoadSFC_SetData();
  return true;
}

bool TSXFmodel::LoadSFC_GetCRcode(const SfcInputFile& st) {
  // The terminator is judged on the Shift-JIS text whatever the encoding:
  // CR and LF are the same bytes in both.
  std::string head;
  if (!ReadWindow(st, 0, kSfcBlockSize, head)) return false;
  CRcode = DetectLineTerminator(DecodeShiftJis(head));
  if (CRcode.empty() && head.size() == kSfcBlockSize) {
    // A first line longer than the block: the same rule on a block's worth of
    // text from the first line end on, which counts as the text's second
    // character (nothing before it can be part of a terminator that counts).
    const int64_t lineEnd = FirstLineEndAfterFirstByte(st);
    if (lineEnd < 0) return false;
    std::string window;
    if (!ReadWindow(st, static_cast<std::uint64_t>(lineEnd), kSfcBlockSize, window)) return false;
    if (!window.empty()) CRcode = DetectLineTerminator(u" " + DecodeShiftJis(window));
  }
  CRcodeB.assign(CRcode.begin(), CRcode.end());
  return true;
}

bool TSXFmodel::LoadSFC_ReadFile(const std::filesystem::path& src, int code) {
  buffer.clear();
  ReadError.clear();
  SfcInputFile st;  // closed on return, whatever happens
  if (!st.Open(src, ReadError)) return false;  // missing, unreadable or not a regular file
  FSize = static_cast<int64_t>(st.size());
  bool ok = true;
  try {
    ok = LoadSFC_GetCRcode(st);
    const SfcHalvesRead halves = ok ? ReadSfcInHalves(st, CRcodeB, code, buffer)
                                    : SfcHalvesRead{SfcHalvesRead::kFailed, errno};
    if (halves.outcome == SfcHalvesRead::kNotTaken) {
      // A line's text never has more code units than the line has bytes.
      buffer.reserve_text(static_cast<std::size_t>(st.size()));
      SfcLineSplitter splitter(CRcodeB, code, buffer);
      ok = ReadBlocks(st, [&](std::string_view block) { splitter.AddBlock(block); });
      if (!ok) ReadError = std::strerror(errno);
    } else if (halves.outcome == SfcHalvesRead::kFailed) {
      ok = false;
      ReadError = std::strerror(halves.error);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    ReadError = "not enough memory for its " + std::to_string(st.size()) + " bytes";
  }
  buffer.shrink_to_fit();
  return ok;
}

}  // namespace tesmar
