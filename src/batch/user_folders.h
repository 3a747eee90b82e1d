// The user's desktop and documents folders as the XDG user-dirs file names
// them, with the conventional folders under the home folder as fallback.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tesmar::batch {

namespace fs = std::filesystem;

// The folder of key (such as "XDG_DESKTOP_DIR") in a user-dirs.dirs text:
// a quoted value where "$HOME" at the start stands for home; fallback when the
// key is absent, not quoted, or names no absolute folder.
fs::path XdgUserDir(std::string_view userDirsText, std::string_view key, const fs::path& home,
                    const fs::path& fallback);

}  // namespace tesmar::batch
