// What the converter says it left out of a drawing: its standard error holds,
// after a successful conversion, one line per kind,
// "TesmarSub: left out: KEY COUNT: REASON". The windows show them in Japanese
// under the file's result, the batch program beside the file in its summary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar::runs {

struct LeftOutLine {
  std::string key;
  uint64_t count = 0;
  std::string reason;
};

// The left-out lines of a converter's output (other lines are passed over;
// CR LF or LF line ends).
std::vector<LeftOutLine> ParseLeftOutLines(std::string_view converterOutput);

// "KEY COUNT: REASON", as the converter wrote it after its marker.
std::string LeftOutText(const LeftOutLine& line);

// The log line of the windows: an indent, the kind in Japanese and the count;
// a key without a Japanese text is shown as the converter wrote it.
std::u16string LeftOutLogLine(const LeftOutLine& line);

}  // namespace tesmar::runs
