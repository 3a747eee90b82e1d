// Tesmar: the launcher window. SFC files given as arguments are converted at once.
#include <QApplication>

#include "launcher/application_setup.h"
#include "launcher/jww_association.h"
#include "launcher/main_window.h"
#include "launcher/qt_text.h"
#include "runs/user_folders.h"

int main(int argc, char** argv) {
  using namespace tesmar::launcher;
  QApplication app(argc, argv);
  SetUpApplication(app);

  SystemDialogs dialogs;
  LauncherEnvironment environment;
  // On Linux the application's file path comes from /proc/self/exe.
  environment.paths =
      tesmar::runs::ProgramPathsFor(PathFromQString(QCoreApplication::applicationFilePath()));
  environment.folders = tesmar::runs::SystemUserFolders();
  environment.jwwProgram = GetJwwKanren();
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i)
    environment.commandLine.push_back(PathFromQString(arguments[i]));
  environment.dialogs = &dialogs;

  LauncherWindow window(std::move(environment));
  window.show();
  return app.exec();
}
