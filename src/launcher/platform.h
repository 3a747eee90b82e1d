// What stands in for the Windows services the launcher uses: its own folders,
// the user's folders, the file association of ".JWW", starting the converter
// and waiting for it, and the state of the Escape key.
#pragma once

#include <QObject>

#include <filesystem>
#include <string>

#include "runs/conversion_runs.h"
#include "runs/launcher_settings.h"
#include "runs/output_paths.h"
#include "runs/program_paths.h"

namespace tesmar::launcher {

namespace fs = std::filesystem;

// The names the window takes from the shared run logic.
using runs::ConversionRuns;
using runs::LauncherSettings;
using runs::OutputChoice;
using runs::ProgramPaths;
using runs::RunHost;
using runs::UserFolders;

// The full path of the program associated with ".JWW", or an empty text:
// the registry on Windows, the XDG default application on other systems.
std::u16string GetJwwKanren();

// Starts program with the two paths as its arguments through the shared
// process layer, and returns when it has ended or could not start, with what
// it wrote. Events are processed meanwhile, so the window stays responsive.
std::string RunConverterAndWait(const fs::path& program, const fs::path& src, const fs::path& dst);

// Whether Escape is held down, from the key events the application sees.
class EscapeKeyState : public QObject {
  Q_OBJECT

 public:
  explicit EscapeKeyState(QObject* parent = nullptr) : QObject(parent) {}
  bool Held() const { return held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool held_ = false;
};

}  // namespace tesmar::launcher
