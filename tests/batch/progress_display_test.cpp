#include "batch/progress_display.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tesmar::batch {
namespace {

RunTotals At(double seconds, std::size_t converted, std::size_t failed = 0) {
  RunTotals t;
  t.total = 12;
  t.converted = converted;
  t.failed = failed;
  t.bytesTotal = 12'000'000;
  t.bytesEnded = (converted + failed) * 1'000'000;
  t.seconds = seconds;
  return t;
}

FileOutcome Outcome(const char* input, bool converted) {
  FileOutcome o;
  o.input = input;
  o.output = "o.jww";
  o.converted = converted;
  return o;
}

TEST(TerminalProgress, RewritesOneLineAndPadsAShorterOne) {
  std::ostringstream out;
  TerminalProgress progress(out, /*minInterval=*/0.1);
  progress.Tick(At(0.0, 0));
  progress.FileEnded(9, Outcome("a.sfc", true), At(1.0, 10));
  progress.FileEnded(0, Outcome("b.sfc", true), At(2.0, 1));  // a shorter line than before
  progress.Finish();
  const std::string l0 = "0/12 files: 0 converted, 0 failed | - MB/s | -:-- left";
  const std::string l1 = "10/12 files: 10 converted, 0 failed | 10 MB/s | 0:00 left";
  const std::string l2 = "1/12 files: 1 converted, 0 failed | 0.5 MB/s | 0:22 left";
  EXPECT_EQ(out.str(), "\r" + l0 + "\r" + l1 + "\r" + l2 + std::string(l1.size() - l2.size(), ' ') +
                           "\r" + l2 + "\n");
  EXPECT_EQ(out.str().find('\n'), out.str().size() - 1);  // one line on screen
}

TEST(TerminalProgress, TicksAreThrottled) {
  std::ostringstream out;
  TerminalProgress progress(out, /*minInterval=*/1.0);
  progress.Tick(At(0.0, 0));
  progress.Tick(At(0.5, 0));
  progress.Tick(At(0.9, 0));
  progress.Tick(At(1.2, 0));
  std::size_t draws = 0;
  for (char c : out.str()) draws += c == '\r';
  EXPECT_EQ(draws, 2u);
}

TEST(TerminalProgress, FailurePrintedAboveTheProgressLine) {
  std::ostringstream out;
  TerminalProgress progress(out);
  progress.Tick(At(0.0, 0));
  progress.FileEnded(1, Outcome("bad.sfc", false), At(1.0, 0, 1));
  const std::string l0 = "0/12 files: 0 converted, 0 failed | - MB/s | -:-- left";
  const std::string l1 = "1/12 files: 0 converted, 1 failed | 1.0 MB/s | 0:11 left";
  EXPECT_EQ(out.str(), "\r" + l0 + "\r" + std::string(l0.size(), ' ') + "\r" +
                           "[ 2/12] FAILED bad.sfc\n\r" + l1);
}

TEST(TerminalProgress, StoppingNoticeAndFinishWithoutLine) {
  std::ostringstream out;
  TerminalProgress progress(out);
  RunTotals t = At(0.0, 0);
  t.running = 2;
  progress.Stopping(t, /*force=*/false);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "Ctrl-C: no more files are started; waiting for 2 running (Ctrl-C again ends them).");
  std::ostringstream empty;
  TerminalProgress idle(empty);
  idle.Finish();
  EXPECT_EQ(empty.str(), "");
}

TEST(LineProgress, OneLinePerFileAndNoProgressLine) {
  std::ostringstream out;
  LineProgress progress(out);
  progress.Tick(At(0.5, 0));
  progress.FileEnded(0, Outcome("a.sfc", true), At(1.0, 1));
  progress.Tick(At(1.5, 1));
  progress.FileEnded(1, Outcome("b.sfc", false), At(2.0, 1, 1));
  progress.Stopping(At(2.0, 1, 1), /*force=*/true);
  EXPECT_EQ(out.str(),
            "[ 1/12] converted a.sfc -> o.jww\n"
            "[ 2/12] FAILED b.sfc\n"
            "Ctrl-C again: ending the running conversions.\n");
}

}  // namespace
}  // namespace tesmar::batch
