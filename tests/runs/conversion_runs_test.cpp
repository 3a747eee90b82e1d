/*
 * Exercises ConversionRuns through FakeHost, a RunHost that records its calls in order, keeps the
 * log and messages, and writes a small output file in place of a real converter. Each test sets
 * host fields, calls Submit with a batch of paths, then checks the call order, the log lines, the
 * source and output pairs or the progress records. A run that starts goes through these steps:
 * check the output folder, save the settings, clear the log, convert each file with three log
 * lines, show the log and go idle. The duringConversion hook lets a test call Submit or
 * RequestClose, or hold escape, while a file converts.
 */
#include "runs/conversion_runs.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "common/files.h"
#include "common/text_codec.h"
#include "temp_folder.h"

namespace tesmar::runs {
namespace {

using testing::TempFolder;

// Log lines hold paths as UTF-16 text made by TextFromPath, so expected lines are built the same
// way.
std::u16string U(const fs::path& p) { return TextFromPath(p); }
// The second log line of each file: an arrow, a space, then the output path.
std::u16string OutputLine(const fs::path& p) { return u"→ " + U(p); }
// The third log line of a file begins with an ideographic space and two ellipses. kDone follows a
// written output, and kFailed follows a missing one.
const std::u16string kDone = u"\u3000\u2026\u2026 変換完了";
const std::u16string kFailed = u"\u3000\u2026\u2026 変換失敗";

// Records what a run asks of the window; its converter writes the output
// unless told to fail.
class FakeHost : public RunHost {
 public:
  // With SourceFolder as the default, outputs land beside their inputs unless a test picks another
  // choice.
  OutputChoice choice = OutputChoice::SourceFolder;
  std::u16string fixed;
  UserFolders folders;
  // Left empty, this acts as a cancelled folder dialog: the run goes straight to idle.
  std::optional<fs::path> asked;
  // When false, the fake returns without writing, which the run reports as kFailed.
  bool converterWrites = true;
  std::string converterSays;  // its standard output and error
  bool escape = false;
  std::function<void(int)> duringConversion;  // called with the conversion's number

  // Only the methods that push here are recorded: ask, save, clear, convert, show log and idle.
  std::vector<std::string> calls;
  std::vector<std::u16string> log;
  std::vector<std::u16string> messages;
  std::vector<std::pair<fs::path, fs::path>> conversions;

