/*
 * Derives, from the launcher's own file path, its folder, its settings file with extension .dat,
 * and the converter's path in that folder.
 */
#include "runs/program_paths.h"

#include "common/files.h"

namespace tesmar::runs {

fs::path ConverterFileName() {
#ifdef _WIN32
  return L"TesmarSub.exe";
#else
  return "TesmarSub";
#endif
}

ProgramPaths ProgramPathsFor(const fs::path& programFile) {
  ProgramPaths paths;
  paths.exeFolder = FolderOf(programFile);
  paths.settingsPath = ChangeExt(programFile, u".dat");
  paths.converterPath = paths.exeFolder / ConverterFileName();
  return paths;
}

}  // namespace tesmar::runs
