#include "batch/progress_text.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <vector>

#include "batch/display_columns.h"
#include "common/text_codec.h"

namespace tesmar::batch {

namespace {

constexpr std::size_t kLogLinesShown = 40;

std::string Format(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream stream(text);
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PathText(const fs::path& path) { return EncodeUtf8(TextFromPath(path)); }

std::string DurationText(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 360000000.0) return "-:--";
  const long long total = std::llround(seconds);
  const long long h = total / 3600;
  const long long m = total / 60 % 60;
  const long long s = total % 60;
  char buffer[48];
  if (h > 0) std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", h, m, s);
  else std::snprintf(buffer, sizeof buffer, "%lld:%02lld", m, s);
  return buffer;
}

std::string RateText(std::uintmax_t bytes, double seconds) {
  if (!(seconds > 0)) return "- MB/s";
  const double rate = static_cast<double>(bytes) / 1e6 / seconds;
  return Format(rate < 10 ? "%.1f MB/s" : "%.0f MB/s", rate);
}

std::string TimeLeftText(const RunTotals& totals) {
  if (totals.Ended() >= totals.total) return DurationText(0);
  if (totals.Ended() == 0 || !(totals.seconds > 0)) return DurationText(-1);
  const std::uintmax_t left = totals.bytesTotal - totals.bytesEnded;
  if (totals.bytesEnded > 0) {
    return DurationText(static_cast<double>(left) * totals.seconds /
                        static_cast<double>(totals.bytesEnded));
  }
  // Only empty or unreadable files so far: go by the count of files.
  return DurationText(static_cast<double>(totals.total - totals.Ended()) * totals.seconds /
                      static_cast<double>(totals.Ended()));
}

std::string ProgressLine(const RunTotals& totals, std::string_view current,
                         std::optional<std::size_t> columns) {
  const std::string done = std::to_string(totals.Ended()) + "/" + std::to_string(totals.total);
  std::string counts = done + " files: " + std::to_string(totals.converted) + " converted, " +
                       std::to_string(totals.failed) + " failed";
  if (totals.running > 0) counts += ", " + std::to_string(totals.running) + " running";
  std::string brief = done;
  if (totals.failed > 0) brief += ", " + std::to_string(totals.failed) + " failed";
  const std::string rate = RateText(totals.bytesEnded, totals.seconds);
  const std::string left = totals.stopping ? "stopping" : TimeLeftText(totals) + " left";
  const std::string name = totals.running > 0 ? std::string(current) : std::string();

  const auto join = [](std::initializer_list<std::string_view> parts) {
    std::string line;
    for (std::string_view part : parts) {
      if (part.empty()) continue;
      if (!line.empty()) line += " | ";
      line += part;
    }
    return line;
  };
  // Ever shorter starts: the counts and the time left stay longest.
  const std::string starts[] = {join({counts, rate, left}), join({counts, left}),
                                join({brief, left}), join({done, left})};
  if (!columns) return join({starts[0], name});
  // A name shortened below this says too little to be worth its room.
  constexpr std::size_t kShortestName = 10;
  constexpr std::size_t kBar = 3;  // " | "
  for (const std::string& start : starts) {
    const std::size_t used = DisplayColumns(start);
    if (name.empty() || used + kBar + std::min(kShortestName, DisplayColumns(name)) > *columns)
      continue;
    return join({start, ShortenInMiddle(name, *columns - used - kBar)});
  }
  for (const std::string& start : starts) {
    if (DisplayColumns(start) <= *columns) return start;
  }
  return TakeColumns(starts[3], *columns);
}

std::string FileLine(std::size_t index, std::size_t total, const FileOutcome& outcome) {
  const std::string count = std::to_string(total);
  std::string number = std::to_string(index + 1);
  number.insert(0, count.size() > number.size() ? count.size() - number.size() : 0, ' ');
  std::string line = "[" + number + "/" + count + "] ";
  if (outcome.converted) {
    line += "converted " + PathText(outcome.input) + " -> " + PathText(outcome.output);
    if (!outcome.leftOut.empty())
      line += " (left out: " + Plural(outcome.leftOut.size(), "kind", "kinds") + ", see the summary)";
    return line;
  }
  line += "FAILED " + PathText(outcome.input);
  if (!outcome.why.empty()) line += " (" + outcome.why + ")";
  return line;
}

std::string IndentedLog(const std::string& log, std::size_t maxLines, const std::string& indent) {
  const std::vector<std::string> lines = SplitLines(log);
  std::string text;
  const std::size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
  if (first > 0) text += indent + "(" + Plural(first, "earlier line", "earlier lines") + " left out)\n";
  for (std::size_t i = first; i < lines.size(); ++i) text += indent + lines[i] + "\n";
  return text;
}

std::string SummaryText(const RunReport& report) {
  const RunTotals& totals = report.totals;
  std::ostringstream out;
  if (totals.converted > 0) out << "Output files:\n";
  for (const FileOutcome& file : report.files) {
    if (!file.converted) continue;
    out << "  " << PathText(file.output) << "\n";
    for (const std::string& line : file.leftOut) out << "    left out: " << line << "\n";
  }
  if (totals.failed > 0) out << "Failed files:\n";
  for (const FileOutcome& file : report.files) {
    if (!file.ended || file.converted) continue;
    out << "  " << PathText(file.input) << "\n";
    if (!file.output.empty()) out << "    output: " << PathText(file.output) << "\n";
    if (!file.why.empty()) out << "    " << file.why << "\n";
    for (const std::string& line : file.leftOut) out << "    left out: " << line << "\n";
    if (!file.log.empty()) out << "    converter log:\n" << IndentedLog(file.log, kLogLinesShown, "      ");
  }
  if (report.notStarted > 0) out << "Files not started:\n";
  for (const FileOutcome& file : report.files) {
    if (!file.started && !file.ended) out << "  " << PathText(file.input) << "\n";
  }
  out << "Converted: " << totals.converted << " of " << Plural(totals.total, "file", "files")
      << "\n";
  out << "Failed: " << totals.failed << "\n";
  if (report.notStarted > 0)
    out << "Not started (stopped by Ctrl-C): " << report.notStarted << "\n";
  out << "Time: " << DurationText(totals.seconds) << Format(" (%.2f s", totals.seconds) << ", "
      << RateText(totals.bytesEnded, totals.seconds) << ")\n";
  return out.str();
}

}  // namespace tesmar::batch
