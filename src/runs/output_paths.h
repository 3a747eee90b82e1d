// Where a conversion writes: the output-folder choice of a run and the output
// name of each input.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tesmar::runs {

namespace fs = std::filesystem;

// The five radio buttons of the output-folder group, in their order; None when
// no button is checked (a hand-edited settings file can leave it so).
enum class OutputChoice { Desktop = 0, Documents, SourceFolder, FixedFolder, AskEveryTime, None = -1 };

struct UserFolders {
  fs::path desktop;
  fs::path documents;
};

// What a run does about its output folder before it converts anything.
struct OutputFolderPlan {
  enum class Kind {
    Folder,              // every output goes into `folder`
    SourceFolder,        // every output goes beside its input
    FolderMissing,       // report `folder` and end the run
    Ask,                 // ask for a folder; a cancel ends the run
  };
  Kind kind = Kind::Ask;
  fs::path folder;
};

// A folder that is not there (a blank fixed folder included: with a delimiter
// appended it would name the root folder) is reported before anything starts,
// whichever choice named it; the user folders are looked at as well, since a
// desktop or documents folder need not exist.
OutputFolderPlan PlanOutputFolder(OutputChoice choice, const std::u16string& fixedFolderText,
                                  const UserFolders& folders);

// The wanted output of src before branch numbers: beside src, or in folder,
// with the extension ".jww".
fs::path WantedOutputPath(const OutputFolderPlan& plan, const fs::path& src);

inline constexpr int kMaxBranchNumber = 99999;

using PathTaken = std::function<bool(const fs::path&)>;
// Something (a file, a folder, a link) lies at path.
bool AnythingAt(const fs::path& path);

// path when it is free, otherwise the first free "name~i.ext" for i = 1 ..
// 99999 (the extension in lower case); no value when every one is taken.
std::optional<fs::path> GetBranchFileName(const fs::path& path,
                                          const PathTaken& taken = AnythingAt);

}  // namespace tesmar::runs
