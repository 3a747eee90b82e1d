#include "sxf/sfc_line_splitter.h"

#include <algorithm>
#include <array>

#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr std::array<std::u16string_view, 7> kTerminatorCandidates = {
    u"\r\r\n\n", u"\r\r\n", u"\r\n\n", u"\r\n", u"\n\r", u"\r", u"\n"};

bool IsBlankLine(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char16_t c) { return c == u' ' || c == u'\u3000'; });
}

}  // namespace

std::u16string DetectLineTerminator(std::u16string_view head) {
  for (std::u16string_view candidate : kTerminatorCandidates) {
    const std::size_t first = head.find(candidate);
    if (first != std::u16string_view::npos && first >= 1) return std::u16string(candidate);
  }
  return {};
}

namespace {

// The smallest and the largest byte of a line.
struct ByteRange {
  unsigned char low = 0xFF;
  unsigned char high = 0;
};

// Both code pages map the ASCII range onto itself, so every byte of a line is
// first widened as it is, in one pass that also finds the smallest and the
// largest byte (a loop the compiler vectorises). These tell whether the line
// is ASCII, holds control characters and holds anything but blanks.
ByteRange Widen(std::string_view bytes, char16_t* __restrict out) {
  const auto* __restrict in = reinterpret_cast<const unsigned char*>(bytes.data());
  ByteRange range;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    range.low = std::min(range.low, in[i]);
    range.high = std::max(range.high, in[i]);
    out[i] = in[i];
  }
  return range;
}

std::size_t WithoutControlCharacters(char16_t* out, std::size_t units) {
  return static_cast<std::size_t>(
      std::remove_if(out, out + units, [](char16_t c) { return c < u' '; }) - out);
}

// A line with bytes beyond ASCII, decoded into the bytes.size() units of
// room that begin at `start` in `text`; returns how many units it takes. Shift-JIS
// makes a control character of a byte below 0x20 only.
std::size_t DecodeOtherLine(std::string_view bytes, int code, bool controls,
                            SfcLineText& text, std::size_t start) {
  std::size_t units = 0;
  if (code == 0) {
    units = DecodeShiftJisTo(bytes, text.data() + start);
  } else {
    const std::u16string decoded = DecodeShiftJis(EncodeShiftJis(DecodeUtf8(bytes)));
    text.resize(start + std::max(bytes.size(), decoded.size()));
    units = decoded.copy(text.data() + start, decoded.size());
    controls = true;
  }
  char16_t* const out = text.data() + start;
  if (controls) units = WithoutControlCharacters(out, units);
  return IsBlankLine(std::u16string_view(out, units)) ? 0 : units;
}

}  // namespace

void AppendSfcLine(std::string_view bytes, int code, SfcLineText& text) {
  const std::size_t start = text.size();
  text.resize(start + bytes.size());
  const ByteRange range = Widen(bytes, text.data() + start);
  const bool controls = range.low < 0x20;
  std::size_t units = 0;
  if (range.high >= 0x80) {
    units = DecodeOtherLine(bytes, code, controls, text, start);
  } else if (range.high > 0x20) {  // not only blanks and control characters
    units = controls ? WithoutControlCharacters(text.data() + start, bytes.size()) : bytes.size();
  }
  text.resize(start + units);
}

std::u16string DecodeSfcLine(std::string_view bytes, int code) {
  SfcLineText text;
  AppendSfcLine(bytes, code, text);
  return std::u16string(text.data(), text.size());
}

void SfcLineSplitter::AddBlock(std::string_view block) {
  // Without a terminator no line can ever end, so nothing needs keeping.
  if (terminator_.empty()) return;
  block = block.substr(0, block.find('\0'));
  std::size_t from = 0;
  if (!pending_.empty()) {
    from = FinishPendingLine(block);
    if (from == std::string_view::npos) return;
  }
  // Lines that lie wholly in the block are decoded straight from it.
  for (std::size_t end; (end = block.find(terminator_, from)) != std::string_view::npos;
       from = end + terminator_.size()) {
    AddLine(block.substr(from, end - from));
  }
  pending_.assign(block.substr(from));
}

void SfcLineSplitter::AddLine(std::string_view bytes) {
  lines_.emplace_line([&](SfcLineText& text) { AppendSfcLine(bytes, code_, text); });
}

bool SfcLineSplitter::TerminatorAt(std::size_t at, std::string_view block) const {
  for (std::size_t k = 0; k < terminator_.size(); ++k, ++at) {
    const bool inPending = at < pending_.size();
    if (!inPending && at - pending_.size() >= block.size()) return false;
    if ((inPending ? pending_[at] : block[at - pending_.size()]) != terminator_[k]) return false;
  }
  return true;
}

std::size_t SfcLineSplitter::FinishPendingLine(std::string_view block) {
  // A terminator that begins among the kept bytes can only begin in their
  // last size-1 bytes: one that fits in them wholly was found before.
  const std::size_t kept = pending_.size();
  const std::size_t overlap = terminator_.size() - 1;
  for (std::size_t at = kept > overlap ? kept - overlap : 0; at < kept; ++at) {
    if (TerminatorAt(at, block)) {
      AddLine(std::string_view(pending_).substr(0, at));
      pending_.clear();
      return at + terminator_.size() - kept;
    }
  }
  const std::size_t end = block.find(terminator_);
  if (end == std::string_view::npos) {
    pending_.append(block);
    return std::string_view::npos;
  }
  pending_.append(block.substr(0, end));
  AddLine(pending_);
  pending_.clear();
  return end + terminator_.size();
}

}  // namespace tesmar
