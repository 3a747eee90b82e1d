#include "batch/progress_display.h"

#include "batch/progress_text.h"

namespace tesmar::batch {

std::string StoppingText(const RunTotals& totals, bool force) {
  if (force) return "Ctrl-C again: ending the running conversions.";
  return "Ctrl-C: no more files are started; waiting for " + std::to_string(totals.running) +
         " running (Ctrl-C again ends them).";
}

void TerminalProgress::Erase() {
  // Blanks over the old line work on every terminal, escape codes or not.
  if (shownWidth_ == 0) return;
  out_ << '\r' << std::string(shownWidth_, ' ') << '\r';
  shownWidth_ = 0;
}

void TerminalProgress::Draw(const RunTotals& totals) {
  const std::string line = ProgressLine(totals);
  out_ << '\r' << line;
  if (line.size() < shownWidth_) {
    out_ << std::string(shownWidth_ - line.size(), ' ') << '\r' << line;
  }
  out_.flush();
  shownWidth_ = line.size();
  lastDrawn_ = totals.seconds;
}

void TerminalProgress::PrintAbove(const std::string& line, const RunTotals& totals) {
  Erase();
  out_ << line << '\n';
  Draw(totals);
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
  if (shownWidth_ > 0) out_ << '\n';
  shownWidth_ = 0;
  out_.flush();
}

void LineProgress::FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) {
  out_ << FileLine(index, totals.total, outcome) << '\n';
  out_.flush();
}

void LineProgress::Stopping(const RunTotals& totals, bool force) {
  out_ << StoppingText(totals, force) << '\n';
  out_.flush();
}

}  // namespace tesmar::batch
