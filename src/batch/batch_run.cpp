#include "batch/batch_run.h"

#include <algorithm>

#include "common/files.h"
#include "runs/left_out_lines.h"

namespace tesmar::batch {

int ExitStatusOf(const RunReport& report) {
  const bool all = report.notStarted == 0 && report.totals.failed == 0 &&
                   report.totals.converted == report.totals.total;
  return all ? 0 : 1;
}

BatchRun::BatchRun(std::vector<InputFile> files, OutputNames names, ConverterJobs& jobs,
                   RunObserver& observer, RunSettings settings)
    : names_(std::move(names)), jobs_(jobs), observer_(observer), settings_(std::move(settings)) {
  settings_.jobs = std::max(settings_.jobs, 1);
  for (InputFile& file : files) {
    report_.totals.bytesTotal += file.bytes;
    FileOutcome outcome;
    outcome.input = std::move(file.path);
    outcome.bytes = file.bytes;
    report_.files.push_back(std::move(outcome));
  }
  report_.totals.total = report_.files.size();
}

double BatchRun::Now() const {
  if (settings_.clock) return settings_.clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

RunReport BatchRun::Run() {
  start_ = Now();
  RunTotals& totals = report_.totals;
  for (;;) {
    FollowStops();
    while (stopsSeen_ == 0 && totals.running < static_cast<std::size_t>(settings_.jobs) &&
           next_ < report_.files.size()) {
      StartNext();
    }
    if (totals.running == 0 && (stopsSeen_ > 0 || next_ == report_.files.size())) break;
    if (totals.running > 0) {
      if (std::optional<ConverterJobs::Ended> ended = jobs_.WaitForEnd(settings_.tick)) Finish(*ended);
    }
    totals.seconds = Now() - start_;
    observer_.Tick(totals);
  }
  totals.seconds = Now() - start_;
  report_.notStarted = report_.files.size() - next_;
  return report_;
}

void BatchRun::FollowStops() {
  const int requests = settings_.stopRequests ? settings_.stopRequests() : 0;
  if (requests <= stopsSeen_) return;
  const bool force = requests >= 2;
  if (force && stopsSeen_ < 2) jobs_.TerminateAll();
  if ((stopsSeen_ == 0) || (force && stopsSeen_ < 2)) {
    report_.stopped = true;
    report_.totals.stopping = true;
    report_.totals.seconds = Now() - start_;
    observer_.Stopping(report_.totals, force);
  }
  stopsSeen_ = std::min(requests, 2);
}

void BatchRun::StartNext() {
  const std::size_t index = next_++;
  FileOutcome& outcome = report_.files[index];
  const std::optional<fs::path> output = names_.Next(outcome.input);
  if (!output) {
    Fail(index, "no free output name: every branch number up to 99999 is taken");
    return;
  }
  outcome.output = *output;
  std::string why;
  if (!jobs_.Start(index, outcome.input, outcome.output, why)) {
    Fail(index, "the converter could not be started: " + why);
    return;
  }
  outcome.started = true;
  ++report_.totals.running;
  observer_.FileStarted(index, outcome);
}

void BatchRun::Fail(std::size_t index, std::string why) {
  FileOutcome& outcome = report_.files[index];
  outcome.ended = true;
  outcome.why = std::move(why);
  ++report_.totals.failed;
  report_.totals.bytesEnded += outcome.bytes;
  report_.totals.seconds = Now() - start_;
  observer_.FileEnded(index, outcome, report_.totals);
}

void BatchRun::Finish(const ConverterJobs::Ended& ended) {
  if (ended.job >= report_.files.size()) return;
  FileOutcome& outcome = report_.files[ended.job];
  if (!outcome.started || outcome.ended) return;
  --report_.totals.running;
  outcome.ended = true;
  outcome.converted = FileExistsSafe(outcome.output);
  if (outcome.converted) {
    for (const runs::LeftOutLine& line : runs::ParseLeftOutLines(ended.log))
      outcome.leftOut.push_back(runs::LeftOutText(line));
  }
  if (outcome.converted && settings_.strict && !outcome.leftOut.empty()) {
    outcome.converted = false;
    outcome.why = "something was left out of the drawing (--strict)";
  }
  if (outcome.converted) {
    ++report_.totals.converted;
  } else {
    ++report_.totals.failed;
    if (outcome.leftOut.empty()) outcome.log = ended.log;  // else the output exists
    if (stopsSeen_ >= 2) outcome.why = "ended by the second Ctrl-C";
  }
  report_.totals.bytesEnded += outcome.bytes;
  report_.totals.seconds = Now() - start_;
  observer_.FileEnded(ended.job, outcome, report_.totals);
}

}  // namespace tesmar::batch
