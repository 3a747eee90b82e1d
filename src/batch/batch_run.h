// One batch: the queue of drawings converted with up to N converter
// processes at once, each judged, as in the launcher, by whether its output
// exists when the converter has ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/input_files.h"
#include "batch/output_plan.h"

namespace tesmar::batch {

namespace fs = std::filesystem;

// The converter processes of a run; the run numbers its jobs by queue position.
class ConverterJobs {
 public:
  struct Ended {
    std::size_t job = 0;
    std::string log;  // what the converter wrote to standard output and error
  };

  virtual ~ConverterJobs() = default;
  // Starts converting src into dst; false, with why, when it could not start.
  virtual bool Start(std::size_t job, const fs::path& src, const fs::path& dst,
                     std::string& why) = 0;
  // A started job that has ended, waiting at most timeout for one.
  virtual std::optional<Ended> WaitForEnd(std::chrono::milliseconds timeout) = 0;
  // Ends every running job at once; they still end through WaitForEnd.
  virtual void TerminateAll() = 0;
};

struct FileOutcome {
  fs::path input;
  fs::path output;  // empty when no free name was left
  std::uintmax_t bytes = 0;
  bool started = false;
  bool ended = false;
  bool converted = false;
  std::string log;  // the converter's log of a failed conversion
  std::string why;  // why a file failed without the converter's word
  // What the converter says it left out of the drawing ("KEY COUNT: REASON").
  std::vector<std::string> leftOut;
};

struct RunTotals {
  std::size_t total = 0;
  std::size_t converted = 0;
  std::size_t failed = 0;
  std::size_t running = 0;
  std::uintmax_t bytesTotal = 0;
  std::uintmax_t bytesEnded = 0;  // of the converted and the failed files
  double seconds = 0;
  bool stopping = false;  // Ctrl-C was pressed: no time left to tell
  std::size_t Ended() const { return converted + failed; }
};

struct RunReport {
  std::vector<FileOutcome> files;  // in queue order
  RunTotals totals;
  std::size_t notStarted = 0;  // left in the queue by Ctrl-C
  bool stopped = false;        // Ctrl-C was pressed
};

// Exit status of the program: 0 when every file was converted, 1 otherwise.
int ExitStatusOf(const RunReport& report);

class RunObserver {
 public:
  virtual ~RunObserver() = default;
  virtual void FileStarted(std::size_t /*index*/, const FileOutcome& /*outcome*/) {}
  virtual void FileEnded(std::size_t index, const FileOutcome& outcome, const RunTotals& totals) = 0;
  // Called a few times a second and after every file, for a progress display.
  virtual void Tick(const RunTotals& totals) = 0;
  // The first Ctrl-C (force false) and the second (force true).
  virtual void Stopping(const RunTotals& totals, bool force) = 0;
};

struct RunSettings {
  int jobs = 1;
  // A conversion that left something out counts as failed (its output stays).
  bool strict = false;
  std::chrono::milliseconds tick{200};
  // Ctrl-C presses so far: 1 stops starting files, 2 also ends the running ones.
  std::function<int()> stopRequests = [] { return 0; };
  std::function<double()> clock;  // seconds; a steady clock when empty
};

class BatchRun {
 public:
  BatchRun(std::vector<InputFile> files, OutputNames names, ConverterJobs& jobs,
           RunObserver& observer, RunSettings settings);

  RunReport Run();

 private:
  void StartNext();
  void Finish(const ConverterJobs::Ended& ended);
  void Fail(std::size_t index, std::string why);
  void FollowStops();
  double Now() const;

  OutputNames names_;
  ConverterJobs& jobs_;
  RunObserver& observer_;
  RunSettings settings_;
  RunReport report_;
  std::size_t next_ = 0;
  int stopsSeen_ = 0;
  double start_ = 0;
};

}  // namespace tesmar::batch
