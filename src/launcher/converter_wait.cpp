#include "launcher/converter_wait.h"

#include <QEventLoop>
#include <QTimer>

#include "runs/converter_run.h"

namespace tesmar::launcher {

namespace {

constexpr int kPollMilliseconds = 10;

}  // namespace

std::string RunConverterAndWait(const std::filesystem::path& program,
                                const std::filesystem::path& src,
                                const std::filesystem::path& dst) {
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

}  // namespace tesmar::launcher
