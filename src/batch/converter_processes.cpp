#include "batch/converter_processes.h"

#include <algorithm>
#include <fstream>

#include "common/console.h"
#include "common/files.h"

namespace tesmar::batch {

namespace {

constexpr std::size_t kLogBytesKept = 64 * 1024;
constexpr int kPollMilliseconds = 5;

}  // namespace

std::string ReadLogTail(const fs::path& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  const std::streamoff start = std::max<std::streamoff>(0, size - static_cast<std::streamoff>(maxBytes));
  in.seekg(start);
  std::string text(static_cast<std::size_t>(size - start), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  if (start > 0) {
    // Begin at a whole line.
    const std::size_t newline = text.find('\n');
    text.erase(0, newline == std::string::npos ? 0 : newline + 1);
  }
  return text;
}

bool ConverterProcesses::Start(std::size_t job, const fs::path& src, const fs::path& dst,
                               std::string& why) {
  const fs::path log = logFolder_ / (std::to_string(job) + ".log");
  std::optional<Process> process = Process::Start({converter_, {src, dst}, log}, why);
  if (!process) return false;
  running_.push_back({job, std::move(*process), log});
  return true;
}

std::optional<ConverterJobs::Ended> ConverterProcesses::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    for (auto it = running_.begin(); it != running_.end(); ++it) {
      if (!it->process.Poll()) continue;
      Ended ended{it->job, ReadLogTail(it->log, kLogBytesKept)};
      DeleteFileSafe(it->log);
      running_.erase(it);
      return ended;
    }
    if (running_.empty() || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    SleepMilliseconds(kPollMilliseconds);
  }
}

void ConverterProcesses::TerminateAll() {
  for (Running& r : running_) r.process.Terminate();
}

}  // namespace tesmar::batch
