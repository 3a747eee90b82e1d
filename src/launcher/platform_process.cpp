#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include "launcher/platform.h"
#include "runs/converter_run.h"

namespace tesmar::launcher {

namespace {

constexpr int kPollMilliseconds = 10;

}  // namespace

std::string RunConverterAndWait(const fs::path& program, const fs::path& src,
                                const fs::path& dst) {
  // Only the end of the process ends the wait; there is no time limit. The
  // window's events are handled between two looks at the process.
  return runs::RunConverterCapturing(program, src, dst, [](runs::Process& process) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (process.Poll()) loop.quit();
    });
    poll.start(kPollMilliseconds);
    while (!process.Poll()) loop.exec();
  });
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
