/*
 * Backs the launcher's Windows services. GetJwwKanren follows the extension's default value to a
 * type name, then to that type's open command, and the shared parser takes the program out of it.
 * RunConverterAndWait gives the shared converter runner a wait that sleeps until the process ends
 * or input arrives, and dispatches the input through the caller's handler.
 */
#include "launcher_windows/win32_services.h"

#include <optional>
#include <vector>

#include "launcher_windows/win32_text.h"
#include "runs/file_association.h"
#include "runs/converter_run.h"

namespace tesmar::launcher_windows {

namespace {

// The default value of a key under the root of classes; empty when absent.
std::wstring ClassesDefault(const std::wstring& key) {
  // The first call only asks for the size in bytes. The second reads into a buffer one character
  // larger.
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ,
                   nullptr, nullptr, &bytes) != ERROR_SUCCESS)
    return {};
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ,
                   nullptr, value.data(), &bytes) != ERROR_SUCCESS)
    return {};
  // Cuts at the first null, since the reported size can count the terminator.
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

// Handles what is waiting; false after a WM_QUIT, which it leaves for later.
bool HandlePending(const MessageHandler& handle) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The quit is posted again so that the entry point's GetMessageW loop still sees it and ends
      // with its exit code.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    handle(msg);
  }
  return true;
}

}  // namespace

std::u16string GetJwwKanren() {
  const std::wstring type = ClassesDefault(L".JWW");
  if (type.empty()) return {};
  return runs::ProgramFromCommand(U16(ClassesDefault(type + L"\\shell\\open\\command")));
}

bool EscapeHeld() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

std::string RunConverterAndWait(const fs::path& program, const fs::path& src,
                                const fs::path& dst, const MessageHandler& handle) {
  return runs::RunConverterCapturing(program, src, dst, [&](runs::Process& process) {
    HANDLE ended = reinterpret_cast<HANDLE>(process.NativeHandle());
    bool quitting = false;
    // No time limit: only the end of the process ends the wait.
    while (!process.Poll()) {
      // After a WM_QUIT no more messages are pumped, so the quit stays queued until the process
      // ends.
      if (quitting) {
        WaitForSingleObject(ended, INFINITE);
        continue;
      }
      const DWORD woke = MsgWaitForMultipleObjects(1, &ended, FALSE, INFINITE, QS_ALLINPUT);
      // WAIT_OBJECT_0 means the process ended and Poll ends the loop. WAIT_OBJECT_0 + 1 means
      // input is queued.
      if (woke == WAIT_OBJECT_0 + 1) quitting = !HandlePending(handle);
      else if (woke == WAIT_FAILED) WaitForSingleObject(ended, INFINITE);
    }
  });
}

}  // namespace tesmar::launcher_windows
