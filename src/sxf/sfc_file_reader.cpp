// LoadSFC and the reading of the file into decoded lines.
#include <array>
#include <new>
#include <system_error>

#include "common/text_codec.h"
#include "sxf/sfc_line_splitter.h"
#include "sxf/sxf_model.h"

namespace tesmar {

namespace {

constexpr std::size_t kInitialBlockDefinitions = 100;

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
  std::error_code error;
  const auto size = std::filesystem::file_size(src, error);
  if (error) return false;  // missing, or not a regular file
  st.open(src, std::ios::binary);
  if (!st.is_open()) return false;
  FSize = static_cast<int64_t>(size);
  bool ok = true;
  try {
    LoadSFC_GetCRcode();
    SfcLineSplitter splitter(CRcodeB, code, buffer);
    std::array<char, kSfcBlockSize> block;
    for (;;) {
      st.read(block.data(), block.size());
      if (st.bad()) {
        ok = false;
        break;
      }
      const auto n = static_cast<std::size_t>(st.gcount());
      splitter.AddBlock(std::string_view(block.data(), n));
      if (n < block.size()) break;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  buffer.shrink_to_fit();
  st.close();
  return ok;
}

}  // namespace tesmar
