/*
 * Checks the text builders that the progress displays and the summary use, each against exact
 * strings. Durations are rounded to whole seconds, and an unknown duration shows as "-:--". Rates
 * are given in MB/s, with "-" when no time has passed. The time left is estimated from what has
 * ended so far. ProgressLine, FileLine, IndentedLog and SummaryText are then checked as whole
 * lines and blocks.
 */
#include "batch/progress_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace tesmar::batch {
namespace {

TEST(DurationText, MinutesSecondsAndHours) {
  struct Case {
    double seconds;
    const char* text;
  };
  // 0.4 s rounds down and 0.6 s rounds up. Hours appear from 3600 s on; 43207 s is 12 h 0 min 7 s.
  // Negative, infinite and NaN inputs all give "-:--".
  const Case cases[] = {{0, "0:00"},        {0.4, "0:00"},         {0.6, "0:01"},
                        {59.4, "0:59"},     {65, "1:05"},          {3599, "59:59"},
                        {3600, "1:00:00"},  {43207, "12:00:07"},   {-1, "-:--"},
                        {std::numeric_limits<double>::infinity(), "-:--"},
                        {std::numeric_limits<double>::quiet_NaN(), "-:--"}};
  for (const Case& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

TEST(RateText, MegabytesPerSecond) {
  // 3 MB in 2 s is 1.5 MB/s with one decimal; 22.5 MB/s shows no decimal; zero seconds gives "-"
  // even though bytes were counted.
  EXPECT_EQ(RateText(3'000'000, 2.0), "1.5 MB/s");
  EXPECT_EQ(RateText(45'000'000, 2.0), "22 MB/s");
  EXPECT_EQ(RateText(0, 2.0), "0.0 MB/s");
  EXPECT_EQ(RateText(1000, 0.0), "- MB/s");
}

// Builds totals from the seven numbers in this order; fields not set keep their defaults.
RunTotals Totals(std::size_t total, std::size_t converted, std::size_t failed, std::size_t running,
                 std::uintmax_t bytesTotal, std::uintmax_t bytesEnded, double seconds) {
  RunTotals t;
  t.total = total;
  t.converted = converted;
  t.failed = failed;
  t.running = running;
  t.bytesTotal = bytesTotal;
  t.bytesEnded = bytesEnded;
  t.seconds = seconds;
  return t;
}

// In the third case no bytes have ended, but one of four files has, so the estimate counts files:
// the 3 left, at one per 10 s, take 30 s.
TEST(TimeLeftText, ByTheRateOfTheEndedFiles) {
  // A quarter of the bytes in 10 s: 30 s left.
  EXPECT_EQ(TimeLeftText(Totals(8, 2, 0, 2, 4'000'000, 1'000'000, 10)), "0:30");
  // Nothing ended yet: unknown.
  EXPECT_EQ(TimeLeftText(Totals(8, 0, 0, 2, 4'000'000, 0, 10)), "-:--");
  // Only empty files ended: by their count.
  EXPECT_EQ(TimeLeftText(Totals(4, 0, 1, 1, 4'000'000, 0, 10)), "0:30");
  // All ended.
  EXPECT_EQ(TimeLeftText(Totals(4, 3, 1, 0, 4'000'000, 4'000'000, 10)), "0:00");
}

TEST(ProgressLine, CountsRateAndTimeLeft) {
  // The ended count is converted + failed (11 + 1 = 12). ", N running" appears only when running
  // is nonzero.
  EXPECT_EQ(ProgressLine(Totals(40, 11, 1, 2, 48'000'000, 12'000'000, 4)),
            "12/40 files: 11 converted, 1 failed, 2 running | 3.0 MB/s | 0:12 left");
  EXPECT_EQ(ProgressLine(Totals(3, 3, 0, 0, 3'000'000, 3'000'000, 2)),
            "3/3 files: 3 converted, 0 failed | 1.5 MB/s | 0:00 left");
  // With no bytes ended and zero seconds, both the rate and the time left are unknown.
  EXPECT_EQ(ProgressLine(Totals(5, 0, 0, 2, 5, 0, 0)),
            "0/5 files: 0 converted, 0 failed, 2 running | - MB/s | -:-- left");
}

TEST(FileLine, ConvertedAndFailed) {
  FileOutcome done;
  done.input = "in/a.sfc";
  done.output = "out/a.jww";
  done.converted = true;
  // A zero-based index is shown one-based and right-aligned to the width of the total: "[ 3/40]",
  // and "[100/100]" needs no pad.
  EXPECT_EQ(FileLine(2, 40, done), "[ 3/40] converted in/a.sfc -> out/a.jww");
  EXPECT_EQ(FileLine(99, 100, done), "[100/100] converted in/a.sfc -> out/a.jww");

  FileOutcome failed;
  failed.input = "in/b.sfc";
  failed.output = "out/b.jww";
  // A failed file's line leaves out its output name.
  EXPECT_EQ(FileLine(0, 7, failed), "[1/7] FAILED in/b.sfc");
  failed.why = "no free output name";
  // A reason, when one is set, follows in parentheses.
  EXPECT_EQ(FileLine(0, 7, failed), "[1/7] FAILED in/b.sfc (no free output name)");
}

TEST(IndentedLog, KeepsTheLastLinesAndSaysHowManyWereLeftOut) {
  // "\r\n" ends lose the '\r', and each line gets the prefix and a newline. Past the limit, only
  // the last lines are kept, under a note with the count (singular for one). An empty log gives an
  // empty text.
  EXPECT_EQ(IndentedLog("a\r\nb\nc", 5, "  "), "  a\n  b\n  c\n");
  EXPECT_EQ(IndentedLog("1\n2\n3\n4\n", 2, "> "), "> (2 earlier lines left out)\n> 3\n> 4\n");
  EXPECT_EQ(IndentedLog("1\n2\n", 1, ""), "(1 earlier line left out)\n2\n");
  EXPECT_EQ(IndentedLog("", 3, "  "), "");
}

TEST(SummaryText, FailuresWithTheirLogOutputsAndTime) {
  RunReport report;
  FileOutcome a;
  a.input = "in/a.sfc";
  a.output = "out/a.jww";
  a.started = a.ended = a.converted = true;
  FileOutcome b;
  b.input = "in/b.sfc";
  b.output = "out/b.jww";
  b.started = b.ended = true;
  b.log = "CHECK1:OK\nCHECK4:NG\n";
  FileOutcome c;
  c.input = "in/c.sfc";
  c.ended = true;
  c.why = "no free output name";
  FileOutcome d;
  d.input = "in/d.sfc";  // never started
  report.files = {a, b, c, d};
  // 3 MB over 61.5 s is about 0.05 MB/s, shown as "0.0"; 61.5 s rounds to "1:02".
  report.totals = Totals(4, 1, 2, 0, 3'000'000, 3'000'000, 61.5);
  report.notStarted = 1;
  // Only because stopped is set does the summary add the "Not started (stopped by Ctrl-C)" count.
  report.stopped = true;
  // The lists first, the totals last: after a long run they stay in view.
  EXPECT_EQ(SummaryText(report),
            "Output files:\n"
            "  out/a.jww\n"
            "Failed files:\n"
            "  in/b.sfc\n"
            "    output: out/b.jww\n"
            "    converter log:\n"
            "      CHECK1:OK\n"
            "      CHECK4:NG\n"
            "  in/c.sfc\n"
            "    no free output name\n"
            "Files not started:\n"
            "  in/d.sfc\n"
            "Converted: 1 of 4 files\n"
            "Failed: 2\n"
            "Not started (stopped by Ctrl-C): 1\n"
            "Time: 1:02 (61.50 s, 0.0 MB/s)\n");
}

TEST(SummaryText, WhatWasLeftOutBesideEachFile) {
  RunReport report;
  FileOutcome a;
  a.input = "a.sfc";
  a.output = "a.jww";
  a.started = a.ended = a.converted = true;
  // Each left-out entry is listed under its file, whether that file was converted or failed.
  a.leftOut = {"unknown-feature 1: statements naming a feature this converter does not know were "
               "passed over"};
  FileOutcome b = a;  // the same, failed by --strict
  b.input = "b.sfc";
  b.output = "b.jww";
  b.converted = false;
  b.why = "something was left out of the drawing (--strict)";
  report.files = {a, b};
  report.totals = Totals(2, 1, 1, 0, 5'000'000, 5'000'000, 2);
  EXPECT_EQ(SummaryText(report),
            "Output files:\n  a.jww\n"
            "    left out: unknown-feature 1: statements naming a feature this converter does not "
            "know were passed over\n"
            "Failed files:\n"
            "  b.sfc\n    output: b.jww\n    something was left out of the drawing (--strict)\n"
            "    left out: unknown-feature 1: statements naming a feature this converter does not "
            "know were passed over\n"
            "Converted: 1 of 2 files\nFailed: 1\n"
            "Time: 0:02 (2.00 s, 2.5 MB/s)\n");
  // The file line gives only the number of left-out kinds and points to the summary.
  EXPECT_EQ(FileLine(0, 2, a), "[1/2] converted a.sfc -> a.jww (left out: 1 kind, see the summary)");
}

TEST(SummaryText, AllConverted) {
  RunReport report;
  FileOutcome a;
  a.input = "a.sfc";
  a.output = "a.jww";
  a.started = a.ended = a.converted = true;
  report.files = {a};
  report.totals = Totals(1, 1, 0, 0, 5'000'000, 5'000'000, 2);
  // "file" is singular for a total of 1. There is no failed section and no not-started count when
  // there is nothing to list and the run was not stopped.
  EXPECT_EQ(SummaryText(report),
            "Output files:\n  a.jww\n"
            "Converted: 1 of 1 file\nFailed: 0\nTime: 0:02 (2.00 s, 2.5 MB/s)\n");
}

}  // namespace
}  // namespace tesmar::batch
