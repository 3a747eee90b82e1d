/*
 * Converts queued batches of source files one file at a time and reports to the window through
 * RunHost. Submit is reentrant: RunConverter keeps pumping messages, so a drop or a dialog pick
 * can call Submit again while running_ is set. Such nested calls only queue their batch, and the
 * outermost call drains the queue. RequestClose sets a flag that ShouldStop and the drain loop
 * check between files, so the file being converted still finishes.
 */
#include "runs/conversion_runs.h"

#include "common/files.h"
#include "common/text_codec.h"

namespace tesmar::runs {

namespace {

std::u16string Concat(std::u16string_view a, std::u16string_view b) {
  std::u16string out(a);
  out += b;
  return out;
}

// Clears a flag when the scope ends, also when a host call throws.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void ConversionRuns::Submit(std::vector<fs::path> files) {
  // After a close request, new batches are ignored outright.
  if (files.empty() || closeRequested_) return;
  pending_.push_back(std::move(files));
  if (running_) {  // the outer Submit runs it after the current run
    current_.waiting = FilesWaiting();
    // file is 0 until the first file starts, so the nested call gives no progress before then.
    if (current_.file > 0) host_.ShowProgress(current_);
    return;
  }
  // running_ is cleared even when a host call throws, so a later Submit is not taken for a nested
  // one.
  FlagGuard busy(running_);
  while (!pending_.empty() && !closeRequested_) {
    const std::vector<fs::path> batch = std::move(pending_.front());
    // The batch leaves the queue before it runs, because nested Submit calls during RunProc push
    // onto pending_.
    pending_.pop_front();
    RunProc(batch);
  }
  // Clears the batches a close request left behind and resets the progress before the window goes
  // idle.
  pending_.clear();
  leftInRun_ = 0;
  current_ = {};
  host_.ShowIdle();
}

bool ConversionRuns::RequestClose() {
  if (!running_) return true;
  // The dropped count is taken at the first request only.
  if (!closeRequested_) dropped_ = leftInRun_ + FilesWaiting();
  closeRequested_ = true;
  pending_.clear();
  leftInRun_ = 0;
  return false;
}

std::size_t ConversionRuns::FilesWaiting() const {
  std::size_t waiting = 0;
  for (const std::vector<fs::path>& batch : pending_) waiting += batch.size();
  return waiting;
}

bool ConversionRuns::ShouldStop() {
  if (closeRequested_) return true;
  // Escape is sampled once per file, between converter runs.
  if (!host_.EscapeHeld()) return false;
  host_.AddLogLine(kEscapeStopLine);
  return true;
}

void ConversionRuns::RunProc(const std::vector<fs::path>& files) {
  if (files.empty()) return;
  OutputFolderPlan plan =
      PlanOutputFolder(host_.CurrentOutputChoice(), host_.FixedFolderText(), host_.Folders());
  // A missing fixed folder stops the run before anything is saved or logged.
  if (plan.kind == OutputFolderPlan::Kind::FolderMissing) {
    host_.ShowMessage(Concat(kFolderMissingMessage, TextFromPath(plan.folder)));
    return;
  }
  if (plan.kind == OutputFolderPlan::Kind::Ask) {
    const std::optional<fs::path> chosen = host_.AskOutputFolder();
    // A cancelled folder dialog ends the run without a message.
    if (!chosen) return;
    plan = {OutputFolderPlan::Kind::Folder, AddPathDelimiter(*chosen)};
  }
  if (const std::optional<std::u16string> failure = host_.SaveSettings()) {
    host_.ShowMessage(*failure);
    return;
  }
  host_.ClearLog();
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (ShouldStop()) break;
    const fs::path& src = files[i];
    // Counts the files after this one. With 5 files, at i = 1 it is 3, and RequestClose adds it to
    // the dropped count.
    leftInRun_ = files.size() - i - 1;
    current_ = {i + 1, files.size(), FilesWaiting(), src};
    host_.ShowProgress(current_);
    const fs::path wanted = WantedOutputPath(plan, src);
    // With no free branch name, the log shows wanted and the result line reads as failed.
    const std::optional<fs::path> output = GetBranchFileName(wanted, taken_);
    host_.AddLogLine(TextFromPath(src));
    host_.AddLogLine(Concat(kOutputLinePrefix, TextFromPath(output.value_or(wanted))));
    // With every branch number taken there is no free output to hand over.
    std::vector<LeftOutLine> leftOut;
    const std::u16string_view result = output ? RunProc1(src, *output, &leftOut) : kResultFailed;
    host_.AddLogLine(Concat(kResultLinePrefix, result));
    for (const LeftOutLine& line : leftOut) host_.AddLogLine(LeftOutLogLine(line));
  }
  host_.ShowLog();
}

std::u16string_view ConversionRuns::RunProc1(const fs::path& src, const fs::path& dst,
                                             std::vector<LeftOutLine>* leftOut) {
  const std::string said = host_.RunConverter(src, dst);
  // Success is judged only by whether the output file exists afterwards, not by the converter's
  // words. A null leftOut skips parsing.
  if (!FileExistsSafe(dst)) return kResultFailed;
  if (leftOut != nullptr) *leftOut = ParseLeftOutLines(said);
  return kResultDone;
}

}  // namespace tesmar::runs
