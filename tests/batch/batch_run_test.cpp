#include "batch/batch_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>

#include "batch_test_support.h"
#include "common/files.h"

namespace tesmar::batch {
namespace {

using Kind = runs::OutputFolderPlan::Kind;
using testing::TempFolder;

// Converter jobs without processes: a started job writes its output when it
// ends unless its input's name says otherwise ("bad" writes nothing and logs,
// "nostart" cannot start). Jobs end oldest first, or newest first.
class FakeJobs : public ConverterJobs {
 public:
  bool newestFirst = false;
  std::function<void(std::size_t ended)> afterEnd;  // with the count of ended jobs

  std::vector<std::pair<fs::path, fs::path>> started;
  std::size_t mostAtOnce = 0;
  int terminations = 0;

  bool Start(std::size_t job, const fs::path& src, const fs::path& dst, std::string& why) override {
    if (src.stem() == "nostart") {
      why = "no such program";
      return false;
    }
    started.emplace_back(src, dst);
    running_.push_back({job, src, dst});
    mostAtOnce = std::max(mostAtOnce, running_.size());
    return true;
  }

  std::optional<Ended> WaitForEnd(std::chrono::milliseconds) override {
    if (running_.empty()) return std::nullopt;
    const Job job = newestFirst ? running_.back() : running_.front();
    if (newestFirst) running_.pop_back();
    else running_.pop_front();
    Ended ended{job.index, ""};
    if (killed_.count(job.index)) {
      ended.log = "killed\n";
    } else if (job.src.stem() == "bad") {
      ended.log = "CHECK4:NG\nTesmarSub: refused " + job.src.string() + "\n";
    } else if (job.src.stem() == "partly") {
      std::ofstream(job.dst) << "jww of part of " << job.src.string();
      ended.log = "CHECK5:OK\r\nTesmarSub: left out: tile-pattern-fill 3: tile pattern fills are "
                  "not converted\r\n";
    } else {
      std::ofstream(job.dst) << "jww of " << job.src.string();
    }
    ++endedCount_;
    if (afterEnd) afterEnd(endedCount_);
    return ended;
  }

  void TerminateAll() override {
    ++terminations;
    for (const Job& job : running_) killed_[job.index] = true;
  }

 private:
  struct Job {
    std::size_t index;
    fs::path src, dst;
  };
  std::deque<Job> running_;
  std::map<std::size_t, bool> killed_;
  std::size_t endedCount_ = 0;
};

class RecordingObserver : public RunObserver {
 public:
  std::vector<std::pair<std::size_t, bool>> ended;  // index, converted
  std::vector<RunTotals> endTotals;
  std::vector<bool> stops;  // force flags
  int ticks = 0;

  void FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) override {
    ended.emplace_back(index, outcome.converted);
    endTotals.push_back(totals);
  }
  void Tick(const RunTotals&) override { ++ticks; }
  void Stopping(const RunTotals&, bool force) override { stops.push_back(force); }
};

class BatchRunTest : public ::testing::Test {
 protected:
  std::vector<InputFile> Inputs(const std::vector<std::string>& names) {
    std::vector<InputFile> files;
    std::uintmax_t bytes = 100;
    for (const std::string& name : names) {
      files.push_back({dir.Touch(name), bytes});
      bytes += 100;
    }
    return files;
  }

  RunReport RunBatch(const std::vector<std::string>& names, int jobs, int* stops = nullptr,
                     bool strict = false) {
    RunSettings settings;
    settings.jobs = jobs;
    settings.strict = strict;
    settings.clock = [this] { return clockSeconds += 0.5; };
    if (stops != nullptr) settings.stopRequests = [stops] { return *stops; };
    BatchRun run(Inputs(names), OutputNames({Kind::Folder, AddPathDelimiter(dir / "out")}),
                 fake, observer, settings);
    return run.Run();
  }

  void SetUp() override { fs::create_directories(dir / "out"); }

