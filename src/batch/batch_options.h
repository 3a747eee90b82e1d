// The command line of TesmarBatch.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmar::batch {

namespace fs = std::filesystem;

struct BatchOptions {
  std::vector<fs::path> inputs;
  bool recursive = false;
  std::optional<fs::path> outputFolder;
  int jobs = 1;
  bool strict = false;  // a file whose conversion left something out counts as failed
};

// What the command line asks for: a run with options, or an exit with a text
// (the help on standard output with status 0, an error on standard error with status 2).
struct ParsedCommandLine {
  std::optional<BatchOptions> options;
  int exitStatus = 0;
  std::string text;
};

inline constexpr int kExitBadArguments = 2;
inline constexpr int kMaxJobs = 256;

// arguments: UTF-8, without the program name; defaultJobs: the core count.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, int defaultJobs);

}  // namespace tesmar::batch
