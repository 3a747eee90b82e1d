#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>

#include "runs/file_association.h"
#include "launcher/jww_association.h"
#include "launcher/qt_text.h"

namespace tesmar::launcher {

using namespace runs;

namespace {

#ifdef Q_OS_WIN
QString RegistryDefault(const QString& key) {
  const QSettings settings(QStringLiteral("HKEY_CLASSES_ROOT\\") + key, QSettings::NativeFormat);
  return settings.value(QStringLiteral(".")).toString();
}

std::u16string AssociationCommand() {
  const QString type = RegistryDefault(QStringLiteral(".JWW"));
  if (type.isEmpty()) return {};
  return ToU16(RegistryDefault(type + QStringLiteral("\\shell\\open\\command")));
}
#else
std::vector<fs::path> PathsUnder(QStandardPaths::StandardLocation location, const char* tail) {
  std::vector<fs::path> paths;
  for (const QString& folder : QStandardPaths::standardLocations(location))
    paths.push_back(PathFromQString(folder + QLatin1String(tail)));
  return paths;
}

// The MIME type the system gives "*.jww", then the conventional name.
std::vector<std::u16string> JwwMimeTypes() {
  std::vector<std::u16string> types;
  const QMimeType known =
      QMimeDatabase().mimeTypeForFile(QStringLiteral("drawing.jww"), QMimeDatabase::MatchExtension);
  if (known.isValid() && !known.isDefault()) types.push_back(ToU16(known.name()));
  types.push_back(u"application/x-jww");
  return types;
}

std::u16string AssociationCommand() {
  // Precedence of the XDG lists: user configuration, system configuration, then data folders.
  std::vector<fs::path> lists = PathsUnder(QStandardPaths::GenericConfigLocation, "/mimeapps.list");
  for (const fs::path& p : PathsUnder(QStandardPaths::GenericDataLocation, "/applications/mimeapps.list"))
    lists.push_back(p);
  const std::vector<fs::path> applications =
      PathsUnder(QStandardPaths::GenericDataLocation, "/applications");
  for (const std::u16string& type : JwwMimeTypes()) {
    std::u16string command = FindAssociationCommand(type, lists, applications);
    if (!command.empty()) return command;
  }
  return {};
}
#endif

}  // namespace

std::u16string GetJwwKanren() {
  std::u16string program = ProgramFromCommand(AssociationCommand());
  if (!program.empty() && ProgramFolderText(program).empty()) {
    // A desktop entry may name its program without a folder: look it up in PATH.
    const QString found = QStandardPaths::findExecutable(ToQString(program));
    if (!found.isEmpty()) program = ToU16(found);
  }
  return program;
}

}  // namespace tesmar::launcher
