/*
 * Finds the Linux desktop and documents folders from user-dirs.dirs in the config folder, falling
 * back to Desktop and Documents under home.
 */
#include <cstdlib>

#include "common/files.h"
#include "runs/user_folders.h"

namespace tesmar::runs {

namespace {

fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  // An unset or relative HOME falls back to the root folder; an unset or relative XDG_CONFIG_HOME
  // falls back to home/.config.
  return home != nullptr && home[0] == '/' ? fs::path(home) : fs::path("/");
}

}  // namespace

UserFolders SystemUserFolders() {
  const fs::path home = HomeFolder();
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const fs::path config = configHome != nullptr && configHome[0] == '/' ? fs::path(configHome)
                                                                         : home / ".config";
  std::string text;
  ReadFileBytes(config / "user-dirs.dirs", text);  // a missing file leaves the fallbacks
  return {XdgUserDir(text, "XDG_DESKTOP_DIR", home, home / "Desktop"),
          XdgUserDir(text, "XDG_DOCUMENTS_DIR", home, home / "Documents")};
}

}  // namespace tesmar::runs
