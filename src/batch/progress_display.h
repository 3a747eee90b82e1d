// What the user sees while a batch runs: on a terminal one progress line
// that is rewritten in place, cut to the terminal's width (failures are
// printed above it as they come); otherwise one line per file, in the order
// of the files.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "batch/batch_run.h"

namespace tesmar::batch {

class TerminalProgress : public RunObserver {
 public:
  // The terminal's width in columns, asked before every redraw so that a
  // resized window is followed; no value when it is not known.
  using Columns = std::function<std::optional<std::size_t>()>;

  // Redraws at most every minInterval seconds, except after a file has ended.
  explicit TerminalProgress(std::ostream& out, double minInterval = 0.1, Columns columns = {})
      : out_(out), minInterval_(minInterval), columns_(std::move(columns)) {}

  void FileStarted(std::size_t index, const FileOutcome& outcome) override;
  void FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) override;
  void Tick(const RunTotals& totals) override;
  void Stopping(const RunTotals& totals, bool force) override;
  // Clears the progress line: the summary that follows has the totals.
  void Finish();

 private:
  std::optional<std::size_t> Room() const;
  std::size_t Covered(std::optional<std::size_t> room) const;
  void Draw(const RunTotals& totals);
  void Erase();
  void PrintAbove(const std::string& line, const RunTotals& totals);

  std::ostream& out_;
  double minInterval_;
  Columns columns_;
  double lastDrawn_ = -1;
  std::size_t shownColumns_ = 0;  // of the line on screen
  std::string current_;           // the name of the file started last
};

class LineProgress : public RunObserver {
 public:
  explicit LineProgress(std::ostream& out) : out_(out) {}

  // A file's line waits until every earlier file has its line: with several
  // conversions at once files end in any order, and a log read by a script
  // or a person should follow the list of files.
  void FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) override;
  void Tick(const RunTotals&) override {}
  void Stopping(const RunTotals& totals, bool force) override;
  // Prints the lines still waiting, in order (none when files started in order).
  void Finish();

 private:
  std::ostream& out_;
  std::map<std::size_t, std::string> waiting_;
  std::size_t next_ = 0;  // the file whose line comes next
};

std::string StoppingText(const RunTotals& totals, bool force);

}  // namespace tesmar::batch
