// A large SFC file read as two halves on two threads, each decoded into lines
// of its own; the later half's lines then follow the first half's.
//
// Lines end at every occurrence of the terminator (CR, LF, CR LF or LF CR: none
// overlaps itself), so the lines of the bytes after the first terminator past
// the middle are the lines the whole file has there. That holds while the
// bytes are read as they are: a NUL byte, which cuts the rest of its block
// off, sends the file back to the reading in one go.
#pragma once

#include <cstdint>
#include <string>

#include "sxf/sfc_input_file.h"

namespace tesmar {

class TSXFLineBuffer;

// Files smaller than this are read in one go.
inline constexpr std::uintmax_t kMinBytesForTwoHalves = std::uintmax_t{8} << 20;

struct SfcHalvesRead {
  enum Outcome { kNotTaken, kRead, kFailed } outcome = kNotTaken;
  int error = 0;  // errno of a failed read
};

// Reads the open file into `lines` (empty) as two halves, both through its one
// descriptor. kNotTaken leaves `lines` empty: the file is small, has no line
// end near its middle, or holds a NUL byte. An exception of either half is
// raised here.
SfcHalvesRead ReadSfcInHalves(const SfcInputFile& in, const std::string& terminator, int code,
                              TSXFLineBuffer& lines);

}  // namespace tesmar
