// The Windows side of platform.h.
#include <windows.h>
#include <io.h>
#include <shellapi.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "batch/platform.h"
#include "common/text_codec.h"

namespace tesmar::batch {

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

std::vector<std::string> CommandLineArguments(int, char**) {
  // The wide command line: argv holds the ANSI code page's approximation only.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) {
    const std::wstring argument(wide[i]);
    arguments.push_back(EncodeUtf8(std::u16string(argument.begin(), argument.end())));
  }
  LocalFree(wide);
  return arguments;
}

fs::path PathFromArgument(const std::string& utf8) { return PathFromText(DecodeUtf8(utf8)); }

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

std::optional<fs::path> MakePrivateFolder(std::string& why) {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) {
    why = error.message();
    return std::nullopt;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder = base / (L"tesmar-batch-" + std::to_wstring(GetCurrentProcessId()) +
                                    L"-" + std::to_wstring((tick + attempt) % 1000000));
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  why = "no private folder could be made in " + EncodeUtf8(TextFromPath(base));
  return std::nullopt;
}

void SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tesmar::batch
