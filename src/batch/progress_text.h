// The texts the batch shows: the progress line of a terminal, the line per
// file without one, and the summary at the end.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_run.h"

namespace tesmar::batch {

// "1:05", "12:00:07"; "-:--" for an unknown time.
std::string DurationText(double seconds);
// Megabytes (10^6 bytes) per second of the files that have ended.
std::string RateText(std::uintmax_t bytes, double seconds);
// The time left at the rate so far; unknown until a file has ended.
std::string TimeLeftText(const RunTotals& totals);

// "12/40 files: 11 converted, 1 failed, 2 running | 3.2 MB/s | 0:42 left | plan.sfc",
// with the name of the file started last while any runs, and "stopping" for
// the time left once Ctrl-C was pressed. Within columns display columns when
// given: the rate, then the words of the counts give way before the name is
// shortened (in its middle) below ten columns; then the name goes. "12/40"
// and the time left stay longest.
std::string ProgressLine(const RunTotals& totals, std::string_view current = {},
                         std::optional<std::size_t> columns = std::nullopt);

// "[ 3/40] converted a.sfc -> out/a.jww" or "[ 4/40] FAILED b.sfc" with why.
std::string FileLine(std::size_t index, std::size_t total, const FileOutcome& outcome);

// The last maxLines lines of a converter log, each indented; a note on
// those left out.
std::string IndentedLog(const std::string& log, std::size_t maxLines, const std::string& indent);

// The output files, each failure with its reason and log, the files left by
// Ctrl-C; then the totals and the time taken, last, where a terminal leaves
// them in view however long the lists are.
std::string SummaryText(const RunReport& report);

// Paths as shown: UTF-8.
std::string PathText(const fs::path& path);

}  // namespace tesmar::batch