  TempFolder dir;
  FakeJobs fake;
  RecordingObserver observer;
  double clockSeconds = 0;
};

TEST_F(BatchRunTest, WhatAConversionLeftOutIsKeptAndStrictFailsTheFile) {
  for (const bool strict : {false, true}) {
    fs::remove_all(dir / "out");
    fs::create_directories(dir / "out");
    const RunReport report = RunBatch({"a.sfc", "partly.sfc"}, 1, nullptr, strict);
    ASSERT_EQ(report.files.size(), 2u);
    EXPECT_TRUE(report.files[0].leftOut.empty()) << strict;
    EXPECT_EQ(report.files[1].leftOut,
              std::vector<std::string>{"tile-pattern-fill 3: tile pattern fills are not converted"})
        << strict;
    EXPECT_EQ(report.files[1].converted, !strict);
    EXPECT_TRUE(fs::exists(dir / "out/partly.jww")) << "the output stays: " << strict;
    EXPECT_EQ(report.totals.failed, strict ? 1u : 0u);
    EXPECT_EQ(ExitStatusOf(report), strict ? 1 : 0);
  }
}

TEST_F(BatchRunTest, NeverRunsMoreThanTheJobLimitAndStartsInQueueOrder) {
  const std::vector<std::string> names = {"a.sfc", "b.sfc", "c.sfc", "d.sfc", "e.sfc"};
  for (int jobs : {1, 2, 3, 8}) {
    FakeJobs fresh;
    fake.started.clear();
    TempFolder out;
    RunSettings settings;
    settings.jobs = jobs;
    RecordingObserver seen;
    BatchRun run(Inputs(names), OutputNames({Kind::Folder, AddPathDelimiter(out.path())}), fresh,
                 seen, settings);
    const RunReport report = run.Run();
    EXPECT_EQ(fresh.mostAtOnce, static_cast<std::size_t>(std::min(jobs, 5))) << jobs;
    ASSERT_EQ(fresh.started.size(), 5u) << jobs;
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(fresh.started[i].first.filename(), names[i]) << jobs;
    EXPECT_EQ(report.totals.converted, 5u);
    EXPECT_EQ(ExitStatusOf(report), 0);
  }
}

TEST_F(BatchRunTest, OutputNamesDoNotDependOnTheEndOrder) {
  // Four inputs of one name from different folders: with any number of jobs
  // and any end order each gets the same branch-numbered output.
  const std::vector<std::string> names = {"1/p.sfc", "2/p.sfc", "3/q.sfc", "4/p.sfc"};
  std::vector<std::vector<fs::path>> outputs;
  for (const auto& [jobs, newestFirst] : {std::pair{1, false}, {4, true}, {3, true}, {2, false}}) {
    TempFolder out;
    FakeJobs fresh;
    fresh.newestFirst = newestFirst;
    RecordingObserver seen;
    RunSettings settings;
    settings.jobs = jobs;
    BatchRun run(Inputs(names), OutputNames({Kind::Folder, AddPathDelimiter(out.path())}), fresh,
                 seen, settings);
    const RunReport report = run.Run();
    std::vector<fs::path> these;
    for (const FileOutcome& f : report.files) these.push_back(f.output.filename());
    outputs.push_back(these);
    EXPECT_EQ(report.totals.converted, 4u);
    for (const FileOutcome& f : report.files) EXPECT_TRUE(FileExistsSafe(f.output)) << f.output;
  }
  const std::vector<fs::path> expected = {"p.jww", "p~1.jww", "q.jww", "p~2.jww"};
  for (const auto& these : outputs) EXPECT_EQ(these, expected);
}

TEST_F(BatchRunTest, FailuresKeepTheConverterLogAndTheOthersStillConvert) {
  const RunReport report = RunBatch({"a.sfc", "x/bad.sfc", "nostart.sfc", "d.sfc"}, 2);
  ASSERT_EQ(report.files.size(), 4u);
  EXPECT_TRUE(report.files[0].converted);
  EXPECT_FALSE(report.files[1].converted);
  EXPECT_TRUE(report.files[1].started);
  EXPECT_NE(report.files[1].log.find("CHECK4:NG"), std::string::npos);
  EXPECT_TRUE(report.files[1].why.empty());
  EXPECT_FALSE(report.files[2].started);
  EXPECT_EQ(report.files[2].why, "the converter could not be started: no such program");
  EXPECT_TRUE(report.files[3].converted);
  EXPECT_TRUE(report.files[0].log.empty());  // a converted file keeps no log
  EXPECT_EQ(report.totals.converted, 2u);
  EXPECT_EQ(report.totals.failed, 2u);
  EXPECT_EQ(report.totals.bytesEnded, report.totals.bytesTotal);
  EXPECT_EQ(ExitStatusOf(report), 1);
  // Every file reported once, as it ended.
  std::vector<std::size_t> indexes;
  for (const auto& [index, converted] : observer.ended) indexes.push_back(index);
  std::sort(indexes.begin(), indexes.end());
  EXPECT_EQ(indexes, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST_F(BatchRunTest, TotalsGrowWithEveryEndedFile) {
  const RunReport report = RunBatch({"a.sfc", "bad.sfc", "c.sfc"}, 1);
  ASSERT_EQ(observer.endTotals.size(), 3u);
  const RunTotals& first = observer.endTotals[0];
  EXPECT_EQ(first.total, 3u);
  EXPECT_EQ(first.converted, 1u);
  EXPECT_EQ(first.bytesEnded, 100u);
  EXPECT_EQ(first.bytesTotal, 600u);
  EXPECT_EQ(observer.endTotals[1].failed, 1u);
  EXPECT_EQ(observer.endTotals[1].bytesEnded, 300u);
  EXPECT_EQ(observer.endTotals[2].Ended(), 3u);
  EXPECT_EQ(observer.endTotals[2].running, 0u);
  EXPECT_GT(report.totals.seconds, observer.endTotals[0].seconds);
  EXPECT_GE(observer.ticks, 3);
}

TEST_F(BatchRunTest, ExistingOutputIsNeverHandedToTheConverter) {
  dir.Touch("out/a.jww", "old");
  const RunReport report = RunBatch({"a.sfc"}, 1);
  EXPECT_EQ(report.files[0].output, dir / "out/a~1.jww");
  EXPECT_EQ(testing::ReadAll(dir / "out/a.jww"), "old");
}

TEST_F(BatchRunTest, CtrlCStopsStartingAndLetsTheRunningFinish) {
  int stops = 0;
  fake.afterEnd = [&](std::size_t ended) {
    if (ended == 1) stops = 1;
  };
  const RunReport report = RunBatch({"a.sfc", "b.sfc", "c.sfc", "d.sfc", "e.sfc", "f.sfc"}, 3, &stops);
  // Three were running when the first ended; the two others finish, nothing more starts.
  EXPECT_EQ(fake.started.size(), 3u);
  EXPECT_EQ(report.totals.converted, 3u);
  EXPECT_EQ(report.notStarted, 3u);
  EXPECT_TRUE(report.stopped);
  EXPECT_EQ(fake.terminations, 0);
  EXPECT_EQ(observer.stops, std::vector<bool>{false});
  EXPECT_EQ(ExitStatusOf(report), 1);
  for (std::size_t i = 3; i < report.files.size(); ++i) EXPECT_FALSE(report.files[i].started);
}

TEST_F(BatchRunTest, SecondCtrlCEndsTheRunningConversions) {
  int stops = 0;
  fake.afterEnd = [&](std::size_t ended) {
    if (ended == 1) stops = 2;
  };
  const RunReport report = RunBatch({"a.sfc", "b.sfc", "c.sfc", "d.sfc"}, 3, &stops);
  EXPECT_EQ(fake.terminations, 1);
  EXPECT_EQ(report.totals.converted, 1u);
  EXPECT_EQ(report.totals.failed, 2u);
  EXPECT_EQ(report.notStarted, 1u);
  EXPECT_EQ(report.files[1].why, "ended by the second Ctrl-C");
  EXPECT_EQ(report.files[1].log, "killed\n");
  EXPECT_EQ(observer.stops, std::vector<bool>{true});
  EXPECT_EQ(ExitStatusOf(report), 1);
}

TEST_F(BatchRunTest, CtrlCOneByOneGivesBothNotices) {
  int stops = 0;
  fake.afterEnd = [&](std::size_t ended) { stops = static_cast<int>(ended); };
  const RunReport report = RunBatch({"a.sfc", "b.sfc", "c.sfc", "d.sfc"}, 3, &stops);
  EXPECT_EQ(observer.stops, (std::vector<bool>{false, true}));
  EXPECT_EQ(fake.terminations, 1);
  EXPECT_EQ(report.totals.converted, 2u);
  EXPECT_EQ(report.totals.failed, 1u);
}

TEST_F(BatchRunTest, EmptyQueueEndsAtOnce) {
  const RunReport report = RunBatch({}, 4);
  EXPECT_TRUE(fake.started.empty());
  EXPECT_EQ(report.totals.total, 0u);
  EXPECT_EQ(ExitStatusOf(report), 0);
}

TEST(ExitStatusOf, ZeroOnlyWhenEveryFileWasConverted) {
  struct Case {
    std::size_t total, converted, failed, notStarted;
    int status;
  };
  const Case cases[] = {{3, 3, 0, 0, 0}, {3, 2, 1, 0, 1}, {3, 0, 3, 0, 1},
                        {3, 1, 0, 2, 1}, {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    RunReport report;
    report.totals.total = c.total;
    report.totals.converted = c.converted;
    report.totals.failed = c.failed;
    report.notStarted = c.notStarted;
    EXPECT_EQ(ExitStatusOf(report), c.status) << c.total << " " << c.converted;
  }
}

}  // namespace
}  // namespace tesmar::batch
