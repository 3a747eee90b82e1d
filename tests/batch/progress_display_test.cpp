/*
 * Checks the two progress displays against their exact output text. TerminalProgress redraws one
 * status line using carriage returns, blanks out what a shorter line leaves behind, and skips
 * ticks that come too soon after the last draw. It also fits the line to a width that a callback
 * returns on each draw, and clears the line before a failure line and on Finish. LineProgress
 * prints one line per ended file, in file order, with no status line. Screen replays the output
 * the way a terminal shows it, so the last test can check what stays visible after SummaryText.
 */
#include "batch/progress_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "batch/display_columns.h"
#include "batch/progress_text.h"

namespace tesmar::batch {
namespace {

// Totals for a run of 12 files and 12 MB in which each ended file counts 1 MB, so the rate and the
// time left follow from converted+failed and seconds. For example, At(2.0, 1) is 1 MB in 2 s,
// which is 0.5 MB/s; the 11 MB left then take 22 s, shown as "0:22".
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

// The output name is fixed, so the expected lines below differ only in the input name and the
// converted flag.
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
  // A converted file gets no line of its own on a terminal; only the status line is redrawn from
  // these totals (10 MB in 1 s is 10 MB/s, and 2 MB left take 0.2 s, shown as "0:00").
  progress.FileEnded(9, Outcome("a.sfc", true), At(1.0, 10));
  progress.FileEnded(0, Outcome("b.sfc", true), At(2.0, 1));  // a shorter line than before
  progress.Finish();
  const std::string l0 = "0/12 files: 0 converted, 0 failed | - MB/s | -:-- left";
  const std::string l1 = "10/12 files: 10 converted, 0 failed | 10 MB/s | 0:00 left";
  // After l2 come blanks over the columns that l1 had beyond it, then a carriage return and l2
  // again, which leaves the cursor at the end of l2's text. Finish then blanks l2's width and
  // returns to column 0.
  const std::string l2 = "1/12 files: 1 converted, 0 failed | 0.5 MB/s | 0:22 left";
  // Finish clears the line: the summary after it has the totals.
  EXPECT_EQ(out.str(), "\r" + l0 + "\r" + l1 + "\r" + l2 + std::string(l1.size() - l2.size(), ' ') +
                           "\r" + l2 + "\r" + std::string(l2.size(), ' ') + "\r");
}

TEST(TerminalProgress, TicksAreThrottled) {
  std::ostringstream out;
  // With one second between draws, the ticks at 0.5 s and 0.9 s fall inside the second after the
  // draw at 0 s and are skipped; the tick at 1.2 s draws.
  TerminalProgress progress(out, /*minInterval=*/1.0);
  progress.Tick(At(0.0, 0));
  progress.Tick(At(0.5, 0));
  progress.Tick(At(0.9, 0));
  progress.Tick(At(1.2, 0));
  std::size_t draws = 0;
  // Each draw begins with a carriage return, and all four lines have the same length so no padding
  // adds another, which makes the count of '\r' the count of draws.
  for (char c : out.str()) draws += c == '\r';
  EXPECT_EQ(draws, 2u);
}

TEST(TerminalProgress, FailurePrintedAboveTheProgressLine) {
  std::ostringstream out;
  TerminalProgress progress(out);
  progress.Tick(At(0.0, 0));
  // The failed file's index 1 shows as "[ 2/12]", one-based and padded to the width of the total.
  // The status line is blanked first, so the failure line does not mix with it, and the new status
  // line (1 MB in 1 s; 11 MB left take 11 s) is drawn below it.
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
  // Without force, the notice takes the running count from the totals.
  progress.Stopping(t, /*force=*/false);
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "Ctrl-C: no more files are started; waiting for 2 running (Ctrl-C again ends them).");
  std::ostringstream empty;
  TerminalProgress idle(empty);
  // A display that never drew anything writes nothing on Finish.
  idle.Finish();
  EXPECT_EQ(empty.str(), "");
}

