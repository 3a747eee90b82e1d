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

// Both code pages map the ASCII range onto itself, so an ASCII line is its
// bytes widened, without control characters, or nothing when only blanks and
// control characters make it up. The bytes are widened in one pass that also
// finds the smallest and the largest byte (a loop the compiler vectorises);
// these tell whether the line is ASCII, holds control characters and holds
// anything but blanks. False, with `text` as it was, when a byte is beyond ASCII.
bool AppendAsciiLine(std::string_view bytes, SfcLineText& text) {
  const std::size_t start = text.size();
  text.resize(start + bytes.size());
  char16_t* const out = text.data() + start;
  unsigned char low = 0xFF;
  unsigned char high = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto u = static_cast<unsigned char>(bytes[i]);
    low = std::min(low, u);
    high = std::max(high, u);
    out[i] = u;
  }
  if (high >= 0x80 || high <= 0x20) {
    text.resize(start);
    return high <= 0x20;
  }
  if (low < 0x20) {
    char16_t* const end =
        std::remove_if(out, out + bytes.size(), [](char16_t c) { return c < u' '; });
    text.resize(static_cast<std::size_t>(end - text.data()));
  }
  return true;
}

// A line with bytes beyond ASCII. No lead byte of Shift-JIS is an ASCII
// byte, so the ASCII bytes before the first other byte are decoded on their
// own, by widening, and only the remainder goes through the code page.
void AppendDecodedLine(std::string_view bytes, int code, SfcLineText& text) {
  const std::size_t start = text.size();
  if (code == 0) {
    const auto beyondAscii = [](char b) { return static_cast<unsigned char>(b) >= 0x80; };
    const std::size_t ascii = static_cast<std::size_t>(
        std::find_if(bytes.begin(), bytes.end(), beyondAscii) - bytes.begin());
    text.resize(start + ascii);
    std::copy_n(bytes.begin(), ascii, text.begin() + static_cast<std::ptrdiff_t>(start));
    text.append(DecodeShiftJis(bytes.substr(ascii)));
  } else {
    text.append(DecodeShiftJis(EncodeShiftJis(DecodeUtf8(bytes))));
  }
  const auto line = text.begin() + static_cast<std::ptrdiff_t>(start);
  text.erase(std::remove_if(line, text.end(), [](char16_t c) { return c < u' '; }), text.end());
  if (IsBlankLine(std::u16string_view(text).substr(start))) text.resize(start);
}

}  // namespace

void AppendSfcLine(std::string_view bytes, int code, SfcLineText& text) {
  if (!AppendAsciiLine(bytes, text)) AppendDecodedLine(bytes, code, text);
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
