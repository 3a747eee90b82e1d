#include <QEventLoop>
#include <QKeyEvent>
#include <QProcess>

#include "launcher/platform.h"
#include "launcher/qt_text.h"

namespace tesmar::launcher {

void RunConverterAndWait(const fs::path& program, const fs::path& src, const fs::path& dst) {
  QProcess process;
  process.setProgram(QStringFromPath(program));
  process.setArguments({QStringFromPath(src), QStringFromPath(dst)});
  // The converter needs no input and nobody reads its log here.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());

  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) loop.quit();
  });
  process.start();
  // Only the end of the process ends the wait; there is no time limit.
  while (process.state() != QProcess::NotRunning) loop.exec();
}

bool EscapeKeyState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) held_ = true;
      break;
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) held_ = false;
      break;
    }
    case QEvent::ApplicationDeactivate:
      held_ = false;  // the release may go to another application
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tesmar::launcher
