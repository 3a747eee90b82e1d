#include "runs/converter_run.h"

#include <algorithm>
#include <fstream>

#include "common/files.h"
#include "runs/private_files.h"

namespace tesmar::runs {

namespace {

// The reason of a failure and the left-out lines are at the end of the log.
constexpr std::streamoff kLogBytesKept = 64 * 1024;

std::string ReadEnd(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  const std::streamoff start = std::max<std::streamoff>(0, size - kLogBytesKept);
  in.seekg(start);
  std::string text(static_cast<std::size_t>(std::max<std::streamoff>(0, size - start)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return text;
}

}  // namespace

std::string RunConverterCapturing(const fs::path& converter, const fs::path& src,
                                  const fs::path& dst, const ProcessWait& wait) {
  // Without a private file the run still happens; only its words are lost.
  const fs::path log = CreatePrivateTempFile();
  std::string why;
  std::optional<Process> process = Process::Start({converter, {src, dst}, log}, why);
  if (process) wait(*process);
  std::string text = process && !log.empty() ? ReadEnd(log) : std::string();
  if (!log.empty()) DeleteFileSafe(log);
  return text;
}

}  // namespace tesmar::runs
