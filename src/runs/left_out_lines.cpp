/*
 * Picks the converter's left-out lines out of its captured output and formats them for the batch
 * summary and the window log. ParseLeftOutLines walks the text line by line, keeps only lines that
 * start with the marker and hands the rest of each to ParseBody; a line that does not parse is
 * dropped. LeftOutLogLine looks the key up in a fixed table of Japanese texts and falls back to
 * LeftOutText.
 */
#include "runs/left_out_lines.h"

#include <array>
#include <charconv>

#include "common/text_codec.h"

namespace tesmar::runs {

namespace {

constexpr std::string_view kMarker = "TesmarSub: left out: ";
// Under the result line "　…… 変換完了", one step further in.
constexpr std::u16string_view kIndent = u"\u3000\u3000\u3000※";

struct JapaneseKind {
  std::string_view key;
  std::u16string_view text;
};

// The keys are distinct, so the first match in LeftOutLogLine is the only one.
constexpr std::array<JapaneseKind, 18> kJapanese = {{
    {"unknown-feature", u"未対応のフィーチャを読み飛ばしました"},
    {"malformed-statement", u"形式の正しくない行を読み飛ばしました"},
    {"after-drawing-sheet", u"用紙フィーチャより後のフィーチャを読み飛ばしました"},
    {"degenerate-feature", u"大きさのない図形（長さ0の線、空の文字など）を省きました"},
    {"non-finite-geometry", u"座標が数値でない図形を省きました"},
    {"externally-defined-symbol", u"既定義シンボルは変換されません"},
    {"externally-defined-hatch", u"既定義ハッチは変換されません"},
    {"tile-pattern-fill", u"タイルパターンは変換されません"},
    {"unplaced-definition", u"配置されていない複合図形は出力されません"},
    {"missing-definition", u"定義のない（空・属性の）複合図形の配置を省きました"},
    {"block-cycle", u"自分自身を含むことになる複合図形の配置を省きました"},
    {"hatch-over-limit", u"線が多すぎるハッチングを省きました"},
    {"hatch-zero-spacing", u"間隔0のハッチングを省きました"},
    {"image-not-copied", u"画像ファイルをコピーできませんでした"},
    {"unencodable-character", u"Shift-JISにない文字を「?」にしました"},
    {"partial-drawing-as-block", u"分解されない部分図をブロックのまま残しました"},
    {"partial-drawing-placement", u"分解した部分図の2つ目以降の配置を省きました"},
    {"empty-drawing", u"図形のない図面です"},
}};

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// "KEY COUNT: REASON" into line; false when it is not of that form.
bool ParseBody(std::string_view body, LeftOutLine& line) {
  const std::size_t blank = body.find(' ');
  // The ": " is searched only after the blank, so the reason itself may contain further ": ".
  const std::size_t colon = body.find(": ", blank == std::string_view::npos ? 0 : blank);
  if (blank == 0 || blank == std::string_view::npos || colon == std::string_view::npos) return false;
  const std::string_view count = body.substr(blank + 1, colon - blank - 1);
  // The count must be all decimal digits: for "hatch-over-limit 3: too many" it is "3"; an empty,
  // signed, overflowing or trailing-text count rejects the line.
  const auto parsed = std::from_chars(count.data(), count.data() + count.size(), line.count);
  if (parsed.ec != std::errc() || parsed.ptr != count.data() + count.size()) return false;
  line.key = std::string(body.substr(0, blank));
  line.reason = std::string(body.substr(colon + 2));
  return true;
}

}  // namespace

std::vector<LeftOutLine> ParseLeftOutLines(std::string_view output) {
  std::vector<LeftOutLine> lines;
  while (!output.empty()) {
    const std::size_t end = output.find('\n');
    const std::string_view line = WithoutLineEnd(output.substr(0, end));
    // A final line without a newline is still read; after the last newline the rest is empty and
    // the loop ends.
    output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
    if (line.substr(0, kMarker.size()) != kMarker) continue;
    LeftOutLine parsed;
    if (ParseBody(line.substr(kMarker.size()), parsed)) lines.push_back(std::move(parsed));
  }
  return lines;
}

std::string LeftOutText(const LeftOutLine& line) {
  return line.key + " " + std::to_string(line.count) + ": " + line.reason;
}

std::u16string LeftOutLogLine(const LeftOutLine& line) {
  std::u16string text(kIndent);
  for (const JapaneseKind& kind : kJapanese) {
    if (kind.key != line.key) continue;
    text += kind.text;
    text += u"（";
    // The count goes in full-width parentheses, for example a count of 3 ends the line with （3件）.
    text += DecodeUtf8(std::to_string(line.count));
    text += u"件）";
    return text;
  }
  return text + DecodeUtf8(LeftOutText(line));
}

}  // namespace tesmar::runs
