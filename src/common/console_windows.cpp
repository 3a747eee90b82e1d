// The console on Windows: its output code page set to UTF-8; a console
// control handler for Ctrl-C and the requests to end.
#include <windows.h>
#include <io.h>

#include <atomic>
#include <cstdio>

#include "common/console.h"

namespace tesmar {

namespace {

std::atomic<int> stopRequests{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT) {
    ++stopRequests;
    return TRUE;
  }
  stopRequests += 2;  // Ctrl-Break, the console closing, logoff, shutdown
  return TRUE;
}

}  // namespace

void PrepareConsole() { SetConsoleOutputCP(CP_UTF8); }

bool StandardOutputIsTerminal() { return _isatty(_fileno(stdout)) != 0; }

std::optional<std::size_t> TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (columns <= 0) return std::nullopt;
  return static_cast<std::size_t>(columns);
}

void InstallStopHandler() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

int StopRequests() { return stopRequests.load(); }

}  // namespace tesmar
