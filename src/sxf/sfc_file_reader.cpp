// LoadSFC and the reading of the file into decoded lines.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "common/text_codec.h"
#include "sxf/sfc_file_halves.h"
#include "sxf/sfc_line_splitter.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr std::size_t kInitialBlockDefinitions = 100;
constexpr std::size_t kBlocksPerRead = 32;

// Hands the file to `consume` in blocks of kSfcBlockSize bytes, up to and
// including the first shorter block. Reads several blocks at a time.
template <class Consume>
bool ReadBlocks(std::ifstream& in, Consume&& consume) {
  std::vector<char> chunk(kSfcBlockSize * kBlocksPerRead);
  for (;;) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (in.bad()) return false;
    const auto n = static_cast<std::size_t>(in.gcount());
    for (std::size_t at = 0; at < chunk.size(); at += kSfcBlockSize) {
      const std::size_t length = std::min(kSfcBlockSize, n > at ? n - at : 0);
      consume(std::string_view(chunk.data() + at, length));
      if (length < kSfcBlockSize) return true;
    }
  }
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

void TSXFmodel::LoadSFC_GetCRcode() {
  std::array<char, kSfcBlockSize> head{};
  st.read(head.data(), head.size());
  const auto n = static_cast<std::size_t>(st.gcount());
  // The terminator is judged on the Shift-JIS text whatever the encoding:
  // CR and LF are the same bytes in both.
  CRcode = DetectLineTerminator(DecodeShiftJis(std::string_view(head.data(), n)));
  CRcodeB.assign(CRcode.begin(), CRcode.end());
  st.clear();
  st.seekg(0);
}

bool TSXFmodel::LoadSFC_ReadFile(const std::filesystem::path& src, int code) {
  buffer.clear();
  ReadError.clear();
  std::error_code error;
  const auto size = std::filesystem::file_size(src, error);
  if (error) {  // missing, or not a regular file
    ReadError = error.message();
    return false;
  }
  st.open(src, std::ios::binary);
  if (!st.is_open()) {
    ReadError = std::strerror(errno);
    return false;
  }
  FSize = static_cast<int64_t>(size);
  bool ok = true;
  try {
    LoadSFC_GetCRcode();
    const SfcHalvesRead halves = ReadSfcInHalves(src, size, CRcodeB, code, buffer);
    if (halves.outcome == SfcHalvesRead::kNotTaken) {
      // A line's text never has more code units than the line has bytes.
      buffer.reserve_text(static_cast<std::size_t>(size));
      SfcLineSplitter splitter(CRcodeB, code, buffer);
      ok = ReadBlocks(st, [&](std::string_view block) { splitter.AddBlock(block); });
      if (!ok) ReadError = std::strerror(errno);
    } else if (halves.outcome == SfcHalvesRead::kFailed) {
      ok = false;
      ReadError = std::strerror(halves.error);
    }
  } catch (const std::bad_alloc&) {
    ok = false;
    ReadError = "not enough memory for its " + std::to_string(size) + " bytes";
  }
  buffer.shrink_to_fit();
  st.close();
  return ok;
}

}  // namespace tesmar
