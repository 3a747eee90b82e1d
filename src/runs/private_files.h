// Files and folders that only this user's programs use, in the temporary
// folder: the log of one converter run, the batch program's folder of logs
// (private_files_linux.cpp, private_files_windows.cpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tesmar::runs {

namespace fs = std::filesystem;

// A new empty file in the temporary folder that only this user can read;
// empty when none can be made.
fs::path CreatePrivateTempFile();

// A new empty folder only this program uses; no value (why says why) on failure.
std::optional<fs::path> MakePrivateFolder(std::string& why);

// The system's folder for temporary files; no value, with why set, when it
// has none.
std::optional<fs::path> TemporaryFolder(std::string& why);

}  // namespace tesmar::runs
