// Splitting an SFC file into decoded lines at the terminator that the start
// of the file uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "sxf/sxf_line_buffer.h"

namespace tesmar {

// Size of the blocks a file is read in; also how much of it decides the terminator.
inline constexpr std::size_t kSfcBlockSize = 2048;

// The first of CR CR LF LF, CR CR LF, CR LF LF, CR LF, LF CR, CR, LF whose first
// occurrence in `head` starts after its first character; empty when none does.
std::u16string DetectLineTerminator(std::u16string_view head);

// One line's bytes as text: Shift-JIS (code 0) or UTF-8 passed through
// Shift-JIS, without control characters; a line of blanks only becomes empty.
std::u16string DecodeSfcLine(std::string_view bytes, int code);
// The same, appended to `text`.
void AppendSfcLine(std::string_view bytes, int code, SfcLineText& text);

// Takes the file block by block and appends every terminated line to `lines`.
// Bytes after a NUL in a block are ignored; bytes after the last terminator
// are dropped at the end. Only the start of a line that runs on into the next
// block is copied; every other line is decoded from the block itself.
class SfcLineSplitter {
 public:
  SfcLineSplitter(std::string_view terminator, int code, TSXFLineBuffer& lines)
      : terminator_(terminator), code_(code), lines_(lines) {}

  void AddBlock(std::string_view block);

 private:
  void AddLine(std::string_view bytes);
  // Ends the line kept in pending_ with the first bytes of `block`. Returns
  // the offset in `block` after its terminator, or npos when the block does
  // not end it and has been kept as well.
  std::size_t FinishPendingLine(std::string_view block);
  // Whether the terminator starts at offset `at` of pending_ followed by `block`.
  bool TerminatorAt(std::size_t at, std::string_view block) const;

  std::string terminator_;
  int code_;
  TSXFLineBuffer& lines_;
  std::string pending_;  // bytes of the line that the blocks so far have not ended
};

}  // namespace tesmar
