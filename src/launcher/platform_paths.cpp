#include <QCoreApplication>
#include <QStandardPaths>

#include "common/files.h"
#include "launcher/platform.h"
#include "launcher/qt_text.h"

namespace tesmar::launcher {

namespace {

#ifdef Q_OS_WIN
constexpr char16_t kConverterFile[] = u"TesmarSub.exe";
#else
constexpr char16_t kConverterFile[] = u"TesmarSub";
#endif

fs::path StandardFolder(QStandardPaths::StandardLocation location) {
  return PathFromQString(QStandardPaths::writableLocation(location));
}

}  // namespace

ProgramPaths ProgramPathsFor(const fs::path& programFile) {
  ProgramPaths paths;
  paths.exeFolder = FolderOf(programFile);
  paths.settingsPath = ChangeExt(programFile, u".dat");
  paths.converterPath = paths.exeFolder / PathFromText(kConverterFile);
  return paths;
}

ProgramPaths CurrentProgramPaths() {
  // On Linux the application's file path comes from /proc/self/exe.
  return ProgramPathsFor(PathFromQString(QCoreApplication::applicationFilePath()));
}

UserFolders SystemUserFolders() {
  return {StandardFolder(QStandardPaths::DesktopLocation),
          StandardFolder(QStandardPaths::DocumentsLocation)};
}

}  // namespace tesmar::launcher
