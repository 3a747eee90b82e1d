#include "batch/progress_display.h"

#include <algorithm>

#include "batch/display_columns.h"
#include "batch/progress_text.h"

namespace tesmar::batch {

std::string StoppingText(const RunTotals& totals, bool force) {
  if (force) return "Ctrl-C again: ending the running conversions.";
  return "Ctrl-C: no more files are started; waiting for " + std::to_string(totals.running) +
         " running (Ctrl-C again ends them).";
}

std::optional<std::size_t> TerminalProgress::Room() const {
  const std::optional<std::size_t> width = columns_ ? columns_() : std::nullopt;
  // The last column is left free: writing into it makes some terminals wrap
  // at once, and the carriage return would then go to a line of its own.
  if (!width) return std::nullopt;
  return std::max<std::size_t>(*width, 2) - 1;
}

std::size_t TerminalProgress::Covered(std::optional<std::size_t> room) const {
  // The old line as far as it is within a terminal that may since have
  // become narrower: more blanks would wrap.
  return room ? std::min(shownColumns_, *room) : shownColumns_;
}

void TerminalProgress::Erase() {
  // Blanks over the old line work on every terminal, escape codes or not.
  if (shownColumns_ == 0) return;
  out_ << '\r' << std::string(Covered(Room()), ' ') << '\r';
  shownColumns_ = 0;
}

void TerminalProgress::Draw(const RunTotals& totals) {
  const std::optional<std::size_t> room = Room();
  const std::string line = ProgressLine(totals, current_, room);
  const std::size_t columns = DisplayColumns(line);
  const std::size_t covered = Covered(room);
  out_ << '\r' << line;
  if (columns < covered) out_ << std::string(covered - columns, ' ') << '\r' << line;
  out_.flush();
  shownColumns_ = columns;
  lastDrawn_ = totals.seconds;
}

void TerminalProgress::PrintAbove(const std::string& line, const RunTotals& totals) {
  Erase();
  out_ << line << '\n';
  Draw(totals);
}

void TerminalProgress::FileStarted(std::size_t, const FileOutcome& outcome) {
  current_ = PathText(outcome.input.filename());
}

void TerminalProgress::FileEnded(std::size_t index, const FileOutcome& outcome,
                                 const RunTotals& totals) {
  if (outcome.converted) Draw(totals);
  else PrintAbove(FileLine(index, totals.total, outcome), totals);
}

void TerminalProgress::Tick(const RunTotals& totals) {
  if (lastDrawn_ < 0 || totals.seconds - lastDrawn_ >= minInterval_) Draw(totals);
}

void TerminalProgress::Stopping(const RunTotals& totals, bool force) {
  PrintAbove(StoppingText(totals, force), totals);
}

void TerminalProgress::Finish() {
  Erase();
  out_.flush();
}

void LineProgress::FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) {
  waiting_[index] = FileLine(index, totals.total, outcome);
  for (auto it = waiting_.begin(); it != waiting_.end() && it->first == next_;
       it = waiting_.erase(it), ++next_) {
    out_ << it->second << '\n';
  }
  out_.flush();
}

void LineProgress::Stopping(const RunTotals& totals, bool force) {
  out_ << StoppingText(totals, force) << '\n';
  out_.flush();
}

void LineProgress::Finish() {
  for (const auto& [index, line] : waiting_) out_ << line << '\n';
  waiting_.clear();
  out_.flush();
}

}  // namespace tesmar::batch
