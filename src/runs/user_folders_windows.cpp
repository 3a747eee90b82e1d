/*
 * Asks the shell for the desktop and documents known folders; a failed lookup yields an empty
 * path.
 */
#include <windows.h>
#include <shlobj.h>

#include "runs/user_folders.h"

namespace tesmar::runs {

namespace {

fs::path KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR text = nullptr;
  fs::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &text))) folder = fs::path(text);
  // Freed on every path; CoTaskMemFree accepts nullptr.
  CoTaskMemFree(text);
  return folder;
}

}  // namespace

UserFolders SystemUserFolders() {
  return {KnownFolder(FOLDERID_Desktop), KnownFolder(FOLDERID_Documents)};
}

}  // namespace tesmar::runs
