// The user's desktop and documents folders: on Linux as the XDG user-dirs
// file names them, with the conventional folders under the home folder as
// fallback (user_folders_linux.cpp); on Windows the known folders
// (user_folders_windows.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runs/output_paths.h"

namespace tesmar::runs {

namespace fs = std::filesystem;

// The desktop and documents folders of the user running this program.
UserFolders SystemUserFolders();

// The folder of key (such as "XDG_DESKTOP_DIR") in a user-dirs.dirs text:
// a quoted value where "$HOME" at the start stands for home; fallback when the
// key is absent, not quoted, or names no absolute folder.
fs::path XdgUserDir(std::string_view userDirsText, std::string_view key, const fs::path& home,
                    const fs::path& fallback);

}  // namespace tesmar::runs
