// The converter jobs of a run as real TesmarSub processes, each writing its
// log into a file of a private folder that is read when the process has ended.
#pragma once

#include <filesystem>
#include <vector>

#include "batch/batch_run.h"
#include "runs/process.h"

namespace tesmar::batch {

using runs::Process;

class ConverterProcesses : public ConverterJobs {
 public:
  ConverterProcesses(fs::path converter, fs::path logFolder)
      : converter_(std::move(converter)), logFolder_(std::move(logFolder)) {}

  bool Start(std::size_t job, const fs::path& src, const fs::path& dst, std::string& why) override;
  std::optional<Ended> WaitForEnd(std::chrono::milliseconds timeout) override;
  void TerminateAll() override;

 private:
  struct Running {
    std::size_t job;
    Process process;
    fs::path log;
  };

  fs::path converter_;
  fs::path logFolder_;
  std::vector<Running> running_;
};

// The end of a log file, at most maxBytes of it (the reason of a failure is
// at the end); empty when it cannot be read.
std::string ReadLogTail(const fs::path& path, std::size_t maxBytes);

}  // namespace tesmar::batch
