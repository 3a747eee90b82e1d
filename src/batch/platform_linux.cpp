#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "batch/platform.h"
#include "common/files.h"

namespace tesmar::batch {

namespace {

volatile sig_atomic_t stopRequests = 0;

void OnInterrupt(int) {
  if (stopRequests < 1000) stopRequests = stopRequests + 1;
}

void OnTerminate(int) { stopRequests = stopRequests + 2; }

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait in progress returns early
  sigaction(signal, &action, nullptr);
}


}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

fs::path PathFromArgument(const std::string& utf8) { return fs::path(utf8); }

void PrepareConsole() {}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::optional<std::size_t> TerminalColumns() {
  struct winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

void InstallStopHandler() {
  Handle(SIGINT, OnInterrupt);
  Handle(SIGTERM, OnTerminate);
  Handle(SIGHUP, OnTerminate);
}

int StopRequests() { return stopRequests; }

std::optional<fs::path> MakePrivateFolder(std::string& why) {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) {
    why = error.message();
    return std::nullopt;
  }
  std::string pattern = (base / "tesmar-batch-XXXXXX").native();
  if (mkdtemp(pattern.data()) == nullptr) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  return fs::path(pattern);
}

void SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tesmar::batch
