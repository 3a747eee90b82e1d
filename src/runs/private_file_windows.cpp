#include <windows.h>

#include <string>

#include "runs/converter_run.h"

namespace tesmar::runs {

fs::path CreatePrivateTempFile() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length == 0 || length > folder.size()) return {};
  folder.resize(length);
  std::wstring file(MAX_PATH + 1, L'\0');
  // Makes the file with a name of its own in the user's temporary folder.
  if (GetTempFileNameW(folder.c_str(), L"tsm", 0, file.data()) == 0) return {};
  file.resize(wcsnlen(file.c_str(), file.size()));
  return fs::path(file);
}

}  // namespace tesmar::runs
