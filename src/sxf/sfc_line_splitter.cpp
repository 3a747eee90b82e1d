#include "sxf/sfc_line_splitter.h"

#include <algorithm>
#include <array>

#include "common/text_codec.h"

namespace tesmar {

namespace {

constexpr std::array<std::u16string_view, 7> kTerminatorCandidates = {
    u"\r\r\n\n", u"\r\r\n", u"\r\n\n", u"\r\n", u"\n\r", u"\r", u"\n"};

void RemoveControlCharacters(std::u16string& text) {
  std::erase_if(text, [](char16_t c) { return c < u' '; });
}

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

// Both code pages map the ASCII range onto itself, so an ASCII line is copied
// in one pass that drops control characters and notes whether anything but
// spaces remains. False, with `text` as it was, when a byte is beyond ASCII.
bool AppendAsciiLine(std::string_view bytes, SfcLineText& text) {
  const std::size_t start = text.size();
  text.resize(start + bytes.size());
  char16_t* out = text.data() + start;
  unsigned char any = 0;      // all bytes or-ed: 0x80 set when one is beyond ASCII
  bool visible = false;       // a character above the space
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    any |= u;
    visible |= u > 0x20;
    *out = u;
    out += u >= 0x20;  // a control character is overwritten by the next one
  }
  if (any & 0x80) {
    text.resize(start);
    return false;
  }
  text.resize(visible ? static_cast<std::size_t>(out - text.data()) : start);
  return true;
}

}  // namespace

void AppendSfcLine(std::string_view bytes, int code, SfcLineText& text) {
  if (AppendAsciiLine(bytes, text)) return;
  std::u16string decoded =
      code == 0 ? DecodeShiftJis(bytes) : DecodeShiftJis(EncodeShiftJis(DecodeUtf8(bytes)));
  RemoveControlCharacters(decoded);
  if (!IsBlankLine(decoded)) text.append(decoded.data(), decoded.size());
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
  pending_.append(block);
  CutLines();
}

void SfcLineSplitter::CutLines() {
  const std::string_view pending(pending_);
  for (std::size_t end; (end = pending.find(terminator_, searchFrom_)) != std::string_view::npos;) {
    const std::string_view line = pending.substr(lineStart_, end - lineStart_);
    lines_.emplace_line([&](SfcLineText& text) { AppendSfcLine(line, code_, text); });
    lineStart_ = end + terminator_.size();
    searchFrom_ = lineStart_;
  }
  // A terminator may straddle the next block boundary; search again only there.
  const std::size_t overlap = terminator_.size() - 1;
  searchFrom_ = std::max(lineStart_, pending_.size() > overlap ? pending_.size() - overlap : 0);
  // Drop the finished lines once they make up half the bytes: amortised linear.
  if (lineStart_ > 0 && lineStart_ * 2 >= pending_.size()) {
    pending_.erase(0, lineStart_);
    searchFrom_ -= lineStart_;
    lineStart_ = 0;
  }
}

}  // namespace tesmar