  OutputChoice CurrentOutputChoice() override { return choice; }
  std::u16string FixedFolderText() override { return fixed; }
  UserFolders Folders() override { return folders; }
  std::optional<fs::path> AskOutputFolder() override {
    calls.push_back("ask");
    return asked;
  }
  void ShowMessage(std::u16string_view message) override { messages.emplace_back(message); }
  // When set, SaveSettings returns this text, and the run shows it as a message and converts
  // nothing.
  std::optional<std::u16string> saveFailure;
  std::optional<std::u16string> SaveSettings() override {
    calls.push_back("save");
    return saveFailure;
  }
  void ClearLog() override {
    calls.push_back("clear");
    log.clear();
  }
  void AddLogLine(std::u16string_view line) override { log.emplace_back(line); }
  bool EscapeHeld() override { return escape; }
  // Records the pair and writes the output before the hook runs, so a hook that stops the run
  // still leaves this file's output on disk.
  std::string RunConverter(const fs::path& src, const fs::path& dst) override {
    calls.push_back("convert");
    conversions.emplace_back(src, dst);
    if (converterWrites) std::ofstream(dst) << "jww";
    // The hook gets the 1-based count of conversions so far, so a test can act during the first
    // file only.
    if (duringConversion) duringConversion(static_cast<int>(conversions.size()));
    return converterSays;
  }
  void ShowLog() override { calls.push_back("show log"); }
  std::vector<RunProgress> progress;
  void ShowProgress(const RunProgress& p) override { progress.push_back(p); }
  void ShowIdle() override { calls.push_back("idle"); }
};

// runs_ is declared after host_ so it is built with a host that already exists; dir_ is a fresh
// folder for each test.
class ConversionRunsTest : public ::testing::Test {
 protected:
  FakeHost host_;
  ConversionRuns runs_{host_};
  TempFolder dir_;
};

TEST_F(ConversionRunsTest, EachFileGetsThreeLogLinesAfterTheSettingsAreSaved) {
  const fs::path a = dir_.Touch("a.sfc");
  const fs::path b = dir_.Touch("sub/b.sfc");
  // Because a.jww exists, the new output becomes a~1.jww. b.sfc's output goes into sub because
  // outputs follow their sources.
  dir_.Touch("a.jww");  // an earlier output: the new one gets a branch number
  host_.log = {u"old line"};
  runs_.Submit({a, b});

  // Save comes before clear, and clear drops "old line"; nothing is logged before the first file.
  EXPECT_EQ(host_.calls,
            (std::vector<std::string>{"save", "clear", "convert", "convert", "show log", "idle"}));
  EXPECT_EQ(host_.log, (std::vector<std::u16string>{U(a), OutputLine(dir_ / "a~1.jww"), kDone,
                                                    U(b), OutputLine(dir_ / "sub/b.jww"), kDone}));
  EXPECT_TRUE(fs::exists(dir_ / "a~1.jww"));
  EXPECT_FALSE(runs_.Running());
}

TEST_F(ConversionRunsTest, NoOutputAfterTheConverterIsAFailure) {
  host_.converterWrites = false;
  const fs::path a = dir_.Touch("a.sfc");
  runs_.Submit({a});
  EXPECT_EQ(host_.log, (std::vector<std::u16string>{U(a), OutputLine(dir_ / "a.jww"), kFailed}));
}

// Only converter lines with the "TesmarSub: left out: " prefix add notes after kDone. A known kind
// becomes fixed text with its count (2 here), and an unknown kind is shown as kind, count and
// reason.
TEST_F(ConversionRunsTest, WhatTheConverterLeftOutFollowsTheResultInJapanese) {
  const fs::path a = dir_.Touch("a.sfc");
  host_.converterSays =
      "/bin/TesmarSub\r\nCHECK1:OK\r\n"
      "TesmarSub: left out: externally-defined-hatch 2: externally defined hatches are not converted\r\n"
      "TesmarSub: left out: some-new-kind 1: a reason of a later converter\r\n";
  runs_.Submit({a});
  EXPECT_EQ(host_.log, (std::vector<std::u16string>{
                           U(a), OutputLine(dir_ / "a.jww"), kDone,
                           u"\u3000\u3000\u3000※既定義ハッチは変換されません（2件）",
                           u"\u3000\u3000\u3000※some-new-kind 1: a reason of a later converter"}));
  // A failed conversion has nothing to account for.
  host_.converterWrites = false;
  // This second Submit clears the log again. Because the fake writes nothing, kFailed is the last
  // line and no note follows.
  runs_.Submit({dir_.Touch("b.sfc")});
  EXPECT_EQ(host_.log.back(), kFailed);
}

TEST_F(ConversionRunsTest, SameNamesFromTwoFoldersIntoOneFolderGetBranchNumbers) {
  host_.choice = OutputChoice::Desktop;
  host_.folders.desktop = dir_ / "desk";
  fs::create_directories(host_.folders.desktop);
  runs_.Submit({dir_.Touch("x/plan.sfc"), dir_.Touch("y/plan.sfc")});
  ASSERT_EQ(host_.conversions.size(), 2u);
  EXPECT_EQ(host_.conversions[0].second, dir_ / "desk/plan.jww");
  // The first output exists once its conversion ends, so the second plan.sfc from another folder
  // gets ~1.
  EXPECT_EQ(host_.conversions[1].second, dir_ / "desk/plan~1.jww");
}

TEST_F(ConversionRunsTest, EscapeHeldDuringTheFirstFileStopsBeforeTheSecond) {
  const fs::path a = dir_.Touch("a.sfc");
  // Escape is checked between files. The first file finishes with its three lines, then one stop
  // line is logged and the run still ends idle.
  host_.duringConversion = [&](int) { host_.escape = true; };
  runs_.Submit({a, dir_.Touch("b.sfc"), dir_.Touch("c.sfc")});
  EXPECT_EQ(host_.conversions.size(), 1u);
  EXPECT_EQ(host_.log, (std::vector<std::u16string>{U(a), OutputLine(dir_ / "a.jww"), kDone,
                                                    u"[ESC]を押しましたので中断します。"}));
  EXPECT_EQ(host_.calls.back(), "idle");
}

TEST_F(ConversionRunsTest, MissingOutputFolderIsReportedAndNothingElseHappens) {
  // Whichever choice names the folder, a missing one is reported before
  // anything starts, with the folder.
  host_.folders = {dir_ / "no-desktop", dir_ / "no-documents"};
  // Each choice has the folder that its message must name. That folder has a delimiter added, so
  // dir_/gone shows as gone followed by a separator.
  const std::pair<OutputChoice, fs::path> cases[] = {
      {OutputChoice::FixedFolder, dir_ / "gone"},
      {OutputChoice::Desktop, dir_ / "no-desktop"},
      {OutputChoice::Documents, dir_ / "no-documents"},
  };
  for (const auto& [choice, folder] : cases) {
    host_.choice = choice;
    host_.fixed = U(dir_ / "gone");
    host_.log = {u"old line"};
    host_.calls.clear();
    host_.messages.clear();
    runs_.Submit({dir_.Touch("a.sfc")});
    EXPECT_EQ(host_.messages, (std::vector<std::u16string>{u"指定したフォルダが見つかりません。\r\n" +
                                                            U(AddPathDelimiter(folder))}))
        << folder;
    // Idle is the only call: the settings are not saved, the log is not cleared and nothing is
    // converted.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"idle"})) << folder;
    EXPECT_EQ(host_.log, (std::vector<std::u16string>{u"old line"}));
  }
}

TEST_F(ConversionRunsTest, SettingsThatCannotBeSavedStopTheRunWithTheirMessage) {
  host_.saveFailure = u"設定ファイルを保存できません。\r\n/opt/Tesmar.dat\r\nPermission denied";
  host_.log = {u"old line"};
  runs_.Submit({dir_.Touch("a.sfc")});
  EXPECT_EQ(host_.messages, (std::vector<std::u16string>{*host_.saveFailure}));
  EXPECT_TRUE(host_.conversions.empty());
  // The save fails before the log is cleared, so the earlier log stays untouched.
  EXPECT_EQ(host_.log, (std::vector<std::u16string>{u"old line"}));
}

TEST_F(ConversionRunsTest, AskedFolderIsUsedAndACancelEndsTheRun) {
  host_.choice = OutputChoice::AskEveryTime;
  const fs::path a = dir_.Touch("a.sfc");
  runs_.Submit({a});
  // With asked empty the dialog counts as cancelled: no save and no conversion follow.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"ask", "idle"}));

  host_.calls.clear();
  host_.choice = OutputChoice::None;  // no button checked asks as well
  host_.asked = dir_ / "chosen";
  fs::create_directories(*host_.asked);
  runs_.Submit({a});
  EXPECT_EQ(host_.calls,
            (std::vector<std::string>{"ask", "save", "clear", "convert", "show log", "idle"}));
  EXPECT_EQ(host_.conversions.at(0).second, dir_ / "chosen/a.jww");
}

TEST_F(ConversionRunsTest, EmptyBatchDoesNothing) {
  host_.log = {u"old line"};
  // An empty batch makes no host call at all, not even idle.
  runs_.Submit({});
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(host_.log.size(), 1u);
}

TEST(ConversionRunsLimit, EveryBranchNumberTakenFailsWithoutStartingTheConverter) {
  FakeHost host;
  // The second constructor argument says whether a path is taken; here every candidate name is
  // taken, so no output name can be found.
  ConversionRuns runs(host, [](const fs::path&) { return true; });
  runs.Submit({"/data/a.sfc"});
  EXPECT_TRUE(host.conversions.empty());
  // The file still gets its three lines, with the wanted path, but the converter is never started.
  EXPECT_EQ(host.log, (std::vector<std::u16string>{u"/data/a.sfc", u"→ /data/a.jww", kFailed}));
}

TEST_F(ConversionRunsTest, BatchArrivingDuringARunRunsAfterIt) {
  const fs::path a = dir_.Touch("a.sfc");
  const fs::path b = dir_.Touch("b.sfc");
  const fs::path late = dir_.Touch("late.sfc");
  // A batch submitted mid-run is kept and run after the current batch, as a new run with a cleared
  // log.
  host_.duringConversion = [&](int n) {
    if (n == 1) runs_.Submit({late});  // a drop while the first file converts
  };
  runs_.Submit({a, b});
  ASSERT_EQ(host_.conversions.size(), 3u);
  EXPECT_EQ(host_.conversions[0].first, a);
  EXPECT_EQ(host_.conversions[1].first, b);
  EXPECT_EQ(host_.conversions[2].first, late);
  // The second run has its own log.
  EXPECT_EQ(host_.log, (std::vector<std::u16string>{U(late), OutputLine(dir_ / "late.jww"), kDone}));
  EXPECT_FALSE(runs_.Running());
  // Where the run stood at each file and when the batch arrived: the kept
  // batch counts as waiting until its own run begins.
  ASSERT_EQ(host_.progress.size(), 4u);
  // Each record is file number, files in the run, waiting files and path. The late batch adds a
  // second record for a (1, 2, 1) and stays counted as waiting until its own run begins (1, 1, 0).
  const std::tuple<std::size_t, std::size_t, std::size_t, fs::path> expected[] = {
      {1, 2, 0, a}, {1, 2, 1, a}, {2, 2, 1, b}, {1, 1, 0, late}};
  for (std::size_t i = 0; i < 4; ++i) {
    const RunProgress& p = host_.progress[i];
    EXPECT_EQ(std::tuple(p.file, p.files, p.waiting, p.path), expected[i]) << i;
  }
}

TEST_F(ConversionRunsTest, CloseDuringARunFinishesTheCurrentFileOnly) {
  // A request while idle is granted at once; a request during a run is refused and only
  // remembered.
  EXPECT_TRUE(runs_.RequestClose());  // idle: granted at once
  bool granted = true;
  host_.duringConversion = [&](int n) {
    if (n != 1) return;
    runs_.Submit({dir_.Touch("late.sfc")});
    granted = runs_.RequestClose();
    EXPECT_TRUE(runs_.Running());
  };
  const fs::path a = dir_.Touch("a.sfc");
  runs_.Submit({a, dir_.Touch("b.sfc")});
  EXPECT_FALSE(granted);
  EXPECT_EQ(host_.conversions.size(), 1u);
  EXPECT_TRUE(fs::exists(dir_ / "a.jww"));
  EXPECT_TRUE(runs_.CloseRequested());
  // After a close request the current file finishes; b.sfc and the kept late.sfc are dropped, so
  // the count is 2.
  EXPECT_EQ(runs_.FilesDropped(), 2u);  // b.sfc of this run and late.sfc kept for the next
  EXPECT_FALSE(runs_.Running());
  EXPECT_EQ(host_.calls.back(), "idle");
}

}  // namespace
}  // namespace tesmar::runs
