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

void AppendSfcLine(std::string_view bytes, int code, SfcLineText& text) {
  const std::size_t start = text.size();
  bool ascii = true;
  bool printable = true;
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    ascii &= u < 0x80;
    printable &= u >= 0x20;
  }
  if (ascii) {
    // Both code pages map the ASCII range onto itself.
    if (printable) {
      text.resize(start + bytes.size());
      std::copy(bytes.begin(), bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(start));
    } else {
      for (char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x20) text.push_back(static_cast<char16_t>(b));
      }
    }
  } else {
    std::u16string decoded =
        code == 0 ? DecodeShiftJis(bytes) : DecodeShiftJis(EncodeShiftJis(DecodeUtf8(bytes)));
    RemoveControlCharacters(decoded);
    text.append(decoded.data(), decoded.size());
  }
  if (IsBlankLine(std::u16string_view(text).substr(start))) text.resize(start);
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
