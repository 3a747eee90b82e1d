// Tesmar.exe: the launcher window of the Windows kit. SFC files given as
// arguments (or dropped on the program's icon) are converted at once.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "common/command_line.h"
#include "launcher_windows/launcher_window.h"
#include "launcher_windows/win32_services.h"
#include "runs/user_folders.h"

namespace {

std::vector<std::filesystem::path> CommandLineFiles() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::filesystem::path> files;
  for (int i = 1; arguments != nullptr && i < count; ++i) files.emplace_back(arguments[i]);
  LocalFree(arguments);
  return files;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  using namespace tesmar::launcher_windows;
  // The manifest asks for per-monitor DPI awareness; a system that does not
  // read it there gets the same request here (refused when already set).
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  // The file dialogs are COM objects that want a single-threaded apartment.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);

  SystemDialogs dialogs;
  LauncherEnvironment environment;
  environment.paths = tesmar::runs::ProgramPathsFor(tesmar::OwnProgramFile(""));
  environment.folders = tesmar::runs::SystemUserFolders();
  environment.jwwProgram = GetJwwKanren();
  environment.commandLine = CommandLineFiles();
  environment.dialogs = &dialogs;

  int status = 1;
  {
    LauncherWindow window(std::move(environment));
    if (window.Create(showCommand)) {
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) window.HandleMessage(msg);
      status = static_cast<int>(msg.wParam);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}
