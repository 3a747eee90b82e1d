// Where the batch writes: the folder given with -o, or the output-folder
// choice of the settings file, where "ask every time" means each input's own
// folder (there is nobody to ask); and the output name of each input.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "runs/launcher_settings.h"
#include "runs/output_paths.h"

namespace tesmar::batch {

namespace fs = std::filesystem;

struct BatchOutput {
  runs::OutputFolderPlan plan;
  std::string error;  // not empty when the batch cannot write anywhere
};

// With outputOption the outputs go there (the caller makes the folder);
// otherwise by the settings. A chosen folder that does not exist is an error.
BatchOutput ChooseBatchOutput(const std::optional<fs::path>& outputOption,
                              const runs::LauncherSettings& settings,
                              const runs::UserFolders& folders);

// The output names of one batch, given out in queue order. A name is free
// when nothing lies at it and no earlier input of the batch got it, so
// inputs converted at the same time never share an output, and the names do
// not depend on how many run at once.
class OutputNames {
 public:
  explicit OutputNames(runs::OutputFolderPlan plan,
                       runs::PathTaken taken = runs::AnythingAt);

  // The output of src, or no value when every branch number is taken.
  std::optional<fs::path> Next(const fs::path& src);

 private:
  runs::OutputFolderPlan plan_;
  runs::PathTaken taken_;
  std::set<fs::path> given_;
};

}  // namespace tesmar::batch
