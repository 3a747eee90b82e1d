// Private files and folders on Windows: in the user's own temporary folder,
// with names that GetTempFileNameW or this process's id and a tick make new.
#include <windows.h>

#include <chrono>
#include <string>

#include "common/text_codec.h"
#include "runs/private_files.h"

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

std::optional<fs::path> MakePrivateFolder(std::string& why) {
  const std::optional<fs::path> temporary = TemporaryFolder(why);
  if (!temporary) return std::nullopt;
  const fs::path& base = *temporary;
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

}  // namespace tesmar::runs
