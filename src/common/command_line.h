// The program's command line and its own file, and path names to and from
// UTF-8 text as the command line gives it and logs and messages take it
// (command_line_linux.cpp, command_line_windows.cpp). The converter, the
// tools and the batch program all take their arguments through it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tesmar {

// The command-line arguments after the program's own name, as UTF-8 (on
// Windows read from the UTF-16 command line, so Japanese file names survive).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The running program's own file; argv0 is the fallback when the system does
// not say.
std::filesystem::path OwnProgramFile(const char* argv0);

// Paths from and to UTF-8 text as it comes from the command line and goes to
// logs and messages (Linux keeps a name's bytes as they are).
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace tesmar
