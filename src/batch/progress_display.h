// What the user sees while a batch runs: on a terminal one progress line
// that is rewritten in place (failures are printed above it as they come);
// otherwise one line per file.
#pragma once

#include <ostream>
#include <string>

#include "batch/batch_run.h"

namespace tesmar::batch {

class TerminalProgress : public RunObserver {
 public:
  // Redraws at most every minInterval seconds, except after a file has ended.
  explicit TerminalProgress(std::ostream& out, double minInterval = 0.1)
      : out_(out), minInterval_(minInterval) {}

  void FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) override;
  void Tick(const RunTotals& totals) override;
  void Stopping(const RunTotals& totals, bool force) override;
  // Ends the progress line so that the summary starts on a line of its own.
  void Finish();

 private:
  void Draw(const RunTotals& totals);
  void Erase();
  void PrintAbove(const std::string& line, const RunTotals& totals);

  std::ostream& out_;
  double minInterval_;
  double lastDrawn_ = -1;
  std::size_t shownWidth_ = 0;  // of the line on screen
};

class LineProgress : public RunObserver {
 public:
  explicit LineProgress(std::ostream& out) : out_(out) {}

  void FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) override;
  void Tick(const RunTotals&) override {}
  void Stopping(const RunTotals& totals, bool force) override;

 private:
  std::ostream& out_;
};

std::string StoppingText(const RunTotals& totals, bool force);

}  // namespace tesmar::batch