TEST(LineProgress, OneLinePerFileAndNoProgressLine) {
  std::ostringstream out;
  LineProgress progress(out);
  // Ticks produce no output here; only ended files and the notice print lines.
  progress.Tick(At(0.5, 0));
  progress.FileEnded(0, Outcome("a.sfc", true), At(1.0, 1));
  progress.Tick(At(1.5, 1));
  progress.FileEnded(1, Outcome("b.sfc", false), At(2.0, 1, 1));
  // With force set, the second-Ctrl-C notice is printed instead of the waiting one.
  progress.Stopping(At(2.0, 1, 1), /*force=*/true);
  EXPECT_EQ(out.str(),
            "[ 1/12] converted a.sfc -> o.jww\n"
            "[ 2/12] FAILED b.sfc\n"
            "Ctrl-C again: ending the running conversions.\n");
}

// What a terminal shows after text: a carriage return goes back to the
// start of the line, later characters overwrite earlier ones (ASCII only),
// trailing blanks are not seen.
std::vector<std::string> Screen(const std::string& text) {
  // Starts with one empty line, so text without any newline still gives a line.
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (char c : text) {
    if (c == '\r') {
      column = 0;
    } else if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else {
      std::string& line = lines.back();
      // Inside the text already on the line, a character overwrites; past its end, it extends the
      // line.
      if (column < line.size()) line[column] = c;
      else line += c;
      ++column;
    }
  }
  // For an empty or all-blank line, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
  // whole line is erased.
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  // A final newline or a final blanked status line leaves an empty last line, which is dropped so
  // that only shown lines are counted.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// 12 of 40 files have ended and 12 of 48 MB in 4 s, which is 3.0 MB/s; the remaining 36 MB at that
// rate take 12 s, shown as "0:12".
RunTotals Running() {
  RunTotals t;
  t.total = 40;
  t.converted = 11;
  t.failed = 1;
  t.running = 2;
  t.bytesTotal = 48'000'000;
  t.bytesEnded = 12'000'000;
  t.seconds = 4;
  return t;
}

TEST(TerminalProgress, LineFitsTheTerminalWidthKeepingCountsAndTimeLeft) {
  const std::string ascii = "site-b-ground-floor-plan-revision-12.sfc";  // 40 columns
  const std::string japanese = "一階平面図_改訂版_第3回.sfc";               // 27 columns
  const std::string counts = "12/40 files: 11 converted, 1 failed, 2 running";
  struct Case {
    std::optional<std::size_t> width;
    std::string name;
    std::string line;
  };
  // As the width shrinks, parts go in this order. At 80 the rate goes and the name is cut in the
  // middle with "...". At 60 the counts shrink to done/total plus failures. At 40 only done/total
  // stays, and at 20 the name goes too. At 10 the line is simply cut off. At width 40 the name
  // gets 19 columns; the Japanese one fills only 18 because its characters take two columns each.
  const Case cases[] = {
      {std::nullopt, ascii, counts + " | 3.0 MB/s | 0:12 left | " + ascii},
      {std::nullopt, japanese, counts + " | 3.0 MB/s | 0:12 left | " + japanese},
      {80, ascii, counts + " | 0:12 left | site-b-g...-12.sfc"},
      {80, japanese, counts + " | 0:12 left | 一階平面...3回.sfc"},
      {60, ascii, "12/40, 1 failed | 0:12 left | site-b-ground...vision-12.sfc"},
      {60, japanese, "12/40, 1 failed | 0:12 left | " + japanese},
      {40, ascii, "12/40 | 0:12 left | site-b-g...n-12.sfc"},
      {40, japanese, "12/40 | 0:12 left | 一階平面...3回.sfc"},
      {20, ascii, "12/40 | 0:12 left"},
      {20, japanese, "12/40 | 0:12 left"},
      {10, japanese, "12/40 | 0"},
      {120, ascii, counts + " | 3.0 MB/s | 0:12 left | " + ascii},
  };
  for (const Case& c : cases) {
    const std::string label = (c.width ? std::to_string(*c.width) : "unknown") + " " + c.name;
    std::ostringstream out;
    // The callback gives the width on each draw; nullopt means the width is unknown, and then
    // nothing is shortened.
    TerminalProgress progress(out, /*minInterval=*/0.1, [&c] { return c.width; });
    FileOutcome started;
    // The name's bytes are UTF-8, so they are passed as char8_t so that the path reads them as
    // UTF-8. Only the file name, not the "in" directory, appears in the expected lines.
    started.input = fs::path("in") / fs::path(reinterpret_cast<const char8_t*>(c.name.c_str()));
    // FileStarted gives the name shown at the end of the line; the counts come only from the
    // totals passed to Tick.
    progress.FileStarted(3, started);
    progress.Tick(Running());
    EXPECT_EQ(out.str(), "\r" + c.line) << label;
    // The last column stays free: a terminal may wrap on writing into it.
    if (c.width) {
      EXPECT_LT(DisplayColumns(c.line), *c.width) << label;
    }
  }
}

TEST(TerminalProgress, ResizedTerminalIsFollowedAndNoBlanksWrap) {
  std::optional<std::size_t> width;
  std::ostringstream out;
  // A zero interval lets every tick draw.
  TerminalProgress progress(out, /*minInterval=*/0.0, [&width] { return width; });
  FileOutcome started;
  started.input = "in/site-b-ground-floor-plan-revision-12.sfc";
  progress.FileStarted(0, started);
  RunTotals t = Running();
  struct Step {
    std::optional<std::size_t> width;
    std::size_t running;
    std::string drawn;
  };
  // 12 of 48 MB ended; a second more per step.
  const Step steps[] = {
      {80, 2, "\r12/40 files: 11 converted, 1 failed, 2 running | 0:12 left | site-b-g...-12.sfc"},
      // Narrower: the old line has been cut or wrapped by the terminal by
      // now; blanks to its old width would fill another line.
      {40, 2, "\r12/40 | 0:15 left | site-b-g...n-12.sfc"},
      {60, 0, "\r12/40 files: 11 converted, 1 failed | 2.0 MB/s | 0:18 left"},
      {20, 0, "\r12/40 | 0:21 left  \r12/40 | 0:21 left"},
      {std::nullopt, 0, "\r12/40 files: 11 converted, 1 failed | 1.5 MB/s | 0:24 left"},
  };
  // Each step is one second later with 12 MB ended: 3 MB/s leaves 12 s, then 15, 18, 21 and 24 s
  // at 1.5 MB/s. Blanks after a shorter line reach at most one column short of the current width.
  // At 20, the 17-column line gets two blanks even though the line before had 58 columns. At 40,
  // the line already fills 39 columns and gets none. With nothing running, ", 2 running" is
  // dropped, which makes room for the rate at 60.
  for (const Step& step : steps) {
    width = step.width;
    t.running = step.running;
    const std::size_t before = out.str().size();
    progress.Tick(t);
    EXPECT_EQ(out.str().substr(before), step.drawn) << (step.width ? *step.width : 0);
    t.seconds += 1;
  }
}

TEST(LineProgress, LinesComeInTheOrderOfTheFiles) {
  struct Case {
    const char* name;
    std::vector<std::size_t> ends;  // the order the files end in
  };
  const Case cases[] = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"the last before the one before it", {0, 1, 2, 3, 4, 5, 7, 6}},
      {"the first ends last", {1, 2, 3, 4, 5, 6, 7, 0}},
      {"reversed", {7, 6, 5, 4, 3, 2, 1, 0}},
      {"two at a time", {1, 0, 3, 2, 5, 4, 7, 6}},
  };
  const char* const kNames[] = {"d0.sfc", "d1.sfc", "d2.sfc", "d3.sfc",
                                "d4.sfc", "d5.sfc", "d6.sfc", "d7.sfc"};
  const char* const kLines[] = {
      "[ 1/12] converted d0.sfc -> o.jww\n", "[ 2/12] converted d1.sfc -> o.jww\n",
      "[ 3/12] converted d2.sfc -> o.jww\n", "[ 4/12] converted d3.sfc -> o.jww\n",
      "[ 5/12] converted d4.sfc -> o.jww\n", "[ 6/12] FAILED d5.sfc\n",
      "[ 7/12] converted d6.sfc -> o.jww\n", "[ 8/12] converted d7.sfc -> o.jww\n"};
  for (const Case& c : cases) {
    std::ostringstream out;
    LineProgress progress(out);
    std::vector<bool> ended(8, false);
    for (std::size_t index : c.ends) {
      ended[index] = true;
      // File 5 fails. The number in "[n/12]" comes from the index passed, not from the order of
      // ending, and "/12" comes from the totals of At.
      progress.FileEnded(index, Outcome(kNames[index], index != 5), At(1.0, 0));
      // Printed so far: the files up to the first that has not ended.
      std::string expected;
      // A line is held until every earlier file has ended. For example, if 1 ends before 0,
      // nothing is printed until 0 ends, and then both lines come out.
      for (std::size_t i = 0; i < 8 && ended[i]; ++i) expected += kLines[i];
      EXPECT_EQ(out.str(), expected) << c.name << ", after " << index;
    }
    progress.Finish();
    const std::string all = out.str();
    // After Finish, each of the eight files has exactly one line, none lost or repeated.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 8) << c.name;
  }
}

