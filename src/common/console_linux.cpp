// The console on Linux: the terminal takes UTF-8 as it is; signals for Ctrl-C
// and the requests to end.
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/console.h"

namespace tesmar {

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

}  // namespace tesmar
