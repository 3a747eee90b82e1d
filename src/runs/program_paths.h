// Where a front end finds the converter and the settings file: both lie in
// the folder of its own program file.
#pragma once

#include <filesystem>

namespace tesmar::runs {

namespace fs = std::filesystem;

// The converter's file name: "TesmarSub.exe" on Windows, "TesmarSub" elsewhere.
fs::path ConverterFileName();

struct ProgramPaths {
  fs::path exeFolder;      // ExePath: the launcher's folder, with trailing delimiter
  fs::path settingsPath;   // SettingsPath: the launcher's path with extension ".dat"
  fs::path converterPath;  // the converter beside the launcher
};

// From the launcher's own program file.
ProgramPaths ProgramPathsFor(const fs::path& programFile);

}  // namespace tesmar::runs