TEST(TerminalProgress, AfterCtrlCTheLineSaysStoppingAndTheTotalsComeLast) {
  std::ostringstream out;
  // The width of 60 leaves room for the full stopping line (56 columns).
  TerminalProgress progress(out, /*minInterval=*/0.0,
                            [] { return std::optional<std::size_t>(60); });
  RunReport report;
  for (int i = 0; i < 10; ++i) {
    FileOutcome o;
    o.input = "in/d" + std::to_string(i) + ".sfc";
    report.files.push_back(o);
  }
  RunTotals t;
  t.total = 10;
  t.bytesTotal = 10'000'000;
  for (std::size_t i = 0; i < 3; ++i) {
    report.files[i].started = true;
    report.files[i].output = "out/d" + std::to_string(i) + ".jww";
    progress.FileStarted(i, report.files[i]);
  }
  t.running = 3;
  t.seconds = 1;
  progress.Tick(t);
  // Marks file i as ended and converted, moves it from running to converted, adds its 1 MB, and
  // reports it at the given time.
  const auto end = [&](std::size_t i, double seconds) {
    report.files[i].ended = report.files[i].converted = true;
    --t.running;
    ++t.converted;
    t.bytesEnded += 1'000'000;
    t.seconds = seconds;
    progress.FileEnded(i, report.files[i], t);
  };
  end(0, 2);
  // Stopping is set in the totals as well as announced; the later draws take it from there.
  t.stopping = true;  // Ctrl-C: the two running are waited for
  progress.Stopping(t, /*force=*/false);
  // Everything written from here on comes after the notice.
  const std::size_t notice = out.str().size();
  progress.Tick(t);
  end(1, 3);
  end(2, 4);
  progress.Finish();
  report.totals = t;
  report.notStarted = 7;
  report.stopped = true;
  out << SummaryText(report);

  const std::string afterNotice = out.str().substr(notice);
  // Once stopping, the time left is replaced by "stopping" and is never shown again.
  EXPECT_EQ(afterNotice.find(" left"), std::string::npos) << afterNotice;
  // 3 MB in 4 s is 0.75 MB/s, shown as "0.8".
  EXPECT_NE(afterNotice.find("3/10 files: 3 converted, 0 failed | 0.8 MB/s | stopping"),
            std::string::npos)
      << afterNotice;
  const std::vector<std::string> screen = Screen(out.str());
  // The status line drawn before Ctrl-C is overwritten by the notice, not pushed down, so the
  // notice is the first screen line.
  ASSERT_GE(screen.size(), 5u);
  EXPECT_EQ(screen[0],
            "Ctrl-C: no more files are started; waiting for 2 running (Ctrl-C again ends them).");
  // No progress line is left on screen; the lists, then the totals last.
  EXPECT_EQ(screen[1], "Output files:");
  EXPECT_EQ(std::vector<std::string>(screen.end() - 4, screen.end()),
            (std::vector<std::string>{"Converted: 3 of 10 files", "Failed: 0",
                                      "Not started (stopped by Ctrl-C): 7",
                                      "Time: 0:04 (4.00 s, 0.8 MB/s)"}));
  // The 4 lines are "Output files:" and its 3 names; the 8 are "Files not started:" and its 7
  // names; no "Failed files:" section appears since none failed.
  EXPECT_EQ(screen.size(), 1 + 4 + 8 + 4u);  // notice, outputs, files not started, totals
}

}  // namespace
}  // namespace tesmar::batch
